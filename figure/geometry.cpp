#include "geometry.h"

#include "core/scales.h"

#include <algorithm>
#include <cmath>

namespace zarnek::figure {

using core::MillimetresPerUnit;
using core::SectionExtents;
using core::Unit;
using platform::Size;
using platform::Truncate;

double PixelsPerMm(double pixelsPerInch) {
    return pixelsPerInch * 0.039370078740157;
}

Size FullFigureSize(const SectionExtents& extents, Unit unit, int scaleDenominator,
                    double pixelsPerInch) {
    const double p = PixelsPerMm(pixelsPerInch);
    const double f = MillimetresPerUnit(unit) / scaleDenominator;
    return {Truncate(((extents.xmax - extents.xmin) * f + 20) * p),
            Truncate(((extents.ymax - extents.ymin) * f + 20) * p)};
}

bool FigureFitsScreen(const SectionExtents& extents, Unit unit, int scaleDenominator,
                      double pixelsPerInch, Size screen) {
    const Size figure = FullFigureSize(extents, unit, scaleDenominator, pixelsPerInch);
    return figure.width <= screen.width && figure.height <= screen.height;
}

FittingScale FitScale(const SectionExtents& extents, Unit unit, double pixelsPerInch,
                      Size scrollBox) {
    // The figure fills the box less its 4-pixel frame without scrolling.
    const Size visible{scrollBox.width - 4, scrollBox.height - 4};
    for (const int denominator : core::kScaleDenominators)
        if (FigureFitsScreen(extents, unit, denominator, pixelsPerInch, visible))
            return {denominator, true};
    return {core::kScaleDenominators.back(), false};
}

FigureGeometry ComputeFigureGeometry(const SectionExtents& extents, Unit unit, int scaleDenominator,
                                     const FigureSurroundings& surroundings) {
    FigureGeometry g;
    g.p = PixelsPerMm(surroundings.pixelsPerInch);
    g.S = scaleDenominator;
    g.f = MillimetresPerUnit(unit) / g.S;

    const Size full = FullFigureSize(extents, unit, scaleDenominator, surroundings.pixelsPerInch);
    g.height = full.height;
    g.width = full.width;
    // A section larger than the screen is cut: its bottom and right parts are lost.
    g.height = std::min(g.height, surroundings.screen.height);
    g.width = std::min(g.width, surroundings.screen.width);
    // A small section is centred in a figure that fills the scroll box.
    const int boxHeight = surroundings.scrollBox.height - 4,
              boxWidth = surroundings.scrollBox.width - 4;
    if (g.height < boxHeight) {
        g.mY = (boxHeight - g.height) * 0.5 / g.p + 10;
        g.height = boxHeight;
    }
    if (g.width < boxWidth) {
        g.mX = (boxWidth - g.width) * 0.5 / g.p + 10;
        g.width = boxWidth;
    }
    g.yOrg = (extents.ymax * g.f + g.mY) * g.p;
    g.xOff = (extents.xmin * g.f - g.mX) * g.p;
    return g;
}

} // namespace zarnek::figure
