#pragma once
// What every zarnek-cli subcommand shares: its arguments, its output streams and its exit status.

#include <ostream>
#include <string>
#include <vector>

namespace zarnek::cli {

enum ExitStatus : int {
    kExitOk = 0,
    kExitFileError = 1, // a file cannot be opened, read or written
    kExitUsage = 2,     // the caller prints the usage after the subcommand's own complaint
};

// The arguments after the subcommand's name.
using Arguments = std::vector<std::string>;

using Subcommand = ExitStatus (*)(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace zarnek::cli
