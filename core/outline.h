#pragma once
// An element's figure as its numbers give it, read in this one place for the sums, the figure and
// the region: a sector's angles, its turn by a negative radius, whether it is a full circle, the
// corners and the box; and its outline, counter-clockwise: up to four straight pieces and one
// circular arc. The integrals over the part of an element on one side of a line follow from the
// outline in closed form.

#include "section_table.h"

#include <array>
#include <limits>
#include <vector>

namespace zarnek::core {

// The program's π; it also converts degrees and sets the quadrant limits.
inline constexpr double kPi = 3.14159265358979;
inline constexpr double kTwoPi = 2 * kPi;

// Two ends or bounds closer than this share of their figure's size are the same: far above what
// rounding leaves of them (parts in 1e16 of the size, in 1e13 for a figure a thousand sizes from
// the origin), and far below what a drawing shows (a pixel of a figure a million pixels wide) or
// the region's chords follow. The size is the one the question is about: a sector's radius for
// whether its ends meet (a sector short of a turn by less than a millionth of a radian is a
// circle), an element's thinner side for whether a point of it is another, so that nothing thin
// is lost.
inline constexpr double kSameShare = 1e-6;

// Whether a and b are the same on a figure of the given size.
bool Coincide(double a, double b, double size);

// Brings an angle into [0, 360] as repeated adding or subtracting of 360 would (360 stays 360,
// 720 becomes 360).
double NormalisedDegrees(double degrees);
double Radians(double degrees);

// cos and sin of an angle, exactly an axis direction where the point at radius r is the quarter
// point on a figure of the given size: there a fillet's arc meets the sides of its square, while
// the ends of a thin sector stay apart.
struct Direction {
    double x = 0, y = 0;
};
Direction DirectionAt(double angle, double r, double size);

// A sector's angles in radians, counter-clockwise from the positive x direction.
struct SectorAngles {
    double start = 0; // the start angle, normalised into [0, 2π]
    double end = 0;   // the end angle, normalised into [0, 2π]
    // From start to end, through the direction 0 when the end lies before the start; none when
    // they are equal (0 and 360 are a whole turn, 360 and 0 none).
    double sweep = 0;
    // The sweep is a whole turn: the ends of the arc are the same point on a figure of the
    // size of its radius.
    bool full = false;

    // The end angle counted on from the start: a turn further when it lies before the start.
    double EndAfterStart() const { return end < start ? end + kTwoPi : end; }
};
SectorAngles SectorAnglesOf(const ElementInput& in);

// A sector cut where it passes the direction 0 into at most two parts within [0, 2π], and each
// part at the quarter turns into one piece per quadrant q, the directions from q·π/2 to
// (q + 1)·π/2. A piece is the difference of two corner sectors: angles T0 ≥ T1 measured from the
// quadrant's vertical half-axis towards its horizontal one, U0 ≥ U1 the other way; T0 is 0 in a
// quadrant the part does not reach. The sums integrate over the pieces; the box holds their ends.
struct QuadrantPiece {
    std::array<double, 2> T{};
    std::array<double, 2> U{};
    double sx = 1, sy = 1; // the directions of the quadrant's horizontal and vertical half-axes
};
struct SectorPieces {
    int parts = 0;
    std::array<std::array<QuadrantPiece, 4>, 2> pieces{}; // [part][quadrant]
};
SectorPieces PiecesOf(const SectorAngles& angles);

// An axis-parallel box; empty until a point is added.
struct Box {
    double xmin = std::numeric_limits<double>::infinity(), xmax = -xmin;
    double ymin = xmin, ymax = -xmin;

    void Add(double x, double y);
    void Add(const Box& other);
    bool Empty() const { return !(xmin <= xmax); }
};

struct Segment {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Counter-clockwise from `from` to `to` (to ≥ from, at most one turn), radius r > 0.
struct Arc {
    double cx = 0, cy = 0, r = 0, from = 0, to = 0;
    bool full = false; // a whole turn, its ends one point
};

struct Outline {
    std::array<Segment, 4> segments{};
    int segmentCount = 0;
    bool hasArc = false;
    Arc arc;
    // -1 for a deducted element; in a transformed section, times the element's modular ratio
    double sign = 1;
    // The corners, the centre and ends of a sector and the quarter points of its arc; only the
    // place (X, Y) for a sector without area and for a shape that is none of the three.
    Box box;
};

// The outline of the element a row was computed from, in coordinates relative to the origin
// (ox, oy); a negative radius turns the sector through 180° about its centre. A sector without
// area has no pieces.
Outline ElementOutline(const ElementInput& in, double ox, double oy);

// The outline mirrored in the line y = x, kept counter-clockwise: what lies right of x = c in
// the element lies above y = c in the mirror.
Outline Mirrored(const Outline& outline);

// Integrals over the part of the element on or above the line y = c, weighted by its sign.
struct Slice {
    double area = 0;   // ∫dA
    double moment = 0; // ∫(y − c) dA
};
Slice Above(const Outline& outline, double c);

// A place where the line y = c crosses an outline: passing it going right changes the cover
// (the sum of the signs of the elements a point lies in) by `step`.
struct Crossing {
    double x = 0;
    double step = 0;
};
void AddCrossings(const Outline& outline, double c, std::vector<Crossing>& crossings);

// The heights at which the part of the outline that a horizontal line meets changes: the ends of
// its pieces and the top and bottom of its arc.
void AddBreaks(const Outline& outline, std::vector<double>& heights);

} // namespace zarnek::core
