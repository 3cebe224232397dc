#include "data_file.h"

#include "core/element.h"
#include "core/number_text.h"

namespace zarnek::datafile {

using core::CalcElementRow;
using core::ColShape;
using core::ConversionError;
using core::EmptyRow;
using core::IsRowComplete;
using core::kCircle;
using core::kRectangle;
using core::kRows;
using core::kTriangle;
using core::SectionTable;
using core::ShapeIndex;

namespace {

void PutRecord(const DataRecord& record, SectionTable& table) {
    for (std::size_t i = 0; i < record.cells.size(); ++i)
        if (record.cells[i] != kNullToken)
            table.SetCell(ColShape + static_cast<int>(i), record.row, record.cells[i]);
    table.Deducted[record.row] = record.deducted ? -1 : 0;
}

} // namespace

std::vector<UnreadableCell> LoadRecords(const DataFile& data, SectionTable& table) {
    for (int row = 0; row < kRows; ++row)
        EmptyRow(table, row);
    table.UnitIsCm = data.unit;
    for (const DataRecord& record : data.records)
        PutRecord(record, table);

    std::vector<UnreadableCell> unreadable;
    for (int row = 0; row < kRows; ++row) {
        if (const std::string& shape = table.Cell(ColShape, row);
            !shape.empty() && !ShapeIndex(shape))
            unreadable.push_back({row, table.Cell(ColShape, row), true});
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

std::string UnknownShapeMessage(const std::vector<UnreadableCell>& cells, bool looksLikeUtf8) {
    std::string rows;
    for (const UnreadableCell& cell : cells)
        if (cell.isShape)
            rows += (rows.empty() ? "" : "、") + std::to_string(cell.row + 1);
    std::string message = rows + " 行目の形状が「" + kRectangle + "」「" + kTriangle + "」「" +
                          kCircle + "」のいずれでもありません";
    if (looksLikeUtf8)
        message += std::string("\n") + kUtf8HintJapanese;
    return message;
}

} // namespace zarnek::datafile
