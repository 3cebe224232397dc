#include "region.h"

#include "core/element.h"
#include "core/outline.h"

#include <CGAL/Arr_curve_data_traits_2.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Handle_hash_function.h>
#include <CGAL/Polygon_2.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>

namespace zarnek::section {
namespace {

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Polygon = CGAL::Polygon_2<Kernel>;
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

// Each piece of an outline carries how the cover (the sum of the signs of the elements a point
// lies in) changes when it is crossed from right to left, taken along the piece from its
// lexicographically smaller end; pieces that lie over one another add their changes.
struct AddSteps {
    int operator()(int a, int b) const { return a + b; }
};
using SegmentTraits = CGAL::Arr_segment_traits_2<Kernel>;
using Traits = CGAL::Arr_curve_data_traits_2<SegmentTraits, int, AddSteps>;
using Arrangement = CGAL::Arrangement_2<Traits>;
using Face = Arrangement::Face_const_handle;
using Halfedge = Arrangement::Halfedge_const_handle;
template <typename T> using PerFace = std::unordered_map<Face, T, CGAL::Handle_hash_function>;

void AddOutline(const Polygon& polygon, int sign, std::vector<Traits::Curve_2>& curves) {
    for (auto edge = polygon.edges_begin(); edge != polygon.edges_end(); ++edge) {
        const bool rightwards = CGAL::compare_xy(edge->source(), edge->target()) == CGAL::SMALLER;
        curves.emplace_back(SegmentTraits::Curve_2(edge->source(), edge->target()),
                            rightwards ? sign : -sign);
    }
}

// The cover of the face left of h less that of the face right of it.
int Step(Halfedge h) {
    const int step = h->curve().data();
    return h->direction() == CGAL::ARR_LEFT_TO_RIGHT ? step : -step;
}

template <typename Visit> void ForEachBoundaryHalfedge(Face face, Visit visit) {
    auto walk = [&](auto circulator) {
        auto h = circulator;
        do
            visit(Halfedge(h));
        while (++h != circulator);
    };
    for (auto ccb = face->outer_ccbs_begin(); ccb != face->outer_ccbs_end(); ++ccb)
        walk(*ccb);
    for (auto ccb = face->inner_ccbs_begin(); ccb != face->inner_ccbs_end(); ++ccb)
        walk(*ccb);
}

// Faces by the cover, from the unbounded face's 0 across one edge at a time.
PerFace<int> Covers(const Arrangement& arrangement) {
    PerFace<int> cover{{arrangement.unbounded_face(), 0}};
    std::vector<Face> next{arrangement.unbounded_face()};
    while (!next.empty()) {
        const Face face = next.back();
        next.pop_back();
        ForEachBoundaryHalfedge(face, [&](Halfedge h) {
            const Face other = h->twin()->face();
            if (cover.emplace(other, cover[face] - Step(h)).second)
                next.push_back(other);
        });
    }
    return cover;
}

// ∮x dy − y dx / 2 over the face's boundaries: its area, the holes' turns counted negative.
Exact Area(Face face) {
    Exact twice = 0;
    ForEachBoundaryHalfedge(face, [&](Halfedge h) {
        const auto &a = h->source()->point(), &b = h->target()->point();
        twice += a.x() * b.y() - b.x() * a.y();
    });
    return twice / 2;
}

Point ToPoint(const Kernel::Point_2& p) {
    return {CGAL::to_double(p.x()), CGAL::to_double(p.y())};
}

// Material is where the cover is at least 1, as the additive values take it: a deducted square
// with a counted quarter circle in it leaves the quarter circle. Where the cover is 2 or more
// the additive values count material more than once; where it is below 0 they take away
// material that is not there. ΣA = area + overlap − holes outside.
void Fill(Region& region, const std::vector<core::Outline>& outlines) {
    const double tolerance = kChordError * region.size;
    const Snap snap{std::ldexp(1.0, std::ilogb(region.size) - 33)};
    std::vector<Traits::Curve_2> curves;
    for (const core::Outline& outline : outlines)
        if (auto polygon = ToPolygon(Polyline(outline, tolerance, snap)))
            AddOutline(*polygon, outline.sign > 0 ? 1 : -1, curves);
    Arrangement arrangement;
    CGAL::insert(arrangement, curves.begin(), curves.end());
    const PerFace<int> cover = Covers(arrangement);

    Exact area = 0, overlap = 0, outside = 0;
    PerFace<Face> parent; // pieces of material: faces joined across an edge
    std::function<Face(Face)> root = [&](Face f) {
        return parent[f] == f ? f : parent[f] = root(parent[f]);
    };
    // In the arrangement's order, so that the outline comes out the same every time.
    std::vector<Face> material;
    for (auto it = arrangement.faces_begin(); it != arrangement.faces_end(); ++it) {
        const Face face = it;
        const int c = cover.at(face);
        if (face->is_unbounded() || c == 0)
            continue;
        const Exact a = Area(face);
        if (c >= 1) {
            area += a, overlap += (c - 1) * a;
            parent.emplace(face, face);
            material.push_back(face);
        } else {
            outside += -c * a;
        }
    }
    for (const Face face : material) {
        const bool overlapping = cover.at(face) >= 2;
        ForEachBoundaryHalfedge(face, [&](Halfedge h) {
            const Face other = h->twin()->face();
            const Edge edge{ToPoint(h->source()->point()), ToPoint(h->target()->point())};
            if (overlapping && cover.at(other) < 2)
                region.overlapOutline.push_back(edge);
            if (cover.at(other) >= 1)
                parent[root(face)] = root(other);
            else
                region.outline.push_back(edge);
        });
    }
    // Adding 0 turns an exact zero that comes out as −0 into 0.
    region.area = CGAL::to_double(area) + 0.0;
    region.overlapArea = CGAL::to_double(overlap) + 0.0;
    region.holesOutsideArea = CGAL::to_double(outside) + 0.0;
    for (const Face face : material)
        region.parts += root(face) == face;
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
