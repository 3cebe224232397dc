#include "section_drawing.h"

#include "core/number_text.h"
#include "core/outline.h"
#include "material_legend.h"
#include "region_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace zarnek::figure {

using platform::Point;
using platform::TruncatedPoint;

namespace {

constexpr double kSqrt2 = 1.4142135623730951;
constexpr platform::Brush kWhiteBrush{platform::kWhite, platform::BrushStyle::Solid};

enum Shape { RectangleShape = 0, TriangleShape = 1, CircleShape = 2 };

// The shape the row was computed as; none for a row not computed.
int ShapeOf(const core::SectionTable& table, int row) {
    const auto& computed = table.rows[row].computed;
    return computed ? core::ShapeIndex(computed->input.shape).value_or(-1) : -1;
}

// One element in figure pixels. For a rectangle or triangle Q and R run from the corner (J, K)
// along x and y (R negative upwards); a circle keeps its angles in radians, a1 ≤ a2, and its
// radius Rp with the sign it was given.
struct ElementPixels {
    int shape = RectangleShape;
    double J = 0, K = 0, Q = 0, R = 0;
    double a1 = 0, a2 = 0, Rp = 0;
    bool fullCircle = false;
};

std::optional<ElementPixels> RowPixels(const core::SectionTable& table, int row,
                                       const FigureGeometry& g) {
    // Drawn from what the row was computed from, never from a cell being typed in.
    ElementPixels e;
    e.shape = ShapeOf(table, row);
    if (e.shape < 0)
        return std::nullopt;
    const core::ElementInput& in = table.rows[row].computed->input;
    e.J = g.PixelX(in.x);
    e.K = g.PixelY(in.y);
    if (e.shape != CircleShape) {
        e.Q = g.Pixels(in.width);
        e.R = -g.Pixels(in.height);
        return e;
    }
    const core::SectorAngles angles = core::SectorAnglesOf(in);
    e.a1 = angles.start;
    e.a2 = angles.EndAfterStart();
    e.fullCircle = angles.full;
    e.Rp = g.Pixels(in.radius);
    return e;
}

// The square of a circle of (signed) radius r about (cx, cy), and the points on the rays of
// its angles.
platform::Rect CircleSquare(double cx, double cy, double r) {
    return {platform::Truncate(cx - r), platform::Truncate(cy - r), platform::Truncate(cx + r),
            platform::Truncate(cy + r)};
}

Point OnRay(double cx, double cy, double r, double angle) {
    return TruncatedPoint(cx + r * std::cos(angle), cy - r * std::sin(angle));
}

// Angle of a screen direction, counterclockwise from +x as seen on the screen, in [0, 2π).
double ScreenAngle(double dx, double dyDown) {
    const double angle = std::atan2(-dyDown, dx);
    return angle < 0 ? angle + core::kTwoPi : angle;
}

// Whether the pixel lies strictly inside the element's own triangle or sector: the region the
// element would fill on a raster of its own.
bool InsideOwnShape(const ElementPixels& e, Point seed) {
    const double x = seed.x, y = seed.y;
    if (e.shape == TriangleShape) {
        const Point a = TruncatedPoint(e.J, e.K), b = TruncatedPoint(e.J + e.Q, e.K),
                    c = TruncatedPoint(e.J, e.K + e.R);
        const auto side = [&](Point from, Point to) {
            return static_cast<double>(to.x - from.x) * (y - from.y) -
                   static_cast<double>(to.y - from.y) * (x - from.x);
        };
        const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
        return (s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0);
    }
    const double dx = x - e.J, dy = y - e.K;
    if (dx * dx + dy * dy >= e.Rp * e.Rp)
        return false;
    if (e.fullCircle)
        return true;
    // The sector runs counterclockwise from the ray through its start point to the ray
    // through its end point; a negative radius turns both rays half round.
    const double from = ScreenAngle(e.Rp * std::cos(e.a1), -e.Rp * std::sin(e.a1));
    double span = ScreenAngle(e.Rp * std::cos(e.a2), -e.Rp * std::sin(e.a2)) - from;
    if (span <= 0)
        span += core::kTwoPi;
    double along = ScreenAngle(dx, dy) - from;
    if (along < 0)
        along += core::kTwoPi;
    return along > 0 && along < span;
}

double DistanceToSegment(Point p, Point from, Point to) {
    const double dx = to.x - from.x, dy = to.y - from.y, length2 = dx * dx + dy * dy;
    const double along =
        length2 > 0 ? std::clamp(((p.x - from.x) * dx + (p.y - from.y) * dy) / length2, 0.0, 1.0)
                    : 0;
    return std::hypot(p.x - (from.x + along * dx), p.y - (from.y + along * dy));
}

// Whether a sector's seed lies inside it and clear of both radii as they are drawn; a seed on
// or beyond a radius of a narrow sector would fill the figure around it. The pen covers a pixel
// either side of a radius, and the side is judged on the untruncated angles, from which the
// drawn radius lies less than √2 pixels away.
bool SeedClearOfRadii(const ElementPixels& e, Point seed) {
    constexpr double kClearance = 1.5;
    const Point centre = TruncatedPoint(e.J, e.K);
    return InsideOwnShape(e, seed) &&
           DistanceToSegment(seed, centre, OnRay(e.J, e.K, e.Rp, e.a1)) >= kClearance &&
           DistanceToSegment(seed, centre, OnRay(e.J, e.K, e.Rp, e.a2)) >= kClearance;
}

// How far a line may run from (x, y) in the direction (ux, uy) before it comes within `margin`
// pixels of the figure's edge; 0 when it starts there already.
double RoomAlong(double x, double y, double ux, double uy, double margin, const FigureGeometry& g) {
    double room = std::numeric_limits<double>::infinity();
    const auto limit = [&room](double at, double step, double low, double high) {
        if (step > 0)
            room = std::min(room, (high - at) / step);
        else if (step < 0)
            room = std::min(room, (low - at) / step);
    };
    limit(x, ux, margin, g.width - margin);
    limit(y, uy, margin, g.height - margin);
    return std::max(0.0, room);
}

class SectionPainter {
  public:
    SectionPainter(platform::Canvas& canvas, const core::SectionTable& table,
                   const FigureGeometry& geometry)
        : canvas_(canvas), table_(table), g_(geometry) {
        for (const int row : core::CountedRows(table))
            counted_[row] = RowPixels(table, row, geometry);
    }

