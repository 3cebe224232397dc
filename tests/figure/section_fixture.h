#pragma once
// Small sections for the figure tests: rows as the user would type them, computed as the
// program computes them.

#include "core/composite.h"
#include "core/element.h"
#include "core/number_text.h"
#include "platform/picture.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace zarnek::test {

// For a circle width and height are the start and end angles.
struct RowInput {
    const char* shape;
    double x, y, width, height;
    double radius = NAN;
    bool deducted = false;
};

inline core::SectionTable MakeTable(std::initializer_list<RowInput> rows,
                                    core::Unit unit = core::Unit::Metre) {
    core::SectionTable table;
    table.UnitIsCm = unit;
    int row = 0;
    for (const RowInput& input : rows) {
        core::SetInputText(table, core::ColShape, row, input.shape);
        core::SetInputText(table, core::ColX, row, core::NumberText(input.x));
        core::SetInputText(table, core::ColY, row, core::NumberText(input.y));
        core::SetInputText(table, core::ColWidth, row, core::NumberText(input.width));
        core::SetInputText(table, core::ColHeight, row, core::NumberText(input.height));
        if (!std::isnan(input.radius))
            core::SetInputText(table, core::ColRadius, row, core::NumberText(input.radius));
        table.rows[row].deducted = input.deducted;
        core::ComputeRow(table, row);
        ++row;
    }
    return table;
}

// The table with more materials after its reference, each row of the material given for it in
// order (0 the reference); rows not given keep the reference.
inline core::SectionTable WithMaterials(core::SectionTable table,
                                        std::initializer_list<core::Material> more,
                                        std::initializer_list<int> rowMaterials) {
    table.materials.insert(table.materials.end(), more);
    int row = 0;
    for (const int material : rowMaterials)
        table.rows[row++].material = material;
    return table;
}

// Every character 7 pixels wide and 12 high.
class FixedMetrics : public platform::FontMetrics {
  public:
    platform::Size TextExtent(const platform::Font&, const std::string& text) const override {
        return {7 * static_cast<int>(text.size()), 12};
    }
};

struct RecordedLine {
    platform::Pen pen;
    platform::Point from, to;
    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

// The two-point polygons of a picture with the pen each was drawn with.
inline std::vector<RecordedLine> Lines(const platform::Picture& picture) {
    std::vector<RecordedLine> lines;
    platform::Pen pen;
    for (const platform::DrawOp& drawOp : picture.Ops()) {
        if (const auto* set = std::get_if<platform::op::SetPen>(&drawOp))
            pen = set->pen;
        if (const auto* polygon = std::get_if<platform::op::Polygon>(&drawOp);
            polygon && polygon->points.size() == 2)
            lines.push_back({pen, polygon->points[0], polygon->points[1]});
    }
    return lines;
}

template <typename Op> std::vector<Op> OpsOf(const platform::Picture& picture) {
    std::vector<Op> found;
    for (const platform::DrawOp& drawOp : picture.Ops())
        if (const auto* o = std::get_if<Op>(&drawOp))
            found.push_back(*o);
    return found;
}

} // namespace zarnek::test
