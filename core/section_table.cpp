#include "section_table.h"

#include "number_text.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace zarnek::core {

namespace {

constexpr std::array kListedShapes = {ElementShape::Rectangle, ElementShape::Triangle,
                                      ElementShape::Circle};

// The rows from firstRow on, in order, for which the rule holds.
template <typename Rule>
std::vector<int> RowsWhere(const SectionTable& table, int firstRow, Rule rule) {
    std::vector<int> rows;
    for (int row = std::max(firstRow, 0); row < kRows; ++row)
        if (std::invoke(rule, table.rows[row]))
            rows.push_back(row);
    return rows;
}

} // namespace

std::optional<int> ShapeIndex(ElementShape shape) {
    const auto found = std::find(kListedShapes.begin(), kListedShapes.end(), shape);
    if (found == kListedShapes.end())
        return std::nullopt;
    return static_cast<int>(found - kListedShapes.begin());
}

ElementShape ShapeAt(int index) {
    if (index < 0 || index >= static_cast<int>(kListedShapes.size()))
        return ElementShape::None;
    return kListedShapes[index];
}

ElementShape ShapeNamed(const std::string& name) {
    if (name.empty())
        return ElementShape::None;
    for (std::size_t i = 0; i < kShapeNames.size(); ++i)
        if (name == kShapeNames[i])
            return kListedShapes[i];
    return ElementShape::Unknown;
}

const char* ShapeName(ElementShape shape) {
    const auto index = ShapeIndex(shape);
    return index ? kShapeNames[*index] : "";
}

double ShearModulus(double E, double poisson) {
    return E / (2 * (1 + poisson));
}

Material Steel() {
    constexpr double kE = 205000;
    return {"鋼材", kE, ShearModulus(kE, 0.3)};
}

double ModularRatio(const SectionTable& table, int row) {
    return MaterialRatio(table, table.rows[row].material);
}

double MaterialRatio(const SectionTable& table, int material) {
    return material == 0 ? 1 : table.materials[material].E / table.materials.front().E;
}

bool IsTransformed(const SectionTable& table) {
    return table.materials.size() > 1;
}

std::string TransformedCaption(const SectionTable& table) {
    if (!IsTransformed(table))
        return {};
    const Material& reference = table.materials.front();
    return "等価断面（基準: " + reference.name + " E=" + NumberText(reference.E) + " N/mm²）";
}

NumberEntry NumberEntry::Read(std::string text) {
    NumberEntry entry{std::move(text), std::nullopt};
    if (!entry.text.empty())
        entry.value = ParseNumber(entry.text);
    return entry;
}

NumberEntry NumberEntry::Of(double value) {
    return {NumberText(value), CellValue(value)};
}

bool Row::HasInput() const {
    return shape != ElementShape::None ||
           std::any_of(numbers.begin(), numbers.end(), [](const auto& n) { return !n.empty(); });
}

bool Row::IsComplete() const {
    const bool filled = std::none_of(numbers.begin(), numbers.begin() + 4,
                                     [](const NumberEntry& n) { return n.empty(); });
    return shape != ElementShape::None && filled &&
           (shape != ElementShape::Circle || !Number(ColRadius).empty());
}

bool Row::IsCounted() const {
    return computed && CellValue(computed->values.A) != 0;
}

std::string SectionTable::Cell(int column, int row) const {
    const Row& r = rows[row];
    switch (column) {
    case ColNumber:
        return RowLabel(row);
    case ColShape:
        return r.shape == ElementShape::Unknown ? r.unknownShapeName : ShapeName(r.shape);
    case ColArea:
        return r.computed ? NumberText(r.computed->values.A) : "";
    case ColInx:
        return r.computed ? NumberText(r.computed->values.Inx) : "";
    case ColIny:
        return r.computed ? NumberText(r.computed->values.Iny) : "";
    default:
        return r.Number(column).text;
    }
}

const ElementProperties& SectionTable::Elem(int row) const {
    static const ElementProperties kNone;
    return rows[row].computed ? rows[row].computed->values : kNone;
}

// A value that no double holds once rounded (beyond the largest double, "INF", "NAN") is no
// number: the composite then shows the fault instead of a made-up number.
double CellValue(double computed) {
    return ParseNumber(NumberText(computed)).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::string RowLabel(int row) {
    const int shown = row + 1;
    return (shown < 10 ? " " : "") + std::to_string(shown);
}

std::vector<int> ComputedRows(const SectionTable& table) {
    return RowsWhere(table, 0, &Row::IsComputed);
}

std::vector<int> CountedRows(const SectionTable& table) {
    return RowsWhere(table, 0, &Row::IsCounted);
}

bool UsesSeveralMaterials(const SectionTable& table) {
    const std::vector<int> counted = CountedRows(table);
    return std::any_of(counted.begin(), counted.end(), [&](int row) {
        return table.rows[row].material != table.rows[counted.front()].material;
    });
}

bool HasInput(const SectionTable& table) {
    return std::any_of(table.rows.begin(), table.rows.end(),
                       [](const Row& row) { return row.HasInput(); });
}

std::vector<int> EmptyRowsFrom(const SectionTable& table, int firstRow) {
    return RowsWhere(table, firstRow, [](const Row& row) { return !row.HasInput(); });
}

void SetNumberText(SectionTable& table, int column, int row, std::string text) {
    table.rows[row].Number(column) = NumberEntry::Read(std::move(text));
}

void SetInputText(SectionTable& table, int column, int row, const std::string& text) {
    if (column != ColShape) {
        SetNumberText(table, column, row, text);
        return;
    }
    Row& r = table.rows[row];
    r.shape = ShapeNamed(text);
    r.unknownShapeName = r.shape == ElementShape::Unknown ? text : "";
}

void ClearRow(SectionTable& table, int row) {
    table.rows[row].computed.reset();
}

void EmptyRow(SectionTable& table, int row) {
    table.rows[row] = {};
}

} // namespace zarnek::core
