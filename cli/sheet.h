#pragma once
// zarnek-cli sheet FILE -o OUT.pdf [--paper A4|A3|B4|B5|Letter] [--landscape]
// [--placement left|centre|right] [--extended]: the whole calculation sheet of a data file as a
// PDF, laid out as the preview shows it for that paper, with the further values when asked.

#include "command.h"

namespace zarnek::cli {

ExitStatus RunSheet(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace zarnek::cli
