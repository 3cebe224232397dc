#include "sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace zarnek::report {

namespace {

constexpr double kRightMarginMm = 10;

// The printer's default font, in which the digits are measured; only the ratio of their
// height to their width enters the layout.
platform::Size DigitsExtent(const platform::FontMetrics& metrics, int dpiY) {
    const platform::Font font{.face = platform::kPGothicFace,
                              .height = platform::PointsToPixels(9, dpiY)};
    const platform::Size size = metrics.TextExtent(font, "0123456789");
    return {std::max(1, size.width), std::max(1, size.height)};
}

// Cells and body font: one digit of the font is one cell wide, the table fills the page
// between the margins unless the font would pass 9 points.
void SizeCells(SheetLayout& layout) {
    const double heightPerWidth = layout.digitsHeight * 10.0 / layout.digitsWidth;
    layout.cellWidthMm = (layout.pageWidthMm - kLeftMarginMm - kRightMarginMm) / kTableCells;
    layout.fontHeightMm = layout.cellWidthMm * heightPerWidth;
    layout.placementSlackMm = 0;
    if (layout.fontHeightMm > kMaxFontHeightMm) {
        layout.fontHeightMm = kMaxFontHeightMm;
        layout.cellWidthMm = kMaxFontHeightMm / heightPerWidth;
        layout.placementSlackMm = (layout.pageWidthMm - 25) - kTableCells * layout.cellWidthMm;
    }
}

// The figure sits right of the composite box, centred in the room the table's width leaves;
// one too wide for the page is scaled down together with its rulers.
void PlaceFigure(SheetLayout& layout, double figureWidthMm) {
    const double boxRight = kCompositeBoxCells * layout.cellWidthMm;
    const double tableRight = kTableCells * layout.cellWidthMm;
    const double needed = boxRight + 50 + figureWidthMm;
    const double room = layout.pageWidthMm - kRightMarginMm;
    if (room >= needed) {
        layout.figureScale = 1;
        layout.figureLeftMm = boxRight + 45;
        if (tableRight + 20 > needed)
            layout.figureLeftMm += (tableRight + 15 - needed) * 0.5;
        layout.figureRightMm = layout.figureLeftMm + figureWidthMm;
        layout.placementSlackMm =
            std::min(layout.placementSlackMm, layout.pageWidthMm - layout.figureRightMm);
        return;
    }
    layout.figureScale =
        figureWidthMm > 0 ? std::max(0.0, (figureWidthMm - (needed - room)) / figureWidthMm) : 1;
    layout.figureLeftMm = boxRight + 45;
    // The box is as wide as the scaled figure, so that the rulers scaled by the same factor
    // still match its grid.
    layout.figureRightMm = layout.figureLeftMm + figureWidthMm * layout.figureScale;
    layout.placementSlackMm = 0;
}

// Table rows are two font heights apart; the composite block goes on a page of its own when
// the room left under the last table rows is less than it needs.
void CountPages(SheetLayout& layout, double figureHeightMm) {
    const double rowHeight = 2 * layout.fontHeightMm;
    // Paper too short for a single row still gets one row a page rather than none.
    layout.rowRoomMm = std::max(layout.pageHeightMm - 40 - 6 * layout.fontHeightMm, rowHeight);
    const double blockHeight = CompositeBlockHeightMm(layout, figureHeightMm);
    const double pages = rowHeight * layout.elementCount / layout.rowRoomMm;
    layout.tablePageCount = static_cast<int>(std::ceil(pages));
    layout.pageCount = layout.tablePageCount;
    // A last table page that is exactly full has no room left, not a whole page of it.
    const double roomLeft = layout.tablePageCount == 0
                                ? layout.rowRoomMm
                                : (layout.tablePageCount - pages) * layout.rowRoomMm;
    if (roomLeft < blockHeight)
        ++layout.pageCount;
    layout.compositePage = layout.pageCount;
}

// The further values follow the composite values, on their page while the paper lasts. Left of
// the figure they keep clear of its y axis title, or pass under the title and keep clear of the
// y ruler, which stays within 10 mm of the figure.
void PlaceExtendedBlock(SheetLayout& layout, const platform::Picture& figure,
                        const platform::FontMetrics& metrics) {
    constexpr double kClearMm = 5, kYRulerRoomMm = 10;
    const double top = CompositeBlockTopMm(layout);
    const double valuesBottom = top + CompositeValuesHeightMm(layout);
    const double pxPerMm = layout.dpiY / platform::kMmPerInch;
    const double titleLength =
        metrics.TextExtent(SheetFont(layout, kAxisTitleHeights), kYAxisTitle).width / pxPerMm;
    const double figureTop = top + 18 + MaterialsHeightMm(layout);
    const double titleBottom =
        figureTop + (figure.HeightMm() * layout.figureScale + titleLength) * 0.5;
    const double boxRight = kLeftMarginMm + kExtendedBoxCells * layout.cellWidthMm;
    const bool clearOfTitle = boxRight + kClearMm <= layout.figureLeftMm - kYAxisTitleLeftMm;
    const bool underTitle = valuesBottom >= titleBottom + kClearMm &&
                            boxRight + kClearMm <= layout.figureLeftMm - kYRulerRoomMm;
    // Notes under the composite block stand where the block would begin beside the figure.
    layout.extendedBesideFigure = layout.compositeNotes == 0 && (clearOfTitle || underTitle);
    const double bottom =
        top + ExtendedBlockOffsetMm(layout, figure.HeightMm()) + ExtendedBlockHeightMm(layout);
    if (bottom > layout.pageHeightMm - kRightMarginMm)
        ++layout.pageCount;
    layout.extendedPage = layout.pageCount;
}

} // namespace

