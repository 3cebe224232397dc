#include "mesh.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <unordered_map>

namespace zarnek::section {
namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using VertexBase = CGAL::Delaunay_mesh_vertex_base_2<Kernel>;
using FaceBase = CGAL::Delaunay_mesh_face_base_2<Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using Criteria = CGAL::Delaunay_mesh_size_criteria_2<Cdt>;
using Mesher = CGAL::Delaunay_mesher_2<Cdt, Criteria>;

Point ToPoint(const Kernel::Point_2& p) {
    return {p.x(), p.y()};
}

// Material lies behind an odd number of outlines counted from outside: faces are marked by
// their depth, crossing one constrained edge at a time.
void MarkMaterial(Cdt& cdt) {
    std::unordered_map<Cdt::Face_handle, int> depth;
    std::deque<Cdt::Face_handle> next{cdt.infinite_face()};
    depth[cdt.infinite_face()] = 0;
    std::deque<Cdt::Face_handle> across;
    while (!next.empty() || !across.empty()) {
        if (next.empty()) {
            next.swap(across);
            continue;
        }
        const Cdt::Face_handle face = next.front();
        next.pop_front();
        const int level = depth[face];
        face->set_in_domain(level % 2 == 1);
        for (int i = 0; i < 3; ++i) {
            const Cdt::Face_handle neighbour = face->neighbor(i);
            if (depth.count(neighbour))
                continue;
            const bool crosses = cdt.is_constrained({face, i});
            depth[neighbour] = level + (crosses ? 1 : 0);
            (crosses ? across : next).push_back(neighbour);
        }
    }
}

// What lies on either side of the edges of a piece of several materials, by the edge's ends
// with that side on the left.
struct Side {
    bool material = false;
    Weights weights;
};
using EdgeKey = std::array<double, 4>;
using Sides = std::map<EdgeKey, Side>;

EdgeKey KeyOf(Point a, Point b) {
    return {a.x, a.y, b.x, b.y};
}

Sides SidesOf(const std::vector<Edge>& outline, const PieceWeights& weights) {
    Sides sides;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        sides.try_emplace(KeyOf(outline[i].a, outline[i].b), Side{true, weights.outline.at(i)});
        sides.try_emplace(KeyOf(outline[i].b, outline[i].a), Side{});
    }
    for (const Interface& i : weights.interfaces) {
        sides.try_emplace(KeyOf(i.edge.a, i.edge.b), Side{true, i.left});
        sides.try_emplace(KeyOf(i.edge.b, i.edge.a), Side{true, i.right});
    }
    return sides;
}

// A point inside a triangle of the unrefined mesh and the weights of its material; the largest
// triangles first, whose middles are farthest from their edges.
struct Seed {
    Kernel::Point_2 point;
    Weights weights;
    double area = 0;
};

// Marks the material of a piece of several materials, crossing one edge at a time: an edge of
// the outline or an interface says what lies on its other side. An edge the triangulation had to
// split (outlines that nearly touch) is crossed as one material piece is, by parity, the
// material behind it unknown. Returns a seed for each stretch of triangles reached without
// crossing an edge, of which the material is known: its largest triangle.
std::vector<Seed> MarkMaterials(Cdt& cdt, const Sides& sides) {
    struct State {
        bool material = false;
        std::optional<Weights> weights;
        std::size_t stretch = 0;
    };
    std::unordered_map<Cdt::Face_handle, State> state{{cdt.infinite_face(), State{}}};
    std::deque<Cdt::Face_handle> next{cdt.infinite_face()};
    std::vector<Seed> seeds(1); // by stretch; the first, outside, has none
    while (!next.empty()) {
        const Cdt::Face_handle face = next.front();
        next.pop_front();
        const State here = state.at(face);
        face->set_in_domain(here.material);
        if (here.weights && !cdt.is_infinite(face)) {
            const Kernel::Triangle_2 triangle = cdt.triangle(face);
            if (Seed& seed = seeds[here.stretch]; triangle.area() > seed.area)
                seed = {CGAL::centroid(triangle), *here.weights, triangle.area()};
        }
        for (int i = 0; i < 3; ++i) {
            const Cdt::Face_handle neighbour = face->neighbor(i);
            if (state.contains(neighbour))
                continue;
            State there = here;
            if (cdt.is_constrained({face, i})) {
                const int j = cdt.mirror_index(face, i);
                const auto side = sides.find(KeyOf(ToPoint(neighbour->vertex(cdt.ccw(j))->point()),
                                                   ToPoint(neighbour->vertex(cdt.cw(j))->point())));
                if (side != sides.end())
                    there = {side->second.material, side->second.weights};
                else
                    there = {!here.material, std::nullopt};
                if (!there.material)
                    there.weights.reset();
                there.stretch = seeds.size();
                seeds.emplace_back();
            }
            state.emplace(neighbour, there);
            next.push_back(neighbour);
        }
    }
    std::erase_if(seeds, [](const Seed& seed) { return !(seed.area > 0); });
    std::sort(seeds.begin(), seeds.end(),
              [](const Seed& a, const Seed& b) { return a.area > b.area; });
    return seeds;
}

