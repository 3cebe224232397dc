#pragma once
// Element tables written as rows of numbers, computed as the grid would compute them.

#include "core/shapes.h"

#include <vector>

namespace zarnek::core {

// One row as numbers; its shape by name.
struct RowSpec {
    const char* shape;
    double x, y, width, height, radius = 0;
    bool deducted = false;
};

inline SectionTable TableOf(const std::vector<RowSpec>& rows, Unit unit = Unit::Metre) {
    SectionTable t;
    t.UnitIsCm = unit;
    std::vector<ElementInput> elements;
    for (const RowSpec& r : rows)
        elements.push_back(
            {ShapeNamed(r.shape), r.x, r.y, r.width, r.height, r.radius, r.deducted});
    PutElements(t, 0, elements);
    return t;
}

} // namespace zarnek::core
