/*
 * Records the section figure and its four rulers as separate pictures that share one geometry.
 * DrawFigure computes the geometry first, sizes five canvases from it, lets the drawing functions
 * fill them and finishes each into a picture.
 */
#include "figure.h"

#include "material_legend.h"
#include "rulers.h"
#include "section_drawing.h"

namespace zarnek::figure {

FigurePictures DrawFigure(const core::SectionTable& table, const core::CompositeProperties& section,
                          int scaleDenominator, const FigureSurroundings& surroundings,
                          const platform::FontMetrics& metrics,
                          std::optional<double> principalAxesDegrees,
                          const RegionMarks* regionMarks) {
    const FigureGeometry g =
        ComputeFigureGeometry(section.extents, table.UnitIsCm, scaleDenominator, surroundings);
    platform::PictureCanvas figure({g.width, g.height}, g.p, metrics);
    platform::PictureCanvas xRuler({g.width, kRulerThickness}, g.p, metrics);
    platform::PictureCanvas yRuler({kRulerThickness, g.height}, g.p, metrics);
    platform::PictureCanvas xRulerPrint({g.width, kRulerThickness}, g.p, metrics);
    platform::PictureCanvas yRulerPrint({kRulerThickness, g.height}, g.p, metrics);

    // The white ground has to come first, since what is drawn later lies over it.
    figure.SetBrush({platform::kWhite, platform::BrushStyle::Solid});
    figure.FillRect({0, 0, g.width, g.height});
    DrawRulersAndGrid({figure, xRuler, yRuler, xRulerPrint, yRulerPrint}, table, section.extents, g,
                      surroundings.pixelsPerInch);
    // Without an area only the ground, the rulers and the grid are drawn.
    if (section.hasArea)
        DrawSection(figure, table, section, g, principalAxesDegrees);
    if (section.hasArea && regionMarks)
        DrawRegionMarks(figure, g, *regionMarks);
    if (section.hasArea)
        DrawMaterialLegend(figure, table, g);
    // The order must follow the members of FigurePictures: the pictures share one type, so a
    // swapped pair would still compile.
    return {g,
            figure.Finish(),
            xRuler.Finish(),
            yRuler.Finish(),
            xRulerPrint.Finish(),
            yRulerPrint.Finish()};
}

} // namespace zarnek::figure
