#pragma once
// The sheet's input, made in this one place for the window and zarnek-cli from the document's
// values: the figure and its rulers are drawn for the figure area's specified size, whatever
// size the window has now, so that the sheet prints the same from both.

#include "core/scales.h"
#include "document/evaluation.h"
#include "figure/figure.h"
#include "sheet_page.h"

#include <optional>

namespace zarnek::report {

// What the sheet shows besides the table and its values.
struct SheetChoices {
    int scaleDenominator = core::kStartScaleDenominator;
    bool further = false;                       // 詳細諸元を印刷
    std::optional<double> principalAxes;        // 主軸を表示: their angle
    const figure::RegionMarks* marks = nullptr; // with the principal axes
    std::optional<SheetFooter> footer;
    double pixelsPerInch = 96;
    platform::Size screen = figure::FigureSurroundings{}.screen;
};

class SheetInput {
  public:
    // The values must hold the region, and the torsion when the further values are printed.
    SheetInput(const core::SectionTable& table, const document::Evaluation& values,
               const SheetChoices& choices, const platform::FontMetrics& metrics);
    SheetInput(const SheetInput&) = delete;
    SheetInput& operator=(const SheetInput&) = delete;

    const SheetSource& Source() const { return source_; }

  private:
    figure::FigurePictures pictures_;
    SheetSource source_;
};

} // namespace zarnek::report
