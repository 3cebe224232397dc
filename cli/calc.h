#pragma once
// zarnek-cli calc FILE... [--json] [--files-from LIST] [--jobs N]: the properties of every
// complete element of data files and of their composite sections, as text or as JSON Lines.

#include "command.h"

#include <string>

namespace zarnek::cli {

// How calc writes a file's results.
struct CalcFormat {
    bool json = false;
    // One of a batch: its text under a heading line with its path, its JSON object with "file",
    // and for a file that cannot be read or computed, "error" instead of the values.
    bool named = false;
    // The region, its overlaps and its torsion by finite elements; off with --no-region.
    bool region = true;
};

// A file's results and complaints, kept until the files before it are written.
struct CalcResult {
    std::string out, err;
    ExitStatus status = kExitOk;
};

// Reads and computes one data file. A file that cannot be read or computed is a file error,
// told in err as for a single file. Safe to call on several threads at once.
CalcResult CalcFile(const std::string& path, CalcFormat format);

ExitStatus RunCalc(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace zarnek::cli
