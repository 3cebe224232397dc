#pragma once
// Marks of the section as a region on the figure: the outline of what the additive values count
// more than once, in a warning colour, and the shear centre. They are drawn over the finished
// section, with the principal axes.

#include "geometry.h"

#include <optional>
#include <vector>

namespace zarnek::figure {

// In the table's coordinates.
struct MarkPoint {
    double x = 0, y = 0;
};

struct RegionMarks {
    std::vector<std::pair<MarkPoint, MarkPoint>> overlapOutline; // straight pieces
    std::optional<MarkPoint> shearCentre;
};

inline constexpr platform::Color kOverlapColor{255, 128, 0};
inline constexpr platform::Color kShearCentreColor{0, 0, 192};
// The shear centre's symbol: a circle of this radius in pixels with a cross through it.
inline constexpr int kShearCentreRadius = 4;

void DrawRegionMarks(platform::Canvas& figure, const FigureGeometry& geometry,
                     const RegionMarks& marks);

} // namespace zarnek::figure
