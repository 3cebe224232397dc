#pragma once
// The values engineers look up beyond the results panel, for the composite section of the
// counted rows (the same rows, signs and overlaps as ΣA): the product of inertia, the principal
// axes, the radii of gyration, the plastic section moduli and the first moments.

#include "composite.h"

#include <optional>

namespace zarnek::core {

// Why the plastic values are missing, if they are.
enum class PlasticStatus {
    Ok,
    NoSection,        // no meaningful composite section
    NoArea,           // ΣA is zero or negative
    HolesOutside,     // a deducted element lies (partly) where no counted element is
    HolesOverlap,     // deducted elements overlap within counted ones, so that ΣA deducts twice
    SeveralMaterials, // the fully plastic section needs each material's strength
};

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

} // namespace zarnek::core
