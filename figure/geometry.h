#pragma once
// Where the section lies in the figure: scale, figure size, margins and the mapping from
// section coordinates (input units, y upwards) to figure pixels (y downwards).

#include "core/composite.h"
#include "core/unit.h"
#include "platform/canvas.h"

namespace zarnek::figure {

// What the figure is fitted to: the screen's resolution and size, and the scroll box that
// shows it.
struct FigureSurroundings {
    double pixelsPerInch = 96;
    platform::Size screen{1920, 1080};
    platform::Size scrollBox{320, 212};
};

struct FigureGeometry {
    double p = 0;  // pixels per millimetre
    int S = 50;    // scale denominator
    double f = 0;  // paper millimetres per input unit
    int width = 0; // figure size in pixels
    int height = 0;
    double mX = 10; // margins in paper millimetres left of and above the section
    double mY = 10;
    double yOrg = 0; // pixel row of y = 0
    double xOff = 0; // pixel offset of x = 0, subtracted

    double PixelX(double x) const { return x * f * p - xOff; }
    double PixelY(double y) const { return yOrg - y * f * p; }
    double Pixels(double length) const { return length * f * p; }
};

double PixelsPerMm(double pixelsPerInch);

// The figure's size for the section extents with their 10 mm margins, before it is cut to the
// screen or widened to the scroll box; the scale menu offers only scales whose figure fits.
platform::Size FullFigureSize(const core::SectionExtents& extents, core::Unit unit,
                              int scaleDenominator, double pixelsPerInch);

// Whether the whole figure at that scale fits on the screen, as the scale menu offers it.
bool FigureFitsScreen(const core::SectionExtents& extents, core::Unit unit, int scaleDenominator,
                      double pixelsPerInch, platform::Size screen);

// The largest drawing at which the whole figure, section and margins, lies inside the scroll
// box's visible area, and whether it does; the smallest drawing when none fits.
struct FittingScale {
    int denominator = 0;
    bool fits = false;
};
FittingScale FitScale(const core::SectionExtents& extents, core::Unit unit, double pixelsPerInch,
                      platform::Size scrollBox);

FigureGeometry ComputeFigureGeometry(const core::SectionExtents& extents, core::Unit unit,
                                     int scaleDenominator, const FigureSurroundings& surroundings);

} // namespace zarnek::figure
