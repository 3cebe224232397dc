#pragma once
// One evaluation of the section table: everything the window, the sheet and the command line
// show of it, made once from the rows as they were last computed.

#include "core/composite.h"
#include "core/extended.h"
#include "core/result_texts.h"
#include "core/section_table.h"
#include "section/section_values.h"

#include <optional>
#include <string>
#include <vector>

namespace zarnek::document {

struct Evaluation {
    core::CompositeProperties composite;
    core::ExtendedProperties extended;
    core::PanelTexts panel;      // the results panel's texts
    core::ExtendedBlock further; // the further values and what is said of them
    // The region and torsion, which cost far more than the sums; missing until given.
    std::optional<section::SectionValues> sectionValues;
    // What the sums count twice or deduct where there is no material, said with the composite
    // values; known once the region is given.
    std::vector<std::string> compositeNotes;

    // The panel shows values, so there is something to print.
    bool HasArea() const { return core::HasValues(composite); }
};

// The composite, the further values and their texts in the table's unit. Cells being typed in
// count for nothing until their row is computed.
Evaluation Evaluate(const core::SectionTable& table);

// Adds the region, and the torsion when it was computed, for the same table, with their texts
// and notes.
void AddSectionValues(Evaluation& evaluation, const section::SectionValues& values,
                      core::Unit unit);

// Evaluate with the region, and the torsion when asked, computed at once.
Evaluation EvaluateWithSection(const core::SectionTable& table,
                               const section::SectionValuesRequest& request = {});

} // namespace zarnek::document
