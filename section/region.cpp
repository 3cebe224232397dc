#include "region.h"

#include "core/element.h"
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
#include <map>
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
// lexicographically smaller end, and in a section of several materials how each material's
// count changes; pieces that lie over one another add their changes.
struct Steps {
    int cover = 0;
    std::vector<int> materials; // by the table's materials; empty for a section of one
    friend bool operator==(const Steps&, const Steps&) = default;
};
Steps Combine(const Steps& a, const Steps& b, int sign) {
    Steps sum{a.cover + sign * b.cover, a.materials.empty() ? b.materials : a.materials};
    if (a.materials.empty())
        for (int& count : sum.materials)
            count *= sign;
    else
        for (std::size_t m = 0; m < b.materials.size(); ++m)
            sum.materials[m] += sign * b.materials[m];
    return sum;
}
struct AddSteps {
    Steps operator()(const Steps& a, const Steps& b) const { return Combine(a, b, 1); }
};
using SegmentTraits = CGAL::Arr_segment_traits_2<Kernel>;
using Traits = CGAL::Arr_curve_data_traits_2<SegmentTraits, Steps, AddSteps>;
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

// `step` is what crossing the polygon's outline into it adds.
void AddOutline(const Polygon& polygon, const Steps& step, std::vector<Traits::Curve_2>& curves) {
    const Steps none;
    for (auto edge = polygon.edges_begin(); edge != polygon.edges_end(); ++edge) {
        const bool rightwards = CGAL::compare_xy(edge->source(), edge->target()) == CGAL::SMALLER;
        curves.emplace_back(SegmentTraits::Curve_2(edge->source(), edge->target()),
                            Combine(none, step, rightwards ? 1 : -1));
    }
}

