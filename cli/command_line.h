#pragma once
// The frame every zarnek-cli program shares: the subcommand chosen by the first argument, --help,
// the usage after a usage error, and standard output checked to its end.

#include "command.h"

#include <span>
#include <string_view>

namespace zarnek::cli {

struct SubcommandEntry {
    std::string_view name;
    Subcommand run;
};

// Runs the subcommand that argv[1] names among `subcommands` and gives the program's exit status:
// the subcommand's, or a file error when standard output could not be written.
int RunCommandLine(int argc, char** argv, std::span<const SubcommandEntry> subcommands);

} // namespace zarnek::cli
