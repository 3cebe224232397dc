#include "region.h"

#include "core/element.h"
#include "core/outline.h"

#include <CGAL/Boolean_set_operations_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Polygon_set_2.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace zarnek::section {
namespace {

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Polygon = CGAL::Polygon_2<Kernel>;
using PolygonSet = CGAL::Polygon_set_2<Kernel>;
using Exact = Kernel::FT;

constexpr double kTwoPi = 2 * core::kPi;

struct Box {
    double xmin = std::numeric_limits<double>::infinity(), ymin = xmin;
    double xmax = -xmin, ymax = -xmin;
    void Add(double x, double y) {
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    bool Empty() const { return !(xmin <= xmax); }
};

// The box of an outline: its corners, and of its arc the ends and the quadrant points it passes.
void AddToBox(const core::Outline& o, Box& box) {
    for (int i = 0; i < o.segmentCount; ++i)
        box.Add(o.segments[i].x0, o.segments[i].y0), box.Add(o.segments[i].x1, o.segments[i].y1);
    if (!o.hasArc)
        return;
    const core::Arc& a = o.arc;
    box.Add(a.cx + a.r * std::cos(a.from), a.cy + a.r * std::sin(a.from));
    box.Add(a.cx + a.r * std::cos(a.to), a.cy + a.r * std::sin(a.to));
    for (int quadrant = 0; quadrant < 8; ++quadrant) {
        const double angle = quadrant * core::kPi / 2;
        if (angle >= a.from && angle <= a.to)
            box.Add(a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle));
    }
}

// Coordinates are rounded to a grid far below any meaningful length, so that a corner computed
// twice (a fillet's square and the end of its quarter circle) is one point and no hair-thin
// sliver is left between them.
struct Snap {
    double step;
    double operator()(double v) const { return std::nearbyint(v / step) * step; }
};

// The outline as a counter-clockwise polyline whose chords stay within `tolerance` of the arc.
std::vector<Point> Polyline(const core::Outline& o, double tolerance, const Snap& snap) {
    std::vector<Point> points;
    auto add = [&](double x, double y) {
        const Point p{snap(x), snap(y)};
        if (points.empty() || p.x != points.back().x || p.y != points.back().y)
            points.push_back(p);
    };
    if (!o.hasArc) {
        for (int i = 0; i < o.segmentCount; ++i)
            add(o.segments[i].x0, o.segments[i].y0);
    } else {
        const core::Arc& a = o.arc;
        const double sweep = a.to - a.from;
        const bool fullCircle = sweep >= kTwoPi * (1 - 1e-12);
        if (!fullCircle)
            add(a.cx, a.cy);
        const double ratio = std::clamp(1 - tolerance / a.r, 0.0, 1.0);
        const double maxStep = std::min(2 * std::acos(ratio), core::kPi / 4);
        const int steps = maxStep > 0 ? static_cast<int>(std::ceil(sweep / maxStep)) : 1;
        const int last = fullCircle ? steps - 1 : steps;
        for (int i = 0; i <= last; ++i) {
            const double angle = a.from + sweep * i / steps;
            add(a.cx + a.r * std::cos(angle), a.cy + a.r * std::sin(angle));
        }
    }
    if (points.size() > 1 && points.front().x == points.back().x &&
        points.front().y == points.back().y)
        points.pop_back();
    return points;
}

// A simple polygon of positive area, or nothing for an element that has shrunk to a line.
std::optional<Polygon> ToPolygon(const std::vector<Point>& points) {
    if (points.size() < 3)
        return std::nullopt;
    Polygon polygon;
    for (const Point& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return std::nullopt;
    for (const Point& p : points)
        polygon.push_back(Kernel::Point_2(p.x, p.y));
    if (!polygon.is_simple() || polygon.orientation() != CGAL::COUNTERCLOCKWISE)
        return std::nullopt;
    return polygon;
}

Exact Area(const PolygonSet& set) {
    std::vector<PolygonSet::Polygon_with_holes_2> pieces;
    set.polygons_with_holes(std::back_inserter(pieces));
    Exact area = 0;
    for (const auto& piece : pieces) {
        area += piece.outer_boundary().area();
        for (auto hole = piece.holes_begin(); hole != piece.holes_end(); ++hole)
            area += hole->area(); // clockwise, so negative
    }
    return area;
}

Ring ToRing(const Polygon& polygon) {
    Ring ring;
    ring.reserve(polygon.size());
    for (auto v = polygon.vertices_begin(); v != polygon.vertices_end(); ++v)
        ring.push_back({CGAL::to_double(v->x()), CGAL::to_double(v->y())});
    return ring;
}

void Fill(Region& region, const std::vector<core::Outline>& outlines) {
    const double tolerance = kChordError * region.size;
    const Snap snap{std::ldexp(1.0, std::ilogb(region.size) - 33)};
    std::vector<Polygon> counted, deducted;
    Exact countedSum = 0;
    for (const core::Outline& outline : outlines) {
        auto polygon = ToPolygon(Polyline(outline, tolerance, snap));
        if (!polygon)
            continue;
        if (outline.sign > 0) {
            countedSum += polygon->area();
            counted.push_back(std::move(*polygon));
        } else {
            deducted.push_back(std::move(*polygon));
        }
    }
    PolygonSet material, holes;
    material.join(counted.begin(), counted.end());
    holes.join(deducted.begin(), deducted.end());
    const Exact countedArea = Area(material);
    PolygonSet outside = holes;
    outside.difference(material);
    material.difference(holes);

    // Adding 0 turns an exact zero that comes out as −0 into 0.
    region.area = CGAL::to_double(Area(material)) + 0.0;
    region.overlapArea = CGAL::to_double(countedSum - countedArea) + 0.0;
    region.holesOutsideArea = CGAL::to_double(Area(outside)) + 0.0;
    std::vector<PolygonSet::Polygon_with_holes_2> pieces;
    material.polygons_with_holes(std::back_inserter(pieces));
    region.parts = static_cast<int>(pieces.size());
    for (const auto& piece : pieces) {
        Piece out{ToRing(piece.outer_boundary()), {}};
        for (auto hole = piece.holes_begin(); hole != piece.holes_end(); ++hole)
            out.holes.push_back(ToRing(*hole));
        region.pieces.push_back(std::move(out));
    }
}

} // namespace

Region BuildRegion(const std::vector<core::ElementInput>& elements) {
    Box box, all;
    for (const core::ElementInput& element : elements) {
        const core::Outline outline = core::ElementOutline(element, 0, 0);
        AddToBox(outline, all);
        if (!element.deducted)
            AddToBox(outline, box);
    }
    if (box.Empty())
        box = all;
    Region region;
    if (box.Empty())
        return region;
    region.ox = (box.xmin + box.xmax) / 2;
    region.oy = (box.ymin + box.ymax) / 2;
    region.size = std::max(box.xmax - box.xmin, box.ymax - box.ymin);
    if (!(region.size > 0) || !std::isfinite(region.size))
        return region;
    std::vector<core::Outline> outlines;
    for (const core::ElementInput& element : elements)
        outlines.push_back(core::ElementOutline(element, region.ox, region.oy));
    try {
        Fill(region, outlines);
    } catch (const std::exception& e) {
        Region failed;
        failed.ox = region.ox, failed.oy = region.oy, failed.size = region.size;
        failed.error = e.what();
        region = std::move(failed);
    }
    return region;
}

Region BuildRegion(const core::SectionTable& table) {
    std::vector<core::ElementInput> elements;
    for (int row = 0; row < core::kRows; ++row)
        if (core::IsCountedRow(table, row))
            elements.push_back(table.ElemInput[row]);
    return BuildRegion(elements);
}

} // namespace zarnek::section
