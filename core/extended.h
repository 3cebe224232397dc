#pragma once
// The values engineers look up beyond the results panel, for the composite section of the
// counted rows (the same rows, signs and overlaps as ΣA): the product of inertia, the principal
// axes, the radii of gyration, the plastic section moduli and the first moments.

#include "composite.h"
#include "unit.h"

#include <optional>
#include <string>
#include <vector>

namespace zarnek::core {

// Why the plastic values are missing, if they are.
enum class PlasticStatus {
    Ok,
    NoSection,    // no meaningful composite section
    NoArea,       // ΣA is zero or negative
    HolesOutside, // a deducted element lies (partly) where no counted element is
    HolesOverlap, // deducted elements overlap within counted ones, so that ΣA deducts twice
};

// The short English word for a status: "ok", "no_section", "no_area", "holes_outside",
// "holes_overlap".
const char* PlasticStatusWord(PlasticStatus status);

// What the window and the sheet say under the values when the plastic values are missing for a
// reason the user can mend; empty otherwise.
std::string PlasticStatusNote(PlasticStatus status);

// Lengths in the table's unit; a value that is not defined for the section is missing.
struct ExtendedProperties {
    std::optional<double> Ixy;      // ∫(x − Xo)(y − Yo) dA
    std::optional<double> I1, I2;   // principal moments, I1 ≥ I2
    std::optional<double> theta;    // degrees from the x axis to the axis of I1, in (−90, 90]
    std::optional<double> ix, iy;   // radii of gyration √(ΣInx/ΣA), √(ΣIny/ΣA)
    std::optional<double> i1, i2;   // and about the principal axes
    std::optional<double> Zpx, Zpy; // ∫|y − yp| dA and ∫|x − xp| dA
    std::optional<double> yp, xp;   // the equal-area axes
    std::optional<double> Sx, Sy;   // first moments of the part above Yo and right of Xo
    PlasticStatus plastic = PlasticStatus::NoSection;
};

// Nothing is defined without a meaningful composite. The product and principal values need only
// that; radii need ΣA > 0 and a moment that is not negative; first moments need ΣA > 0; plastic
// values also need every deducted element to lie within counted ones, and no two of them to
// overlap.
ExtendedProperties ComputeExtended(const SectionTable& table, const CompositeProperties& section);

inline constexpr int kExtendedLines = 14;
using ExtendedTexts = std::array<std::string, kExtendedLines>;

// Ixy, θ, I1, I2, ix, iy, i1, i2, Zpx, Zpy, yp, xp, Sx, Sy in the panel's number formats (θ in
// degrees with two decimals); a missing value is empty.
ExtendedTexts FormatExtended(const ExtendedProperties& values, const CompositeProperties& section,
                             Unit unit);

// Captions in the same order, laid out as the panel's.
extern const std::array<const char*, kExtendedLines> kExtendedCaptions;

// Exponent of the unit of each line, 0 for the angle in degrees.
extern const std::array<int, kExtendedLines> kExtendedUnitPowers;

// The values of free torsion that follow them: J, Iw, xs, ys, computed from the section's region.
inline constexpr int kTorsionLines = 4;
using TorsionTexts = std::array<std::string, kTorsionLines>;
extern const std::array<const char*, kTorsionLines> kTorsionCaptions;
extern const std::array<int, kTorsionLines> kTorsionUnitPowers;

// The further values as the window shows them, and what is said of missing plastic values;
// the torsion values after them when they are given, and what is said of the region and them.
struct ExtendedBlock {
    ExtendedTexts texts;
    std::string note;
    std::optional<TorsionTexts> torsion = std::nullopt;
    std::vector<std::string> sectionNotes = {};
};

} // namespace zarnek::core