// The weights of each triangle of the material after refinement, which keeps the edges between
// materials: from each seed across the edges that are not constrained.
using FaceWeights = std::unordered_map<Cdt::Face_handle, Weights>;
FaceWeights WeightsOfFaces(const Cdt& cdt, const std::vector<Seed>& seeds) {
    FaceWeights weights;
    for (const Seed& seed : seeds) {
        const Cdt::Face_handle start = cdt.locate(seed.point);
        if (cdt.is_infinite(start) || !start->is_in_domain() || weights.contains(start))
            continue;
        std::vector<Cdt::Face_handle> next{start};
        weights.emplace(start, seed.weights);
        while (!next.empty()) {
            const Cdt::Face_handle face = next.back();
            next.pop_back();
            for (int i = 0; i < 3; ++i) {
                const Cdt::Face_handle neighbour = face->neighbor(i);
                if (cdt.is_constrained({face, i}) || cdt.is_infinite(neighbour) ||
                    !neighbour->is_in_domain() || !weights.emplace(neighbour, seed.weights).second)
                    continue;
                next.push_back(neighbour);
            }
        }
    }
    return weights;
}

// The corners are inserted at once, in spatial order, before the edges: edge by edge, the
// outlines of a thin ring take time that grows with the square of their corners. Returns the
// seeds of the materials of a piece of several.
std::vector<Seed> BuildTriangulation(Cdt& cdt, const std::vector<Edge>& outline,
                                     const PieceWeights* weights, StopFlag stop) {
    std::vector<Kernel::Segment_2> segments;
    auto add = [&](const Edge& e) {
        segments.emplace_back(Kernel::Point_2(e.a.x, e.a.y), Kernel::Point_2(e.b.x, e.b.y));
    };
    for (const Edge& e : outline)
        add(e);
    if (weights)
        for (const Interface& i : weights->interfaces)
            add(i.edge);
    cdt.insert_constraints(segments.begin(), segments.end());
    CheckStop(stop);
    if (!weights) {
        MarkMaterial(cdt);
        return {};
    }
    return MarkMaterials(cdt, SidesOf(outline, *weights));
}

// Refines within the bound; false when the bound was reached first. Steps are counted as well
// as vertices: a step need not add a vertex.
bool Refine(Cdt& cdt, double minAngleDegrees, double longestEdge, int maxTriangles, StopFlag stop) {
    const double sine = std::sin(minAngleDegrees * std::acos(-1.0) / 180);
    Mesher mesher(cdt, Criteria(sine * sine, longestEdge));
    mesher.init(true);
    const std::size_t maxVertices = static_cast<std::size_t>(maxTriangles) / 2;
    for (int step = 0; !mesher.is_refinement_done(); ++step) {
        if (cdt.number_of_vertices() > maxVertices || step > 2 * maxTriangles)
            return false;
        if (step % 64 == 0)
            CheckStop(stop);
        mesher.step_by_step_refine_mesh();
    }
    return true;
}

// The corners of the material's triangles, those of triangles that share an edge joined into
// one node; a vertex where the material only touches itself gets a node for each side. With
// `weights`, each triangle gets its material's.
Mesh Extract(const Cdt& cdt, const FaceWeights* weights) {
    std::vector<Cdt::Face_handle> faces;
    std::unordered_map<Cdt::Face_handle, int> faceIndex;
    for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face)
        if (face->is_in_domain()) {
            faceIndex.emplace(face, static_cast<int>(faces.size()));
            faces.push_back(face);
        }
    std::vector<int> parent(3 * faces.size());
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int n) {
        while (parent[n] != n)
            n = parent[n] = parent[parent[n]];
        return n;
    };
    for (std::size_t f = 0; f < faces.size(); ++f)
        for (int k = 0; k < 3; ++k) {
            const auto other = faceIndex.find(faces[f]->neighbor(k));
            if (other == faceIndex.end())
                continue;
            for (const int corner : {(k + 1) % 3, (k + 2) % 3}) {
                const int there = faces[other->second]->index(faces[f]->vertex(corner));
                parent[root(3 * static_cast<int>(f) + corner)] = root(3 * other->second + there);
            }
        }
    Mesh mesh;
    std::unordered_map<int, int> node;
    for (std::size_t f = 0; f < faces.size(); ++f) {
        std::array<int, 3> triangle{};
        for (int k = 0; k < 3; ++k) {
            const auto [it, added] = node.try_emplace(root(3 * static_cast<int>(f) + k),
                                                      static_cast<int>(mesh.nodes.size()));
            if (added) {
                const Kernel::Point_2& p = faces[f]->vertex(k)->point();
                mesh.nodes.push_back({p.x(), p.y()});
            }
            triangle[k] = it->second;
        }
        mesh.triangles.push_back(triangle);
        if (weights) {
            const auto own = weights->find(faces[f]);
            if (own == weights->end())
                throw std::runtime_error("a triangle of the mesh lies in no known material");
            mesh.weights.push_back(own->second);
        }
    }
    return mesh;
}

