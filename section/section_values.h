#pragma once
// The section's region and its free torsion together, and how the window and the sheet show
// them beside the further values.

#include "core/composite.h"
#include "core/result_texts.h"
#include "region.h"
#include "torsion.h"

#include <atomic>
#include <string>
#include <vector>

namespace zarnek::section {

struct SectionValues {
    Region region;
    Torsion torsion;
};

struct SectionValuesRequest {
    const std::atomic<bool>* stop = nullptr; // set means give up as soon as possible
};

// Never throws: whatever fails, or a stop, is the torsion's status Failed with the reason.
SectionValues ComputeSectionValues(const core::SectionTable& table,
                                   const SectionValuesRequest& request = {});

// The values of a computation that failed for the reason given, the region's with them.
SectionValues FailedSectionValues(const FailureReason& reason);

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
