#include "grid_format.h"

#include "number_text.h"
#include "printf_format.h"
#include "section_table.h"

#include <cmath>

namespace zarnek {

// Areas and moments: decimals while they fit the column, the exponent form beyond.
std::string ComputedValueText(double value, int unitIsCm) {
    const double limit = unitIsCm ? 1000000 : 1000;
    if (std::fabs(value) >= limit)
        return ScientificDecimals(value, 3);
    return FixedDecimals(value, unitIsCm ? 2 : 5);
}

std::string GridCellText(int column, const std::string& text, int unitIsCm) {
    if (column < ColX || column > ColIny)
        return text;
    const auto value = ParseNumber(text);
    if (!value)
        return text;
    const std::string shown =
        column <= ColRadius ? FixedDecimals(*value, 3) : ComputedValueText(*value, unitIsCm);
    return PadLeft(shown, 10);
}

} // namespace zarnek