// Thin parts get triangles as small as their thickness through the angle alone; the torsion
// refines further where its estimate asks.
double LongestEdge(const std::vector<Edge>& outline, double scale) {
    double xmin = outline[0].a.x, xmax = xmin, ymin = outline[0].a.y, ymax = ymin;
    for (const Edge& e : outline) {
        xmin = std::min(xmin, e.a.x), xmax = std::max(xmax, e.a.x);
        ymin = std::min(ymin, e.a.y), ymax = std::max(ymax, e.a.y);
    }
    return scale * std::max(xmax - xmin, ymax - ymin) / 16;
}

// The smallest angle between two edges of the outline, or of the interfaces, at a vertex they
// share.
double SmallestAngle(const std::vector<Edge>& outline, const PieceWeights* weights) {
    std::vector<Edge> edges = outline;
    if (weights)
        for (const Interface& i : weights->interfaces) // either way: material on both sides
            edges.insert(edges.end(), {i.edge, Edge{i.edge.b, i.edge.a}});
    std::multimap<std::pair<double, double>, Point> ends; // the far end of each edge from a vertex
    for (const Edge& e : edges)
        ends.insert({{e.a.x, e.a.y}, e.b});
    double smallest = std::acos(-1.0);
    for (const Edge& e : edges) {
        const auto [first, last] = ends.equal_range({e.b.x, e.b.y});
        for (auto it = first; it != last; ++it) {
            if (it->second.x == e.a.x && it->second.y == e.a.y) // an interface and its reverse
                continue;
            const double ux = e.a.x - e.b.x, uy = e.a.y - e.b.y;
            const double vx = it->second.x - e.b.x, vy = it->second.y - e.b.y;
            smallest =
                std::min(smallest, std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy));
        }
    }
    return smallest;
}

// Below this angle between two edges of the outline, CGAL's refinement places points its
// inexact constructions cannot tell apart and breaks the triangulation: such a piece keeps the
// triangulation of its outline.
constexpr double kSmallestRefinedAngle = 1e-4;

Mesh Piece(const std::vector<Edge>& outline, const PieceWeights* weights, int maxTriangles,
           const MeshOptions& options, StopFlag stop) {
    if (outline.empty())
        return {};
    const double edge = LongestEdge(outline, options.edgeScale);
    struct Attempt {
        double angle, edge;
    };
    // Coarser and coarser; the last keeps the angle CGAL always reaches and bounds no size.
    const Attempt attempts[] = {
        {options.minAngleDegrees, edge},
        {options.minAngleDegrees, 4 * edge},
        {20, 0},
    };
    const bool refinable = SmallestAngle(outline, weights) >= kSmallestRefinedAngle;
    auto extract = [&](const Cdt& cdt, const std::vector<Seed>& seeds) {
        if (!weights)
            return Extract(cdt, nullptr);
        const FaceWeights faceWeights = WeightsOfFaces(cdt, seeds);
        return Extract(cdt, &faceWeights);
    };
    for (const Attempt& attempt : attempts) {
        if (!refinable)
            break;
        CheckStop(stop);
        Cdt cdt;
        const std::vector<Seed> seeds = BuildTriangulation(cdt, outline, weights, stop);
        if (Refine(cdt, attempt.angle, attempt.edge, maxTriangles, stop)) {
            Mesh mesh = extract(cdt, seeds);
            mesh.coarsened = &attempt != &attempts[0];
            return mesh;
        }
    }
    Cdt cdt;
    const std::vector<Seed> seeds = BuildTriangulation(cdt, outline, weights, stop);
    Mesh mesh = extract(cdt, seeds);
    mesh.coarsened = true;
    return mesh;
}

} // namespace

Mesh MeshPiece(const std::vector<Edge>& outline, int maxTriangles, const MeshOptions& options,
               StopFlag stop) {
    return Piece(outline, nullptr, maxTriangles, options, stop);
}

Mesh MeshPiece(const std::vector<Edge>& outline, const PieceWeights& weights, int maxTriangles,
               const MeshOptions& options, StopFlag stop) {
    return Piece(outline, &weights, maxTriangles, options, stop);
}

} // namespace zarnek::section

