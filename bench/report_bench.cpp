// The calculation sheet: one page drawn for the preview at 100 %, and a three-page sheet written
// to a PDF file.

#include "core/composite.h"
#include "core/element.h"
#include "core/number_text.h"
#include "core/result_texts.h"
#include "figure/figure.h"
#include "platform/qt/fonts.h"
#include "platform/qt/printer.h"
#include "platform/qt/raster.h"
#include "report/print_sheet.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace zarnek::report {

namespace {

// A built-up girder in centimetres: 50 plates, a full table, three pages on A4 landscape.
core::SectionTable FiftyPlates() {
    core::SectionTable table;
    table.UnitIsCm = core::Unit::Centimetre;
    for (int row = 0; row < core::kRows; ++row) {
        core::SetInputText(table, core::ColShape, row, core::kRectangle);
        core::SetInputText(table, core::ColX, row, core::NumberText(row % 10 * 3.0));
        core::SetInputText(table, core::ColY, row, core::NumberText(row / 10 * 6.0));
        core::SetInputText(table, core::ColWidth, row, "2.5");
        core::SetInputText(table, core::ColHeight, row, "5");
        table.rows[row].deducted = row % 7 == 3;
        core::ComputeRow(table, row);
    }
    return table;
}

struct SheetFixture {
    core::SectionTable table = FiftyPlates();
    core::CompositeProperties section = core::ComputeComposite(table);
    core::PanelTexts panel = core::FormatPanel(section, table.UnitIsCm);
    platform::qt::QtFontMetrics metrics;
    figure::FigurePictures pictures =
        figure::DrawFigure(table, section, 20, figure::FigureSurroundings{}, metrics);

    SheetSource Source() const {
        return {table, panel, pictures.figure, pictures.xRulerPrint, pictures.yRulerPrint};
    }
};

void BM_PreviewPageAt100Percent(benchmark::State& state) {
    const SheetFixture sheet;
    // A4 portrait at 600 pixels per inch, shown on a 96 pixels-per-inch screen.
    const PageDevice a4{{4960, 7016}, 600, 600, 96};
    const SheetLayout layout = SetUpPages(a4, sheet.table, sheet.pictures.figure, sheet.metrics);
    const platform::Size shown{static_cast<int>(layout.pageWidthPx * layout.previewScaleX),
                               static_cast<int>(layout.pageHeightPx * layout.previewScaleY)};
    QImage image(shown.width, shown.height, QImage::Format_RGB32);
    for (auto _ : state) {
        const platform::Picture page =
            RenderPage(layout, sheet.Source(), 1, kPlaceLeft, sheet.metrics);
        image.fill(Qt::white);
        platform::qt::ReplayIntoImage(page, image, {0, 0, shown.width, shown.height});
        benchmark::DoNotOptimize(image.bits());
    }
}
BENCHMARK(BM_PreviewPageAt100Percent)->Unit(benchmark::kMillisecond);

void BM_ThreePageSheetToPdf(benchmark::State& state) {
    const SheetFixture sheet;
    const QString path = QDir::temp().filePath(QStringLiteral("zarnek_report_bench.pdf"));
    for (auto _ : state) {
        platform::qt::QtPrinter printer(path, QPageSize(QPageSize::A4), QPageLayout::Landscape);
        const PrintRun run = PrintSheet(printer, sheet.Source(), kPlaceCentre,
                                        platform::PrintPages{}, sheet.metrics, 96);
        if (run.failed || run.layout.pageCount != 3)
            state.SkipWithError("the sheet was not written as three pages");
    }
    QFile::remove(path);
}
BENCHMARK(BM_ThreePageSheetToPdf)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zarnek::report
