/*
 * Picks a cell's text by its column and by whether the row has a number there: entered numbers get
 * three decimals, computed results go through ComputedCellText, and everything else stays as the
 * table holds it.
 */
#include "grid_format.h"

#include "number_text.h"
#include "printf_format.h"

#include <cmath>

namespace zarnek::core {

// Areas and moments: decimals while they fit the column, the exponent form beyond.
std::string ComputedValueText(double value, Unit unit) {
    const double limit = unit == Unit::Centimetre ? 1000000 : 1000;
    // The limit is tested before rounding, so 999.999999 m still takes the fixed form and fills
    // all 10 characters as 1000.00000.
    if (std::fabs(value) >= limit)
        return ScientificDecimals(value, 3);
    return FixedDecimals(value, unit == Unit::Centimetre ? 2 : 5);
}

std::string ComputedCellText(double value, Unit unit) {
    const double shown = CellValue(value);
    // Finiteness is tested on what CellValue returned, but the fallback prints the value as it was
    // passed in.
    return std::isfinite(shown) ? PadLeft(ComputedValueText(shown, unit), 10) : NumberText(value);
}

std::string GridCellText(const SectionTable& table, int column, int row) {
    const Row& r = table.rows[row];
    if (column >= ColX && column <= ColRadius && r.Number(column).value)
        return PadLeft(FixedDecimals(*r.Number(column).value, 3), 10);
    if (column >= ColArea && column <= ColIny && r.computed) {
        const ElementProperties& e = r.computed->values;
        return ComputedCellText(column == ColArea  ? e.A
                                : column == ColInx ? e.Inx
                                                   : e.Iny,
                                table.UnitIsCm);
    }
    return table.Cell(column, row);
}

} // namespace zarnek::core
