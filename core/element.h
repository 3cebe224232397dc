#pragma once
// Properties of one element: rectangle, right triangle, circle or circular sector.

#include "section_table.h"

#include <optional>
#include <string>

namespace zarnek::core {

ElementProperties ComputeElement(const ElementInput& input);

// The figure a complete row's numbers give. Throws ConversionError naming the first cell it
// needs that is not a number.
ElementInput RowInput(const Row& row);

// Computes a row from its numbers and keeps the values with the figure they came from. Throws
// ConversionError, changing nothing, when a cell it needs is not a number.
void ComputeRow(SectionTable& table, int row);

} // namespace zarnek::core
