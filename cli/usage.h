#pragma once
// What zarnek-cli says of itself: the usage lines shown after a usage error, and --help.

#include <ostream>

namespace zarnek::cli {

// The usage line of every subcommand.
void PrintUsage(std::ostream& stream);

// The usage, then one line per subcommand saying what it does followed by its options, the exit
// status and how to run the commands over a folder.
void PrintHelp(std::ostream& stream);

} // namespace zarnek::cli
