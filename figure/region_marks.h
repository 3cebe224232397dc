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

// Every mark over the section (the principal axes and their names, the overlap's outline, the
// shear centre) is drawn at least this wide on the screen and on paper, however the sheet
// shrinks the figure, and in a colour that prints dark on a grey-scale printer.
inline constexpr double kMarkLineMm = 0.3;

inline platform::Pen MarkPen(platform::Color color,
                             platform::PenStyle style = platform::PenStyle::Solid) {
    return {color, 0, style, kMarkLineMm};
}

inline constexpr platform::Color kOverlapColor{192, 64, 0};
inline constexpr platform::Color kShearCentreColor{0, 0, 192};
// The shear centre's symbol: a circle with a diagonal cross through it, so that it stands clear
// of the centroidal axes' cross where the two centres meet, and larger than the gaps in the
// axes' dash-dot lines that would otherwise hide it.
inline constexpr double kShearCentreRadiusMm = 2;

void DrawRegionMarks(platform::Canvas& figure, const FigureGeometry& geometry,
                     const RegionMarks& marks);

} // namespace zarnek::figure
