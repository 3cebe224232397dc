#pragma once
// The section as a region: the material that is really there, with arcs as polylines. A point
// is material where the counted elements it lies in outnumber the deducted ones, which is how
// the additive properties take it; they count an overlap twice and a hole where there is nothing
// to take away, and the region shows how much.

#include "core/section_table.h"
#include "failure.h"

#include <string>
#include <vector>

namespace zarnek::section {

struct Point {
    double x = 0, y = 0;
};

// A straight piece of the region's outline, the material on its left.
struct Edge {
    Point a, b;
};

// Whether p lies on the edge: off its line and beyond its ends by no more than `tolerance` times
// its length.
bool OnEdge(const Edge& e, Point p, double tolerance);

// How much a point of a section of several materials counts, relative to the reference
// material: the sum of E / E_ref (for bending and warping) and of G / G_ref (for shear) over the
// elements it lies in, a deducted one taking its share away. 1 and 1 in a section of one
// material, where an overlap is not counted twice.
struct Weights {
    double E = 1, G = 1;
    friend bool operator==(const Weights&, const Weights&) = default;
};

// An edge inside a piece between material of different weights: left of it and right of it.
struct Interface {
    Edge edge;
    Weights left, right;
    int part = 0; // the piece it lies in, from 0
    // How far the arc this edge is a chord of lies beyond it, on average: positive where the
    // material on the left reaches beyond it; 0 for an edge that is not on an arc.
    double gap = 0;
};

// Area that elements of two materials, or of one, both count; first ≤ second, in the order of
// the table's materials.
struct MaterialOverlap {
    int first = 0, second = 0;
    double area = 0;
};

struct Region {
    // Coordinates relative to the origin (ox, oy): the middle of the counted elements' bounding
    // box, so that a section far from the table's origin keeps its digits.
    double ox = 0, oy = 0;
    double size = 0;                  // the larger side of that bounding box
    std::vector<Edge> outline;        // closed loops around the material and its holes
    std::vector<Edge> overlapOutline; // closed loops around what is counted more than once
    double area = 0;                  // of the region
    double overlapArea = 0;           // counted more than once, as often as it is counted again
    double holesOutsideArea = 0;      // deducted where no material is left, as often as it is
    int parts = 0;                    // pieces of material, joined along edges
    std::vector<int> outlineParts;    // the piece each edge of the outline bounds, from 0
    // How far the arc an edge of the outline is a chord of lies beyond it, on average: positive
    // where the material reaches beyond the edge, negative where it stops short; 0 for an edge
    // that is not on an arc.
    std::vector<double> outlineGaps;
    // A section of several materials only; all empty for one.
    std::vector<std::string> materialNames;        // in the table's order, the reference first
    std::vector<Weights> outlineWeights;           // of the material left of each outline edge
    std::vector<Interface> interfaces;             // between material of different weights
    std::vector<MaterialOverlap> materialOverlaps; // where more than one element is counted
    bool weightsPositive = true; // false: somewhere material whose E or G weight is not positive
    Failure failure = Failure::None; // why the booleans failed
    std::string error;               // and what was said, empty when they did not fail
};

// Largest chord error of an arc's polyline, as a fraction of the section's size; an arc far
// larger than the section has no more than kMaxArcChords chords in a full turn.
inline constexpr double kChordError = 1e-5;
inline constexpr int kMaxArcChords = 1024;

// The booleans give up beyond this many vertices: time and memory grow with them.
inline constexpr int kMaxRegionVertices = 60000;

// The region of the elements, each counted or deducted by its own flag.
Region BuildRegion(const std::vector<core::ElementInput>& elements, StopFlag stop = nullptr);

// The materials of a section of several materials: the list, the reference first, and the
// index into it of each element.
struct ElementMaterials {
    std::vector<core::Material> materials;
    std::vector<int> ofElement;
};

// The same, each element weighted by its material: the region carries the weights of its
// material, the edges between different weights and the overlaps per pair of materials.
Region BuildRegion(const std::vector<core::ElementInput>& elements,
                   const ElementMaterials& materials, StopFlag stop = nullptr);

// The region of the rows that enter the composite section.
Region BuildRegion(const core::SectionTable& table, StopFlag stop = nullptr);

} // namespace zarnek::section
