#pragma once
// zarnek-cli calc FILE [--json]: the properties of every complete element of a data file and of
// its composite section, as text or as one JSON object.

#include "command.h"

namespace zarnek::cli {

inline constexpr const char* kCalcSynopsis = "calc FILE [--json]";

ExitStatus RunCalc(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace zarnek::cli