    void OutlinePass() {
        canvas_.SetPen({platform::kBlack, 2, platform::PenStyle::Solid});
        for (int row = 0; row < core::kRows; ++row) {
            if (!counted_[row])
                continue;
            const ElementPixels& e = *counted_[row];
            const int partner = FilletPartner(table_, row);
            if (e.shape == CircleShape) {
                if (partner < 0)
                    OutlineCircle(e);
            } else if (e.shape == RectangleShape && partner >= 0) {
                if (const auto circle = RowPixels(table_, partner, g_))
                    DrawFillet(*circle, RowBrush(row));
            } else {
                OutlineCorners(e);
            }
        }
    }

    void HatchPass() {
        canvas_.SetPen({platform::kBlack, 0, platform::PenStyle::Solid});
        for (int row = 0; row < core::kRows; ++row) {
            if (!counted_[row] || table_.IsDeducted(row))
                continue;
            canvas_.SetBrush(RowBrush(row));
            const ElementPixels& e = *counted_[row];
            if (e.shape == RectangleShape)
                HatchRectangle(row, e);
            else if (e.shape == TriangleShape)
                HatchTriangle(row, e);
            else
                HatchSector(row, e);
            canvas_.SetBrush(kWhiteBrush);
        }
    }

    void CentroidalAxes(const core::CompositeProperties& section) {
        canvas_.SetPen({platform::kBlack, 0, platform::PenStyle::DashDot});
        canvas_.SetBrush(kWhiteBrush);
        // Beyond the section either way: 0.3 when the unit is metres, 3 when it is centimetres
        const double d = table_.UnitIsCm == core::Unit::Centimetre ? 3 : 0.3;
        const double x = g_.PixelX(section.Xo), y = g_.PixelY(section.Yo);
        const Point vertical[] = {TruncatedPoint(x, g_.PixelY(section.extents.ymax + d)),
                                  TruncatedPoint(x, g_.PixelY(section.extents.ymin - d))};
        canvas_.Polygon(vertical);
        const Point horizontal[] = {TruncatedPoint(g_.PixelX(section.extents.xmin - d), y),
                                    TruncatedPoint(g_.PixelX(section.extents.xmax + d), y)};
        canvas_.Polygon(horizontal);
    }

