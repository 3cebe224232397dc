#include "region_marks.h"

namespace zarnek::figure {

namespace {

platform::Point PixelOf(const FigureGeometry& g, const MarkPoint& p) {
    return platform::TruncatedPoint(g.PixelX(p.x), g.PixelY(p.y));
}

} // namespace

void DrawRegionMarks(platform::Canvas& figure, const FigureGeometry& g, const RegionMarks& marks) {
    if (!marks.overlapOutline.empty())
        figure.SetPen({kOverlapColor, 2});
    for (const auto& [a, b] : marks.overlapOutline) {
        figure.MoveTo(PixelOf(g, a));
        figure.LineTo(PixelOf(g, b));
    }
    if (!marks.shearCentre)
        return;
    const platform::Point c = PixelOf(g, *marks.shearCentre);
    constexpr int r = kShearCentreRadius, arm = kShearCentreRadius + 3;
    figure.SetPen({kShearCentreColor, 0});
    figure.SetBrush({platform::kWhite, platform::BrushStyle::Clear});
    figure.Ellipse({c.x - r, c.y - r, c.x + r + 1, c.y + r + 1});
    const platform::Point across[] = {{c.x - arm, c.y}, {c.x + arm + 1, c.y}};
    const platform::Point down[] = {{c.x, c.y - arm}, {c.x, c.y + arm + 1}};
    figure.Polyline(across);
    figure.Polyline(down);
}

} // namespace zarnek::figure