platform::Font SheetFont(const SheetLayout& layout, double bodyHeights) {
    return {.face = platform::kGothicFace,
            .height = platform::Truncate(layout.fontHeightMm * layout.dpiY / platform::kMmPerInch *
                                         bodyHeights)};
}

double CompositeBlockHeightMm(const SheetLayout& layout, double figureHeightMm) {
    if (layout.compositeNotes > 0)
        return CompositeNotesTopMm(layout, figureHeightMm) +
               kNoteSpacingHeights * layout.compositeNotes * layout.fontHeightMm;
    return std::max(figureHeightMm + 30 + MaterialsHeightMm(layout),
                    CompositeValuesHeightMm(layout));
}

double CompositeNotesTopMm(const SheetLayout& layout, double figureHeightMm) {
    // The figure's box starts 18 mm down, under the materials; its x ruler and title end some
    // 16 mm under it.
    constexpr double kFigureTopMm = 18, kUnderFigureMm = 18;
    return std::max(kFigureTopMm + MaterialsHeightMm(layout) + figureHeightMm + kUnderFigureMm,
                    CompositeValuesHeightMm(layout) + 0.8 * layout.fontHeightMm);
}

double CompositeValuesHeightMm(const SheetLayout& layout) {
    // The heading, the materials and the box of eleven lines, two font heights each.
    return 22 * layout.fontHeightMm + 18 + MaterialsHeightMm(layout);
}

double MaterialsHeightMm(const SheetLayout& layout) {
    // The caption's line, the table's heading line and a line a material, then a line's room.
    return layout.materialLines > 0 ? 2 * (layout.materialLines + 3) * layout.fontHeightMm : 0;
}

double ExtendedBlockHeightMm(const SheetLayout& layout) {
    // The heading, the box of its lines and the notes under it, a line's room at least.
    const int notes = std::max(1, layout.extendedSize.notes);
    return (2 * layout.extendedSize.lines + 2 + kNoteSpacingHeights * (notes - 1)) *
               layout.fontHeightMm +
           22;
}

double ExtendedBlockOffsetMm(const SheetLayout& layout, double figureHeightMm) {
    // Under the figure as it is drawn, scaled to the paper.
    return layout.extendedBesideFigure
               ? CompositeValuesHeightMm(layout)
               : CompositeBlockHeightMm(layout, figureHeightMm * layout.figureScale);
}

double CompositeBlockTopMm(const SheetLayout& layout) {
    if (layout.compositePage != layout.tablePageCount)
        return 20;
    // Under the last table page's rows: the header's three font heights and two for each row.
    const double tableTop = layout.tablePageCount == 1 ? 40 : 20;
    const int rows = RowsOfPage(layout, layout.tablePageCount).count;
    return tableTop + (2 * rows + 3) * layout.fontHeightMm;
}

SheetLayout SetUpPages(const PageDevice& device, const core::SectionTable& table,
                       const platform::Picture& figure, const platform::FontMetrics& metrics,
                       ExtendedBlockSize extendedBlock, int compositeNotes) {
    SheetLayout layout;
    layout.pageWidthPx = device.pageSize.width;
    layout.pageHeightPx = device.pageSize.height;
    layout.dpiX = std::max(1, device.dpiX);
    layout.dpiY = std::max(1, device.dpiY);
    layout.previewScaleX = device.screenPixelsPerInch / layout.dpiX;
    layout.previewScaleY = device.screenPixelsPerInch / layout.dpiY;
    layout.elementCount = static_cast<int>(core::ComputedRows(table).size());
    layout.pageWidthMm = layout.pageWidthPx * platform::kMmPerInch / layout.dpiX;
    layout.pageHeightMm = layout.pageHeightPx * platform::kMmPerInch / layout.dpiY;
    const platform::Size digits = DigitsExtent(metrics, layout.dpiY);
    layout.digitsWidth = digits.width;
    layout.digitsHeight = digits.height;
    SizeCells(layout);
    layout.compositeNotes = std::max(0, compositeNotes);
    layout.materialLines =
        core::IsTransformed(table) ? static_cast<int>(table.materials.size()) : 0;
    PlaceFigure(layout, figure.WidthMm());
    CountPages(layout, figure.HeightMm());
    layout.extendedSize = extendedBlock;
    if (extendedBlock.lines > 0)
        PlaceExtendedBlock(layout, figure, metrics);
    return layout;
}

PageRows RowsOfPage(const SheetLayout& layout, int page) {
    if (page < 1 || page > layout.tablePageCount)
        return {};
    // Every page holds the rows that fit in its share of the counted height; the clamp keeps
    // a row for each later page should rounding have filled the earlier ones early.
    const double rowsPerPage = layout.rowRoomMm / (2 * layout.fontHeightMm);
    const auto rowsBefore = [&](int pages) {
        if (pages >= layout.tablePageCount)
            return layout.elementCount;
        const int filled = static_cast<int>(std::floor(pages * rowsPerPage));
        return std::min(filled, layout.elementCount - (layout.tablePageCount - pages));
    };
    const int first = rowsBefore(page - 1);
    return {first, rowsBefore(page) - first};
}

PageRange PagesToPrint(int fromPage, int toPage, int pageCount) {
    return {std::max(fromPage, 1), std::min(toPage, pageCount)};
}

} // namespace zarnek::report
