// Random elements against an independent integration: Green's theorem along each outline.

#include "core/element.h"

#include "near.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace zarnek {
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
// ∫dA = ∮x dy, ∫x dA = ½∮x² dy, ∫y dA = −½∮y² dx, ∫x² dA = ⅓∮x³ dy, ∫y² dA = −⅓∮y³ dx.
struct Integrals {
    double area = 0, x = 0, y = 0, xx = 0, yy = 0;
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
        }
    }
    // Clockwise outlines (negative sizes) give every integral with the wrong sign.
    if (sum.area < 0)
        sum = {-sum.area, -sum.x, -sum.y, -sum.xx, -sum.yy};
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
    return {Integrate(outline, 2000), BoxOf(extremes)};
}

Model StraightModel(const ElementInput& in) {
    std::vector<Point> corners = {{in.x, in.y}, {in.x + in.width, in.y}};
    if (in.shape == kRectangle)
        corners.push_back({in.x + in.width, in.y + in.height});
    corners.push_back({in.x, in.y + in.height});
    return {Integrate(Polygon(corners), 2), BoxOf(corners)};
}

void ExpectMatchesModel(const ElementInput& in) {
    const Model m = in.shape == kCircle ? SectorModel(in) : StraightModel(in);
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
    EXPECT_TRUE(Near(p.xmin, m.box.xmin, 1e-12, 10)) << "xmin";
    EXPECT_TRUE(Near(p.xmax, m.box.xmax, 1e-12, 10)) << "xmax";
    EXPECT_TRUE(Near(p.ymin, m.box.ymin, 1e-12, 10)) << "ymin";
    EXPECT_TRUE(Near(p.ymax, m.box.ymax, 1e-12, 10)) << "ymax";
}

TEST(ComputeElement, AgreesWithIntegrationAlongTheOutline) {
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> place(-10, 10), size(0.05, 5), angle(-720, 720);
    std::bernoulli_distribution negative(0.5), deducted(0.3);
    const auto signedSize = [&] { return negative(random) ? -size(random) : size(random); };

    for (const char* shape : {kRectangle, kTriangle, kCircle}) {
        for (int i = 0; i < 300; ++i) {
            ElementInput in;
            in.shape = shape;
            in.x = place(random);
            in.y = place(random);
            if (in.shape == kCircle) {
                in.width = angle(random);
                in.height = angle(random);
                in.radius = signedSize();
            } else {
                in.width = signedSize();
                in.height = signedSize();
            }
            in.deducted = deducted(random);
            SCOPED_TRACE(::testing::Message()
                         << shape << " x " << in.x << " y " << in.y << " w " << in.width << " h "
                         << in.height << " r " << in.radius << " deducted " << in.deducted);
            ExpectMatchesModel(in);
        }
    }
}

} // namespace
} // namespace zarnek
