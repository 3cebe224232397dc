#pragma once
// The section's region and its free torsion together, and how the window and the sheet show
// them beside the further values.

#include "core/composite.h"
#include "core/result_texts.h"
#include "region.h"
#include "torsion.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace zarnek::section {

struct SectionValues {
    Region region;
    std::optional<Torsion> torsion; // missing when only the region was asked for
};

struct SectionValuesRequest {
    bool torsion = true;                     // false builds the region alone, without the mesh
    const std::atomic<bool>* stop = nullptr; // set means give up as soon as possible
    MeshOptions mesh = {};                   // the torsion's targets and bound
};

// Never throws: whatever fails, or a stop, is the torsion's status Failed with the reason.
SectionValues ComputeSectionValues(const core::SectionTable& table,
                                   const SectionValuesRequest& request = {});

// The values of a computation that failed for the reason given, the region's with them.
SectionValues FailedSectionValues(const FailureReason& reason);

// Why torsion values are blank or coarse; empty when they are all there.
std::string TorsionStatusNote(const Torsion& torsion);

// J, Iw, xs, ys in the panel's number formats; a value that is not defined is empty, and so is
// every value of a section without meaningful composite values.
core::TorsionTexts FormatTorsion(const Torsion& torsion, const core::CompositeProperties& section,
                                 core::Unit unit);

// A sentence for each fault of the sums the user should know of: area they count twice, and
// area they deduct where there is no material.
std::vector<std::string> RegionNotes(const Region& region, const core::CompositeProperties& section,
                                     core::Unit unit);

// Why torsion values are blank or less accurate, when they are, and how accurate they are when
// they are not coarse ("ねじり定数などの誤差 0.01% 以下").
std::vector<std::string> TorsionNotes(const Torsion& torsion,
                                      const core::CompositeProperties& section);

} // namespace zarnek::section
