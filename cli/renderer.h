#pragma once
// figure and sheet draw with Qt, whose libraries take many times longer to load than calc takes to
// compute a file. They run in a program of their own, zarnek-render, installed where the build
// says relative to zarnek-cli (ZARNEK_RENDERER), which this program replaces itself with.

#include "command.h"

#include <string_view>

namespace zarnek::cli {

// Runs `command` with its arguments in zarnek-render, whose exit status becomes this program's.
// Returns only when the program cannot be started, telling why on err.
ExitStatus RunInRenderer(std::string_view command, const Arguments& arguments, std::ostream& err);

} // namespace zarnek::cli
