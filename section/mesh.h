#pragma once
// A triangle mesh of one piece of a region, for the finite elements.

#include "failure.h"
#include "region.h"

#include <array>
#include <vector>

namespace zarnek::section {

struct Mesh {
    std::vector<Point> nodes;                  // in the outline's coordinates
    std::vector<std::array<int, 3>> triangles; // counter-clockwise
    std::vector<Weights> weights;              // of each triangle; empty for one material
    // The mesh the size and angle ask for would have had more than the bound: it is coarser
    // (larger or flatter triangles) than asked for.
    bool coarsened = false;
};

struct MeshOptions {
    // The longest edge is a sixteenth of the piece's size times this scale; thin parts get
    // triangles as small as their thickness through the angle.
    double edgeScale = 1;
    double minAngleDegrees = 28;
    // The torsion refines the mesh where its estimated error lies until the relative errors of
    // J and Iw are within this.
    double targetError = 1e-4;
    int maxTriangles = 48000; // for the whole region: its pieces share them
};

// A constrained Delaunay mesh of a piece given by its outline (closed loops, the material on
// their left), refined to the size and the angle; thin parts get small triangles through the
// angle alone. When that would pass `maxTriangles`, the size and then the angle are relaxed, and
// at last the unrefined triangulation of the outline is taken. Where the material touches
// itself at a point, the triangles on either side have nodes of their own: the piece does not
// close a cell there.
Mesh MeshPiece(const std::vector<Edge>& outline, int maxTriangles, const MeshOptions& options = {},
               StopFlag stop = nullptr);

// The weights of a piece of several materials: those of the material left of each edge of its
// outline, and the edges inside it between material of different weights.
struct PieceWeights {
    std::vector<Weights> outline;
    std::vector<Interface> interfaces;
};

// The same for a piece of several materials: the interfaces are edges of the mesh, so that no
// triangle lies in two materials, and each triangle has the weights of its material.
Mesh MeshPiece(const std::vector<Edge>& outline, const PieceWeights& weights, int maxTriangles,
               const MeshOptions& options = {}, StopFlag stop = nullptr);

// Each triangle bisected at its longest edge, and its halves in turn, to the depth given for it
// (2 quarters it), the neighbours bisected as far as needed to keep every node a corner of the
// triangles around it. Bisection keeps the smallest angle within half of the mesh's and each
// triangle's weights.
Mesh Bisected(const Mesh& mesh, const std::vector<int>& depths);

} // namespace zarnek::section