    // Dash-dot lines through the centroid along both principal axes, reaching as far beyond
    // the section as the centroidal axes do but no nearer the figure's edge than the room their
    // names take, so that each name stands whole beyond the end of its axis.
    void PrincipalAxes(const core::CompositeProperties& section, double degrees) {
        canvas_.SetPen(MarkPen(kPrincipalAxesColor, platform::PenStyle::DashDot));
        const double d = table_.UnitIsCm == core::Unit::Centimetre ? 3 : 0.3;
        const double dx =
            std::max(section.extents.xmax - section.Xo, section.Xo - section.extents.xmin);
        const double dy =
            std::max(section.extents.ymax - section.Yo, section.Yo - section.extents.ymin);
        const double reach = g_.Pixels(std::hypot(dx, dy) + d);
        const double cx = g_.PixelX(section.Xo), cy = g_.PixelY(section.Yo);
        platform::Font labelFont;
        labelFont.height = kPrincipalAxisLabelHeight;
        labelFont.weight = platform::kBoldWeight; // strokes as strong as the lines on paper
        canvas_.SetFont(labelFont);
        canvas_.SetBrush({platform::kWhite, platform::BrushStyle::Clear});
        constexpr double kLabelRoom = 2 * kPrincipalAxisLabelHeight;
        // u along the axis of the larger moment, v across it, each named at its positive end.
        for (const auto& [angle, name] : {std::pair{degrees, "u"}, std::pair{degrees + 90, "v"}}) {
            const double ux = std::cos(core::Radians(angle)), uy = -std::sin(core::Radians(angle));
            const double length = std::min(reach, RoomAlong(cx, cy, ux, uy, kLabelRoom, g_));
            const Point axis[] = {TruncatedPoint(cx - length * ux, cy - length * uy),
                                  TruncatedPoint(cx + length * ux, cy + length * uy)};
            canvas_.Polygon(axis);
            const platform::Size size = canvas_.TextExtent(name);
            const double beyond = length + kPrincipalAxisLabelHeight / 2.0 + 2;
            canvas_.TextOut(TruncatedPoint(cx + beyond * ux - size.width / 2.0,
                                           cy + beyond * uy - size.height / 2.0),
                            name);
        }
        canvas_.SetBrush(kWhiteBrush);
    }

  private:
    platform::Brush RowBrush(int row) const {
        return MaterialBrush(table_, table_.rows[row].material);
    }

    // A rectangle or triangle as a closed polyline from (X, Y); negative sizes flip it.
    void OutlineCorners(const ElementPixels& e) {
        const double J = e.J, K = e.K, Q = e.Q, R = e.R;
        if (e.shape == RectangleShape) {
            const Point outline[] = {TruncatedPoint(J, K), TruncatedPoint(J + Q, K),
                                     TruncatedPoint(J + Q, K + R), TruncatedPoint(J, K + R),
                                     TruncatedPoint(J, K)};
            canvas_.Polyline(outline);
        } else {
            const Point outline[] = {TruncatedPoint(J, K), TruncatedPoint(J + Q, K),
                                     TruncatedPoint(J, K + R), TruncatedPoint(J, K)};
            canvas_.Polyline(outline);
        }
    }

