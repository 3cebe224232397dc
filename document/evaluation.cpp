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
    evaluation.further.torsion = section::FormatTorsion(values.torsion, evaluation.composite, unit);
    evaluation.further.sectionNotes =
        section::SectionValueNotes(values, evaluation.composite, unit);
}

Evaluation EvaluateWithSection(const core::SectionTable& table) {
    Evaluation evaluation = Evaluate(table);
    AddSectionValues(evaluation, section::ComputeSectionValues(table), table.UnitIsCm);
    return evaluation;
}

} // namespace zarnek::document
