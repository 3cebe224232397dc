#pragma once
// The composite section of all counted rows.

#include "section_table.h"

#include <optional>
#include <vector>

namespace zarnek::core {

// How far from the origin, in multiples of its size, a section may lie. A double holds a
// coordinate to about 1E-16 of itself, so beyond this the coordinates no longer hold the
// section's own dimensions to about 1E-9, and its centroidal values would show wrong digits.
inline constexpr double kCoordinateReach = 1e7;

// The box of the counted elements.
struct SectionExtents {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

struct CompositeProperties {
    bool hasArea = false; // false when ΣA is exactly 0; the other values are then 0
    double A = 0, Inx = 0, Iny = 0, Ix = 0, Iy = 0, Xo = 0, Yo = 0;
    // Missing where the fibre lies on the centroidal axis.
    std::optional<double> Zx1, Zx2, Zy1, Zy2;
    SectionExtents extents; // all 0 when ΣA is 0
    // The centroid is also kept as a point of the section (the first counted element's
    // centroid) and its small offset from there, so that distances from it do not cancel
    // however far from the origin the section lies.
    double refX = 0, refY = 0, dXo = 0, dYo = 0;
    // Beyond the reach of its coordinates: see kCoordinateReach.
    bool tooFar = false;

    double FromCentroidX(double x) const { return (x - refX) - dXo; }
    double FromCentroidY(double y) const { return (y - refY) - dYo; }
};

// Sums the counted rows (A, Inx and Iny as their cells show them) and their extents.
CompositeProperties ComputeComposite(const SectionTable& table);

// Whether the section has values to show: an area, within the reach of its coordinates. The
// panel, the sheet and the print commands go by this.
bool HasValues(const CompositeProperties& section);

// HasValues, and every value a finite number: an element whose values overflow, or sums that
// do, leave the section without a meaningful composite.
bool HasMeaningfulValues(const CompositeProperties& section);

// The computed rows, counted or not, some of whose values are not finite numbers, in row order.
std::vector<int> OverflowedRows(const SectionTable& table);

} // namespace zarnek::core