namespace zarnek::section {
namespace {

// The triangles on either side of an edge, by its ends either way round; -1 for none.
class EdgeTriangles {
  public:
    void Add(const std::array<int, 3>& t, int index) {
        for (int k = 0; k < 3; ++k) {
            auto [it, added] = sides_.try_emplace(Key(t[k], t[(k + 1) % 3]), Pair{index, -1});
            if (!added)
                (it->second[0] < 0 ? it->second[0] : it->second[1]) = index;
        }
    }
    void Remove(const std::array<int, 3>& t, int index) {
        for (int k = 0; k < 3; ++k) {
            Pair& pair = sides_.at(Key(t[k], t[(k + 1) % 3]));
            (pair[0] == index ? pair[0] : pair[1]) = -1;
        }
    }
    int Across(int a, int b, int index) const {
        const Pair& pair = sides_.at(Key(a, b));
        return pair[0] == index ? pair[1] : pair[0];
    }

  private:
    using Pair = std::array<int, 2>;
    static std::uint64_t Key(int a, int b) {
        return (std::uint64_t(std::min(a, b)) << 32) | std::uint32_t(std::max(a, b));
    }
    std::unordered_map<std::uint64_t, Pair> sides_;
};

} // namespace

Mesh Bisected(const Mesh& mesh, const std::vector<int>& depths) {
    Mesh out = mesh;
    std::vector<bool> alive(mesh.triangles.size(), true);
    EdgeTriangles edges;
    for (std::size_t i = 0; i < out.triangles.size(); ++i)
        edges.Add(out.triangles[i], static_cast<int>(i));
    // The corner at which a triangle's longest edge starts, counter-clockwise.
    auto longest = [&](int t) {
        const auto& v = out.triangles[std::size_t(t)];
        int best = 0;
        double bestLength = -1;
        for (int k = 0; k < 3; ++k) {
            const Point &a = out.nodes[std::size_t(v[k])],
                        &b = out.nodes[std::size_t(v[(k + 1) % 3])];
            if (const double length = std::hypot(b.x - a.x, b.y - a.y); length > bestLength)
                best = k, bestLength = length;
        }
        return best;
    };
    auto add = [&](std::array<int, 3> t, std::size_t parent) {
        const int index = static_cast<int>(out.triangles.size());
        out.triangles.push_back(t);
        if (!out.weights.empty())
            out.weights.push_back(out.weights[parent]);
        alive.push_back(true);
        edges.Add(t, index);
        return index;
    };
    // Splits triangle t at the middle m of its edge from corner k.
    auto split = [&](int t, int k, int m) {
        const std::array<int, 3> v = out.triangles[std::size_t(t)];
        edges.Remove(v, t);
        alive[std::size_t(t)] = false;
        const int a = v[k], b = v[(k + 1) % 3], c = v[(k + 2) % 3];
        return std::array<int, 2>{add({a, m, c}, std::size_t(t)), add({m, b, c}, std::size_t(t))};
    };
    // Bisects t at its longest edge, first bisecting the neighbours whose longest edge that is
    // not, so that the mesh stays conforming; returns t's halves.
    auto bisect = [&](int t) {
        std::vector<int> path{t};
        std::array<int, 2> halves{};
        while (!path.empty()) {
            const int here = path.back();
            const int k = longest(here);
            const auto& v = out.triangles[std::size_t(here)];
            const int a = v[k], b = v[(k + 1) % 3];
            const int there = edges.Across(a, b, here);
            if (there >= 0) {
                const int j = longest(there);
                const auto& w = out.triangles[std::size_t(there)];
                if (!(w[j] == b && w[(j + 1) % 3] == a)) {
                    path.push_back(there);
                    continue;
                }
            }
            const Point &pa = out.nodes[std::size_t(a)], &pb = out.nodes[std::size_t(b)];
            const int m = static_cast<int>(out.nodes.size());
            out.nodes.push_back({(pa.x + pb.x) / 2, (pa.y + pb.y) / 2});
            const std::array<int, 2> made = split(here, k, m);
            if (there >= 0)
                split(there, longest(there), m);
            path.pop_back();
            if (path.empty())
                halves = made;
        }
        return halves;
    };
    // Bisecting a neighbour may already have split a triangle's half: that half is left.
    std::function<void(int, int)> bisectDeep = [&](int t, int depth) {
        if (depth > 0 && alive[std::size_t(t)])
            for (const int half : bisect(t))
                bisectDeep(half, depth - 1);
    };
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        bisectDeep(static_cast<int>(t), depths[t]);
    Mesh result{out.nodes, {}, {}, mesh.coarsened};
    for (std::size_t t = 0; t < out.triangles.size(); ++t)
        if (alive[t]) {
            result.triangles.push_back(out.triangles[t]);
            if (!out.weights.empty())
                result.weights.push_back(out.weights[t]);
        }
    return result;
}

} // namespace zarnek::section
