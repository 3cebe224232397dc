#pragma once
// The commands that change many rows at once, all or nothing: deleting and inserting a row and
// shifting a coordinate column.

#include "section_table.h"

#include <optional>
#include <string>

namespace zarnek::core {

// Recomputes a row as a forced recalculation does: a complete row is computed, any other row
// is cleared. Throws ConversionError, changing nothing, for a cell that is not a number.
void RecalculateRow(SectionTable& table, int row);

// Moves every row below `row` up by one, with its values and deduction, and empties row 50.
void DeleteRow(SectionTable& table, int row);

// Moves `row` and every row below it down by one and empties `row`. Refused, changing nothing,
// when row 50 holds input, which would fall off the table.
bool InsertRow(SectionTable& table, int row);

// Adds `amount` to every filled cell of a coordinate column and recomputes every counted row.
// Nothing changes when a cell it needs is not a number; that cell's text is returned.
std::optional<std::string> ShiftColumn(SectionTable& table, int column, double amount);

} // namespace zarnek::core
