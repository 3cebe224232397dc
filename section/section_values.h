#pragma once
// The section's region and its free torsion together, and how the window and the sheet show
// them beside the further values.

#include "core/composite.h"
#include "core/result_texts.h"
#include "region.h"
#include "torsion.h"

#include <string>
#include <vector>

namespace zarnek::section {

struct SectionValues {
    Region region;
    Torsion torsion;
};

SectionValues ComputeSectionValues(const core::SectionTable& table);

// Why torsion values are blank or coarse; empty when they are all there.
std::string TorsionStatusNote(TorsionStatus status);

// J, Iw, xs, ys in the panel's number formats; a value that is not defined is empty, and so is
// every value of a section without meaningful composite values.
core::TorsionTexts FormatTorsion(const Torsion& torsion, const core::CompositeProperties& section,
                                 core::Unit unit);

// A sentence for each thing the user should know: area the additive values count twice, area
// they deduct where there is no material, and why torsion values are blank or less accurate.
std::vector<std::string> SectionValueNotes(const SectionValues& values,
                                           const core::CompositeProperties& section,
                                           core::Unit unit);

} // namespace zarnek::section
