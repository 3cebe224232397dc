// Any bytes as a data file, as a .ZRK file and as a .zarnek file, through everything the program
// does with an opened file: reading, loading and computing the rows, the composite and the further
// values with their texts, the figure and the calculation sheet recorded as pictures, and saving.
// A file the program saves must read back to the same table, and saving that again must give the
// same bytes.

#include "fuzz_input.h"

#include "core/composite.h"
#include "core/extended.h"
#include "core/result_texts.h"
#include "core/scales.h"
#include "datafile/data_file.h"
#include "datafile/zarnek_file.h"
#include "figure/figure.h"
#include "report/sheet_page.h"

#include <cstdint>

namespace {

using namespace zarnek;
using fuzz::Fail;

// Every byte 7 pixels wide and the font's height high, as near to a real font as the layout
// needs.
class FixedMetrics : public platform::FontMetrics {
  public:
    platform::Size TextExtent(const platform::Font& font, const std::string& text) const override {
        return {7 * static_cast<int>(text.size()), font.height};
    }
};

void DrawSheet(const core::SectionTable& table, const core::CompositeProperties& section,
               const core::ExtendedProperties& extended, int scale) {
    const FixedMetrics metrics;
    const core::PanelTexts panel = core::FormatPanel(section, table.UnitIsCm);
    const figure::FigurePictures pictures = figure::DrawFigure(
        table, section, scale, figure::FigureSurroundings{}, metrics, extended.theta);
    const report::ExtendedBlock block{core::FormatExtended(extended, section, table.UnitIsCm),
                                      core::PlasticStatusNote(extended.plastic)};
    const report::SheetSource source{
        table, panel, pictures.figure, pictures.xRulerPrint, pictures.yRulerPrint, &block};
    const report::PageDevice a4{{4960, 7016}, 600, 600, 96};
    const report::SheetLayout layout =
        report::SetUpPages(a4, table, pictures.figure, metrics, report::SizeOf(&block));
    for (int page = 1; page <= layout.pageCount; ++page)
        report::RenderPage(layout, source, page, report::kPlaceCentre, metrics);
}

// Saves the table as the program would, reads the bytes back and saves once more.
void CheckRoundTrip(const core::SectionTable& table, int scale) {
    const std::optional<std::string> saved = datafile::FormatDataFile(table, scale);
    if (!saved)
        return; // a cell without a CP932 form is refused, not written
    const datafile::ReadResult reread = datafile::ParseDataFile(*saved);
    if (reread.status != datafile::FileStatus::Ok)
        Fail("a saved file does not read back");
    core::SectionTable reloaded;
    if (!datafile::LoadRecords(reread.data, reloaded).empty())
        Fail("a saved file has cells that do not load");
    if (datafile::FormatDataFile(reloaded, core::ScaleOrStart(reread.data.scale)) != saved)
        Fail("a saved file reads back to another table");
}

// The tables' input, their computed values aside: an overflow may compute to NaN, which equals
// nothing.
bool SameInput(core::SectionTable a, core::SectionTable b) {
    for (int row = 0; row < core::kRows; ++row) {
        core::ClearRow(a, row);
        core::ClearRow(b, row);
    }
    return a == b;
}

// The same for a .zarnek file, which keeps every text: the table read back is the very table.
void CheckZarnekRoundTrip(const core::SectionTable& table, double scale) {
    const datafile::FormattedFile saved = datafile::FormatZarnekFile(table, scale);
    if (saved.refusal.kind != datafile::Unwritable::Kind::None)
        Fail("a table read from a .zarnek file cannot be written as one");
    const datafile::ReadResult reread = datafile::ParseZarnekFile(saved.bytes);
    if (reread.status != datafile::FileStatus::Ok)
        Fail("a saved .zarnek file does not read back");
    core::SectionTable reloaded;
    if (!datafile::LoadRecords(reread.data, reloaded).empty())
        Fail("a saved .zarnek file has cells that do not load");
    if (!SameInput(reloaded, table) || reread.data.scale != scale)
        Fail("a saved .zarnek file reads back to another table");
    if (datafile::FormatZarnekFile(reloaded, reread.data.scale).bytes != saved.bytes)
        Fail("a saved .zarnek file is saved again as other bytes");
}

// Loads the file and computes, draws and prints its section; whether every cell loaded.
bool Exercise(const datafile::ReadResult& read, core::SectionTable& table) {
    const bool loaded = datafile::LoadRecords(read.data, table).empty();
    const core::CompositeProperties section = core::ComputeComposite(table);
    core::OverflowedRows(table);
    const core::ExtendedProperties extended = core::ComputeExtended(table, section);
    DrawSheet(table, section, extended, core::ScaleOrStart(read.data.scale));
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto read = fuzz::ReadInput(data, size)) {
        core::SectionTable table;
        if (Exercise(*read, table))
            CheckRoundTrip(table, core::ScaleOrStart(read->data.scale));
    }
    const datafile::ReadResult zarnek =
        datafile::ParseZarnekFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (zarnek.status == datafile::FileStatus::Ok) {
        core::SectionTable table;
        if (Exercise(zarnek, table))
            CheckZarnekRoundTrip(table, zarnek.data.scale);
    }
    return 0;
}
