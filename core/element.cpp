#include "element.h"

#include "number_text.h"
#include "outline.h"

#include <array>
#include <cmath>
#include <utility>

namespace zarnek::core {

namespace {

// What a shape contributes before deduction: area, own moments and the centroid's offset from
// the reference point.
struct OwnProperties {
    double A = 0, Inx = 0, Iny = 0, Ixy = 0;
    double dx = 0, dy = 0;
};

OwnProperties Rectangle(double w, double h) {
    OwnProperties own;
    own.A = std::fabs(w * h);
    // Inx = ∫(y−y0)² dA about the rectangle's own centroidal axis parallel to x
    own.Inx = std::fabs(h * h * h * w / 12);
    // Iny = ∫(x−x0)² dA about the rectangle's own centroidal axis parallel to y
    own.Iny = std::fabs(w * w * w * h / 12);
    own.dx = w / 2;
    own.dy = h / 2;
    return own;
}

OwnProperties Triangle(double w, double h) {
    OwnProperties own;
    own.A = std::fabs(w * h / 2);
    // Inx = ∫(y−y0)² dA about the triangle's own centroidal axis parallel to x
    own.Inx = std::fabs(h * h * h * w / 36);
    // Iny = ∫(x−x0)² dA about the triangle's own centroidal axis parallel to y
    own.Iny = std::fabs(w * w * w * h / 36);
    // Ixy = ∫(x−x0)(y−y0) dA about the triangle's own centroid: W²H²/24 about the right-angle
    // corner less A·(W/3)·(H/3); a leg turned to the other side turns its sign
    own.Ixy = -w * h * std::fabs(w * h) / 72;
    own.dx = w / 3;
    own.dy = h / 3;
    return own;
}

// A corner sector of angle t measured from a half-axis, taken with weight σ (+1 or −1).
struct CornerSector {
    double doubledArea = 0; // σ·R²·t
    double centre = 0;    // signed distance of its centroid from the other axis through the centre
    double ownMoment = 0; // σ × its second moment about its own centroidal axis
};

// axisSign is +1 when the centroid lies on the positive side of the centre.
CornerSector MakeCornerSector(double sigma, double r, double t, double axisSign) {
    CornerSector c;
    c.doubledArea = sigma * r * r * t;
    c.centre = t > 0 ? axisSign * 2 * r * std::sin(t) / (3 * t) : 0;
    // ∫d² dA about the axis through the centre, minus area · centre²: the moment about the
    // corner sector's own centroidal axis parallel to that axis
    c.ownMoment = sigma * (r * r * r * r * (2 * t + std::sin(2 * t)) / 16 -
                           (r * r * t / 2) * c.centre * c.centre);
    return c;
}

// The corner sectors of one part, quadrant and k: T-sectors give y, U-sectors give x.
struct CornerPair {
    CornerSector alongY, alongX;
};

// The sector swept counter-clockwise from angles.start, with the radius's sign: a negative radius
// turns it through 180° about its centre.
OwnProperties Sector(const SectorAngles& angles, double r) {
    const SectorPieces sector = PiecesOf(angles);
    OwnProperties own;
    own.A = kPi * r * r * angles.sweep / kPi * 0.5; // π·R²·Δ/(2π); this order fixes the last digit
    std::array<std::array<std::array<CornerPair, 2>, 2>, 4> corners{}; // [q][k][part]
    double sumX = 0, sumY = 0;
    for (int p = 0; p < sector.parts; ++p) {
        for (int q = 0; q < 4; ++q) {
            const QuadrantPiece& piece = sector.pieces[p][q];
            for (int k = 0; k < 2; ++k) {
                const double sigma = k == 0 ? 1 : -1;
                CornerPair& c = corners[q][k][p];
                c.alongY = MakeCornerSector(sigma, r, piece.T[k], piece.sy);
                c.alongX = MakeCornerSector(sigma, r, piece.U[k], piece.sx);
                sumY += c.alongY.doubledArea * c.alongY.centre / 2;
                sumX += c.alongX.doubledArea * c.alongX.centre / 2;
            }
        }
    }
    if (!(own.A > 0))
        return own;

    own.dx = sumX / own.A;
    own.dy = sumY / own.A;
    // Ixy = ∫(x−x0)(y−y0) dA about the sector's centroid: ∫xy dA about the centre is
    // R⁴/8·(sin²e − sin²s), the same for the sector turned through 180° by a negative radius
    const double sinStart = std::sin(angles.start), sinEnd = std::sin(angles.end);
    own.Ixy = r * r * r * r / 8 * (sinEnd * sinEnd - sinStart * sinStart) - own.A * own.dx * own.dy;
    for (const auto& quadrant : corners)
        for (const auto& k : quadrant)
            for (int p = 0; p < sector.parts; ++p) {
                const CornerSector& ty = k[p].alongY;
                const CornerSector& ux = k[p].alongX;
                // Inx = ∫(y−y0)² dA about the sector's centroidal axis parallel to x
                own.Inx += ty.ownMoment +
                           (ty.doubledArea / 2) * (own.dy - ty.centre) * (own.dy - ty.centre);
                // Iny = ∫(x−x0)² dA about the sector's centroidal axis parallel to y
                own.Iny += ux.ownMoment +
                           (ux.doubledArea / 2) * (own.dx - ux.centre) * (own.dx - ux.centre);
            }
    return own;
}

} // namespace

ElementProperties ComputeElement(const ElementInput& in) {
    OwnProperties own;
    if (in.shape == ElementShape::Rectangle)
        own = Rectangle(in.width, in.height);
    else if (in.shape == ElementShape::Triangle)
        own = Triangle(in.width, in.height);
    else if (in.shape == ElementShape::Circle)
        own = Sector(SectorAnglesOf(in), in.radius);

    ElementProperties p;
    const Box box = ElementOutline(in, 0, 0).box;
    p.xmin = box.xmin;
    p.xmax = box.xmax;
    p.ymin = box.ymin;
    p.ymax = box.ymax;
    // A hole counts with negative area and moments; its place and box stay as they are.
    const double sign = in.deducted ? -1 : 1;
    p.A = sign * own.A;
    p.Inx = sign * own.Inx;
    p.Iny = sign * own.Iny;
    p.Ixy = sign * own.Ixy;
    p.x0 = in.x + own.dx;
    p.y0 = in.y + own.dy;
    // Ix = ∫y² dA about the coordinate axis y = 0
    p.Ix = p.A * p.y0 * p.y0 + p.Inx;
    // Iy = ∫x² dA about the coordinate axis x = 0
    p.Iy = p.A * p.x0 * p.x0 + p.Iny;
    return p;
}

ElementInput RowInput(const Row& row) {
    ElementInput in;
    in.shape = row.shape;
    in.deducted = row.deducted;
    const auto read = [&](int column, double& value) {
        const NumberEntry& entry = row.Number(column);
        if (!entry.value)
            throw ConversionError(entry.text);
        value = *entry.value;
    };
    read(ColX, in.x);
    read(ColY, in.y);
    read(ColWidth, in.width);
    read(ColHeight, in.height);
    if (in.shape == ElementShape::Circle)
        read(ColRadius, in.radius);
    return in;
}

void ComputeRow(SectionTable& table, int row) {
    ElementInput in = RowInput(table.rows[row]);
    const ElementProperties values = ComputeElement(in);
    table.rows[row].computed = ComputedElement{std::move(in), values};
}

} // namespace zarnek::core
