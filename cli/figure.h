#pragma once
// zarnek-cli figure FILE -o OUT.png: the section figure of a data file at its scale and unit,
// at 96 pixels per inch, with the y ruler to its left and the x ruler below it.

#include "command.h"

namespace zarnek::cli {

ExitStatus RunFigure(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace zarnek::cli
