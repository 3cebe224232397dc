#include "region.h"

#include "core/outline.h"

#include <CGAL/Arr_curve_data_traits_2.h>
#include <CGAL/Arr_observer.h>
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

using core::kTwoPi;

// Coordinates are rounded to a grid far below the smallest element's extent, so that a corner
// computed twice (a fillet's square and the end of its quarter circle) is one point and no
// hair-thin sliver is left between them, while the thinnest element keeps its shape. A grid finer
// than a coordinate's own precision leaves it as it is.
struct Snap {
    double step;
    double operator()(double v) const {
        return std::fabs(v) >= std::ldexp(step, 53) ? v : std::nearbyint(v / step) * step;
    }
};

// The smaller side of an element's box; nothing for a line, a point, or an element beyond the
// numbers.
std::optional<double> Extent(const core::Outline& outline) {
    const core::Box& box = outline.box;
    const double extent = std::min(box.xmax - box.xmin, box.ymax - box.ymin);
    if (!(extent > 0) || !std::isfinite(extent) || !std::isfinite(box.xmin + box.ymin))
        return std::nullopt;
    return extent;
}

// The chords of an arc end at the angles of a fixed division of the whole turn, besides the
// arc's own ends, so that sectors of one circle share their chords wherever they overlap and
// do not cross each other at every chord. The division keeps each chord within `tolerance` of
// the arc, and holds the quarter turns.
int ChordsInTurn(double radius, double tolerance) {
    const double ratio = std::clamp(1 - tolerance / radius, 0.0, 1.0);
    const double maxStep = std::min(2 * std::acos(ratio), core::kPi / 4);
    const double chords = maxStep > 0 ? std::ceil(kTwoPi / maxStep) : kMaxArcChords;
    const int bounded = static_cast<int>(std::clamp(chords, 8.0, double(kMaxArcChords)));
    return (bounded + 3) / 4 * 4;
}

// The outline, of the given extent, as a counter-clockwise polyline whose chords stay within
// `tolerance` of the arc.
std::vector<Point> Polyline(const core::Outline& o, double extent, double tolerance,
                            const Snap& snap) {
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
        if (!std::isfinite(a.from) || !std::isfinite(a.to) || !std::isfinite(a.r))
            return {};
        auto addAt = [&](double angle) {
            const core::Direction d = core::DirectionAt(angle, a.r, extent);
            add(a.cx + a.r * d.x, a.cy + a.r * d.y);
        };
        const int chords = ChordsInTurn(a.r, tolerance);
        const double step = kTwoPi / chords;
        if (a.full) {
            for (int k = 0; k < chords; ++k)
                addAt(k * step);
        } else {
            // Grid angles within a quarter of a step of an end would leave a needless tiny chord.
            add(a.cx, a.cy);
            addAt(a.from);
            for (int k = static_cast<int>(std::ceil((a.from + step / 4) / step));
                 k * step < a.to - step / 4; ++k)
                addAt(k * step);
            addAt(a.to);
        }
    }
    if (points.size() > 1 && points.front().x == points.back().x &&
        points.front().y == points.back().y)
        points.pop_back();
    return points;
}

// The booleans work on the section scaled by a power of two to a size near 1, which is exact, so
// that no product of coordinates overflows or underflows however large or small the section.
struct Scale {
    int exponent;
    Point Down(Point p) const { return {std::ldexp(p.x, -exponent), std::ldexp(p.y, -exponent)}; }
    Point Up(const Kernel::Point_2& p) const {
        return {std::ldexp(CGAL::to_double(p.x()), exponent),
                std::ldexp(CGAL::to_double(p.y()), exponent)};
    }
    double Area(double area) const {
        return std::ldexp(area, 2 * exponent) + 0.0; // + 0 turns −0 into 0
    }
};

// A simple polygon of positive area, or nothing for an element that has shrunk to a line.
std::optional<Polygon> ToPolygon(const std::vector<Point>& points, const Scale& scale) {
    if (points.size() < 3)
        return std::nullopt;
    std::vector<Kernel::Point_2> corners;
    for (const Point& point : points) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return std::nullopt;
        const Point p = scale.Down(point);
        corners.emplace_back(p.x, p.y);
    }
    std::optional<Polygon> polygon(std::in_place, corners.begin(), corners.end());
    if (!polygon->is_simple() || polygon->orientation() != CGAL::COUNTERCLOCKWISE)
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

// Gives up the booleans beyond kMaxRegionVertices, and when asked to stop: elements whose
// outlines cross at every chord would take minutes and gigabytes.
class Bound : public CGAL::Arr_observer<Arrangement> {
  public:
    Bound(Arrangement& arrangement, StopFlag stop)
        : CGAL::Arr_observer<Arrangement>(arrangement), stop_(stop) {}
    void after_create_vertex(Vertex_handle) override { Count(); }
    void after_split_edge(Halfedge_handle, Halfedge_handle) override { Count(); }