    void OutlineCircle(const ElementPixels& e) {
        const platform::Rect square = CircleSquare(e.J, e.K, e.Rp);
        if (e.fullCircle) {
            canvas_.SetBrush({platform::kWhite, platform::BrushStyle::Clear});
            canvas_.Ellipse(square);
            return;
        }
        const Point start = OnRay(e.J, e.K, e.Rp, e.a1), end = OnRay(e.J, e.K, e.Rp, e.a2);
        canvas_.Arc(square, start, end);
        const Point radii[] = {end, TruncatedPoint(e.J, e.K), start};
        canvas_.Polyline(radii);
    }

    // The arc of the deducted circle and the two sides of its rectangle that meet at the far
    // corner, hatched between them in the rectangle's pattern whatever its own deduction.
    void DrawFillet(const ElementPixels& circle, const platform::Brush& brush) {
        const double cx = circle.J, cy = circle.K, r = circle.Rp;
        const double middle = (circle.a1 + circle.a2) / 2;
        const Point start = OnRay(cx, cy, r, circle.a1), end = OnRay(cx, cy, r, circle.a2);
        canvas_.Arc(CircleSquare(cx, cy, r), start, end);
        canvas_.MoveTo(end);
        canvas_.LineTo(OnRay(cx, cy, kSqrt2 * r, middle));
        canvas_.LineTo(start);
        canvas_.SetBrush(brush);
        canvas_.FloodFill(OnRay(cx, cy, r + (kSqrt2 * r - r) * 0.5, middle), platform::kBlack);
        canvas_.SetBrush(kWhiteBrush);
    }

    // Seeds three pixels inside each corner, until one of them takes.
    void HatchRectangle(int row, const ElementPixels& e) {
        if (FilletPartner(table_, row) >= 0 || std::fabs(e.Q) <= 4 || std::fabs(e.R) <= 4)
            return;
        const double sx = e.Q >= 0 ? 1 : -1, sy = e.R >= 0 ? 1 : -1;
        const double seeds[4][2] = {{e.J + 3 * sx, e.K + 3 * sy},
                                    {e.J + e.Q - 3 * sx, e.K + 3 * sy},
                                    {e.J + e.Q - 3 * sx, e.K + e.R - 3 * sy},
                                    {e.J + 3 * sx, e.K + e.R - 3 * sy}};
        for (const auto& seed : seeds)
            if (HatchFromSeed(row, seed[0], seed[1]))
                return;
    }

    // One seed three pixels in from each corner that is wide enough to hold it.
    void HatchTriangle(int row, const ElementPixels& e) {
        const double J = e.J, K = e.K, Q = e.Q, R = e.R;
        if (std::fabs(Q) <= 4 || std::fabs(R) <= 4)
            return;
        const double sx = Q >= 0 ? 1 : -1, sy = R >= 0 ? 1 : -1;
        const bool yRoom = std::fabs(R - 3 * R / std::fabs(Q)) > 3;
        const bool xRoom = std::fabs(Q - 3 * Q / std::fabs(R)) > 3;
        const std::array<std::optional<std::array<double, 2>>, 3> seeds = {
            yRoom ? std::optional(std::array{J + 3 * sx, K + 3 * sy}) : std::nullopt,
            xRoom ? std::optional(std::array{J + Q - 3 * Q / std::fabs(R) - 3 * sx, K + 3 * sy})
                  : std::nullopt,
            yRoom ? std::optional(std::array{J + 3 * sx, K + R - 3 * R / std::fabs(Q) - 3 * sy})
                  : std::nullopt,
        };
        for (const auto& seed : seeds)
            if (seed && (*seed)[0] != 0 && (*seed)[1] != 0 &&
                HatchFromSeed(row, (*seed)[0], (*seed)[1]))
                return;
    }

