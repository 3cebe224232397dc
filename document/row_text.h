#pragma once
// Rows and results as text that spreadsheets read and write: one line per row, the columns
// separated by tabs.

#include "evaluation.h"

#include "core/section_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnek::document {

// The deduction column's text of a deducted row.
inline constexpr const char* kDeductedText = "控除";

// Each row as shape, X, Y, width or start angle, height or end angle, radius, "控除" or empty,
// then the computed A, Inx and Iny. Numbers are written as the cells hold them, whole, so that
// rows pasted back are the rows copied.
std::string RowsAsText(const core::SectionTable& table, const std::vector<int>& rows);

// A row read from text: its shape, its numbers as the program writes them, and the deduction.
struct PastedRow {
    core::ElementShape shape = core::ElementShape::None;
    std::array<core::NumberEntry, 5> numbers{}; // X, Y, width, height, radius
    bool deducted = false;
};

// The rows of a text, or why a line of it does not read.
struct RowsReading {
    std::vector<PastedRow> rows;
    std::optional<std::string> problem;
};

// Reads lines as RowsAsText writes them or as a spreadsheet copies them: the deduction and the
// computed columns may be absent (the computed ones are ignored), numbers are any text that
// reads as a number, and a final line break ends the last line. A text of blanks has no rows.
RowsReading ReadRowsText(std::string_view text);

// Writes the rows into the table from firstRow down and computes each complete one, all or
// nothing: rows that would run past row 50 or over a row holding input, or a row that cannot be
// computed, change nothing, and why is returned.
std::optional<std::string> PasteRows(core::SectionTable& table, int firstRow,
                                     const std::vector<PastedRow>& rows);

// The results panel's values, and the further values when `withFurther`, as lines of name,
// value and unit.
std::string ResultsAsText(const Evaluation& evaluation, core::Unit unit, bool withFurther);

} // namespace zarnek::document
