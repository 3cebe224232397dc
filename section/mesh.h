#pragma once
// A triangle mesh of a region, for the finite elements.

#include "region.h"

#include <array>
#include <vector>

namespace zarnek::section {

struct Mesh {
    std::vector<Point> nodes;                  // in the region's coordinates
    std::vector<std::array<int, 3>> triangles; // counter-clockwise
    // The mesh the size and angle ask for would have had more than the bound: it is coarser
    // (larger or flatter triangles) than asked for.
    bool coarsened = false;
};

struct MeshOptions {
    // The longest edge is the smaller of a sixteenth of the region's size and a third of its
    // mean thickness (twice the area over the perimeter), times this scale.
    double edgeScale = 1;
    double minAngleDegrees = 28;
    int maxTriangles = 24000;
};

// A constrained Delaunay mesh of the region's pieces, refined to the size and the angle; thin
// parts get small triangles through the angle alone. When that would pass the bound, the size
// and then the angle are relaxed, and at last the unrefined triangulation of the outline is
// taken.
Mesh MeshRegion(const Region& region, const MeshOptions& options = {});

} // namespace zarnek::section
