// The figure work of one refresh: composite, figure and rulers recorded, then the raster copies
// of the figure and both rulers; and one flood fill over a whole figure for comparison.

#include "core/composite.h"
#include "core/element.h"
#include "core/number_text.h"
#include "core/scales.h"
#include "figure/figure.h"
#include "platform/qt/fonts.h"
#include "platform/qt/raster.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace zarnek::figure {

namespace {

struct Row {
    const char* shape;
    double x, y, width, height, radius;
    bool deducted;
};

void Put(core::SectionTable& table, int row, const Row& input) {
    core::SetInputText(table, core::ColShape, row, input.shape);
    core::SetInputText(table, core::ColX, row, core::NumberText(input.x));
    core::SetInputText(table, core::ColY, row, core::NumberText(input.y));
    core::SetInputText(table, core::ColWidth, row, core::NumberText(input.width));
    core::SetInputText(table, core::ColHeight, row, core::NumberText(input.height));
    if (input.shape == std::string(core::kCircle))
        core::SetInputText(table, core::ColRadius, row, core::NumberText(input.radius));
    table.rows[row].deducted = input.deducted;
    core::ComputeRow(table, row);
}

// H 300 × 300 × 10 × 15 in centimetres: flanges, web and the four rolled fillets, each a
// square framing a deducted quarter circle.
core::SectionTable RolledISection() {
    core::SectionTable table;
    table.UnitIsCm = core::Unit::Centimetre;
    const Row rows[] = {
        {core::kRectangle, 0, 0, 30, 1.5, 0, false},
        {core::kRectangle, 14.5, 1.5, 1, 27, 0, false},
        {core::kRectangle, 0, 28.5, 30, 1.5, 0, false},
        {core::kRectangle, 15.5, 1.5, 1.3, 1.3, 0, false},
        {core::kCircle, 16.8, 2.8, 180, 270, 1.3, true},
        {core::kRectangle, 13.2, 1.5, 1.3, 1.3, 0, false},
        {core::kCircle, 13.2, 2.8, 270, 360, 1.3, true},
        {core::kRectangle, 15.5, 27.2, 1.3, 1.3, 0, false},
        {core::kCircle, 16.8, 27.2, 90, 180, 1.3, true},
        {core::kRectangle, 13.2, 27.2, 1.3, 1.3, 0, false},
        {core::kCircle, 13.2, 27.2, 0, 90, 1.3, true},
    };
    int row = 0;
    for (const Row& input : rows)
        Put(table, row++, input);
    return table;
}

// Fifty elements on a 10 × 5 grid 0.35 m apart whose boxes overlap their neighbours':
// rectangles, triangles, sectors, holes and full circles.
core::SectionTable FullTable() {
    core::SectionTable table;
    for (int row = 0; row < core::kRows; ++row) {
        const double x = (row % 10) * 0.35, y = (row / 10) * 0.35;
        switch (row % 5) {
        case 0:
            Put(table, row, {core::kRectangle, x, y, 0.6, 0.45, 0, false});
            break;
        case 1:
            Put(table, row, {core::kTriangle, x, y, 0.5, -0.4, 0, false});
            break;
        case 2:
            Put(table, row, {core::kCircle, x, y, 30, 300, 0.3, false});
            break;
        case 3:
            Put(table, row, {core::kCircle, x, y, 0, 360, 0.12, true});
            break;
        default:
            Put(table, row, {core::kRectangle, x + 0.05, y + 0.05, 0.2, 0.15, 0, true});
            break;
        }
    }
    return table;
}

// The largest scale at which the figure still fits the screen.
int LargestFittingScale(const core::SectionTable& table, const FigureSurroundings& surroundings) {
    const core::SectionExtents e = core::ComputeComposite(table).extents;
    for (const int S : core::kScaleDenominators) {
        const FigureGeometry g = ComputeFigureGeometry(e, table.UnitIsCm, S, surroundings);
        const double f = core::MillimetresPerUnit(table.UnitIsCm) / S;
        if ((e.xmax - e.xmin) * f + 20 <= surroundings.screen.width / g.p &&
            (e.ymax - e.ymin) * f + 20 <= surroundings.screen.height / g.p)
            return S;
    }
    return 200;
}

void Refresh(benchmark::State& state, const core::SectionTable& table, int scale) {
    const FigureSurroundings surroundings;
    const platform::qt::QtFontMetrics metrics;
    for (auto _ : state) {
        const core::CompositeProperties section = core::ComputeComposite(table);
        const FigurePictures pictures = DrawFigure(table, section, scale, surroundings, metrics);
        benchmark::DoNotOptimize(platform::qt::RenderPicture(pictures.figure));
        benchmark::DoNotOptimize(platform::qt::RenderPicture(pictures.xRuler));
        benchmark::DoNotOptimize(platform::qt::RenderPicture(pictures.yRuler));
    }
}

void BM_RefreshEmpty(benchmark::State& state) {
    Refresh(state, core::SectionTable{}, 50);
}
void BM_RefreshRolledISection(benchmark::State& state) {
    Refresh(state, RolledISection(), 5);
}
void BM_RefreshFullTable(benchmark::State& state) {
    const core::SectionTable table = FullTable();
    const int scale = LargestFittingScale(table, FigureSurroundings{});
    state.SetLabel("1/" + std::to_string(scale));
    Refresh(state, table, scale);
}

// One hatch fill over the whole figure of the full table, bounded only by the image's edges.
void BM_FloodFillWholeFigure(benchmark::State& state) {
    const core::SectionTable table = FullTable();
    const FigureGeometry g =
        ComputeFigureGeometry(core::ComputeComposite(table).extents, table.UnitIsCm,
                              LargestFittingScale(table, {}), FigureSurroundings{});
    QImage image(g.width, g.height, QImage::Format_RGB32);
    platform::qt::FloodFiller filler;
    for (auto _ : state) {
        state.PauseTiming();
        image.fill(Qt::white);
        filler.ImageChanged();
        state.ResumeTiming();
        filler.Fill(image, image.rect(), {g.width / 2, g.height / 2}, platform::kBlack,
                    {platform::kGrey, platform::BrushStyle::Hatch});
    }
    state.SetLabel(std::to_string(g.width) + "x" + std::to_string(g.height));
}

BENCHMARK(BM_RefreshEmpty)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshRolledISection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshFullTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloodFillWholeFigure)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zarnek::figure
