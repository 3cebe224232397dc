#pragma once
// Drawing one page of the calculation sheet "断面諸元計算書": the title, the input table, the
// composite values with their units, and the figure with its rulers.

#include "core/result_texts.h"
#include "sheet_layout.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace zarnek::report {

using ExtendedBlock = core::ExtendedBlock;

// Its lines and notes, none when there is no block.
ExtendedBlockSize SizeOf(const ExtendedBlock* block);

// What the bottom margin of every page says when a footer is chosen: the data file, the date
// and the page's number among the sheet's pages.
struct SheetFooter {
    std::string fileName; // without its folder; empty while the table has no file
    std::string date;
};

// The footer for a data file (its path, empty when there is none) printed at the given time, the
// date in the local time zone.
SheetFooter FooterFor(const std::string& dataFile, std::time_t printedAt);

// What the sheet shows, read from the main window at the moment of drawing.
struct SheetSource {
    const core::SectionTable& table;
    const core::PanelTexts& panel; // the results panel as shown, so the sheet prints the same texts
    const platform::Picture& figure;
    const platform::Picture& xRuler; // the rulers drawn for the sheet, without background
    const platform::Picture& yRuler;
    const ExtendedBlock* extended = nullptr; // printed after the composite block when given
    // What the sums count twice or deduct from nothing, printed under the composite block.
    std::vector<std::string> compositeNotes = {};
    std::optional<SheetFooter> footer = std::nullopt; // none leaves the bottom margin empty
};

enum SheetPlacement : int { kPlaceLeft = 1, kPlaceCentre = 2, kPlaceRight = 3 };

// How far the whole page moves right; a placement below 1 is left.
double PlacementOffsetMm(const SheetLayout& layout, int placement);

// Page `page` (from 1) in printer pixels, page size by page size; a page beyond the sheet is
// white.
platform::Picture RenderPage(const SheetLayout& layout, const SheetSource& source, int page,
                             int placement, const platform::FontMetrics& metrics);

} // namespace zarnek::report
