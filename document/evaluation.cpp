/*
 * Builds the evaluation of a table in two steps: the sums and their texts first, then the region
 * and torsion, whose notes are worded from the composite already held. So AddSectionValues needs
 * an Evaluate of the same table before it; EvaluateWithSection runs both in that order.
 */
#include "evaluation.h"

namespace zarnek::document {

Evaluation Evaluate(const core::SectionTable& table) {
    Evaluation e;
    e.composite = core::ComputeComposite(table);
    e.extended = core::ComputeExtended(table, e.composite);
    e.panel = core::FormatPanel(e.composite, table.UnitIsCm);
    e.further = {core::FormatExtended(e.extended, e.composite, table.UnitIsCm),
                 core::PlasticStatusNote(e.extended.plastic)};
    return e;
}

void AddSectionValues(Evaluation& evaluation, const section::SectionValues& values,
                      core::Unit unit) {
    evaluation.sectionValues = values;
    evaluation.compositeNotes = section::RegionNotes(values.region, evaluation.composite, unit);
    // Cleared before the torsion check, so that values without torsion leave no text or note of an
    // earlier one.
    evaluation.further.torsion.reset();
    evaluation.further.sectionNotes.clear();
    if (!values.torsion)
        return;
    evaluation.further.torsion =
        section::FormatTorsion(*values.torsion, evaluation.composite, unit);
    evaluation.further.sectionNotes = section::TorsionNotes(*values.torsion, evaluation.composite);
}

Evaluation EvaluateWithSection(const core::SectionTable& table,
                               const section::SectionValuesRequest& request) {
    Evaluation evaluation = Evaluate(table);
    AddSectionValues(evaluation, section::ComputeSectionValues(table, request), table.UnitIsCm);
    return evaluation;
}

} // namespace zarnek::document
