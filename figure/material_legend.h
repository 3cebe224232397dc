#pragma once
// How the figure tells the section's materials apart: the pattern each material's elements are
// filled with, and the legend that names them while the section is of more than one.

#include "core/composite.h"
#include "geometry.h"

namespace zarnek::figure {

// The grey pattern of the material's elements. A section of one material is hatched as it
// always was. Of several, the kind is read from the name as the presets give it: concrete
// ("コンクリート…") is dotted, the reference too; steel ("鋼材…") and a reference of any other
// name are hatched, and any other material is cross-hatched.
platform::Brush MaterialBrush(const core::SectionTable& table, int material);

// While the counted rows are of more than one material, a framed white box with a swatch of
// each used material's pattern and its number and name ("2 コンクリート Fc24"). It stands a few
// pixels in from the corner of the figure where it hides the least of the elements' boxes,
// trying top right, top left, bottom right and bottom left in turn.
void DrawMaterialLegend(platform::Canvas& figure, const core::SectionTable& table,
                        const FigureGeometry& geometry);

} // namespace zarnek::figure
