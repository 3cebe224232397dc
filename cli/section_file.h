#pragma once
// What the subcommands share: their opening (options read, the data file loaded into a table,
// the exit status of a failure) and the writing of an output file.

#include "command.h"

#include "core/section_table.h"

#include <optional>
#include <string_view>

namespace zarnek::cli {

struct SectionFile {
    core::SectionTable table;
    double scale = 0;
    // The scale the figure is drawn at: one that is none of the program's ten is drawn at 1/50,
    // the scale the program starts with.
    int ScaleDenominator() const;
};

// Reads and loads the file; on failure tells why on err (the program's message, then where)
// and gives nothing. A number cell that does not read as a number, or a shape cell that names
// none of the three shapes, is such a failure.
std::optional<SectionFile> LoadSectionFile(const std::string& path, std::ostream& err);

// Tells on err, each line after `where`, what leaves the section without meaningful values:
// every computed row whose values overflow, sums that overflow, or a section too far from the
// origin for its size. Whether there was any such fault.
bool ReportSectionFaults(std::string_view where, const core::SectionTable& table,
                         std::ostream& err);

// Refuses an output path that names the data file itself, which the output would destroy.
bool IsTheDataFile(const std::string& output, const std::string& dataFile, std::string_view command,
                   std::ostream& err);

// The files a subcommand's options name.
struct FileOptions {
    std::string path;   // the data file
    std::string output; // empty for a subcommand that writes no file
};

template <typename Options>
using OptionParser = std::optional<Options> (*)(const Arguments& arguments, std::ostream& err);
template <typename Options>
using SectionCommand = ExitStatus (*)(const Options& options, SectionFile& file, std::ostream& out,
                                      std::ostream& err);

// The opening every subcommand shares: its options are read, and what is wrong with them is a
// usage error; an output that is the data file itself is refused, and a data file that cannot
// be loaded is a file error. Otherwise the command runs on the loaded file.
template <typename Options>
ExitStatus RunOnSectionFile(const Arguments& arguments, std::ostream& out, std::ostream& err,
                            std::string_view command, OptionParser<Options> parse,
                            SectionCommand<Options> run) {
    const std::optional<Options> options = parse(arguments, err);
    if (!options)
        return kExitUsage;
    const FileOptions& files = *options;
    if (!files.output.empty() && IsTheDataFile(files.output, files.path, command, err))
        return kExitFileError;
    std::optional<SectionFile> file = LoadSectionFile(files.path, err);
    if (!file)
        return kExitFileError;
    return run(*options, *file, out, err);
}

// Writes an output as data files are saved: through a temporary file in the target's folder that
// replaces the target only once every byte is on disk. A failure leaves the earlier file as it
// was and is told on err with the system's reason.
ExitStatus WriteOutputFile(const std::string& path, std::string_view bytes,
                           std::string_view command, std::ostream& err);

} // namespace zarnek::cli
