#pragma once
// The section figure and its rulers, recorded anew from the table on every refresh.

#include "core/composite.h"
#include "geometry.h"
#include "platform/picture.h"
#include "region_marks.h"

#include <optional>

namespace zarnek::figure {

struct FigurePictures {
    FigureGeometry geometry;
    platform::Picture figure;      // figure width × figure height
    platform::Picture xRuler;      // figure width × 20, for the screen
    platform::Picture yRuler;      // 20 × figure height, for the screen
    platform::Picture xRulerPrint; // the same without background, for the sheet
    platform::Picture yRulerPrint;
};

// Draws the figure for a table whose composite has just been computed: white background,
// rulers with the grid and coordinate axes, then, when the section has an area, its elements,
// hatching and centroidal axes, and the principal axes when their angle (degrees from the x
// axis to the axis of the larger moment) is given, and the region's marks when given; last the
// legend of the materials while the section is of more than one.
FigurePictures DrawFigure(const core::SectionTable& table, const core::CompositeProperties& section,
                          int scaleDenominator, const FigureSurroundings& surroundings,
                          const platform::FontMetrics& metrics,
                          std::optional<double> principalAxesDegrees = std::nullopt,
                          const RegionMarks* regionMarks = nullptr);

} // namespace zarnek::figure
