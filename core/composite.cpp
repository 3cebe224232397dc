#include "composite.h"

#include <algorithm>
#include <cmath>

namespace zarnek::core {

namespace {

template <std::size_t N> bool AllFinite(const std::array<double, N>& values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// Section modulus I / distance; a fibre on the centroidal axis has none.
std::optional<double> Modulus(double moment, double distance) {
    if (distance == 0)
        return std::nullopt;
    return moment / distance;
}

// The box of the first counted element, widened by each later one: no start value, so that
// no position is out of reach.
void Widen(SectionExtents& extents, const ElementProperties& e, bool first) {
    if (first) {
        extents = {e.xmin, e.xmax, e.ymin, e.ymax};
        return;
    }
    extents.ymax = std::max(extents.ymax, e.ymax);
    extents.ymin = std::min(extents.ymin, e.ymin);
    extents.xmax = std::max(extents.xmax, e.xmax);
    extents.xmin = std::min(extents.xmin, e.xmin);
}

bool BeyondReach(const SectionExtents& e) {
    const double farthest =
        std::max({std::fabs(e.xmin), std::fabs(e.xmax), std::fabs(e.ymin), std::fabs(e.ymax)});
    const double size = std::max(e.xmax - e.xmin, e.ymax - e.ymin);
    return farthest > kCoordinateReach * size;
}

} // namespace

CompositeProperties ComputeComposite(const SectionTable& table) {
    const std::vector<int> rows = CountedRows(table);
    if (rows.empty())
        return {};
    // Sums about a point of the section, so that far from the origin they do not cancel.
    CompositeProperties c;
    c.refX = table.Elem(rows.front()).x0;
    c.refY = table.Elem(rows.front()).y0;
    double sumAx = 0, sumAy = 0;
    for (const int row : rows) {
        const ElementProperties& e = table.Elem(row);
        const double a = CellValue(e.A) * ModularRatio(table, row);
        sumAy += a * (e.y0 - c.refY);
        sumAx += a * (e.x0 - c.refX);
        c.A += a;
    }
    if (c.A == 0) // deducted areas that cancel; no -0 either
        return {};

    c.hasArea = true;
    c.dYo = sumAy / c.A;
    c.dXo = sumAx / c.A;
    c.Yo = c.refY + c.dYo;
    c.Xo = c.refX + c.dXo;
    for (const int row : rows) {
        const ElementProperties& e = table.Elem(row);
        Widen(c.extents, e, row == rows.front());
        const double n = ModularRatio(table, row);
        const double a = CellValue(e.A) * n;
        const double y = c.FromCentroidY(e.y0);
        const double x = c.FromCentroidX(e.x0);
        // Inx = ∫(y−Yo)² dA about the section's centroidal axis parallel to x
        c.Inx += CellValue(e.Inx) * n + a * y * y;
        // Iny = ∫(x−Xo)² dA about the section's centroidal axis parallel to y
        c.Iny += CellValue(e.Iny) * n + a * x * x;
        // Ix = ∫y² dA about y = 0, Iy = ∫x² dA about x = 0
        c.Ix += e.Ix * n;
        c.Iy += e.Iy * n;
    }

    // Signed distances: a centroid outside the extents (holes dominating) gives a negative
    // modulus rather than a wrong positive one.
    c.Zx1 = Modulus(c.Inx, c.FromCentroidY(c.extents.ymax));
    c.Zx2 = Modulus(c.Inx, -c.FromCentroidY(c.extents.ymin));
    c.Zy1 = Modulus(c.Iny, c.FromCentroidX(c.extents.xmax));
    c.Zy2 = Modulus(c.Iny, -c.FromCentroidX(c.extents.xmin));
    c.tooFar = BeyondReach(c.extents);
    return c;
}

bool HasValues(const CompositeProperties& c) {
    return c.hasArea && !c.tooFar;
}

bool HasMeaningfulValues(const CompositeProperties& c) {
    const auto finite = [](std::optional<double> v) { return !v || std::isfinite(*v); };
    return HasValues(c) && AllFinite(std::array{c.A, c.Inx, c.Iny, c.Ix, c.Iy, c.Xo, c.Yo}) &&
           finite(c.Zx1) && finite(c.Zx2) && finite(c.Zy1) && finite(c.Zy2);
}

std::vector<int> OverflowedRows(const SectionTable& table) {
    std::vector<int> rows;
    for (int row = 0; row < kRows; ++row) {
        if (!table.rows[row].IsComputed())
            continue;
        const ElementProperties& e = table.Elem(row);
        if (!AllFinite(std::array{CellValue(e.A), CellValue(e.Inx), CellValue(e.Iny), e.x0, e.y0,
                                  e.Ix, e.Iy, e.Ixy, e.xmin, e.xmax, e.ymin, e.ymax}))
            rows.push_back(row);
    }
    return rows;
}

} // namespace zarnek::core
