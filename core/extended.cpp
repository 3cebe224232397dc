#include "extended.h"

#include "number_text.h"
#include "outline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace zarnek::core {

namespace {

// Outlines of the counted rows about the section's centroid, with their lowest and highest y.
struct Elements {
    std::vector<Outline> outlines;
    std::vector<std::pair<double, double>> heights;
    std::vector<double> breaks; // all heights where some outline changes, sorted
};

Elements Prepare(std::vector<Outline> outlines) {
    Elements e;
    e.outlines = std::move(outlines);
    for (const Outline& o : e.outlines) {
        std::vector<double> own;
        AddBreaks(o, own);
        const auto [low, high] = std::minmax_element(own.begin(), own.end());
        e.heights.emplace_back(*low, *high);
        e.breaks.insert(e.breaks.end(), own.begin(), own.end());
    }
    std::sort(e.breaks.begin(), e.breaks.end());
    return e;
}

Slice SliceAbove(const Elements& e, double c) {
    Slice sum;
    for (std::size_t i = 0; i < e.outlines.size(); ++i) {
        if (e.heights[i].second <= c)
            continue;
        const Slice s = Above(e.outlines[i], c);
        sum.area += s.area;
        sum.moment += s.moment;
    }
    return sum;
}

// The crossings of the line y = c with every outline it meets.
const std::vector<Crossing>& CrossingsAt(const Elements& e, double c,
                                         std::vector<Crossing>& crossings) {
    crossings.clear();
    for (std::size_t i = 0; i < e.outlines.size(); ++i)
        if (e.heights[i].first < c && c < e.heights[i].second)
            AddCrossings(e.outlines[i], c, crossings);
    return crossings;
}

// The width of the section along y = c, counting holes negative: ∫cover dx.
double WidthAt(const Elements& e, double c, std::vector<Crossing>& crossings) {
    double width = 0;
    for (const Crossing& crossing : CrossingsAt(e, c, crossings))
        width -= crossing.step * crossing.x;
    return width;
}

// Where the holes lie, from the best case to the worst.
enum class HolePlace { Within, Overlapping, Outside };

// Whether the point (x, c) lies in some counted element.
bool InCountedElement(const Elements& e, double x, double c) {
    std::vector<Crossing> crossings;
    for (std::size_t i = 0; i < e.outlines.size(); ++i)
        if (e.outlines[i].sign > 0 && e.heights[i].first < c && c < e.heights[i].second)
            AddCrossings(e.outlines[i], c, crossings);
    double cover = 0;
    for (const Crossing& crossing : crossings)
        if (crossing.x < x)
            cover += crossing.step;
    return cover > 0.5;
}

// Whether the cover stays at zero or above along y = c, but for stretches no longer than
// `tolerance` (a hole flush with the edge of its element may poke out by a rounding error);
// where it does not, whether holes overlap within counted elements or lie outside them.
HolePlace HolesAlong(const Elements& e, double c, double tolerance,
                     std::vector<Crossing>& crossings) {
    CrossingsAt(e, c, crossings);
    // Left to right; where two lie together the cover rises before it falls.
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) {
        return a.x < b.x || (a.x == b.x && a.step > b.step);
    });
    HolePlace place = HolePlace::Within;
    double cover = 0, negativeFrom = 0;
    bool outside = false; // whether part of the stretch below zero lies in no counted element
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const double before = cover, x = crossings[i].x;
        cover += crossings[i].step;
        if (before > -0.5 && cover < -0.5) {
            negativeFrom = x;
            outside = false;
        }
        if (cover < -0.5 && i + 1 < crossings.size() && crossings[i + 1].x > x)
            outside = outside || !InCountedElement(e, (x + crossings[i + 1].x) / 2, c);
        if (before < -0.5 && cover > -0.5 && x - negativeFrom > tolerance) {
            if (outside)
                return HolePlace::Outside;
            place = HolePlace::Overlapping;
        }
    }
    return place;
}

// Samples lines within every band between breaks that is wider than the tolerance and that a
// hole reaches: the cover can fall below zero only within a hole.
HolePlace PlaceOfHoles(const Elements& e, double tolerance) {
    std::vector<std::pair<double, double>> holes;
    for (std::size_t i = 0; i < e.outlines.size(); ++i)
        if (e.outlines[i].sign < 0)
            holes.push_back(e.heights[i]);
    const auto inHole = [&](double low, double high) {
        return std::any_of(holes.begin(), holes.end(), [&](const auto& hole) {
            return low < hole.second && hole.first < high;
        });
    };
    std::vector<Crossing> crossings;
    HolePlace place = HolePlace::Within;
    for (std::size_t i = 1; i < e.breaks.size(); ++i) {
        const double low = e.breaks[i - 1], high = e.breaks[i];
        if (high - low <= tolerance || !inHole(low, high))
            continue;
        for (const double at : {0.25, 0.5, 0.75})
            place = std::max(place, HolesAlong(e, low + at * (high - low), tolerance, crossings));
    }
    return place;
}

struct PlasticAxis {
    double at = 0;      // from the centroid
    double modulus = 0; // ∫|y − at| dA
};

// The height that halves the area, by Newton's steps on the area above (whose slope is minus the
// width) kept within a shrinking bracket.
PlasticAxis SolvePlasticAxis(const Elements& e, double area) {
    double low = e.breaks.front(), high = e.breaks.back();
    const double tolerance = 4 * std::numeric_limits<double>::epsilon() * (high - low);
    std::vector<Crossing> crossings;
    double c = 0;
    for (int step = 0; step < 200; ++step) {
        const double excess = SliceAbove(e, c).area - area / 2;
        if (excess == 0)
            break;
        (excess > 0 ? low : high) = c;
        const double width = WidthAt(e, c, crossings);
        double next = width > 0 ? c + excess / width : low;
        if (!(next > low && next < high))
            next = low + (high - low) / 2;
        if (std::fabs(next - c) <= tolerance)
            break;
        c = next;
    }
    // ∫|y − c| dA = 2∫(y − c) dA above c − ∫(y − c) dA, the last being −A·c about the centroid
    return {c, 2 * SliceAbove(e, c).moment + area * c};
}

