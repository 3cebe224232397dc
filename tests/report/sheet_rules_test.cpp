// The sheet measured with the fonts it is printed in: no text touches or crosses a vertical rule
// of the tables, the table of materials too, on any paper, and the further values share the
// composite page when they fit.

#include "sheet_fixture.h"

#include "core/extended.h"
#include "core/result_texts.h"
#include "platform/qt/fonts.h"
#include "platform/qt/raster.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace zarnek::report {
namespace {

namespace op = platform::op;
using namespace test;

constexpr double kClearGapMm = 0.5;

struct Row {
    const char* shape;
    const char* x;
    const char* y;
    const char* width;
    const char* height;
    const char* radius;
    bool deducted;
};

core::SectionTable TableOf(core::Unit unit, std::initializer_list<Row> rows) {
    core::SectionTable table;
    table.UnitIsCm = unit;
    int row = 0;
    for (const Row& r : rows) {
        core::SetInputText(table, core::ColShape, row, r.shape);
        core::SetInputText(table, core::ColX, row, r.x);
        core::SetInputText(table, core::ColY, row, r.y);
        core::SetInputText(table, core::ColWidth, row, r.width);
        core::SetInputText(table, core::ColHeight, row, r.height);
        core::SetInputText(table, core::ColRadius, row, r.radius);
        table.rows[row].deducted = r.deducted;
        core::ComputeRow(table, row++);
    }
    return table;
}

// The rolled H-section 300 × 300 × 10 × 15 in centimetres, with its fillets.
core::SectionTable HSection() {
    return TableOf(core::Unit::Centimetre,
                   {
                       {core::kRectangle, "0", "0", "30", "1.5", "", false},
                       {core::kRectangle, "14.5", "1.5", "1", "27", "", false},
                       {core::kRectangle, "0", "28.5", "30", "1.5", "", false},
                       {core::kRectangle, "15.5", "1.5", "1.3", "1.3", "", false},
                       {core::kCircle, "16.8", "2.8", "180", "270", "1.3", true},
                       {core::kRectangle, "13.2", "1.5", "1.3", "1.3", "", false},
                       {core::kCircle, "13.2", "2.8", "270", "360", "1.3", true},
                       {core::kRectangle, "15.5", "27.2", "1.3", "1.3", "", false},
                       {core::kCircle, "16.8", "27.2", "90", "180", "1.3", true},
                       {core::kRectangle, "13.2", "27.2", "1.3", "1.3", "", false},
                       {core::kCircle, "13.2", "27.2", "0", "90", "1.3", true},
                   });
}

// Numbers as long as their formats make them: a section 10 m wide in centimetres writes its
// moments in exponent form, a deducted rectangle is negative in the table, and the triangle's
// product of inertia is a negative value of thirteen characters.
core::SectionTable LongNumbers() {
    return TableOf(core::Unit::Centimetre,
                   {
                       {core::kRectangle, "0", "0", "1000", "1000", "", false},
                       {core::kRectangle, "100", "100", "200", "300", "", true},
                       {core::kTriangle, "1000", "0", "-500", "400", "", false},
                   });
}

struct Paper {
    const char* name;
    double widthMm, heightMm;
};

constexpr Paper kPapers[] = {
    {"A4", 210, 297}, {"A3", 297, 420},         {"B4", 257, 364},
    {"B5", 182, 257}, {"Letter", 215.9, 279.4},
};

PageDevice Device(double widthMm, double heightMm, int dpi) {
    const auto pixels = [dpi](double mm) { return static_cast<int>(mm * dpi / 25.4); };
    return {{pixels(widthMm), pixels(heightMm)}, dpi, dpi, 96};
}

// A sheet of a table with its further values, measured with the printer's fonts.
struct FontSheet : Sheet {
    ExtendedBlock block;
    platform::qt::QtFontMetrics fonts;