  private:
    void Count() {
        if (++vertices_ > kMaxRegionVertices)
            throw TooComplex();
        if (vertices_ % 256 == 0)
            CheckStop(stop_);
    }
    StopFlag stop_;
    int vertices_ = 0;
};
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

// ∮x dy − y dx / 2 over the face's boundaries: its area, the holes' turns counted negative. The
// corners are rounded to doubles first: the exact sum of a long outline's products takes the
// exact numbers seconds to evaluate, and the area needs no more digits than a double's.
double Area(Face face) {
    double twice = 0;
    ForEachBoundaryHalfedge(face, [&](Halfedge h) {
        const auto &a = h->source()->point(), &b = h->target()->point();
        twice += CGAL::to_double(a.x()) * CGAL::to_double(b.y()) -
                 CGAL::to_double(b.x()) * CGAL::to_double(a.y());
    });
    return twice / 2;
}

// Material is where the cover is at least 1, as the additive values take it: a deducted square
// with a counted quarter circle in it leaves the quarter circle. Where the cover is 2 or more
// the additive values count material more than once; where it is below 0 they take away
// material that is not there. ΣA = area + overlap − holes outside.
void Fill(Region& region, const std::vector<core::Outline>& outlines, StopFlag stop) {
    const double tolerance = kChordError * region.size;
    const Scale scale{std::ilogb(region.size)};
    double smallest = std::numeric_limits<double>::infinity();
    for (const core::Outline& outline : outlines)
        smallest = std::min(smallest, Extent(outline).value_or(smallest));
    if (!std::isfinite(smallest))
        return;
    const Snap snap{std::ldexp(1.0, std::ilogb(smallest) - 33)};
    std::vector<Traits::Curve_2> curves;
    for (const core::Outline& outline : outlines) {
        CheckStop(stop);
        if (const auto extent = Extent(outline))
            if (auto polygon = ToPolygon(Polyline(outline, *extent, tolerance, snap), scale))
                AddOutline(*polygon, outline.sign > 0 ? 1 : -1, curves);
    }
    Arrangement arrangement;
    {
        Bound bound(arrangement, stop);
        CGAL::insert(arrangement, curves.begin(), curves.end());
    }
    CheckStop(stop);
    const PerFace<int> cover = Covers(arrangement);

    double area = 0, overlap = 0, outside = 0;
    PerFace<Face> parent; // pieces of material: faces joined across an edge
    std::function<Face(Face)> root = [&](Face f) {
        return parent[f] == f ? f : parent[f] = root(parent[f]);
    };
    // In the arrangement's order, so that the outline comes out the same every time.
    std::vector<Face> material;
    for (auto it = arrangement.faces_begin(); it != arrangement.faces_end(); ++it) {
        CheckStop(stop);
        const Face face = it;
        const int c = cover.at(face);
        if (face->is_unbounded() || c == 0)
            continue;
        const double a = Area(face);
        if (c >= 1) {
            area += a, overlap += (c - 1) * a;
            parent.emplace(face, face);
            material.push_back(face);
        } else {
            outside += -c * a;
        }
    }
    std::vector<Face> outlineFaces; // the material face of each edge of the outline
    for (const Face face : material) {
        CheckStop(stop);
        const bool overlapping = cover.at(face) >= 2;
        ForEachBoundaryHalfedge(face, [&](Halfedge h) {
            const Face other = h->twin()->face();
            const Edge edge{scale.Up(h->source()->point()), scale.Up(h->target()->point())};
            if (overlapping && cover.at(other) < 2)
                region.overlapOutline.push_back(edge);
            if (cover.at(other) >= 1) {
                parent[root(face)] = root(other);
            } else {
                region.outline.push_back(edge);
                outlineFaces.push_back(face);
            }
        });
    }
    region.area = scale.Area(area);
    region.overlapArea = scale.Area(overlap);
    region.holesOutsideArea = scale.Area(outside);
    PerFace<int> part;
    for (const Face face : material)
        if (root(face) == face)
            part.emplace(face, region.parts++);
    for (const Face face : outlineFaces)
        region.outlineParts.push_back(part.at(root(face)));
}

} // namespace

Region BuildRegion(const std::vector<core::ElementInput>& elements, StopFlag stop) {
    core::Box box, all;
    for (const core::ElementInput& element : elements) {
        const core::Box own = core::ElementOutline(element, 0, 0).box;
        all.Add(own);
        if (!element.deducted)
            box.Add(own);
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
        Fill(region, outlines, stop);
    } catch (...) {
        Region failed;
        failed.ox = region.ox, failed.oy = region.oy, failed.size = region.size;
        FailureReason reason = CurrentFailure();
        failed.failure = reason.failure;
        failed.error = reason.detail.empty() ? FailureText(reason.failure) : reason.detail;
        region = std::move(failed);
    }
    return region;
}

Region BuildRegion(const core::SectionTable& table, StopFlag stop) {
    std::vector<core::ElementInput> elements;
    for (const int row : core::CountedRows(table))
        elements.push_back(table.rows[row].computed->input);
    return BuildRegion(elements, stop);
}

} // namespace zarnek::section
