#pragma once
// The page model of the calculation sheet: how the table, the composite block and the figure
// share the printer's pages. Lengths are millimetres from the printable page's left and top
// edges; drawing positions are printer pixels.

#include "core/section_table.h"
#include "platform/picture.h"

#include <array>

namespace zarnek::report {

// The page the sheet is laid out for.
struct PageDevice {
    platform::Size pageSize; // printable area in printer pixels
    int dpiX = 600;          // printer pixels per inch
    int dpiY = 600;
    double screenPixelsPerInch = 96; // of the preview window
};

// Widths in cells of the input table's columns after the leading cell; each column also takes
// one cell for its rule, and the table ends with a six-cell column.
inline constexpr std::array<int, 12> kColumnCells = {3, 6, 7, 7, 9, 9, 9, 10, 10, 10, 10, 10};
inline constexpr int kTableCells = 119;
inline constexpr double kLeftMarginMm = 20;
// The body font never grows beyond 9 points: wide paper keeps it and gains room to move.
inline constexpr double kMaxFontHeightMm = 3.175;
// The right edges of the box of composite values and of the box of further values, in cells.
inline constexpr double kCompositeBoxCells = 37;
inline constexpr double kExtendedBoxCells = 45;
// Each note under the further values is this many body font heights under the one before.
inline constexpr double kNoteSpacingHeights = 1.5;

// What the block of further values holds: its lines of values, none when it is not printed,
// and the notes under them.
struct ExtendedBlockSize {
    int lines = 0;
    int notes = 0;
};
// The figure's y axis title, turned to read upwards, centred on the figure's height and
// standing this far left of it, in a font of so many body font heights.
inline constexpr const char* kYAxisTitle = "Ｙ 座 標";
inline constexpr double kYAxisTitleLeftMm = 16;
inline constexpr double kAxisTitleHeights = 14.0 / 9;

struct SheetLayout {
    int dpiX = 0, dpiY = 0;
    int pageWidthPx = 0, pageHeightPx = 0;
    int elementCount = 0; // rows whose area cell is filled, the complete elements
    int digitsWidth = 0, digitsHeight = 0;
    double previewScaleX = 0, previewScaleY = 0; // screen pixels per printer pixel
    double cellWidthMm = 0;
    double fontHeightMm = 0; // character height of the body font
    double pageWidthMm = 0, pageHeightMm = 0;
    double rowRoomMm = 0; // height a table page gives its rows
    double figureLeftMm = 0, figureRightMm = 0;
    double figureScale = 1;
    double placementSlackMm = 0;
    int tablePageCount = 0;
    int compositePage = 0; // the page of the composite block and the figure
    int extendedPage = 0;  // the page of the block of further values; 0 when it is not printed
    // On the composite page the further values stand under the box of composite values, left
    // of the figure, when the figure leaves them room there; else under the figure.
    bool extendedBesideFigure = false;
    ExtendedBlockSize extendedSize;
    int compositeNotes = 0; // notes under the composite block, none on most sheets
    // Materials listed above the composite values of a transformed section; none for a section
    // of one material.
    int materialLines = 0;
    int pageCount = 0;
};

// Measures the page and the digits of the printer's default font, and lays the sheet out for
// the table and the figure with the notes under them, and the block of further values when
// asked: under the composite values when it fits there, else on a page of its own.
SheetLayout SetUpPages(const PageDevice& device, const core::SectionTable& table,
                       const platform::Picture& figure, const platform::FontMetrics& metrics,
                       ExtendedBlockSize extendedBlock = {}, int compositeNotes = 0);

// The sheet's face at so many body font heights, in printer pixels.
platform::Font SheetFont(const SheetLayout& layout, double bodyHeights);

// Heights of the two blocks under the table, from the block's top, in millimetres; the
// composite block's values alone, without the figure beside them or the notes under both.
double CompositeBlockHeightMm(const SheetLayout& layout, double figureHeightMm);
// Where the first note under the composite block stands, below the values and the figure's
// x axis title.
double CompositeNotesTopMm(const SheetLayout& layout, double figureHeightMm);
double CompositeValuesHeightMm(const SheetLayout& layout);
// The room the transformed section's caption and table of materials take between the composite
// block's heading and its box of values; none for a section of one material.
double MaterialsHeightMm(const SheetLayout& layout);
double ExtendedBlockHeightMm(const SheetLayout& layout);

// Where the block under the table starts on the composite page, in millimetres from the top.
double CompositeBlockTopMm(const SheetLayout& layout);

// How far under the composite block's top the block of further values starts on that page.
double ExtendedBlockOffsetMm(const SheetLayout& layout, double figureHeightMm);

// The table rows of a page: `count` complete rows in table order, beginning with the complete
// row numbered `first` (from 0). Pages are filled to the same capacity that SetUpPages counted
// with, so any page's rows are known without laying out the pages before it.
struct PageRows {
    int first = 0;
    int count = 0;
};
PageRows RowsOfPage(const SheetLayout& layout, int page);

// The pages a print run draws for a dialog's from-page and to-page: every page from `first` to
// `last`, none when first > last.
struct PageRange {
    int first = 1;
    int last = 0;
};
PageRange PagesToPrint(int fromPage, int toPage, int pageCount);

} // namespace zarnek::report
