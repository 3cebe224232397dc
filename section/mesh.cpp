#include "mesh.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <numeric>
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

// The corners are inserted at once, in spatial order, before the edges: edge by edge, the
// outlines of a thin ring take time that grows with the square of their corners.
void BuildTriangulation(Cdt& cdt, const std::vector<Edge>& outline, StopFlag stop) {
    std::vector<Kernel::Segment_2> segments;
    for (const Edge& e : outline)
        segments.emplace_back(Kernel::Point_2(e.a.x, e.a.y), Kernel::Point_2(e.b.x, e.b.y));
    cdt.insert_constraints(segments.begin(), segments.end());
    CheckStop(stop);
    MarkMaterial(cdt);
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
// one node; a vertex where the material only touches itself gets a node for each side.
Mesh Extract(const Cdt& cdt) {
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
    }
    return mesh;
}

// A thin section needs small triangles everywhere: its warping changes across the thickness.
double LongestEdge(const std::vector<Edge>& outline, double scale) {
    double perimeter = 0, twiceArea = 0;
    double xmin = outline[0].a.x, xmax = xmin, ymin = outline[0].a.y, ymax = ymin;
    for (const Edge& e : outline) {
        perimeter += std::hypot(e.b.x - e.a.x, e.b.y - e.a.y);
        twiceArea += e.a.x * e.b.y - e.b.x * e.a.y;
        xmin = std::min(xmin, e.a.x), xmax = std::max(xmax, e.a.x);
        ymin = std::min(ymin, e.a.y), ymax = std::max(ymax, e.a.y);
    }
    const double size = std::max(xmax - xmin, ymax - ymin);
    return scale * std::min(size / 16, twiceArea / perimeter / 3);
}

// The smallest angle between two edges of the outline at a vertex they share.
double SmallestAngle(const std::vector<Edge>& outline) {
    std::multimap<std::pair<double, double>, Point> ends; // the far end of each edge from a vertex
    for (const Edge& e : outline)
        ends.insert({{e.a.x, e.a.y}, e.b});
    double smallest = std::acos(-1.0);
    for (const Edge& e : outline) {
        const auto [first, last] = ends.equal_range({e.b.x, e.b.y});
        for (auto it = first; it != last; ++it) {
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

} // namespace

Mesh MeshPiece(const std::vector<Edge>& outline, int maxTriangles, const MeshOptions& options,
               StopFlag stop) {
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
    const bool refinable = SmallestAngle(outline) >= kSmallestRefinedAngle;
    for (const Attempt& attempt : attempts) {
        if (!refinable)
            break;
        CheckStop(stop);
        Cdt cdt;
        BuildTriangulation(cdt, outline, stop);
        if (Refine(cdt, attempt.angle, attempt.edge, maxTriangles, stop)) {
            Mesh mesh = Extract(cdt);
            mesh.coarsened = &attempt != &attempts[0];
            return mesh;
        }
    }
    Cdt cdt;
    BuildTriangulation(cdt, outline, stop);
    Mesh mesh = Extract(cdt);
    mesh.coarsened = true;
    return mesh;
}

} // namespace zarnek::section
