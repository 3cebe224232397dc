#pragma once
// Shapes named by their dimensions, which need no table: welded H-shapes and boxes of plates, flat
// bars and plates, tees cut from an H of the same flange and web, and cold-formed square tubes
// whose corner radius a table gives.

#include "shapes.h"

#include <string>
#include <string_view>
#include <vector>

namespace zarnek::core {

enum class DimensionFault {
    None,
    NotPositive,     // a dimension is zero, negative or not a number
    OutOfRange,      // a dimension below kSmallestDimensionMm or beyond kLargestDimensionMm
    WebTooThick,     // the web (or the two webs of a box) as wide as the flange or wider
    FlangesTooThick, // the flanges (or a tee's flange and its fillets) as deep as the shape or
                     // deeper
    NoCornerRule,    // a cold-formed tube of a size whose corner radius no table gives
};

// A shape's dimensions lie between 1 µm and 100 m, so that its rows and their sums stay numbers
// the table can hold.
inline constexpr double kSmallestDimensionMm = 0.001, kLargestDimensionMm = 100000;

struct DimensionedShape {
    std::string title; // "溶接H形鋼"; empty when the name is no such name
    DimensionFault fault = DimensionFault::None;
    Shape shape; // its rows' dimensions when the name reads and there is no fault
};

// Reads "BH-HxBxtwxtf", "BX-HxBxt", "BX-HxBxtwxtf", "FB-bxt", "PL-bxt", "CT-HxBxt1xt2",
// "BCR-HxBxt" and "BCP-HxBxt", compared as names are. A tee takes the fillet radius of its parent,
// the H-shape H-(2H)xBxt1xt2, when a table has it, and has square corners when none does.
DimensionedShape ReadDimensionedShape(std::string_view name);

// Each form of name with its title, "BH-HxBxtwxtf" and "溶接H形鋼", in the order they are read.
struct DimensionedForm {
    std::string pattern, title;
};
std::vector<DimensionedForm> DimensionedForms();

// The shape a name stands for: a table's, or one named by its dimensions (nullptr when the name
// is neither or its dimensions are at fault; `dimensioned` then tells which).
const Shape* ShapeOfName(std::string_view name, DimensionedShape& dimensioned);

} // namespace zarnek::core
