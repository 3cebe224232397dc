#pragma once
// The section as a region: the material that is really there, the union of the counted elements
// less the union of the deducted ones, with arcs as polylines. The additive properties count an
// overlap twice; the region shows how much.

#include "core/section_table.h"

#include <string>
#include <vector>

namespace zarnek::section {

struct Point {
    double x = 0, y = 0;
};

// A closed polyline without its closing point: counter-clockwise around material, clockwise
// around a hole.
using Ring = std::vector<Point>;

struct Piece {
    Ring outer;
    std::vector<Ring> holes;
};

struct Region {
    // Coordinates relative to the origin (ox, oy): the middle of the counted elements' bounding
    // box, so that a section far from the table's origin keeps its digits.
    double ox = 0, oy = 0;
    double size = 0; // the larger side of that bounding box
    std::vector<Piece> pieces;
    double area = 0;             // of the region
    double overlapArea = 0;      // what the counted elements add beyond their union
    double holesOutsideArea = 0; // of the deducted union outside every counted element
    int parts = 0;               // separate pieces of material
    std::string error;           // why the booleans failed, empty when they did not
};

// Largest chord error of an arc's polyline, as a fraction of the section's size.
inline constexpr double kChordError = 1e-5;

// The region of the elements, each counted or deducted by its own flag.
Region BuildRegion(const std::vector<core::ElementInput>& elements);

// The region of the rows that enter the composite section.
Region BuildRegion(const core::SectionTable& table);

} // namespace zarnek::section
