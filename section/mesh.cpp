#include "mesh.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_mesh_face_base_2.h>
#include <CGAL/Delaunay_mesh_size_criteria_2.h>
#include <CGAL/Delaunay_mesh_vertex_base_2.h>
#include <CGAL/Delaunay_mesher_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include <cmath>
#include <deque>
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

void BuildTriangulation(Cdt& cdt, const Region& region) {
    for (const Edge& e : region.outline)
        cdt.insert_constraint(Kernel::Point_2(e.a.x, e.a.y), Kernel::Point_2(e.b.x, e.b.y));
    MarkMaterial(cdt);
}

// Refines within the bound; false when the bound was reached first.
bool Refine(Cdt& cdt, double minAngleDegrees, double longestEdge, int maxTriangles) {
    const double sine = std::sin(minAngleDegrees * std::acos(-1.0) / 180);
    Mesher mesher(cdt, Criteria(sine * sine, longestEdge));
    mesher.init(true);
    const std::size_t maxVertices = static_cast<std::size_t>(maxTriangles) / 2;
    while (!mesher.is_refinement_done()) {
        if (cdt.number_of_vertices() > maxVertices)
            return false;
        mesher.step_by_step_refine_mesh();
    }
    return true;
}

Mesh Extract(const Cdt& cdt) {
    Mesh mesh;
    std::unordered_map<Cdt::Vertex_handle, int> index;
    for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face) {
        if (!face->is_in_domain())
            continue;
        std::array<int, 3> triangle{};
        for (int i = 0; i < 3; ++i) {
            const auto vertex = face->vertex(i);
            auto [it, added] = index.try_emplace(vertex, static_cast<int>(mesh.nodes.size()));
            if (added)
                mesh.nodes.push_back({vertex->point().x(), vertex->point().y()});
            triangle[i] = it->second;
        }
        mesh.triangles.push_back(triangle);
    }
    return mesh;
}

// A thin section needs small triangles everywhere: its warping changes across the thickness.
double LongestEdge(const Region& region, double scale) {
    double perimeter = 0;
    for (const Edge& e : region.outline)
        perimeter += std::hypot(e.b.x - e.a.x, e.b.y - e.a.y);
    const double thickness = 2 * region.area / perimeter;
    return scale * std::min(region.size / 16, thickness / 3);
}

} // namespace

Mesh MeshRegion(const Region& region, const MeshOptions& options) {
    if (region.outline.empty())
        return {};
    const double edge = LongestEdge(region, options.edgeScale);
    struct Attempt {
        double angle, edge;
    };
    // Coarser and coarser; the last keeps the angle CGAL always reaches and bounds no size.
    const Attempt attempts[] = {
        {options.minAngleDegrees, edge},
        {options.minAngleDegrees, 4 * edge},
        {20, 0},
    };
    for (const Attempt& attempt : attempts) {
        Cdt cdt;
        BuildTriangulation(cdt, region);
        if (Refine(cdt, attempt.angle, attempt.edge, options.maxTriangles)) {
            Mesh mesh = Extract(cdt);
            mesh.coarsened = &attempt != &attempts[0];
            return mesh;
        }
    }
    Cdt cdt;
    BuildTriangulation(cdt, region);
    Mesh mesh = Extract(cdt);
    mesh.coarsened = true;
    return mesh;
}

} // namespace zarnek::section
