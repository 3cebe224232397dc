#include "row_text.h"

#include "core/element.h"
#include "core/number_text.h"

namespace zarnek::document {
namespace {

constexpr std::string_view kIdeographicSpace = "　";
constexpr int kInputColumns = 7;     // shape to radius, then the deduction
constexpr int kReadableColumns = 10; // and the computed A, Inx and Iny, which are not read

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

std::string Quoted(std::string_view text) {
    return "「" + std::string(text) + "」";
}

std::string LineName(std::size_t line) {
    return "貼り付ける " + std::to_string(line + 1) + " 行目";
}

// One line's cell, or why it does not read.
std::optional<std::string> ReadCell(std::string_view text, int column, std::string& cell) {
    if (text.empty())
        return std::nullopt;
    if (column == core::ColShape) {
        if (!core::ShapeIndex(std::string(text)))
            return "の形状" + Quoted(text) + "は" + Quoted(core::kRectangle) +
                   Quoted(core::kTriangle) + Quoted(core::kCircle) + "のいずれでもありません";
        cell = text;
        return std::nullopt;
    }
    const std::optional<double> value = core::ParseNumber(text);
    if (!value)
        return "の " + std::to_string(column) + " 列目" + Quoted(text) + "は数値ではありません";
    cell = core::NumberText(*value);
    return std::nullopt;
}

std::optional<std::string> ReadLine(std::string_view line, PastedRow& row) {
    const std::vector<std::string_view> fields = Split(line, '\t');
    if (fields.size() > static_cast<std::size_t>(kReadableColumns))
        return "は列が " + std::to_string(kReadableColumns) + " を超えています";
    for (int column = 0; column < kInputColumns - 1 && column < static_cast<int>(fields.size());
         ++column)
        if (auto problem = ReadCell(Trimmed(fields[column]), column + 1, row.cells[column]))
            return problem;
    if (fields.size() >= kInputColumns) {
        const std::string_view deduction = Trimmed(fields[kInputColumns - 1]);
        if (!deduction.empty() && deduction != kDeductedText)
            return "の " + std::to_string(kInputColumns) + " 列目" + Quoted(deduction) + "は" +
                   Quoted(kDeductedText) + "でも空でもありません";
        row.deducted = !deduction.empty();
    }
    return std::nullopt;
}

// A caption without the blanks that align it in the panel: "断面積　ΣＡ", "ΣＩx".
std::string ResultName(std::string_view caption) {
    std::string name;
    bool blank = false;
    for (std::size_t i = 0; i < caption.size();) {
        if (caption.substr(i).starts_with(kIdeographicSpace) || caption[i] == ' ') {
            blank = true;
            i += caption[i] == ' ' ? 1 : kIdeographicSpace.size();
            continue;
        }
        if (blank && !name.empty())
            name += kIdeographicSpace;
        blank = false;
        name += caption[i++];
    }
    return name;
}

template <std::size_t N>
void AddResultLines(std::string& text, const std::array<const char*, N>& captions,
                    const std::array<std::string, N>& values, const std::array<int, N>& powers,
                    core::Unit unit) {
    for (std::size_t line = 0; line < N; ++line)
        text += ResultName(captions[line]) + "\t" + std::string(Trimmed(values[line])) + "\t" +
                core::UnitText(powers[line], unit) + "\n";
}

} // namespace

std::string RowsAsText(const core::SectionTable& table, const std::vector<int>& rows) {
    std::string text;
    for (const int row : rows) {
        for (int column = core::ColShape; column <= core::ColRadius; ++column)
            text += table.Cell(column, row) + "\t";
        text += core::IsDeducted(table, row) ? kDeductedText : "";
        for (int column = core::ColArea; column <= core::ColIny; ++column)
            text += "\t" + table.Cell(column, row);
        text += "\n";
    }
    return text;
}

RowsReading ReadRowsText(std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return {{}, "貼り付ける行がありません"};
    std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.size() > 1 && Trimmed(lines.back()).empty())
        lines.pop_back();
    RowsReading reading;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        PastedRow row;
        if (auto problem = ReadLine(lines[line], row))
            return {{}, LineName(line) + *problem};
        reading.rows.push_back(std::move(row));
    }
    return reading;
}

std::optional<std::string> PasteRows(core::SectionTable& table, int firstRow,
                                     const std::vector<PastedRow>& rows) {
    const int count = static_cast<int>(rows.size());
    if (firstRow + count > core::kRows)
        return "貼り付ける " + std::to_string(count) + " 行は " + std::to_string(firstRow + 1) +
               " 行目から 50 行目までに入りません";
    for (int i = 0; i < count; ++i)
        if (core::RowHasInput(table, firstRow + i))
            return LineName(i) + "が入力のある " + std::to_string(firstRow + i + 1) +
                   " 行目に重なります";
    // Worked on a copy, which tells no one of its cells, and written back once it all went.
    core::SectionTable pasted = table;
    for (int i = 0; i < count; ++i) {
        const int row = firstRow + i;
        for (int column = core::ColShape; column <= core::ColRadius; ++column)
            pasted.SetCell(column, row, rows[i].cells[column - core::ColShape]);
        pasted.Deducted[row] = rows[i].deducted ? -1 : 0;
        if (core::IsRowComplete(pasted, row))
            core::CalcElementRow(pasted, row);
    }
    for (int i = 0; i < count; ++i)
        core::CopyRow(pasted, firstRow + i, table, firstRow + i);
    return std::nullopt;
}

std::string ResultsAsText(const Evaluation& evaluation, core::Unit unit, bool withFurther) {
    std::string text;
    AddResultLines(text, core::kPanelCaptions, evaluation.panel, core::kPanelUnitPowers, unit);
    if (!withFurther)
        return text;
    AddResultLines(text, core::kExtendedCaptions, evaluation.further.texts,
                   core::kExtendedUnitPowers, unit);
    if (evaluation.further.torsion)
        AddResultLines(text, core::kTorsionCaptions, *evaluation.further.torsion,
                       core::kTorsionUnitPowers, unit);
    return text;
}

} // namespace zarnek::document
