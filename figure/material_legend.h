#pragma once
// How the figure tells the section's materials apart: the pattern each material's elements are
// filled with, and the legend that names them while the section is of more than one.

#include "core/composite.h"
#include "geometry.h"

#include <vector>

namespace zarnek::figure {

// The grey pattern of the material's elements. A section of one material is hatched as it
// always was. Of several, the kind is read from the name as the presets give it: concrete
// ("コンクリート…") is dotted, steel ("鋼材…") and the reference hatched, any other material
// cross-hatched.
platform::Brush MaterialBrush(const core::SectionTable& table, int material);

// The materials of the counted rows, each once, in the table's order.
std::vector<int> UsedMaterials(const core::SectionTable& table);

// "2 コンクリート Fc24": the material's number and name.
std::string LegendText(const core::SectionTable& table, int material);

// Where the legend stands: the corner of the figure, a few pixels in, where it hides the least
// of the section's box, trying top right, top left, bottom right and bottom left in turn.
platform::Point LegendCorner(platform::Size legend, const FigureGeometry& geometry,
                             const core::SectionExtents& extents);

// While the counted rows are of more than one material, a framed white box in a corner of the
// figure with a swatch of each used material's pattern and its number and name.
void DrawMaterialLegend(platform::Canvas& figure, const core::SectionTable& table,
                        const FigureGeometry& geometry, const core::SectionExtents& extents);

} // namespace zarnek::figure
