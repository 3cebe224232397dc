#pragma once
// The elements of the section on the figure: black outlines, fillets, grey hatching of the
// counted elements in their material's pattern and the dash-dot centroidal axes.

#include "core/composite.h"
#include "geometry.h"

#include <optional>

namespace zarnek::figure {

// The row whose element forms a fillet with this row's: a deducted circle and a rectangle
// with the same bounding box, the box not taller than wide; -1 when there is none.
int FilletPartner(const core::SectionTable& table, int row);

// The colour of the principal axes, apart from the black centroidal axes; dark enough to print
// as a dark grey.
inline constexpr platform::Color kPrincipalAxesColor{160, 0, 128};
inline constexpr int kPrincipalAxisLabelHeight = 12; // pixels

// Outline pass, hatch pass and centroidal axes, for a section whose area is not zero; the
// principal axes too when their angle is given.
void DrawSection(platform::Canvas& figure, const core::SectionTable& table,
                 const core::CompositeProperties& section, const FigureGeometry& geometry,
                 std::optional<double> principalAxesDegrees = std::nullopt);

} // namespace zarnek::figure