// A product of inertia below this share of the larger moment is zero.
constexpr double kNegligibleProduct = 1e-12;

double ProductOfInertia(const SectionTable& table, const CompositeProperties& s) {
    double ixy = 0;
    for (const int row : CountedRows(table)) {
        const ElementProperties& e = table.Elem(row);
        const double n = ModularRatio(table, row);
        const double a = CellValue(e.A) * n;
        // Ixy = ∫(x−Xo)(y−Yo) dA: the element's own product and its place about the centroid
        ixy += e.Ixy * n + a * s.FromCentroidX(e.x0) * s.FromCentroidY(e.y0);
    }
    return ixy;
}

void SetPrincipalValues(ExtendedProperties& e, double inx, double iny, double ixy) {
    const double mean = (inx + iny) / 2, radius = std::hypot((inx - iny) / 2, ixy);
    e.I1 = mean + radius;
    e.I2 = mean - radius;
    // A section alike about every axis (a disc, a square) has every axis principal; what
    // rounding leaves of the difference must not turn its axes.
    if (radius <= 1e-12 * (std::fabs(inx) + std::fabs(iny))) {
        e.theta = 0;
        return;
    }
    // I(φ) = mean + (Inx − Iny)/2·cos 2φ − Ixy·sin 2φ is largest where tan 2φ = −2Ixy/(Inx − Iny).
    // atan2 answers in radians of the true π, not of the program's slightly smaller kPi: with
    // kPi a right angle would come out a trace above 90°.
    double theta = std::atan2(-2 * ixy, inx - iny) / 2 * 180 / std::numbers::pi;
    if (theta <= -90)
        theta += 180;
    e.theta = theta + 0.0; // no negative zero
}

std::optional<double> Radius(double moment, double area) {
    if (!(area > 0) || moment < 0)
        return std::nullopt;
    return std::sqrt(moment / area);
}

void SetPlasticValues(ExtendedProperties& e, const Elements& across, const Elements& along,
                      const CompositeProperties& s, double tolerance) {
    const HolePlace holes =
        std::max(PlaceOfHoles(across, tolerance), PlaceOfHoles(along, tolerance));
    if (holes != HolePlace::Within) {
        e.plastic =
            holes == HolePlace::Outside ? PlasticStatus::HolesOutside : PlasticStatus::HolesOverlap;
        return;
    }
    const double area = SliceAbove(across, across.breaks.front()).area;
    const PlasticAxis x = SolvePlasticAxis(across, area);
    const PlasticAxis y = SolvePlasticAxis(along, area);
    e.yp = s.Yo + x.at;
    e.Zpx = x.modulus;
    e.xp = s.Xo + y.at;
    e.Zpy = y.modulus;
    e.plastic = PlasticStatus::Ok;
}

} // namespace

ExtendedProperties ComputeExtended(const SectionTable& table, const CompositeProperties& s) {
    ExtendedProperties e;
    if (!HasMeaningfulValues(s))
        return e;
    e.Ixy = ProductOfInertia(table, s);
    // What rounding leaves of the product of a symmetric section is no product: left there, it
    // would turn the principal axes by a trace and print as a value of its own.
    if (std::fabs(*e.Ixy) < kNegligibleProduct * std::max(std::fabs(s.Inx), std::fabs(s.Iny)))
        e.Ixy = 0.0;
    SetPrincipalValues(e, s.Inx, s.Iny, *e.Ixy);
    e.ix = Radius(s.Inx, s.A);
    e.iy = Radius(s.Iny, s.A);
    e.i1 = Radius(*e.I1, s.A);
    e.i2 = Radius(*e.I2, s.A);
    if (!(s.A > 0)) {
        e.plastic = PlasticStatus::NoArea;
        return e;
    }

    std::vector<Outline> outlines, mirrors;
    for (const int row : CountedRows(table)) {
        // About the centroid, without forming far coordinates
        ElementInput about = table.rows[row].computed->input;
        about.x = s.FromCentroidX(about.x);
        about.y = s.FromCentroidY(about.y);
        outlines.push_back(ElementOutline(about, 0, 0));
        outlines.back().sign *= ModularRatio(table, row); // the transformed section's weight
        mirrors.push_back(Mirrored(outlines.back()));
    }
    // A hole's edge and its element's are one edge when they are the same on the section and on
    // the thinnest hole, so that no hole is thinner than the stretches passed over.
    double thinnestHole = std::numeric_limits<double>::infinity();
    for (const Outline& o : outlines)
        if (o.sign < 0)
            thinnestHole =
                std::min({thinnestHole, o.box.xmax - o.box.xmin, o.box.ymax - o.box.ymin});
    const Elements across = Prepare(std::move(outlines)), along = Prepare(std::move(mirrors));
    e.Sx = SliceAbove(across, 0).moment;
    e.Sy = SliceAbove(along, 0).moment;
    if (UsesSeveralMaterials(table)) {
        e.plastic = PlasticStatus::SeveralMaterials;
        return e;
    }
    const double extent = std::max(across.breaks.back() - across.breaks.front(),
                                   along.breaks.back() - along.breaks.front());
    const double size = std::min(extent, thinnestHole);
    SetPlasticValues(e, across, along, s, kSameShare * size);
    return e;
}

} // namespace zarnek::core
