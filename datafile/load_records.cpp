/*
 * Moves the records of a read file into a section table and words the message for shapes that did
 * not read. All rows are emptied and all records put in before any row is computed, since several
 * records may fill one row.
 */
#include "data_file.h"

#include "core/element.h"
#include "core/number_text.h"

namespace zarnek::datafile {

namespace {

void PutRecord(const DataRecord& record, core::SectionTable& table) {
    for (int column = core::ColShape; column <= core::ColRadius; ++column)
        if (const std::string& text = record.cells[column - core::ColShape]; text != kNullToken)
            core::SetInputText(table, column, record.row, text);
    // Unlike a null cell, these have no form for "not given", so a row's last record decides them.
    table.rows[record.row].deducted = record.deducted;
    table.rows[record.row].material = record.material;
}

} // namespace

std::vector<UnreadableCell> LoadRecords(const DataFile& data, core::SectionTable& table) {
    for (int row = 0; row < core::kRows; ++row)
        core::EmptyRow(table, row);
    table.UnitIsCm = data.unit;
    table.materials = data.materials;
    table.title = data.title;
    for (const DataRecord& record : data.records)
        PutRecord(record, table);

    std::vector<UnreadableCell> unreadable;
    for (int row = 0; row < core::kRows; ++row) {
        // Tested before completeness, so that a row is listed for its shape even while other cells
        // are missing.
        if (table.rows[row].shape == core::ElementShape::Unknown)
            unreadable.push_back({row, table.rows[row].unknownShapeName, true});
        if (!table.rows[row].IsComplete())
            continue;
        try {
            core::ComputeRow(table, row);
        } catch (const core::ConversionError& error) {
            // ComputeRow changed nothing, so the row stays as emptied: uncomputed.
            unreadable.push_back({row, error.Text()});
        }
    }
    return unreadable;
}

// Rows are shown counted from 1: table rows 2 and 6 give "3、7 行目".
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
