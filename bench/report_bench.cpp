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

using core::CalcElementRow;
using core::ColHeight;
using core::ColShape;
using core::ColWidth;
using core::ColX;
using core::ColY;
using core::CompositeProperties;
using core::ComputeComposite;
using core::FormatPanel;
using core::kRectangle;
using core::kRows;
using core::NumberText;
using core::PanelTexts;
using core::SectionTable;
using core::Unit;
using figure::DrawFigure;
using figure::FigurePictures;
using figure::FigureSurroundings;
using platform::Picture;
using platform::Size;
using platform::qt::QtFontMetrics;
using platform::qt::ReplayIntoImage;

namespace {

// A built-up girder in centimetres: 50 plates, a full table, three pages on A4 landscape.
SectionTable FiftyPlates() {
    SectionTable table;
    table.UnitIsCm = Unit::Centimetre;
    for (int row = 0; row < kRows; ++row) {
        table.SetCell(ColShape, row, kRectangle);
        table.SetCell(ColX, row, NumberText(row % 10 * 3.0));
        table.SetCell(ColY, row, NumberText(row / 10 * 6.0));
        table.SetCell(ColWidth, row, "2.5");
        table.SetCell(ColHeight, row, "5");
        table.Deducted[row] = row % 7 == 3 ? -1 : 0;
        CalcElementRow(table, row);
    }
    return table;
}

struct SheetFixture {
    SectionTable table = FiftyPlates();
    CompositeProperties section = ComputeComposite(table);
    PanelTexts panel = FormatPanel(section, table.UnitIsCm);
    QtFontMetrics metrics;
    FigurePictures pictures = DrawFigure(table, section, 20, FigureSurroundings{}, metrics);

    SheetSource Source() const {
        return {table, panel, pictures.figure, pictures.xRulerPrint, pictures.yRulerPrint};
    }
};

void BM_PreviewPageAt100Percent(benchmark::State& state) {
    const SheetFixture sheet;
    // A4 portrait at 600 pixels per inch, shown on a 96 pixels-per-inch screen.
    const PageDevice a4{{4960, 7016}, 600, 600, 96};
    const SheetLayout layout = SetUpPages(a4, sheet.table, sheet.pictures.figure, sheet.metrics);
    const Size shown{static_cast<int>(layout.pageWidthPx * layout.previewScaleX),
                     static_cast<int>(layout.pageHeightPx * layout.previewScaleY)};
    QImage image(shown.width, shown.height, QImage::Format_RGB32);
    for (auto _ : state) {
        const Picture page = RenderPage(layout, sheet.Source(), 1, kPlaceLeft, sheet.metrics);
        image.fill(Qt::white);
        ReplayIntoImage(page, image, {0, 0, shown.width, shown.height});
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
