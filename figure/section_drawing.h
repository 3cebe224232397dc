#pragma once
// The elements of the section on the figure: black outlines, fillets, grey hatching of the
// counted elements and the dash-dot centroidal axes.

#include "core/composite.h"
#include "geometry.h"

namespace zarnek {

// The row whose element forms a fillet with this row's: a deducted circle and a rectangle
// with the same bounding box, the box not taller than wide; -1 when there is none.
int FilletPartner(const SectionTable& table, int row);

// Outline pass, hatch pass and centroidal axes, for a section whose area is not zero.
void DrawSection(Canvas& figure, const SectionTable& table, const CompositeProperties& section,
                 const FigureGeometry& geometry);

} // namespace zarnek
