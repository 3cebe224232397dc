#pragma once
// How the input grid shows a cell: numbers in fixed-width formats that follow the unit.

#include "section_table.h"
#include "unit.h"

#include <string>

namespace zarnek::core {

// The shown text of a cell: numbers of columns 2 to 6 as "%10.3f", the computed values of
// columns 7 to 9 as "%10.5f"/"%10.2f" below 1000 m / 1000000 cm, "%10.3E" above; the other
// columns, and texts that are not numbers, as the cell holds them.
std::string GridCellText(const SectionTable& table, int column, int row);

// A computed area or moment as its cell shows it, ComputedValueText padded to 10 characters; a
// value that is no number as its number text.
std::string ComputedCellText(double value, Unit unit);

// An area or moment unpadded: "%.5f" / "%.2f" below 1000 m / 1000000 cm, "%.3E" from there.
std::string ComputedValueText(double value, Unit unit);

} // namespace zarnek::core
