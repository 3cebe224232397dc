// Random elements against an independent integration: Green's theorem along each outline.

#include "core/element.h"
#include "core/outline.h"

#include "near.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace zarnek::core {

namespace {

constexpr double kTruePi = 3.14159265358979323846;

struct Point {
    double x, y;
};

// A piece of the outline: the point and its derivative at parameter t in [0, 1].
using Curve = std::function<void(double t, Point& at, Point& d)>;

Curve Line(Point p, Point q) {
    return [=](double t, Point& at, Point& d) {
        at = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
        d = {q.x - p.x, q.y - p.y};
    };
}

Curve Arc(Point c, double r, double from, double to) {
    return [=](double t, Point& at, Point& d) {
        const double phi = from + t * (to - from);
        at = {c.x + r * std::cos(phi), c.y + r * std::sin(phi)};
        d = {-r * std::sin(phi) * (to - from), r * std::cos(phi) * (to - from)};
    };
}

// Area integrals over the region a closed outline encloses, by Green's theorem:
// ∫dA = ∮x dy, ∫x dA = ½∮x² dy, ∫y dA = −½∮y² dx, ∫x² dA = ⅓∮x³ dy, ∫y² dA = −⅓∮y³ dx,
// ∫xy dA = ½∮x²y dy.
struct Integrals {
    double area = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
};

// Composite Simpson: exact on straight pieces (the integrands are cubics in t), and far below
// the tolerance on arcs with this many steps.
Integrals Integrate(const std::vector<Curve>& outline, int steps) {
    Integrals sum;
    for (const Curve& curve : outline) {
        for (int i = 0; i <= steps; ++i) {
            const double weight = (i == 0 || i == steps ? 1.0 : i % 2 ? 4.0 : 2.0) / (3.0 * steps);
            Point p, d;
            curve(static_cast<double>(i) / steps, p, d);
            sum.area += weight * p.x * d.y;
            sum.x += weight * p.x * p.x * d.y / 2;
            sum.y -= weight * p.y * p.y * d.x / 2;
            sum.xx += weight * p.x * p.x * p.x * d.y / 3;
            sum.yy -= weight * p.y * p.y * p.y * d.x / 3;
            sum.xy += weight * p.x * p.x * p.y * d.y / 2;
        }
    }
    // Clockwise outlines (negative sizes) give every integral with the wrong sign.
    if (sum.area < 0)
        sum = {-sum.area, -sum.x, -sum.y, -sum.xx, -sum.yy, -sum.xy};
    return sum;
}

std::vector<Curve> Polygon(const std::vector<Point>& corners) {
    std::vector<Curve> outline;
    for (std::size_t i = 0; i < corners.size(); ++i)
        outline.push_back(Line(corners[i], corners[(i + 1) % corners.size()]));
    return outline;
}

struct Box {
    double xmin, xmax, ymin, ymax;
};

Box BoxOf(const std::vector<Point>& points) {
    Box b{points[0].x, points[0].x, points[0].y, points[0].y};
    for (const Point& p : points) {
        b.xmin = std::min(b.xmin, p.x);
        b.xmax = std::max(b.xmax, p.x);
        b.ymin = std::min(b.ymin, p.y);
        b.ymax = std::max(b.ymax, p.y);
    }
    return b;
}

struct Model {
    Integrals integrals;
    Box box;
    std::vector<Curve> outline;
};

// Sweeps counter-clockwise from start to end; the random angles are never whole turns.
Model SectorModel(const ElementInput& in) {
    const auto turn = [](double degrees) {
        const double d = std::fmod(degrees, 360.0);
        return d < 0 ? d + 360 : d;
    };
    const double start = turn(in.width);
    const double sweep = turn(in.height - in.width);
    const Point c{in.x, in.y};
    const double r = in.radius;
    const auto toRad = [](double degrees) { return degrees * kTruePi / 180; };
    const auto onCircle = [&](double degrees) {
        return Point{c.x + r * std::cos(toRad(degrees)), c.y + r * std::sin(toRad(degrees))};
    };
    const Point first = onCircle(start), last = onCircle(start + sweep);

    // The box holds the centre, both ends of the arc and each axis direction the arc passes.
    std::vector<Point> extremes = {c, first, last};
    const Point axes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int k = 0; k < 4; ++k)
        if (turn(90.0 * k - start) <= sweep)
            extremes.push_back({c.x + r * axes[k].x, c.y + r * axes[k].y});

