#include "outline.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace zarnek::core {

bool Coincide(double a, double b, double size) {
    return std::fabs(a - b) <= kSameShare * size;
}

// fmod keeps a huge angle from looping for ever and is exact, as the repeated
// steps are for any angle they can reach in reasonable time.
double NormalisedDegrees(double degrees) {
    if (degrees < 0) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0)
            degrees += 360;
    }
    if (degrees > 360) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees == 0)
            degrees = 360;
    }
    return degrees;
}

double Radians(double degrees) {
    return degrees * (1.0 / 180) * kPi;
}

Direction DirectionAt(double angle, double r, double size) {
    constexpr double kQuarter = kPi / 2;
    const double nearest = std::nearbyint(angle / kQuarter);
    // The points lie r·|angle − nearest quarter| apart.
    if (std::fabs(nearest) < 64 && Coincide(r * angle, r * (nearest * kQuarter), size)) {
        constexpr Direction kQuarters[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        return kQuarters[(static_cast<int>(nearest) % 4 + 4) % 4];
    }
    return {std::cos(angle), std::sin(angle)};
}

SectorAngles SectorAnglesOf(const ElementInput& in) {
    SectorAngles a;
    a.start = Radians(NormalisedDegrees(in.width));
    a.end = Radians(NormalisedDegrees(in.height));
    a.sweep = a.start < a.end ? a.end - a.start : a.start > a.end ? kTwoPi + a.end - a.start : 0;
    // The ends lie r·(2π − sweep) apart on a sector of radius r.
    a.full = Coincide(a.sweep, kTwoPi, 1);
    return a;
}

namespace {

QuadrantPiece PieceInQuadrant(int q, double s, double e) {
    QuadrantPiece piece;
    piece.sx = q == 0 || q == 3 ? 1 : -1;
    piece.sy = q < 2 ? 1 : -1;
    auto& T = piece.T;
    const double h = kPi / 2, threeH = 3 * h;
    switch (q) {
    case 0:
        if (s < h)
            T[0] = h - s;
        if (e <= h)
            T[1] = h - e;
        break;
    case 1:
        if (s < kPi && e > h) {
            T[0] = e < kPi ? e - h : h;
            if (s >= h)
                T[1] = s - h;
        }
        break;
    case 2:
        if (s < threeH && e > kPi) {
            T[0] = s >= kPi ? threeH - s : h;
            if (e <= threeH)
                T[1] = threeH - e;
        }
        break;
    case 3:
        if (e >= threeH)
            T[0] = e - threeH;
        if (s >= threeH)
            T[1] = s - threeH;
        break;
    }
    if (T[0] > 0)
        piece.U = {h - T[1], h - T[0]};
    return piece;
}

} // namespace

SectorPieces PiecesOf(const SectorAngles& angles) {
    const double start = angles.start, end = angles.end;
    std::array<std::pair<double, double>, 2> parts{};
    SectorPieces sector;
    if (start > end) {
        parts[sector.parts++] = {start, kTwoPi};
        if (end != 0)
            parts[sector.parts++] = {0.0, end};
    } else if (start < end) {
        parts[sector.parts++] = {start, end};
    }
    for (int p = 0; p < sector.parts; ++p)
        for (int q = 0; q < 4; ++q)
            sector.pieces[p][q] = PieceInQuadrant(q, parts[p].first, parts[p].second);
    return sector;
}

void Box::Add(double x, double y) {
    xmin = std::min(xmin, x), xmax = std::max(xmax, x);
    ymin = std::min(ymin, y), ymax = std::max(ymax, y);
}

void Box::Add(const Box& other) {
    if (other.Empty())
        return;
    Add(other.xmin, other.ymin);
    Add(other.xmax, other.ymax);
}

namespace {

void AddSegment(Outline& o, double x0, double y0, double x1, double y1) {
    o.segments[o.segmentCount++] = {x0, y0, x1, y1};
}

// The first angle of an arc brought into [0, 2π), the arc keeping its sweep.
Arc WithStartInFirstTurn(Arc arc) {
    const double turns = std::floor(arc.from / kTwoPi);
    arc.from -= turns * kTwoPi;
    arc.to -= turns * kTwoPi;
    return arc;
}

void AddPolygon(Outline& o, std::initializer_list<std::pair<double, double>> corners) {
    const auto* previous = corners.end() - 1;
    for (const auto* corner = corners.begin(); corner != corners.end(); previous = corner++) {
        AddSegment(o, previous->first, previous->second, corner->first, corner->second);
        o.box.Add(corner->first, corner->second);
    }
}

// The box of a sector: its centre and the ends of its pieces, each reached from the nearer
// half-axis of its quadrant, so that an end on a quarter turn is exactly on the axis; with the
// radius's sign, which mirrors every point through the centre.
Box SectorBox(double x, double y, double r, const SectorAngles& angles) {
    Box box;
    box.Add(x, y);
    const SectorPieces sector = PiecesOf(angles);
    for (int p = 0; p < sector.parts; ++p)
        for (const QuadrantPiece& piece : sector.pieces[p]) {
            if (!(piece.T[0] > 0))
                continue;
            for (int k = 0; k < 2; ++k) {
                box.Add(x + piece.sx * r * std::sin(piece.T[k]),
                        y + piece.sy * r * std::cos(piece.T[k]));
                box.Add(x + piece.sx * r * std::cos(piece.U[k]),
                        y + piece.sy * r * std::sin(piece.U[k]));
            }
        }
    return box;
}

void AddSector(Outline& o, const ElementInput& in, double x, double y) {
    const SectorAngles angles = SectorAnglesOf(in);
    if (angles.sweep == 0 || in.radius == 0) {
        o.box.Add(x, y);
        return;
    }
    o.box = SectorBox(x, y, in.radius, angles);
    double start = angles.start;
    if (in.radius < 0)
        start += kPi;
    const double r = std::fabs(in.radius);
    o.hasArc = true;
    o.arc = WithStartInFirstTurn({x, y, r, start, start + angles.sweep, angles.full});
    const double sx = x + r * std::cos(o.arc.from), sy = y + r * std::sin(o.arc.from);
    const double ex = x + r * std::cos(o.arc.to), ey = y + r * std::sin(o.arc.to);
    AddSegment(o, x, y, sx, sy);
    AddSegment(o, ex, ey, x, y);
}

// Antiderivatives along the arc θ ↦ (cx + r cos θ, cy + r sin θ), with k = cy − c:
// ∫x dy and ∫x (y − c) dy.
double ArcArea(const Arc& a, double theta) {
    return a.cx * a.r * std::sin(theta) + a.r * a.r * (theta / 2 + std::sin(2 * theta) / 4);
}

double ArcMoment(const Arc& a, double k, double theta) {
    const double s = std::sin(theta), c = std::cos(theta), r = a.r;
    return a.cx * k * r * s + a.cx * r * r * s * s / 2 + k * r * r * (theta / 2 + s * c / 2) -
           r * r * r * c * c * c / 3;
}

// The part of a segment on or above y = c, with ∫x dy and ∫x (y − c) dy along it.
void AddSegmentAbove(const Segment& s, double c, Slice& slice) {
    double x0 = s.x0, y0 = s.y0, x1 = s.x1, y1 = s.y1;
    if (y0 < c && y1 < c)
        return;
    if (y0 < c || y1 < c) {
        const double xc = x0 + (c - y0) / (y1 - y0) * (x1 - x0);
        (y0 < c ? x0 : x1) = xc;
        (y0 < c ? y0 : y1) = c;
    }
    const double dx = x1 - x0, dy = y1 - y0, a = y0 - c;
    slice.area += dy * (x0 + x1) / 2;
    slice.moment += dy * (x0 * a + (x0 * dy + dx * a) / 2 + dx * dy / 3);
}

// The angles in [α + 2πn, π − α + 2πn] at which sin θ ≥ k, for the turns an arc can reach.
template <typename Visit> void ForEachTurnAbove(double alpha, Visit visit) {
    for (int n = 0; n <= 2; ++n)
        visit(alpha + n * kTwoPi, kPi - alpha + n * kTwoPi);
}

void AddArcAbove(const Arc& a, double c, Slice& slice) {
    const double k = (c - a.cy) / a.r;
    if (k >= 1)
        return;
    auto add = [&](double lo, double hi) {
        lo = std::max(lo, a.from);
        hi = std::min(hi, a.to);
        if (lo >= hi)
            return;
        slice.area += ArcArea(a, hi) - ArcArea(a, lo);
        slice.moment += ArcMoment(a, a.cy - c, hi) - ArcMoment(a, a.cy - c, lo);
    };
    if (k <= -1)
        add(a.from, a.to);
    else
        ForEachTurnAbove(std::asin(k), add);
}

} // namespace

Outline ElementOutline(const ElementInput& in, double ox, double oy) {
    Outline o;
    o.sign = in.deducted ? -1 : 1;
    const double x = in.x - ox, y = in.y - oy;
    if (in.shape == ElementShape::Rectangle) {
        const double xw = x + in.width, yh = y + in.height;
        const double x0 = std::min(x, xw), x1 = std::max(x, xw);
        const double y0 = std::min(y, yh), y1 = std::max(y, yh);
        AddPolygon(o, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    } else if (in.shape == ElementShape::Triangle) {
        const double xw = x + in.width, yh = y + in.height;
        if (in.width * in.height > 0)
            AddPolygon(o, {{x, y}, {xw, y}, {x, yh}});
        else
            AddPolygon(o, {{x, y}, {x, yh}, {xw, y}});
    } else if (in.shape == ElementShape::Circle) {
        AddSector(o, in, x, y);
    } else {
        o.box.Add(x, y);
    }
    return o;
}

Outline Mirrored(const Outline& outline) {
    Outline mirror = outline;
    for (int i = 0; i < outline.segmentCount; ++i) {
        const Segment& s = outline.segments[i];
        mirror.segments[i] = {s.y1, s.x1, s.y0, s.x0};
    }
    const Arc& a = outline.arc;
    // θ becomes π/2 − θ, which runs the other way round; the ends swap to keep it
    // counter-clockwise.
    mirror.arc = WithStartInFirstTurn({a.cy, a.cx, a.r, kPi / 2 - a.to, kPi / 2 - a.from, a.full});
    const Box& b = outline.box;
    mirror.box = {b.ymin, b.ymax, b.xmin, b.xmax};
    return mirror;
}

Slice Above(const Outline& outline, double c) {
    // Green's theorem with forms that vanish along the cut, so the cut itself adds nothing:
    // ∫dA = ∮x dy and ∫(y − c) dA = ∮x (y − c) dy.
    Slice slice;
    for (int i = 0; i < outline.segmentCount; ++i)
        AddSegmentAbove(outline.segments[i], c, slice);
    if (outline.hasArc)
        AddArcAbove(outline.arc, c, slice);
    slice.area *= outline.sign;
    slice.moment *= outline.sign;
    return slice;
}

void AddCrossings(const Outline& outline, double c, std::vector<Crossing>& crossings) {
    // Counter-clockwise, the element lies left of its outline: a rising piece is left going
    // right, a falling one entered.
    for (int i = 0; i < outline.segmentCount; ++i) {
        const Segment& s = outline.segments[i];
        if ((s.y0 > c) == (s.y1 > c))
            continue;
        const double x = s.x0 + (c - s.y0) / (s.y1 - s.y0) * (s.x1 - s.x0);
        crossings.push_back({x, s.y1 > s.y0 ? -outline.sign : outline.sign});
    }
    if (!outline.hasArc)
        return;
    const Arc& a = outline.arc;
    const double k = (c - a.cy) / a.r;
    if (!(k > -1 && k < 1))
        return;
    auto add = [&](double theta, double step) {
        if (theta > a.from && theta < a.to)
            crossings.push_back({a.cx + a.r * std::cos(theta), step});
    };
    ForEachTurnAbove(std::asin(k), [&](double rising, double falling) {
        add(rising, -outline.sign);
        add(falling, outline.sign);
    });
}

void AddBreaks(const Outline& outline, std::vector<double>& heights) {
    for (int i = 0; i < outline.segmentCount; ++i) {
        heights.push_back(outline.segments[i].y0);
        heights.push_back(outline.segments[i].y1);
    }
    if (!outline.hasArc)
        return;
    const Arc& a = outline.arc;
    for (const double extreme : {kPi / 2, 3 * kPi / 2})
        for (int n = 0; n <= 2; ++n)
            if (const double theta = extreme + n * kTwoPi; theta > a.from && theta < a.to)
                heights.push_back(a.cy + a.r * std::sin(theta));
}

} // namespace zarnek::core
