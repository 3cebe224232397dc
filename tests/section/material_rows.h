#pragma once
// Element tables of several materials, for the section tests.

#include "core/section_rows.h"

#include <vector>

namespace zarnek::section {

// A material of E = ratio · steel's, ν = 0.3 as steel's unless its G ratio is given.
inline core::Material MaterialOf(const char* name, double ratio, double shearRatio = 0) {
    const core::Material steel = core::Steel();
    return {name, ratio * steel.E, (shearRatio > 0 ? shearRatio : ratio) * steel.G};
}

inline const core::Material kConcrete = {"コンクリート", 25000, 25000 / 2.4};
inline const core::Material kAluminium = {"アルミニウム", 70000, 70000 / 2.6};

// The rows in order, row i of the material materialOf[i]; the first material the reference.
inline core::SectionTable MaterialTable(const std::vector<core::RowSpec>& rows,
                                        const std::vector<int>& materialOf,
                                        std::vector<core::Material> materials,
                                        core::Unit unit = core::Unit::Metre) {
    core::SectionTable table = core::TableOf(rows, unit);
    table.materials = std::move(materials);
    for (std::size_t i = 0; i < materialOf.size(); ++i)
        table.rows[i].material = materialOf[i];
    return table;
}

} // namespace zarnek::section