    const std::vector<Curve> outline = {
        Line(c, first), Arc(c, r, toRad(start), toRad(start + sweep)), Line(last, c)};
    return {Integrate(outline, 2000), BoxOf(extremes), outline};
}

Model StraightModel(const ElementInput& in) {
    std::vector<Point> corners = {{in.x, in.y}, {in.x + in.width, in.y}};
    if (in.shape == ElementShape::Rectangle)
        corners.push_back({in.x + in.width, in.y + in.height});
    corners.push_back({in.x, in.y + in.height});
    return {Integrate(Polygon(corners), 2), BoxOf(corners), Polygon(corners)};
}

Model ModelOf(const ElementInput& in) {
    return in.shape == ElementShape::Circle ? SectorModel(in) : StraightModel(in);
}

void ExpectMatchesModel(const ElementInput& in) {
    const Model m = ModelOf(in);
    const Integrals& g = m.integrals;
    const double sign = in.deducted ? -1 : 1;
    const double x0 = g.x / g.area, y0 = g.y / g.area;
    const ElementProperties p = ComputeElement(in);
    const double tolerance = 1e-9;

    EXPECT_TRUE(Near(p.A, sign * g.area, tolerance)) << "A";
    EXPECT_TRUE(Near(p.x0, x0, tolerance, 10)) << "x0";
    EXPECT_TRUE(Near(p.y0, y0, tolerance, 10)) << "y0";
    // Inx = ∫(y−y0)² dA = ∫y² dA − A·y0²; the difference loses digits, hence the scale.
    EXPECT_TRUE(Near(p.Inx, sign * (g.yy - g.area * y0 * y0), tolerance, g.yy)) << "Inx";
    EXPECT_TRUE(Near(p.Iny, sign * (g.xx - g.area * x0 * x0), tolerance, g.xx)) << "Iny";
    EXPECT_TRUE(Near(p.Ix, sign * g.yy, tolerance)) << "Ix";
    EXPECT_TRUE(Near(p.Iy, sign * g.xx, tolerance)) << "Iy";
    // Ixy = ∫(x−x0)(y−y0) dA = ∫xy dA − A·x0·y0
    EXPECT_TRUE(Near(p.Ixy, sign * (g.xy - g.area * x0 * y0), tolerance,
                     std::fabs(g.xy) + std::fabs(g.area * x0 * y0)))
        << "Ixy";
    EXPECT_TRUE(Near(p.xmin, m.box.xmin, 1e-12, 10)) << "xmin";
    EXPECT_TRUE(Near(p.xmax, m.box.xmax, 1e-12, 10)) << "xmax";
    EXPECT_TRUE(Near(p.ymin, m.box.ymin, 1e-12, 10)) << "ymin";
    EXPECT_TRUE(Near(p.ymax, m.box.ymax, 1e-12, 10)) << "ymax";
}

// Random elements of every kind and orientation, some deducted.
class RandomElements {
  public:
    ElementInput Next(ElementShape shape) {
        ElementInput in;
        in.shape = shape;
        in.x = place_(random_);
        in.y = place_(random_);
        if (in.shape == ElementShape::Circle) {
            in.width = angle_(random_);
            in.height = angle_(random_);
            in.radius = SignedSize();
        } else {
            in.width = SignedSize();
            in.height = SignedSize();
        }
        in.deducted = deducted_(random_);
        return in;
    }
    double Place() { return place_(random_); }

  private:
    double SignedSize() { return negative_(random_) ? -size_(random_) : size_(random_); }

    std::mt19937 random_{20261215};
    std::uniform_real_distribution<double> place_{-10, 10}, size_{0.05, 5}, angle_{-720, 720};
    std::bernoulli_distribution negative_{0.5}, deducted_{0.3};
};

::testing::Message Described(const ElementInput& in) {
    return ::testing::Message() << ShapeName(in.shape) << " x " << in.x << " y " << in.y << " w "
                                << in.width << " h " << in.height << " r " << in.radius
                                << " deducted " << in.deducted;
}

