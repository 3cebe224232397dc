/*
 * Works out how large the section figure is in pixels and where the section lies in it.
 * FullFigureSize gives the size at a scale, which FitScale tries against the scroll box for one
 * denominator after another. ComputeFigureGeometry starts from the same size, cuts it to the
 * screen, widens it to the scroll box and derives the origin offsets last.
 */
#include "geometry.h"

#include "core/scales.h"

#include <algorithm>
#include <cmath>

namespace zarnek::figure {

// The factor is inches per millimetre, 1/25.4: 96 pixels per inch give about 3.78 pixels per mm.
double PixelsPerMm(double pixelsPerInch) {
    return pixelsPerInch * 0.039370078740157;
}

platform::Size FullFigureSize(const core::SectionExtents& extents, core::Unit unit,
                              int scaleDenominator, double pixelsPerInch) {
    const double p = PixelsPerMm(pixelsPerInch);
    const double f = core::MillimetresPerUnit(unit) / scaleDenominator;
    // The 20 is a margin in millimetres on the drawing, not scaled with the section. An extent of
    // 300 mm at 1:10 and 96 pixels per inch gives (30 + 20) * 3.7795, cut to 188 pixels.
    return {platform::Truncate(((extents.xmax - extents.xmin) * f + 20) * p),
            platform::Truncate(((extents.ymax - extents.ymin) * f + 20) * p)};
}

bool FigureFitsScreen(const core::SectionExtents& extents, core::Unit unit, int scaleDenominator,
                      double pixelsPerInch, platform::Size screen) {
    const platform::Size figure = FullFigureSize(extents, unit, scaleDenominator, pixelsPerInch);
    return figure.width <= screen.width && figure.height <= screen.height;
}

FittingScale FitScale(const core::SectionExtents& extents, core::Unit unit, double pixelsPerInch,
                      platform::Size scrollBox) {
    // The figure fills the box less its 4-pixel frame without scrolling.
    const platform::Size visible{scrollBox.width - 4, scrollBox.height - 4};
    // The first denominator in list order that fits wins; when none does, the last is returned
    // with false.
    for (const int denominator : core::kScaleDenominators)
        if (FigureFitsScreen(extents, unit, denominator, pixelsPerInch, visible))
            return {denominator, true};
    return {core::kScaleDenominators.back(), false};
}

FigureGeometry ComputeFigureGeometry(const core::SectionExtents& extents, core::Unit unit,
                                     int scaleDenominator, const FigureSurroundings& surroundings) {
    FigureGeometry g;
    g.p = PixelsPerMm(surroundings.pixelsPerInch);
    g.S = scaleDenominator;
    g.f = core::MillimetresPerUnit(unit) / g.S;

    const platform::Size full =
        FullFigureSize(extents, unit, scaleDenominator, surroundings.pixelsPerInch);
    g.height = full.height;
    g.width = full.width;
    // A section larger than the screen is cut: its bottom and right parts are lost.
    g.height = std::min(g.height, surroundings.screen.height);
    g.width = std::min(g.width, surroundings.screen.width);
    // A small section is centred in a figure that fills the scroll box.
    const int boxHeight = surroundings.scrollBox.height - 4,
              boxWidth = surroundings.scrollBox.width - 4;
    if (g.height < boxHeight) {
        // The margin needs the height before it is replaced below. With a box of 400, a height of
        // 200 and 4 pixels per mm it is 200 * 0.5 / 4 + 10 = 35 mm.
        g.mY = (boxHeight - g.height) * 0.5 / g.p + 10;
        g.height = boxHeight;
    }
    if (g.width < boxWidth) {
        g.mX = (boxWidth - g.width) * 0.5 / g.p + 10;
        g.width = boxWidth;
    }
    // The offsets come last because they use the final margins: yOrg is the height of ymax above
    // zero plus the margin, and xmin in pixels less xOff is exactly the left margin.
    g.yOrg = (extents.ymax * g.f + g.mY) * g.p;
    g.xOff = (extents.xmin * g.f - g.mX) * g.p;
    return g;
}

} // namespace zarnek::figure
