#include "region_marks.h"

#include <cmath>

namespace zarnek::figure {

namespace {

platform::Point PixelOf(const FigureGeometry& g, const MarkPoint& p) {
    return platform::TruncatedPoint(g.PixelX(p.x), g.PixelY(p.y));
}

} // namespace

void DrawRegionMarks(platform::Canvas& figure, const FigureGeometry& g, const RegionMarks& marks) {
    if (!marks.overlapOutline.empty())
        figure.SetPen(MarkPen(kOverlapColor));
    for (const auto& [a, b] : marks.overlapOutline) {
        figure.MoveTo(PixelOf(g, a));
        figure.LineTo(PixelOf(g, b));
    }
    if (!marks.shearCentre)
        return;
    const platform::Point c = PixelOf(g, *marks.shearCentre);
    const int r = static_cast<int>(std::lround(kShearCentreRadiusMm * g.p));
    // The cross's arms reach just beyond the circle, at 45° so that they never lie along the
    // centroidal axes.
    const int arm = static_cast<int>(std::lround((r + 3) / std::sqrt(2.0)));
    figure.SetPen(MarkPen(kShearCentreColor));
    figure.SetBrush({platform::kWhite, platform::BrushStyle::Clear});
    figure.Ellipse({c.x - r, c.y - r, c.x + r + 1, c.y + r + 1});
    const platform::Point falling[] = {{c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}};
    const platform::Point rising[] = {{c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}};
    figure.Polyline(falling);
    figure.Polyline(rising);
}

} // namespace zarnek::figure