TEST(ComputeElement, AgreesWithIntegrationAlongTheOutline) {
    RandomElements elements;
    for (const ElementShape shape :
         {ElementShape::Rectangle, ElementShape::Triangle, ElementShape::Circle}) {
        for (int i = 0; i < 300; ++i) {
            const ElementInput in = elements.Next(shape);
            SCOPED_TRACE(Described(in));
            ExpectMatchesModel(in);
        }
    }
}

// The part of the outline on the far side of a cut, integrated on its own: the parameter ranges
// where `Beyond` holds, their ends found by bisection, each integrated with Simpson's rule.
// For a cut y = c: ∫dA = ∮x dy and ∫(y − c) dA = ∮x (y − c) dy; for x = c, with x and y
// exchanged: ∫dA = −∮y dx and ∫(x − c) dA = −∮y (x − c) dx.
Slice IntegrateBeyond(const std::vector<Curve>& outline, bool vertical, double c) {
    const auto beyond = [&](const Curve& curve, double t) {
        Point p, d;
        curve(t, p, d);
        return (vertical ? p.x : p.y) >= c;
    };
    Slice slice;
    constexpr int kSamples = 400, kSteps = 2000;
    for (const Curve& curve : outline) {
        std::vector<double> ends = {0};
        for (int i = 1; i <= kSamples; ++i) {
            double lo = static_cast<double>(i - 1) / kSamples,
                   hi = static_cast<double>(i) / kSamples;
            if (beyond(curve, lo) == beyond(curve, hi))
                continue;
            const bool loBeyond = beyond(curve, lo);
            for (int k = 0; k < 80; ++k)
                (beyond(curve, (lo + hi) / 2) == loBeyond ? lo : hi) = (lo + hi) / 2;
            ends.push_back((lo + hi) / 2);
        }
        ends.push_back(1);
        for (std::size_t j = 1; j < ends.size(); ++j) {
            const double from = ends[j - 1], to = ends[j];
            if (!beyond(curve, (from + to) / 2))
                continue;
            for (int i = 0; i <= kSteps; ++i) {
                const double w = (i == 0 || i == kSteps ? 1.0 : i % 2 ? 4.0 : 2.0) / (3.0 * kSteps);
                Point p, d;
                curve(from + (to - from) * i / kSteps, p, d);
                const double scale = (to - from) * w;
                if (vertical) {
                    slice.area -= scale * p.y * d.x;
                    slice.moment -= scale * p.y * (p.x - c) * d.x;
                } else {
                    slice.area += scale * p.x * d.y;
                    slice.moment += scale * p.x * (p.y - c) * d.y;
                }
            }
        }
    }
    return slice;
}

TEST(Outline, PartsBeyondACutAgreeWithIntegration) {
    RandomElements elements;
    for (const ElementShape shape :
         {ElementShape::Rectangle, ElementShape::Triangle, ElementShape::Circle}) {
        for (int i = 0; i < 100; ++i) {
            const ElementInput in = elements.Next(shape);
            const Model m = ModelOf(in);
            // The model's outline runs clockwise for some negative sizes.
            const double orientation =
                IntegrateBeyond(m.outline, false, m.box.ymin - 1).area < 0 ? -1 : 1;
            const double sign = in.deducted ? -1 : 1;
            const Outline outline = ElementOutline(in, 0, 0);
            for (const bool vertical : {false, true}) {
                // Cuts through the element, beside it and along its edges.
                const Box& b = m.box;
                const double low = vertical ? b.xmin : b.ymin, high = vertical ? b.xmax : b.ymax;
                for (const double c : {low + (high - low) * 0.37, low - 1, high + 1, low, high,
                                       vertical ? in.x : in.y, elements.Place()}) {
                    SCOPED_TRACE(Described(in) << (vertical ? " x ≥ " : " y ≥ ") << c);
                    const Slice expected = IntegrateBeyond(m.outline, vertical, c);
                    const Slice actual = Above(vertical ? Mirrored(outline) : outline, c);
                    const double scale = std::fabs(m.integrals.area) * (high - low + 1);
                    EXPECT_TRUE(Near(actual.area, sign * orientation * expected.area, 1e-9,
                                     std::fabs(m.integrals.area)));
                    EXPECT_TRUE(
                        Near(actual.moment, sign * orientation * expected.moment, 1e-9, scale));
                }
            }
        }
    }
}

} // namespace
} // namespace zarnek::core
