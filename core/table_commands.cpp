#include "table_commands.h"

#include "element.h"
#include "number_text.h"

namespace zarnek::core {

void RecalculateRow(SectionTable& table, int row) {
    if (table.rows[row].IsComplete())
        ComputeRow(table, row);
    else
        ClearRow(table, row);
}

void DeleteRow(SectionTable& table, int row) {
    for (int below = row + 1; below < kRows; ++below)
        table.rows[below - 1] = table.rows[below];
    EmptyRow(table, kRows - 1);
}

bool InsertRow(SectionTable& table, int row) {
    if (table.rows[kRows - 1].HasInput())
        return false;
    for (int below = kRows - 1; below > row; --below)
        table.rows[below] = table.rows[below - 1];
    EmptyRow(table, row);
    return true;
}

// Every coordinate is read before anything changes; the work is done on a copy that is kept
// only once it all went.
std::optional<std::string> ShiftColumn(SectionTable& table, int column, double amount) {
    SectionTable shifted = table;
    for (int row = 0; row < kRows; ++row) {
        NumberEntry& coordinate = shifted.rows[row].Number(column);
        if (coordinate.empty())
            continue;
        if (!coordinate.value)
            return coordinate.text;
        coordinate = NumberEntry::Of(*coordinate.value + amount);
    }
    try {
        for (int row = 0; row < kRows; ++row)
            if (shifted.rows[row].IsCounted())
                RecalculateRow(shifted, row);
    } catch (const ConversionError& error) {
        return error.Text();
    }
    table = std::move(shifted);
    return std::nullopt;
}

} // namespace zarnek::core
