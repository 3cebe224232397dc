#include "section_table.h"

#include "number_text.h"

namespace zarnek::core {

SectionTable::SectionTable() {
    for (int row = 0; row < kRows; ++row)
        cells_[row][ColNumber] = RowLabel(row);
}

void SectionTable::SetCell(int column, int row, std::string text) {
    cells_[row][column] = std::move(text);
    CellWritten(column, row);
}

std::optional<int> ShapeIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(kShapeNames.size()); ++i)
        if (name == kShapeNames[i])
            return i;
    return std::nullopt;
}

void CopyRow(const SectionTable& from, int fromRow, SectionTable& to, int toRow) {
    for (int column = ColShape; column <= ColIny; ++column)
        if (to.Cell(column, toRow) != from.Cell(column, fromRow))
            to.SetCell(column, toRow, from.Cell(column, fromRow));
    to.Elem[toRow] = from.Elem[fromRow];
    to.ElemInput[toRow] = from.ElemInput[fromRow];
    to.Deducted[toRow] = from.Deducted[fromRow];
}

void CopyContents(const SectionTable& from, SectionTable& to) {
    for (int row = 0; row < kRows; ++row)
        CopyRow(from, row, to, row);
    to.UnitIsCm = from.UnitIsCm;
}

std::string RowLabel(int row) {
    const int shown = row + 1;
    return (shown < 10 ? " " : "") + std::to_string(shown);
}

bool IsDeducted(const SectionTable& table, int row) {
    return table.Deducted[row] < 0;
}

bool IsRowComplete(const SectionTable& table, int row) {
    int filled = 0;
    for (int column = ColShape; column <= ColRadius; ++column)
        if (!table.Cell(column, row).empty())
            ++filled;
    if (table.Cell(ColRadius, row).empty() && table.Cell(ColShape, row) != kCircle)
        ++filled;
    return filled == 6;
}

void ClearRow(SectionTable& table, int row) {
    for (int column = ColArea; column <= ColIny; ++column)
        table.SetCell(column, row, "");
    table.Elem[row] = {};
    table.ElemInput[row] = {};
}

void EmptyRow(SectionTable& table, int row) {
    for (int column = ColShape; column <= ColRadius; ++column)
        table.SetCell(column, row, "");
    ClearRow(table, row);
    table.Deducted[row] = 0;
}

bool IsComputedRow(const SectionTable& table, int row) {
    return !table.Cell(ColArea, row).empty();
}

std::vector<int> ComputedRows(const SectionTable& table) {
    std::vector<int> rows;
    for (int row = 0; row < kRows; ++row)
        if (IsComputedRow(table, row))
            rows.push_back(row);
    return rows;
}

bool IsCountedRow(const SectionTable& table, int row) {
    if (!IsComputedRow(table, row))
        return false;
    const std::string& area = table.Cell(ColArea, row);
    // An area that overflowed ("INF") counts, so that the composite shows the fault instead of
    // quietly leaving the element out.
    const auto value = ParseNumber(area);
    return !value || *value != 0;
}

bool RowHasInput(const SectionTable& table, int row) {
    for (int column = ColShape; column <= ColRadius; ++column)
        if (!table.Cell(column, row).empty())
            return true;
    return false;
}

std::vector<int> EmptyRowsFrom(const SectionTable& table, int firstRow) {
    std::vector<int> rows;
    for (int row = std::max(firstRow, 0); row < kRows; ++row)
        if (!RowHasInput(table, row))
            rows.push_back(row);
    return rows;
}

} // namespace zarnek::core
