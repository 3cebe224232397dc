#pragma once
// zarnek-cli shape NAME -o FILE.ZRK: a data file holding a rolled steel shape from the built-in
// tables; zarnek-cli shape --list [SERIES]: the names in the tables.

#include "command.h"

namespace zarnek::cli {

ExitStatus RunShape(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace zarnek::cli
