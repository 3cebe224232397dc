#include "table_commands.h"

#include "element.h"
#include "number_text.h"

namespace zarnek::core {
void RecalculateRow(SectionTable& table, int row) {
    if (IsRowComplete(table, row))
        CalcElementRow(table, row);
    else
        ClearRow(table, row);
}

void DeleteRow(SectionTable& table, int row) {
    for (int below = row + 1; below < kRows; ++below)
        CopyRow(table, below, table, below - 1);
    EmptyRow(table, kRows - 1);
}

bool InsertRow(SectionTable& table, int row) {
    if (RowHasInput(table, kRows - 1))
        return false;
    for (int below = kRows - 1; below > row; --below)
        CopyRow(table, below - 1, table, below);
    EmptyRow(table, row);
    return true;
}

std::optional<std::string> ShiftColumn(SectionTable& table, int column, double amount) {
    // Every coordinate is read before any changes; then the work is done on a copy, which tells
    // no one of its cells, and written back once it all went.
    PerRow<std::optional<double>> coordinates;
    for (int row = 0; row < kRows; ++row) {
        const std::string& text = table.Cell(column, row);
        if (text.empty())
            continue;
        coordinates[row] = ParseNumber(text);
        if (!coordinates[row])
            return text;
    }
    SectionTable shifted = table;
    try {
        for (int row = 0; row < kRows; ++row) {
            if (coordinates[row])
                shifted.SetCell(column, row, NumberText(*coordinates[row] + amount));
            if (IsCountedRow(shifted, row))
                RecalculateRow(shifted, row);
        }
    } catch (const ConversionError& error) {
        return error.Text();
    }
    for (int row = 0; row < kRows; ++row)
        CopyRow(shifted, row, table, row);
    return std::nullopt;
}

} // namespace zarnek::core