// The cover of the face left of h less that of the face right of it.
Steps Step(Halfedge h) {
    return Combine({}, h->curve().data(), h->direction() == CGAL::ARR_LEFT_TO_RIGHT ? 1 : -1);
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
PerFace<Steps> Covers(const Arrangement& arrangement, int materialCount) {
    Steps outside{0, std::vector<int>(static_cast<std::size_t>(materialCount))};
    PerFace<Steps> cover{{arrangement.unbounded_face(), outside}};
    std::vector<Face> next{arrangement.unbounded_face()};
    while (!next.empty()) {
        const Face face = next.back();
        next.pop_back();
        ForEachBoundaryHalfedge(face, [&](Halfedge h) {
            const Face other = h->twin()->face();
            if (!cover.contains(other)) {
                cover.emplace(other, Combine(cover.at(face), Step(h), -1));
                next.push_back(other);
            }
        });
    }
    return cover;
}

// A material's weights relative to the reference's; exactly 1 for the reference itself.
Weights MaterialWeights(const std::vector<core::Material>& materials, std::size_t m) {
    if (m == 0)
        return {};
    const core::Material &own = materials.at(m), &reference = materials.front();
    return {own.E / reference.E, own.G / reference.G};
}

// The weights of a point from the count of each material's elements it lies in.
Weights WeightsOf(const std::vector<int>& counts, const std::vector<core::Material>& materials) {
    Weights sum{0, 0};
    for (std::size_t m = 0; m < counts.size(); ++m) {
        const Weights w = MaterialWeights(materials, m);
        sum.E += counts[m] * w.E, sum.G += counts[m] * w.G;
    }
    return sum;
}

bool Positive(const Weights& w) {
    return w.E > 0 && w.G > 0 && std::isfinite(w.E) && std::isfinite(w.G);
}

// Adds a face where more than one element is counted: for each pair of materials both counted
// there its area, for each material counted more than once the area as often as it is counted
// again.
void AddOverlaps(std::map<std::pair<int, int>, double>& overlaps, const std::vector<int>& counts,
                 double area) {
    const int materials = static_cast<int>(counts.size());
    for (int i = 0; i < materials; ++i) {
        if (counts[i] < 1)
            continue;
        if (counts[i] > 1)
            overlaps[{i, i}] += (counts[i] - 1) * area;
        for (int j = i + 1; j < materials; ++j)
            if (counts[j] >= 1)
                overlaps[{i, j}] += area;
    }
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

// A chord of an element's arc: its ends, the arc's centre, and how far the arc lies beyond the
// chord on average (the area between them over the chord's length).
struct Chord {
    Point a, b, centre;
    double gap = 0;
};

// The chords of a polyline drawn from an arc about `centre`: all its edges for a full circle,
// those between the two radii for a sector.
void AddChords(const std::vector<Point>& polyline, Point centre, bool full,
               std::vector<Chord>& chords) {
    const std::size_t n = polyline.size();
    for (std::size_t i = full ? 0 : 1; i + (full ? 0 : 1) < n; ++i) {
        const Point &a = polyline[i], &b = polyline[(i + 1) % n];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        const double r = (std::hypot(a.x - centre.x, a.y - centre.y) +
                          std::hypot(b.x - centre.x, b.y - centre.y)) /
                         2;
        if (!(length > 0) || !(r > 0))
            continue;
        // The segment's area r²(θ − sin θ)/2, by its series where θ is small.
        const double theta = 2 * std::asin(std::min(1.0, length / (2 * r)));
        const double cut = theta < 1e-3 ? theta * theta * theta / 6 * (1 - theta * theta / 20)
                                        : theta - std::sin(theta);
        chords.push_back({a, b, centre, r * (cut / 2) * (r / length)}); // no r² to overflow
    }
}

// For each edge, how far the arc lies beyond it on average where it lies on a chord of an arc:
// positive where what is on its left reaches beyond it (on the outline, a counted element's arc),
// negative where it stops short of it (a deducted one's); 0 elsewhere. An edge that is part of a
// chord has the chord's gap.
std::vector<double> GapsOf(const std::vector<Chord>& chords, const std::vector<Edge>& outline) {
    std::map<std::pair<double, double>, std::vector<std::size_t>> atCorner;
    for (std::size_t i = 0; i < chords.size(); ++i)
        for (const Point p : {chords[i].a, chords[i].b})
            atCorner[{p.x, p.y}].push_back(i);
    std::vector<double> gaps(outline.size(), 0);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Edge& e = outline[i];
        for (const Point end : {e.a, e.b}) {
            const auto found = atCorner.find({end.x, end.y});
            if (found == atCorner.end())
                continue;
            for (const std::size_t k : found->second) {
                const Chord& c = chords[k];
                if (!OnEdge({c.a, c.b}, e.a, 1e-9) || !OnEdge({c.a, c.b}, e.b, 1e-9))
                    continue;
                const double left =
                    (e.b.x - e.a.x) * (c.centre.y - e.a.y) - (e.b.y - e.a.y) * (c.centre.x - e.a.x);
                gaps[i] = left > 0 ? c.gap : -c.gap;
                break;
            }
            if (gaps[i] != 0)
                break;
        }
    }
    return gaps;
}

// Material is where the cover is at least 1, as the additive values take it: a deducted square
// with a counted quarter circle in it leaves the quarter circle. Where the cover is 2 or more
// the additive values count material more than once; where it is below 0 they take away
// material that is not there. ΣA = area + overlap − holes outside. With `materials`, each face
// of material gets the weights of the elements it lies in, and the edges between faces of
// different weights are kept as the region's interfaces.
void Fill(Region& region, const std::vector<core::Outline>& outlines,
          const ElementMaterials* materials, StopFlag stop) {
    const double tolerance = kChordError * region.size;
    const Scale scale{std::ilogb(region.size)};
    double smallest = std::numeric_limits<double>::infinity();
    for (const core::Outline& outline : outlines)
        smallest = std::min(smallest, Extent(outline).value_or(smallest));
    if (!std::isfinite(smallest))
        return;
    const Snap snap{std::ldexp(1.0, std::ilogb(smallest) - 33)};
    const int materialCount = materials ? static_cast<int>(materials->materials.size()) : 0;
    std::vector<Traits::Curve_2> curves;
    std::vector<Chord> chords;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        CheckStop(stop);
        const core::Outline& outline = outlines[i];
        Steps step{outline.sign > 0 ? 1 : -1, std::vector<int>(std::size_t(materialCount))};
        if (materials)
            step.materials.at(std::size_t(materials->ofElement.at(i))) = step.cover;
        if (const auto extent = Extent(outline)) {
            const std::vector<Point> polyline = Polyline(outline, *extent, tolerance, snap);
            if (outline.hasArc)
                AddChords(polyline, {outline.arc.cx, outline.arc.cy}, outline.arc.full, chords);
            if (auto polygon = ToPolygon(polyline, scale))
                AddOutline(*polygon, step, curves);
        }
    }
    Arrangement arrangement;
    {
        Bound bound(arrangement, stop);
        CGAL::insert(arrangement, curves.begin(), curves.end());
    }
    CheckStop(stop);
    const PerFace<Steps> cover = Covers(arrangement, materialCount);
    auto counted = [&](Face face) { return cover.at(face).cover; };

    double area = 0, overlap = 0, outside = 0;
    std::map<std::pair<int, int>, double> overlaps;
    PerFace<Face> parent; // pieces of material: faces joined across an edge
    std::function<Face(Face)> root = [&](Face f) {
        return parent[f] == f ? f : parent[f] = root(parent[f]);
    };
    // In the arrangement's order, so that the outline comes out the same every time.
    std::vector<Face> material;
    PerFace<int> order;       // of each face of material in that list
    PerFace<Weights> weights; // of each face of material, with `materials`
    for (auto it = arrangement.faces_begin(); it != arrangement.faces_end(); ++it) {
        CheckStop(stop);
        const Face face = it;
        const int c = counted(face);
        if (face->is_unbounded() || c == 0)
            continue;
        const double a = Area(face);
        if (c >= 1) {
            area += a, overlap += (c - 1) * a;
            parent.emplace(face, face);
            order.emplace(face, static_cast<int>(material.size()));
            material.push_back(face);
            if (materials) {
                const std::vector<int>& counts = cover.at(face).materials;
                const Weights& w =
                    weights.emplace(face, WeightsOf(counts, materials->materials)).first->second;
                region.weightsPositive = region.weightsPositive && Positive(w);
                if (c >= 2)
                    AddOverlaps(overlaps, counts, a);
            }
        } else {
            outside += -c * a;
        }
    }
    std::vector<Face> outlineFaces;   // the material face of each edge of the outline
    std::vector<Face> interfaceFaces; // the face left of each interface
    for (const Face face : material) {
        CheckStop(stop);
        const bool overlapping = counted(face) >= 2;
        ForEachBoundaryHalfedge(face, [&](Halfedge h) {
            const Face other = h->twin()->face();
            const Edge edge{scale.Up(h->source()->point()), scale.Up(h->target()->point())};
            if (overlapping && counted(other) < 2)
                region.overlapOutline.push_back(edge);
            if (counted(other) >= 1) {
                parent[root(face)] = root(other);
                // Once for each edge: from the face that comes first.
                if (materials && order.at(face) < order.at(other) &&
                    !(weights.at(face) == weights.at(other))) {
                    region.interfaces.push_back({edge, weights.at(face), weights.at(other)});
                    interfaceFaces.push_back(face);
                }
            } else {
                region.outline.push_back(edge);
                outlineFaces.push_back(face);
                if (materials)
                    region.outlineWeights.push_back(weights.at(face));
            }
        });
    }
    region.outlineGaps = GapsOf(chords, region.outline);
    std::vector<Edge> interfaceEdges;
    for (const Interface& i : region.interfaces)
        interfaceEdges.push_back(i.edge);
    const std::vector<double> interfaceGaps = GapsOf(chords, interfaceEdges);
    for (std::size_t i = 0; i < region.interfaces.size(); ++i)
        region.interfaces[i].gap = interfaceGaps[i];
    region.area = scale.Area(area);
    region.overlapArea = scale.Area(overlap);
    region.holesOutsideArea = scale.Area(outside);
    for (const auto& [pair, a] : overlaps)
        region.materialOverlaps.push_back({pair.first, pair.second, scale.Area(a)});
    PerFace<int> part;
    for (const Face face : material)
        if (root(face) == face)
            part.emplace(face, region.parts++);
    for (const Face face : outlineFaces)
        region.outlineParts.push_back(part.at(root(face)));
    for (std::size_t i = 0; i < interfaceFaces.size(); ++i)
        region.interfaces[i].part = part.at(root(interfaceFaces[i]));
}

