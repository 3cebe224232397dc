#pragma once
// zarnek-cli figure FILE -o OUT.png: the section figure of a data file at its scale and unit,
// at 96 pixels per inch, with the y ruler to its left and the x ruler below it.

#include "command.h"

namespace zarnek::cli {

inline constexpr const char* kFigureSynopsis = "figure FILE -o OUT.png";

// Files may hold any scale; one that is none of the program's ten is drawn at 1/50, the scale
// the program starts with.
int ScaleDenominatorOf(double scale);

ExitStatus RunFigure(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace zarnek::cli
