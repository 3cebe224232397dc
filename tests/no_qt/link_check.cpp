// Calls one function of each library that must do without Qt, so that this program links them
// all; it fails when one of them answers wrongly.

#include "core/number_text.h"
#include "datafile/data_file.h"
#include "document/section_document.h"
#include "figure/section_drawing.h"
#include "report/sheet_layout.h"
#include "section/torsion.h"

int main() {
    using namespace zarnek;
    const bool coreOk = core::ParseNumber("1.5") == 1.5;
    const bool datafileOk = datafile::ParseDataFile("").status != datafile::FileStatus::Ok;
    const bool figureOk = figure::FilletPartner(core::SectionTable{}, 0) == -1;
    const bool reportOk = report::PagesToPrint(1, 2, 3).last == 2;
    const bool documentOk = !document::SectionDocument{}.CanUndo();
    const bool sectionOk =
        section::ComputeTorsion(section::BuildRegion(core::SectionTable{})).status ==
        section::TorsionStatus::NoArea;
    return coreOk && datafileOk && documentOk && figureOk && reportOk && sectionOk ? 0 : 1;
}
