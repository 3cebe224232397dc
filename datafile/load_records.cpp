#include "data_file.h"

#include "core/element.h"
#include "core/number_text.h"

namespace zarnek {
namespace {

void PutRecord(const DataRecord& record, SectionTable& table) {
    for (std::size_t i = 0; i < record.cells.size(); ++i)
        if (record.cells[i] != kNullToken)
            table.SetCell(ColShape + static_cast<int>(i), record.row, record.cells[i]);
    table.Deducted[record.row] = record.deducted;
}

} // namespace

std::vector<UnreadableCell> LoadRecords(const DataFile& data, SectionTable& table) {
    for (int row = 0; row < kRows; ++row)
        EmptyRow(table, row);
    table.UnitIsCm = data.unitIsCm;
    for (const DataRecord& record : data.records)
        PutRecord(record, table);

    std::vector<UnreadableCell> unreadable;
    for (int row = 0; row < kRows; ++row) {
        if (!IsRowComplete(table, row))
            continue;
        try {
            CalcElementRow(table, row);
        } catch (const ConversionError& error) {
            // CalcElementRow changed nothing, so the row stays as emptied: uncomputed.
            unreadable.push_back({row, error.Text()});
        }
    }
    return unreadable;
}

} // namespace zarnek