    explicit FontSheet(core::SectionTable sectionTable) : Sheet(std::move(sectionTable)) {
        const core::CompositeProperties section = core::ComputeComposite(table);
        const core::ExtendedProperties values = core::ComputeExtended(table, section);
        block = {core::FormatExtended(values, section, table.UnitIsCm),
                 core::PlasticStatusNote(values.plastic)};
        extended = &block;
        // About the size of the figure of the H-section at 1/5.
        SetFigure(250, 340);
    }
    FontSheet(const FontSheet&) = delete; // the source points at its own block
    SheetLayout Layout(const PageDevice& device) const {
        return SetUpPages(device, table, figure, fonts, SizeOf(&block));
    }
    platform::Picture Page(const SheetLayout& layout, int page, int placement) const {
        return RenderPage(layout, Source(), page, placement, fonts);
    }
};

// Where a text leaves ink: from its first to its last character that is not blank, as wide as
// the font measures them, over the font's line height.
struct Ink {
    std::string text;
    double left, right, top, bottom;
};

// A vertical rule with the width of its pen.
struct Rule {
    double left, right, top, bottom;
};

bool IsBlankAt(const std::string& text, std::size_t at) {
    return text.compare(at, 1, " ") == 0 || text.compare(at, 3, "　") == 0;
}

Ink InkOf(const op::Text& text, const platform::Font& font, const platform::FontMetrics& metrics) {
    const std::string& s = text.text;
    std::size_t first = 0, last = s.size();
    while (first < last && IsBlankAt(s, first))
        first += s[first] == ' ' ? 1 : 3;
    while (last > first && (s[last - 1] == ' ' || (last >= 3 && IsBlankAt(s, last - 3))))
        last -= s[last - 1] == ' ' ? 1 : 3;
    const double start = metrics.TextExtent(font, s.substr(0, first)).width;
    const double end = metrics.TextExtent(font, s.substr(0, last)).width;
    const double height = metrics.TextExtent(font, s).height;
    if (font.escapement == 900) // turned to read upwards from its starting point
        return {s, double(text.at.x), text.at.x + height, text.at.y - end, text.at.y - start};
    return {s, text.at.x + start, text.at.x + end, double(text.at.y), text.at.y + height};
}

struct PageMarks {
    std::vector<Ink> inks;
    std::vector<Rule> rules;
};

PageMarks MarksOf(const platform::Picture& page, const platform::FontMetrics& metrics) {
    PageMarks marks;
    platform::Font font;
    double penWidth = 1;
    platform::Point at;
    const auto segment = [&](platform::Point from, platform::Point to) {
        if (from.x == to.x && from.y != to.y)
            marks.rules.push_back({from.x - penWidth / 2, from.x + penWidth / 2,
                                   double(std::min(from.y, to.y)), double(std::max(from.y, to.y))});
    };
    for (const platform::DrawOp& drawOp : page.Ops()) {
        if (const auto* set = std::get_if<op::SetFont>(&drawOp))
            font = set->font;
        else if (const auto* pen = std::get_if<op::SetPen>(&drawOp))
            penWidth = std::max(1, pen->pen.width);
        else if (const auto* move = std::get_if<op::MoveTo>(&drawOp))
            at = move->point;
        else if (const auto* line = std::get_if<op::LineTo>(&drawOp)) {
            segment(at, line->point);
            at = line->point;
        } else if (const auto* polyline = std::get_if<op::Polyline>(&drawOp)) {
            for (std::size_t i = 1; i < polyline->points.size(); ++i)
                segment(polyline->points[i - 1], polyline->points[i]);
        } else if (const auto* text = std::get_if<op::Text>(&drawOp)) {
            if (const Ink ink = InkOf(*text, font, metrics); ink.right > ink.left)
                marks.inks.push_back(ink);
        }
    }
    return marks;
}

// Every text beside a rule, keeping less than the gap from it, in millimetres.
std::vector<std::string> TextsAtRules(const platform::Picture& page,
                                      const platform::FontMetrics& metrics, double pxPerMm) {
    const PageMarks marks = MarksOf(page, metrics);
    const double gap = kClearGapMm * pxPerMm;
    std::vector<std::string> faults;
    for (const Ink& ink : marks.inks)
        for (const Rule& rule : marks.rules) {
            const bool beside = rule.top < ink.bottom && rule.bottom > ink.top;
            const bool clear = ink.right + gap <= rule.left || ink.left >= rule.right + gap;
            if (beside && !clear) {
                std::ostringstream fault;
                fault << "\"" << ink.text << "\" from " << ink.left / pxPerMm << " to "
                      << ink.right / pxPerMm << " mm, rule at " << rule.left / pxPerMm << " mm";
                faults.push_back(fault.str());
            }
        }
    return faults;
}

TEST(SheetRules, NoTextTouchesOrCrossesARuleOnAnyPaper) {
    const FontSheet sheets[] = {FontSheet(HSection()), FontSheet(LongNumbers()),
                                FontSheet(Transformed(HSection()))};
    for (const FontSheet& sheet : sheets)
        for (const Paper& paper : kPapers)
            for (const bool landscape : {false, true})
                for (const int dpi : {300, 600}) {
                    const double width = landscape ? paper.heightMm : paper.widthMm;
                    const double height = landscape ? paper.widthMm : paper.heightMm;
                    const SheetLayout layout = sheet.Layout(Device(width, height, dpi));
                    for (int page = 1; page <= layout.pageCount; ++page)
                        for (const int placement : {kPlaceLeft, kPlaceRight}) {
                            SCOPED_TRACE(std::string(paper.name) +
                                         (landscape ? " landscape, " : ", ") + std::to_string(dpi) +
                                         " dpi, page " + std::to_string(page) + ", placement " +
                                         std::to_string(placement));
                            const platform::Picture drawn = sheet.Page(layout, page, placement);
                            EXPECT_EQ(TextsAtRules(drawn, sheet.fonts, dpi / 25.4),
                                      std::vector<std::string>{});
                        }
                }
}

// The footer, printed in the real fonts, leaves ink only in the bottom margin: every page with it
// is the page without it once that margin is blanked, and the page without it is untouched there.
TEST(SheetRules, TheFooterChangesNothingButTheBottomMargin) {
    FontSheet sheet(HSection());
    const SheetLayout layout = sheet.Layout(Device(210, 297, 300));
    const int marginTop = static_cast<int>(std::lround((297 - 10) * 300 / 25.4));
    const QRect margin(0, marginTop, layout.pageWidthPx, layout.pageHeightPx - marginTop);
    for (int page = 1; page <= layout.pageCount; ++page) {
        SCOPED_TRACE(page);
        sheet.footer.reset();
        const QImage plain = platform::qt::RenderPicture(sheet.Page(layout, page, kPlaceLeft));
        sheet.footer = SheetFooter{"h-300x300x10x15.ZRK", "2026年12月18日"};
        QImage footed = platform::qt::RenderPicture(sheet.Page(layout, page, kPlaceLeft));
        ASSERT_EQ(footed.size(), plain.size());
        EXPECT_NE(footed, plain);
        QImage white(margin.size(), plain.format());
        white.fill(Qt::white);
        EXPECT_EQ(plain.copy(margin), white) << "nothing else prints in the bottom margin";
        QPainter blank(&footed);
        blank.fillRect(margin, Qt::white);
        blank.end();
        EXPECT_EQ(footed, plain);
    }
}

// Table on page 1, a figure too tall to follow it there: the composite block has page 2 to
// itself, and the further values stand under its values, left of the figure, instead of
// taking a third page.
TEST(SheetRules, FurtherValuesShareTheCompositePageWhenTheyFit) {
    FontSheet sheet(HSection());
    sheet.SetFigure(250, 800);
    const SheetLayout layout = sheet.Layout(Device(210, 297, 600));
    EXPECT_EQ(layout.tablePageCount, 1);
    EXPECT_EQ(layout.compositePage, 2);
    EXPECT_EQ(layout.extendedPage, 2);
    EXPECT_EQ(layout.pageCount, 2);
    EXPECT_TRUE(layout.extendedBesideFigure);

    const platform::Picture page = sheet.Page(layout, 2, kPlaceLeft);
    const op::Text* composite = FindText(page, "２．合成断面諸元");
    const op::Text* further = FindText(page, "３．詳細断面諸元");
    ASSERT_NE(composite, nullptr);
    ASSERT_NE(further, nullptr);
    // 10 mm under the box of composite values: 18 mm and 22 font heights under its heading's
    // block top, which is 10 mm above that heading.
    const double pxPerMm = 600 / 25.4;
    const double valuesBottom =
        composite->at.y - 10 * pxPerMm + CompositeValuesHeightMm(layout) * pxPerMm;
    EXPECT_NEAR(further->at.y, valuesBottom + 10 * pxPerMm, 3);
    const op::Text* note = FindText(page, sheet.block.note);
    const op::Text* last = note ? note : FindText(page, sheet.block.texts.back());
    ASSERT_NE(last, nullptr);
    EXPECT_LT(last->at.y, (297 - 10) * pxPerMm) << "above the bottom margin";
}

} // namespace
} // namespace zarnek::report