// The region of the elements, weighted by their materials when they are given.
Region Build(const std::vector<core::ElementInput>& elements, const ElementMaterials* materials,
             StopFlag stop) {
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
    for (const core::ElementInput& element : elements) {
        outlines.push_back(core::ElementOutline(element, region.ox, region.oy));
    }
    try {
        Fill(region, outlines, materials, stop);
        if (materials)
            for (const core::Material& m : materials->materials)
                region.materialNames.push_back(m.name);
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

} // namespace

bool OnEdge(const Edge& e, Point p, double tolerance) {
    const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y, px = p.x - e.a.x, py = p.y - e.a.y;
    const double squared = dx * dx + dy * dy, along = dx * px + dy * py;
    return std::fabs(dx * py - dy * px) <= tolerance * squared && along >= -tolerance * squared &&
           along <= (1 + tolerance) * squared;
}

Region BuildRegion(const std::vector<core::ElementInput>& elements, StopFlag stop) {
    return Build(elements, nullptr, stop);
}

Region BuildRegion(const std::vector<core::ElementInput>& elements,
                   const ElementMaterials& materials, StopFlag stop) {
    return Build(elements, &materials, stop);
}

Region BuildRegion(const core::SectionTable& table, StopFlag stop) {
    std::vector<core::ElementInput> elements;
    ElementMaterials materials{table.materials, {}};
    for (const int row : core::CountedRows(table)) {
        elements.push_back(table.rows[row].computed->input);
        materials.ofElement.push_back(table.rows[row].material);
    }
    return core::IsTransformed(table) ? BuildRegion(elements, materials, stop)
                                      : BuildRegion(elements, stop);
}

} // namespace zarnek::section
