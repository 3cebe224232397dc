#pragma once
// How the results panel, the further values and the sheet show the computed values: their
// captions, units and number formats, and the notes under them. The numbers themselves come from
// composite.h and extended.h.

#include "composite.h"
#include "extended.h"
#include "unit.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zarnek::core {

inline constexpr int kPanelLines = 11;
using PanelTexts = std::array<std::string, kPanelLines>;

// Edit1 to Edit11: ΣA, ΣInx, ΣIny, ΣIx, ΣIy, ΣXo, ΣYo, ΣZx1, ΣZx2, ΣZy1, ΣZy2; all empty when
// the section has no area or lies too far from the origin to show right digits.
PanelTexts FormatPanel(const CompositeProperties& section, Unit unit);

// A value of the section as the panel shows it: the format follows the unit and the size of the
// section's moments about the axes.
std::string PanelValueText(double value, const CompositeProperties& section, Unit unit);

// A further value with its unit's power (2 for areas, 4 for moments, ...) as the panel writes
// it, but in the panel's exponent form where the fixed form would show fewer than four
// significant digits: a torsion constant or a product can lie far below the moments that choose
// the format. Lengths keep the panel's form, as the centroid does.
std::string FurtherValueText(double value, int unitPower, const CompositeProperties& section,
                             Unit unit);

// Captions of the panel labels, in the same order.
extern const std::array<const char*, kPanelLines> kPanelCaptions;

// Exponent of the unit of each panel line: 2 for areas, 4 for moments, 1 for lengths, 3 for moduli.
extern const std::array<int, kPanelLines> kPanelUnitPowers;

// The short English word for a status: "ok", "no_section", "no_area", "holes_outside",
// "holes_overlap".
const char* PlasticStatusWord(PlasticStatus status);

// What the window and the sheet say under the values when the plastic values are missing for a
// reason the user can mend; empty otherwise.
std::string PlasticStatusNote(PlasticStatus status);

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