    // Seeds three pixels inside the arc at each of the seven inner eighths of the sweep; all
    // are tried, so a sector cut into parts by other outlines is hatched in each part. The
    // angles are counted, not summed, so that rounding cannot lose the last seed. The seeds
    // keep the radius's sign, which mirrors them through the centre with the outline; a sector
    // whose radius cannot hold them would have them beyond its centre, outside it, and gets
    // none, and a seed too close to a radius is left out.
    void HatchSector(int row, const ElementPixels& e) {
        constexpr double kSeedInset = 3;
        if (std::fabs(e.Rp) < kSeedInset)
            return;
        const double seedRadius = e.Rp - std::copysign(kSeedInset, e.Rp);
        const double step = (e.a2 - e.a1) / 8;
        for (int eighth = 1; eighth <= 7; ++eighth) {
            const double a = e.a1 + eighth * step;
            const double x = e.J + seedRadius * std::cos(a), y = e.K - seedRadius * std::sin(a);
            if (e.fullCircle || SeedClearOfRadii(e, TruncatedPoint(x, y)))
                HatchFromSeed(row, x, y);
        }
    }

    // A seed that lies inside another element's box may stand in that element's region
    // rather than this one's: a rectangle's seed is then refused, and so is a triangle's or
    // sector's seed inside its own shape. An element of another material's pattern refuses
    // none, so that a steel shape cast in concrete or a tube's concrete core shows its own
    // pattern within its outline.
    bool HatchFromSeed(int row, double x, double y) {
        const Point seed = TruncatedPoint(x, y);
        for (int other = 0; other < core::kRows; ++other) {
            if (other == row || !counted_[other] || RowBrush(other) != RowBrush(row))
                continue;
            const core::ElementProperties& box = table_.Elem(other);
            const double left = g_.PixelX(box.xmin), right = g_.PixelX(box.xmax);
            const double top = g_.PixelY(box.ymax), bottom = g_.PixelY(box.ymin);
            if (left < x && x < right && top < y && y < bottom) {
                const ElementPixels& own = *counted_[row];
                if (own.shape == RectangleShape || InsideOwnShape(own, seed))
                    return false;
            }
        }
        canvas_.FloodFill(seed, platform::kBlack);
        return true;
    }

    platform::Canvas& canvas_;
    const core::SectionTable& table_;
    const FigureGeometry& g_;
    std::array<std::optional<ElementPixels>, core::kRows> counted_;
};

} // namespace

int FilletPartner(const core::SectionTable& table, int row) {
    const core::ElementProperties& e = table.Elem(row);
    const double height = std::fabs(e.ymax - e.ymin), width = std::fabs(e.xmax - e.xmin);
    const double size = std::min(height, width);
    // Not taller than wide, but for what rounding leaves of a fillet's square or quarter circle.
    if (!(height - width <= core::kSameShare * size))
        return -1;
    const int shape = ShapeOf(table, row);
    if (shape != RectangleShape && shape != CircleShape)
        return -1;
    const int otherShape = shape == RectangleShape ? CircleShape : RectangleShape;
    for (int k = 0; k < core::kRows; ++k) {
        const int circleRow = shape == CircleShape ? row : k;
        if (k == row || !table.IsDeducted(circleRow) || ShapeOf(table, k) != otherShape)
            continue;
        const core::ElementProperties& other = table.Elem(k);
        const auto same = [size](double a, double b) { return core::Coincide(a, b, size); };
        if (same(other.ymin, e.ymin) && same(other.ymax, e.ymax) && same(other.xmin, e.xmin) &&
            same(other.xmax, e.xmax))
            return k;
    }
    return -1;
}

void DrawSection(platform::Canvas& figure, const core::SectionTable& table,
                 const core::CompositeProperties& section, const FigureGeometry& geometry,
                 std::optional<double> principalAxesDegrees) {
    SectionPainter painter(figure, table, geometry);
    painter.OutlinePass();
    painter.HatchPass();
    painter.CentroidalAxes(section);
    if (principalAxesDegrees)
        painter.PrincipalAxes(section, *principalAxesDegrees);
}

} // namespace zarnek::figure
