#include "data_file.h"

#include "core/element.h"
#include "core/number_text.h"

namespace zarnek::datafile {

namespace {

void PutRecord(const DataRecord& record, core::SectionTable& table) {
    for (std::size_t i = 0; i < record.cells.size(); ++i)
        if (record.cells[i] != kNullToken)
            table.SetCell(core::ColShape + static_cast<int>(i), record.row, record.cells[i]);
    table.Deducted[record.row] = record.deducted ? -1 : 0;
}

} // namespace

std::vector<UnreadableCell> LoadRecords(const DataFile& data, core::SectionTable& table) {
    for (int row = 0; row < core::kRows; ++row)
        core::EmptyRow(table, row);
    table.UnitIsCm = data.unit;
    for (const DataRecord& record : data.records)
        PutRecord(record, table);

    std::vector<UnreadableCell> unreadable;
    for (int row = 0; row < core::kRows; ++row) {
        if (const std::string& shape = table.Cell(core::ColShape, row);
            !shape.empty() && !core::ShapeIndex(shape))
            unreadable.push_back({row, shape, true});
        if (!core::IsRowComplete(table, row))
            continue;
        try {
            core::CalcElementRow(table, row);
        } catch (const core::ConversionError& error) {
            // CalcElementRow changed nothing, so the row stays as emptied: uncomputed.
            unreadable.push_back({row, error.Text()});
        }
    }
    return unreadable;
}

std::string UnknownShapeMessage(const std::vector<UnreadableCell>& cells, bool looksLikeUtf8) {
    std::string rows;
    for (const UnreadableCell& cell : cells)
        if (cell.isShape)
            rows += (rows.empty() ? "" : "、") + std::to_string(cell.row + 1);
    std::string message = rows + " 行目の形状が「" + core::kRectangle + "」「" + core::kTriangle +
                          "」「" + core::kCircle + "」のいずれでもありません";
    if (looksLikeUtf8)
        message += std::string("\n") + kUtf8HintJapanese;
    return message;
}

} // namespace zarnek::datafile
