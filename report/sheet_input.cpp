#include "sheet_input.h"

namespace zarnek::report {

namespace {

figure::FigurePictures SheetPictures(const core::SectionTable& table,
                                     const document::Evaluation& values,
                                     const SheetChoices& choices,
                                     const platform::FontMetrics& metrics) {
    const figure::FigureSurroundings specified{choices.pixelsPerInch, choices.screen,
                                               figure::FigureSurroundings{}.scrollBox};
    return figure::DrawFigure(table, values.composite, choices.scaleDenominator, specified, metrics,
                              choices.principalAxes, choices.marks);
}

} // namespace

SheetInput::SheetInput(const core::SectionTable& table, const document::Evaluation& values,
                       const SheetChoices& choices, const platform::FontMetrics& metrics)
    : pictures_(SheetPictures(table, values, choices, metrics)), source_{table,
                                                                         values.panel,
                                                                         pictures_.figure,
                                                                         pictures_.xRulerPrint,
                                                                         pictures_.yRulerPrint,
                                                                         choices.further
                                                                             ? &values.further
                                                                             : nullptr,
                                                                         values.compositeNotes,
                                                                         choices.footer} {}

} // namespace zarnek::report
