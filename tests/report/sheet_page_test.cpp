#include "sheet_fixture.h"

#include "core/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>

namespace zarnek::report {

namespace op = platform::op;

namespace {

using namespace test;

// The row numbers written on a page ("%3.0f": three characters, digits after blanks).
std::vector<int> RowNumbers(const platform::Picture& page) {
    std::vector<int> numbers;
    for (const op::Text& text : Texts(page)) {
        const std::string& s = text.text;
        const auto digit = s.find_first_not_of(' ');
        if (s.size() == 3 && digit != std::string::npos &&
            std::all_of(s.begin() + digit, s.end(), [](char c) { return std::isdigit(c); }))
            numbers.push_back(std::stoi(s));
    }
    return numbers;
}

// The smallest rectangle holding every point, line, text and picture drawn on the page, texts
// measured with the fixture's font.
platform::Rect Extent(const platform::Picture& page) {
    platform::Rect extent{1 << 30, 1 << 30, -(1 << 30), -(1 << 30)};
    const auto add = [&](int x, int y) {
        extent.left = std::min(extent.left, x);
        extent.top = std::min(extent.top, y);
        extent.right = std::max(extent.right, x);
        extent.bottom = std::max(extent.bottom, y);
    };
    const PitchMetrics metrics;
    platform::Font font;
    for (const platform::DrawOp& drawOp : page.Ops()) {
        if (const auto* set = std::get_if<op::SetFont>(&drawOp))
            font = set->font;
        else if (const auto* line = std::get_if<op::Polyline>(&drawOp))
            for (const platform::Point p : line->points)
                add(p.x, p.y);
        else if (const auto* to = std::get_if<op::LineTo>(&drawOp))
            add(to->point.x, to->point.y);
        else if (const auto* stretch = std::get_if<op::StretchDraw>(&drawOp)) {
            add(stretch->dest.left, stretch->dest.top);
            add(stretch->dest.right, stretch->dest.bottom);
        } else if (const auto* text = std::get_if<op::Text>(&drawOp)) {
            const platform::Size size = metrics.TextExtent(font, text->text);
            add(text->at.x, text->at.y);
            if (font.escapement == 900)
                add(text->at.x + size.height, text->at.y - size.width);
            else
                add(text->at.x + size.width, text->at.y + size.height);
        }
    }
    return extent;
}

// The font in effect where the text is written.
platform::Font FontOf(const platform::Picture& page, const std::string& text) {
    platform::Font font;
    for (const platform::DrawOp& drawOp : page.Ops())
        if (const auto* set = std::get_if<op::SetFont>(&drawOp))
            font = set->font;
        else if (const auto* written = std::get_if<op::Text>(&drawOp);
                 written && written->text == text)
            return font;
    return {};
}

struct PaperCase {
    const char* name;
    PageDevice device;
};

const PaperCase kPapers[] = {{"A4", kA4}, {"A4 landscape", kA4Landscape}, {"A3", kA3}};

// A footer adds the file's name, the page's number and the date in the bottom margin of every
// page of the sheet, under the table's width, after everything else; without it the page is
// drawn as before.
TEST(RenderPage, FooterNamesTheFileThePageAndTheDateInTheBottomMargin) {
    Sheet sheet(Rectangles(30)); // two table pages and the composite block on the second
    const report::SheetLayout layout = sheet.Layout(kA4);
    ASSERT_EQ(layout.pageCount, 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        sheet.footer.reset();
        const platform::Picture plain = sheet.Page(layout, page);
        sheet.footer = report::SheetFooter{"beam.ZRK", "2026年12月18日"};
        const platform::Picture footed = sheet.Page(layout, page);
        // The same operations, then the footer's font and its three texts.
        ASSERT_EQ(footed.Ops().size(), plain.Ops().size() + 4);
        for (std::size_t i = 0; i < plain.Ops().size(); ++i)
            ASSERT_EQ(footed.Ops()[i].index(), plain.Ops()[i].index()) << i;
        std::vector<op::Text> texts = Texts(footed);
        ASSERT_GE(texts.size(), 3u);
        const std::vector<op::Text> footer(texts.end() - 3, texts.end());
        texts.resize(texts.size() - 3);
        EXPECT_EQ(texts.size(), Texts(plain).size());
        const std::string number = std::to_string(page) + "/2";
        EXPECT_EQ(footer[0].text, "beam.ZRK");
        EXPECT_EQ(footer[1].text, number);
        EXPECT_EQ(footer[2].text, "2026年12月18日");
        for (const op::Text& text : footer) {
            EXPECT_EQ(text.at.y, 2890); // 8 mm above the bottom edge of 297 mm
            EXPECT_GE(text.at.x, 200);  // within the table's 20 mm and 200 mm
            EXPECT_LE(text.at.x + sheet.metrics.TextExtent(SheetFont(layout, 1), text.text).width,
                      2000);
        }
        EXPECT_EQ(footer[0].at.x, 200);
    }
    sheet.footer = report::SheetFooter{"beam.ZRK", "2026年12月18日"};
    EXPECT_TRUE(Texts(sheet.Page(layout, 3)).empty()) << "no footer beyond the last page";
}

TEST(FooterFor, TheFileWithoutItsFolderAndTheLocalDate) {
    const char* zone = std::getenv("TZ");
    const std::string before = zone ? zone : "";
    ::setenv("TZ", "JST-9", 1);
    ::tzset();
    // 2026-12-17 15:30 UTC is already the 18th in Japan.
    constexpr std::time_t kPrintedAt = 1797521400;
    EXPECT_EQ(report::FooterFor("/work/beams/beam.ZRK", kPrintedAt).fileName, "beam.ZRK");
    EXPECT_EQ(report::FooterFor("/work/beams/beam.ZRK", kPrintedAt).date, "2026年12月18日");
    EXPECT_EQ(report::FooterFor("beam.ZRK", kPrintedAt).fileName, "beam.ZRK");
    EXPECT_EQ(report::FooterFor("", kPrintedAt).fileName, "");
    if (zone)
        ::setenv("TZ", before.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(RenderPage, EveryCompleteRowOnceInTableOrderOnThePagesDrawnInAnyOrder) {
    // 50 complete rows, and 30 complete rows among rows that are incomplete.
    core::SectionTable sparse;
    for (int row = 0; row < core::kRows; ++row) {
        core::SetInputText(sparse, core::ColShape, row, core::kRectangle);
        if (row % 5 == 2)
            continue; // incomplete: no height
        core::SetInputText(sparse, core::ColX, row, "0");
        core::SetInputText(sparse, core::ColY, row, "0");
        core::SetInputText(sparse, core::ColWidth, row, "1");
        core::SetInputText(sparse, core::ColHeight, row, row % 5 == 4 ? "" : "2");
        if (sparse.rows[row].IsComplete())
            core::ComputeRow(sparse, row);
    }
    std::vector<int> sparseRows;
    for (int row = 0; row < core::kRows; ++row)
        if (row % 5 < 2 || row % 5 == 3)
            sparseRows.push_back(row + 1);

    std::vector<int> allRows(core::kRows);
    for (int row = 0; row < core::kRows; ++row)
        allRows[row] = row + 1;

    for (const PaperCase& paper : kPapers) {
        for (const auto& [table, expected] :
             {std::pair{Rectangles(core::kRows), allRows}, std::pair{sparse, sparseRows}}) {
            SCOPED_TRACE(std::string(paper.name) + ", " + std::to_string(expected.size()));
            const Sheet sheet(table);
            const SheetLayout layout = sheet.Layout(paper.device);
            std::vector<std::vector<int>> pages(layout.pageCount + 1);
            for (int page = layout.pageCount; page >= 1; --page)
                pages[page] = RowNumbers(sheet.Page(layout, page));
            std::vector<int> printed;
            for (const auto& rows : pages)
                printed.insert(printed.end(), rows.begin(), rows.end());
            EXPECT_EQ(printed, expected);
        }
    }
}

TEST(RenderPage, EverythingStaysOnThePaper) {
    for (const PaperCase& paper : kPapers) {
        for (const int elements : {1, 20, 35, 50}) {
            for (const bool transformed : {false, true}) {
                SCOPED_TRACE(std::string(paper.name) + ", " + std::to_string(elements) +
                             (transformed ? ", transformed" : ""));
                const Sheet sheet(transformed ? Transformed(Rectangles(elements))
                                              : Rectangles(elements));
                const SheetLayout layout = sheet.Layout(paper.device);
                for (int page = 1; page <= layout.pageCount; ++page) {
                    for (const int placement : {kPlaceLeft, kPlaceRight}) {
                        const platform::Rect extent = Extent(sheet.Page(layout, page, placement));
                        EXPECT_GE(extent.left, 0) << page;
                        EXPECT_GE(extent.top, 0) << page;
                        EXPECT_LE(extent.right, paper.device.pageSize.width) << page;
                        EXPECT_LE(extent.bottom, paper.device.pageSize.height) << page;
                    }
                }
            }
        }
    }
}

// A transformed section's values are headed by the reference they are transformed to and the
// table of every material with its moduli and modular ratio to six significant digits, a name
// too long for its column cut short; the box of values and the figure move down by the room
// the table takes. A section of one material has no such table.
TEST(RenderPage, ATransformedSectionListsItsMaterialsAboveTheCompositeValues) {
    const Sheet plain(Rectangles(2));
    const Sheet sheet(Transformed(Rectangles(2)));
    const SheetLayout plainLayout = plain.Layout(kA4), layout = sheet.Layout(kA4);
    ASSERT_EQ(layout.compositePage, 1);
    EXPECT_EQ(layout.materialLines, 3);
    EXPECT_EQ(plainLayout.materialLines, 0);
    const platform::Picture page = sheet.Page(layout, 1), plainPage = plain.Page(plainLayout, 1);

    const op::Text* caption = FindText(page, "等価断面（基準: 鋼材 E=205000 N/mm²）");
    const op::Text* heading = FindText(page, "E (N/mm²)");
    const op::Text* concrete = FindText(page, "コンクリート Fc24");
    const op::Text* area = FindText(page, "断面積");
    ASSERT_TRUE(caption && heading && concrete && area);
    EXPECT_LT(caption->at.y, heading->at.y);
    EXPECT_LT(heading->at.y, concrete->at.y);
    for (const char* text : {"番号", "名称", "G (N/mm²)", "n", "205000", "78846.2", "1", "2",
                             "24682.4", "10284.3", "0.120402", "9500", "600", "0.0463415"})
        EXPECT_NE(FindText(page, text), nullptr) << text;
    for (const char* text : {"番号", "0.120402"})
        EXPECT_EQ(FindText(plainPage, text), nullptr) << text;
    // The input table's rows name their material after the sign.
    EXPECT_NE(FindText(page, "＋2"), nullptr);
    EXPECT_NE(FindText(page, "＋1"), nullptr);
    EXPECT_NE(FindText(plainPage, "＋"), nullptr);

    const std::vector<op::Text> texts = Texts(page);
    const auto timber = std::find_if(texts.begin(), texts.end(),
                                     [](const op::Text& t) { return t.text.starts_with("木材"); });
    ASSERT_NE(timber, texts.end());
    EXPECT_TRUE(timber->text.ends_with("…"));
    const op::Text* timberE = FindText(page, "9500");
    EXPECT_LT(timber->at.x + PitchMetrics().TextExtent(FontOf(page, "9500"), timber->text).width,
              timberE->at.x);

    const int shift = static_cast<int>(MaterialsHeightMm(layout) * kPxPerMm);
    EXPECT_NEAR(area->at.y - FindText(plainPage, "断面積")->at.y, shift, 1);
    EXPECT_NEAR(Stretches(page)[0].dest.top - Stretches(plainPage)[0].dest.top, shift, 1);
    EXPECT_GT(area->at.y, concrete->at.y + 2 * layout.fontHeightMm * kPxPerMm);
}

TEST(RenderPage, TitleCentredOverTheTableOnPageOneOnly) {
    const Sheet sheet(Rectangles(50));
    const SheetLayout layout = sheet.Layout(kA4);
    const platform::Picture first = sheet.Page(layout, 1);
    const op::Text* title = FindText(first, "断面諸元計算書");
    ASSERT_NE(title, nullptr);
    // Title font: 16/9 of the body font's trunc(30.25) = 53 pixels high, seven characters of
    // 53 wide; the table runs from 200 to 200 + 1800 pixels.
    EXPECT_EQ(title->at, (platform::Point{200 + (1800 - 7 * 53) / 2, 200}));
    EXPECT_NE(FindText(first, "１．入力データ及び断面諸元"), nullptr);
    const platform::Picture second = sheet.Page(layout, 2);
    EXPECT_EQ(FindText(second, "断面諸元計算書"), nullptr);
    // Later table pages start their header at 20 mm.
    ASSERT_NE(FindText(second, "Ｘ座標"), nullptr);
    EXPECT_EQ(FindText(second, "Ｘ座標")->at.y, 200 + 15);
}

TEST(RenderPage, NoElementGivesAWhitePage) {
    const Sheet sheet(Rectangles(0));
    const SheetLayout layout = sheet.Layout(kA4);
    ASSERT_EQ(layout.pageCount, 0);
    const platform::Picture page = sheet.Page(layout, 1);
    EXPECT_TRUE(Texts(page).empty());
    EXPECT_TRUE(Stretches(page).empty());
    EXPECT_EQ(page.PixelSize(), kA4.pageSize);
}

TEST(RenderPage, CompositeBlockOnAPageOfItsOwnStartsAt20Mm) {
    Sheet sheet(Rectangles(3));
    sheet.SetFigure(300, 900);
    const SheetLayout layout = sheet.Layout(kA4);
    ASSERT_EQ(layout.pageCount, 2);
    EXPECT_EQ(FindText(sheet.Page(layout, 1), "２．合成断面諸元"), nullptr);
    const platform::Picture second = sheet.Page(layout, 2);
    EXPECT_EQ(FindText(second, "NO."), nullptr);
    ASSERT_NE(FindText(second, "２．合成断面諸元"), nullptr);
    EXPECT_EQ(FindText(second, "２．合成断面諸元")->at.y, 200 + 100);

    Sheet empty(Rectangles(0));
    empty.SetFigure(300, 900);
    const SheetLayout alone = empty.Layout(kA4);
    const platform::Picture page = empty.Page(alone, 1);
    EXPECT_EQ(FindText(page, "断面諸元計算書"), nullptr);
    ASSERT_NE(FindText(page, "２．合成断面諸元"), nullptr);
    EXPECT_EQ(FindText(page, "２．合成断面諸元")->at.y, 300);
}

TEST(RenderPage, CompositeBlockUnderTheTableWhenItFits) {
    const Sheet sheet(Rectangles(2));
    const SheetLayout layout = sheet.Layout(kA4);
    const platform::Picture page = sheet.Page(layout, 1);
    // Frame bottom: 40 mm + 7 font heights of 3.02521 mm, truncated step by step = 611 px.
    const op::Text* heading = FindText(page, "２．合成断面諸元");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->at.y, 611 + 100);
    // The panel texts follow their captions, each line 2 font heights lower.
    const op::Text* area = FindText(page, sheet.panel[0]);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->at.y, 611 + 200);
    ASSERT_NE(FindText(page, "ΣＹo"), nullptr);
    EXPECT_EQ(FindText(page, "ΣＹo")->at.y, static_cast<int>(611 + 200 + 12 * 30.2521));
}

TEST(RenderPage, PlacementMovesTheSheetOnlyOnWidePaper) {
    struct Case {
        const char* paper;
        PageDevice device;
        int placement;
        int x; // of "１．入力データ及び断面諸元", cell 0
    };
    // A4 landscape leaves 83.0875 mm: half of it is 41.54 mm.
    const Case cases[] = {
        {"A4", kA4, kPlaceLeft, 200},
        {"A4", kA4, kPlaceCentre, 200},
        {"A4", kA4, kPlaceRight, 200},
        {"A4 landscape", kA4Landscape, 0, 200},
        {"A4 landscape", kA4Landscape, kPlaceLeft, 200},
        {"A4 landscape", kA4Landscape, kPlaceCentre, 615},
        {"A4 landscape", kA4Landscape, kPlaceRight, 1030},
    };
    const Sheet sheet(Rectangles(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + " " + std::to_string(c.placement));
        const SheetLayout layout = sheet.Layout(c.device);
        const platform::Picture page = sheet.Page(layout, 1, c.placement);
        ASSERT_NE(FindText(page, "１．入力データ及び断面諸元"), nullptr);
        EXPECT_EQ(FindText(page, "１．入力データ及び断面諸元")->at.x, c.x);
        // The figure moves with the table.
        const int figureLeft = Stretches(page).at(0).dest.left;
        EXPECT_EQ(figureLeft,
                  static_cast<int>((PlacementOffsetMm(layout, c.placement) + layout.figureLeftMm) *
                                   kPxPerMm));
    }
}

TEST(RenderPage, ScaledFigureKeepsItsRulersAlongIt) {
    Sheet sheet(Rectangles(3));
    sheet.SetFigure(1200, 400);
    const SheetLayout layout = sheet.Layout(kA4);
    ASSERT_LT(layout.figureScale, 1);
    const std::vector<op::StretchDraw> stretches = Stretches(sheet.Page(layout, 1));
    ASSERT_EQ(stretches.size(), 3u);
    const platform::Rect figure = stretches[0].dest, xRuler = stretches[1].dest,
                         yRuler = stretches[2].dest;
    const auto width = [](const platform::Rect& r) { return r.right - r.left; };
    const auto height = [](const platform::Rect& r) { return r.bottom - r.top; };
    // 1200 × 400 screen pixels are 317.5 × 105.83 mm, drawn at the figure's scale.
    EXPECT_NEAR(width(figure), 3175 * layout.figureScale, 1);
    EXPECT_NEAR(height(figure), 1058.33 * layout.figureScale, 1);
    EXPECT_NEAR(width(xRuler), width(figure), 1);
    EXPECT_NEAR(height(yRuler), height(figure), 1);
    EXPECT_NEAR(height(xRuler), 52.9 * layout.figureScale, 1);
    // The x ruler starts 1 mm under the figure, the y ruler ends 1 mm left of it.
    EXPECT_EQ(xRuler.left, figure.left);
    EXPECT_EQ(xRuler.top, figure.bottom + 10);
    EXPECT_NEAR(yRuler.right, figure.left - 10, 1);
    EXPECT_EQ(yRuler.top, figure.top);
}

TEST(RenderPage, RowContentsInTheirFormats) {
    core::SectionTable table = Rectangles(2, 1);
    core::SetInputText(table, core::ColX, 1, "12.5");
    core::ComputeRow(table, 1);
    const platform::Picture page = Sheet(table).Page(Sheet(table).Layout(kA4), 1);
    std::vector<std::string> texts;
    for (const op::Text& text : Texts(page))
        texts.push_back(text.text);
    // Row 1 is deducted: negative area and moments, and "－"; row 2 counts, with "＋". The
    // rectangle 1 × 2 at (12.5, 0): A = 2, Inx = 2/3, Iny = 1/6, Ix = Inx + A·1² = 8/3,
    // Iy = Iny + A·13² = 338.1667. Its radius cell is empty and stays blank.
    const std::vector<std::string> expected = {
        "  1",        "四角形",     "  0.000",    "  0.000",    "  1.000",    "  2.000",
        "  -2.00000", "  -0.66667", "  -0.16667", "  -2.66667", "  -0.66667", "－",
        "  2",        "四角形",     " 12.500",    "  0.000",    "  1.000",    "  2.000",
        "   2.00000", "   0.66667", "   0.16667", "   2.66667", " 338.16667", "＋"};
    const auto start = std::find(texts.begin(), texts.end(), "  1");
    ASSERT_NE(start, texts.end());
    EXPECT_EQ(std::vector<std::string>(start, start + expected.size()), expected);
}

TEST(RenderPage, LargeValuesSwitchToExponentsAt1000MetresAndAMillionCentimetres) {
    struct Case {
        core::Unit unit;
        const char* area;
        const char* shown;
    };
    const Case cases[] = {
        {core::Unit::Metre, "999.99999", " 999.99999"},
        {core::Unit::Metre, "1000", " 1.000E+03"},
        {core::Unit::Metre, "-1000", "-1.000E+03"},
        {core::Unit::Centimetre, "999999.99", " 999999.99"},
        {core::Unit::Centimetre, "1000000", " 1.000E+06"},
        {core::Unit::Centimetre, "0.004", "      0.00"},
    };
    for (const Case& c : cases) {
        core::SectionTable table = Rectangles(1);
        table.UnitIsCm = c.unit;
        table.rows[0].computed->values.A = *core::ParseNumber(c.area);
        const Sheet sheet(table);
        EXPECT_NE(FindText(sheet.Page(sheet.Layout(kA4), 1), c.shown), nullptr) << c.area;
    }
}

TEST(RenderPage, CellThatIsNotANumberIsShownAsItStands) {
    core::SectionTable table = Rectangles(1);
    core::SetInputText(table, core::ColY, 0, "1.2.3");
    const Sheet sheet(table);
    EXPECT_NE(FindText(sheet.Page(sheet.Layout(kA4), 1), "1.2.3"), nullptr);
}

TEST(RenderPage, ExponentRaisedWhereTheUnitTextEnds) {
    for (const core::Unit unit : {core::Unit::Metre, core::Unit::Centimetre}) {
        core::SectionTable table = Rectangles(1);
        table.UnitIsCm = unit;
        const Sheet sheet(table);
        const SheetLayout layout = sheet.Layout(kA4);
        const std::vector<op::Text> texts = Texts(sheet.Page(layout, 1));
        const std::string opening = unit == core::Unit::Centimetre ? "(cm" : "(m";
        const auto found = std::find_if(texts.begin(), texts.end(),
                                        [&](const op::Text& t) { return t.text == opening; });
        ASSERT_NE(found, texts.end());
        // Body font 30 pixels: "(cm" is 45 wide, "(m" 30; the exponent font is 15 pixels
        // high, its digit 7 wide. Both stand on the unit's top line.
        const platform::Point at = found->at;
        const int unitWidth = static_cast<int>(opening.size()) * 15;
        EXPECT_EQ(found[1].text, "2");
        EXPECT_EQ(found[1].at, (platform::Point{at.x + unitWidth, at.y}));
        EXPECT_EQ(found[2].text, ")");
        EXPECT_EQ(found[2].at, (platform::Point{at.x + unitWidth + 7, at.y}));
    }
}

TEST(RenderPage, CompositeLinesInTheColumnsOfTheBox) {
    core::SectionTable table = Rectangles(1);
    table.UnitIsCm = core::Unit::Centimetre;
    const Sheet sheet(table);
    const std::vector<op::Text> texts = Texts(sheet.Page(sheet.Layout(kA4), 1));
    // Per panel line: the label where a group begins, the symbol, the value, the unit, and the
    // unit's power unless it is a length: areas squared, moments to the fourth, centroids as
    // lengths, moduli cubed.
    struct Line {
        const char* label;
        const char* symbol;
        const char* power;
    };
    const std::array<Line, core::kPanelLines> lines = {{{"断面積", "ΣＡ", "2"},
                                                        {"断面二次", "ΣＩnx", "4"},
                                                        {"モーメント", "ΣＩny", "4"},
                                                        {"", "ΣＩx", "4"},
                                                        {"", "ΣＩy", "4"},
                                                        {"重心位置", "ΣＸo", ""},
                                                        {"", "ΣＹo", ""},
                                                        {"断面係数", "ΣＺx1", "3"},
                                                        {"", "ΣＺx2", "3"},
                                                        {"", "ΣＺy1", "3"},
                                                        {"", "ΣＺy2", "3"}}};
    auto it = std::find_if(texts.begin(), texts.end(),
                           [](const op::Text& t) { return t.text == "断面積"; });
    ASSERT_NE(it, texts.end());
    // Cells of 15.126 pixels from 200: labels 2 mm inside the frame, symbols 2 mm right of
    // the rule at cell 12, values 1 mm right of the rule at cell 21, units at cell 33.
    for (int line = 0; line < core::kPanelLines; ++line) {
        SCOPED_TRACE(line);
        if (*lines[line].label) {
            EXPECT_EQ(it->text, lines[line].label);
            EXPECT_EQ(it->at.x, 220);
            ++it;
        }
        EXPECT_EQ(it[0].text, lines[line].symbol);
        EXPECT_EQ(it[0].at.x, 401);
        EXPECT_EQ(it[1].text, sheet.panel[line]);
        EXPECT_EQ(it[1].at.x, 527);
        EXPECT_EQ(it[2].text, " cm");
        EXPECT_EQ(it[2].at, (platform::Point{699, it[1].at.y}));
        const bool powered = *lines[line].power != '\0';
        if (powered) {
            EXPECT_EQ(it[3].text, lines[line].power);
        }
        it += powered ? 4 : 3;
    }
}

TEST(RenderPage, ExtendedBlockFollowsTheCompositeValuesWhenAsked) {
    // The block needs 30 font heights + 22 mm under the composite values' 84.55 mm (A4, font
    // 3.025 mm) or 87.85 mm (3.175 mm), left of the figure when it clears the figure's y axis
    // title and ruler, else under the figure as drawn. A4, 1 row: 55.1 + 84.55 + 112.8 = 252 mm
    // of 287 fit. A4, 50 rows, 11 on page 2: 20 + 25 × 3.025 + 84.55 + 112.8 = 293 mm do not.
    // A4 landscape, 1 row: 55.9 + 87.85 + 117.25 = 261 mm of 200 do not. A figure of 66.1 ×
    // 238 mm puts the composite block on page 2; its y axis title stands 96.5 mm from the
    // paper's left edge, clear of the block's 88 mm, which fits beside it: 20 + 84.55 + 112.8 =
    // 217 mm. One of 317.5 × 264.6 mm is drawn at 0.296 of its size, too
    // near the composite box for the block to stand beside it: 20 + 78.3 + 30 + 112.8 = 241 mm.
    const struct {
        const char* paper;
        PageDevice device;
        int elements;
        platform::Size figure;
        int pages;
        bool beside;
    } cases[] = {
        {"A4", kA4, 1, {300, 200}, 1, true},
        {"A4", kA4, 50, {300, 200}, 3, true},
        {"A4 landscape", kA4Landscape, 1, {300, 200}, 2, true},
        {"A4, a tall figure", kA4, 3, {250, 900}, 2, true},
        {"A4, a wide and tall figure", kA4, 3, {1200, 1000}, 2, false},
    };
    const ExtendedBlock block{{"     1.000000"}, "a note"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.paper) + ", " + std::to_string(c.elements) + " elements");
        Sheet sheet(Rectangles(c.elements));
        sheet.SetFigure(c.figure.width, c.figure.height);
        const SheetLayout plain = sheet.Layout(c.device);
        EXPECT_EQ(plain.extendedPage, 0);
        EXPECT_EQ(FindText(sheet.Page(plain, plain.pageCount), "３．詳細断面諸元"), nullptr);

        sheet.extended = &block;
        const SheetLayout layout = sheet.Layout(c.device);
        EXPECT_EQ(layout.pageCount, c.pages);
        EXPECT_EQ(layout.compositePage, plain.compositePage) << "the composite block stays";
        EXPECT_EQ(layout.extendedPage, c.pages);
        EXPECT_EQ(layout.extendedBesideFigure, c.beside);
        const platform::Picture page = sheet.Page(layout, layout.extendedPage);
        const op::Text* heading = FindText(page, "３．詳細断面諸元");
        ASSERT_NE(heading, nullptr);
        ASSERT_NE(FindText(page, "     1.000000"), nullptr);
        ASSERT_NE(FindText(page, "a note"), nullptr);
        EXPECT_LT(FindText(page, "a note")->at.y, layout.pageHeightPx) << "on the paper";
        if (layout.extendedPage != layout.compositePage) {
            EXPECT_EQ(FindText(page, "２．合成断面諸元"), nullptr);
            continue;
        }
        // Under the last composite line, and beside the figure or under its x axis title.
        EXPECT_GT(heading->at.y, FindText(page, "ΣＺy2")->at.y);
        if (c.beside) {
            EXPECT_LT(FindText(page, "     1.000000")->at.x, FindText(page, "Ｙ 座 標")->at.x);
        } else {
            EXPECT_GT(heading->at.y, FindText(page, "Ｘ 座 標")->at.y);
        }
    }
}

// With the torsion values the block has 18 lines, J to ys after Sy with their units (cm⁶ for
// Iw), and every note under the box on the paper: the layout makes room for them all.
TEST(RenderPage, ExtendedBlockPrintsTheTorsionValuesAndEveryNote) {
    ExtendedBlock block{{"     1.000000"}, "a note"};
    block.torsion = core::TorsionTexts{"    2.000000", "    3.000000", "    4.000000", ""};
    block.sectionNotes = {"region note", "torsion note"};
    EXPECT_EQ(SizeOf(&block).lines, 18);
    EXPECT_EQ(SizeOf(&block).notes, 3);
    for (const int elements : {1, 14}) {
        SCOPED_TRACE(std::to_string(elements) + " elements");
        Sheet sheet(Rectangles(elements));
        sheet.SetFigure(300, 200);
        sheet.extended = &block;
        const SheetLayout layout = sheet.Layout(kA4);
        const platform::Picture page = sheet.Page(layout, layout.extendedPage);
        const op::Text* iw = FindText(page, "    3.000000");
        ASSERT_NE(iw, nullptr);
        ASSERT_NE(FindText(page, "曲げねじり定数"), nullptr);
        EXPECT_GT(iw->at.y, FindText(page, "    2.000000")->at.y);
        EXPECT_GT(FindText(page, "    4.000000")->at.y, iw->at.y);
        const auto& ops = page.Ops();
        const auto at = std::find_if(ops.begin(), ops.end(), [&](const platform::DrawOp& o) {
            const auto* text = std::get_if<op::Text>(&o);
            return text && text->text == " m" && text->at.y == iw->at.y;
        });
        ASSERT_NE(at, ops.end()) << "Iw's unit";
        const op::Text* digit = nullptr;
        for (auto it = std::next(at); it != ops.end() && !digit; ++it)
            digit = std::get_if<op::Text>(&*it);
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(digit->text, "6");
        const op::Text* last = FindText(page, "torsion note");
        ASSERT_NE(last, nullptr);
        EXPECT_GT(last->at.y, FindText(page, "region note")->at.y);
        EXPECT_GT(FindText(page, "region note")->at.y, FindText(page, "a note")->at.y);
        EXPECT_LT(last->at.y + layout.fontHeightMm * layout.dpiY / 25.4, layout.pageHeightPx)
            << "on the paper";
    }
}

// What the sums count twice is printed under the composite values and under the figure with its
// x axis title, whether the further values follow or not; they then start under the notes.
TEST(RenderPage, CompositeNotesStandUnderTheCompositeBlock) {
    const std::string overlap = "重なり 1.00 m² が二重に計算されています";
    const ExtendedBlock block{{"     1.000000"}, ""};
    struct Case {
        int figureHeight;
        const ExtendedBlock* extended;
    };
    for (const Case c : {Case{200, nullptr}, Case{600, nullptr}, Case{200, &block}}) {
        SCOPED_TRACE(std::to_string(c.figureHeight) + (c.extended ? " with" : " without"));
        Sheet sheet(Rectangles(3));
        sheet.SetFigure(300, c.figureHeight);
        sheet.extended = c.extended;
        sheet.compositeNotes = {overlap, "second note"};
        const SheetLayout layout = sheet.Layout(kA4);
        const platform::Picture page = sheet.Page(layout, layout.compositePage);
        const op::Text* note = FindText(page, overlap);
        ASSERT_NE(note, nullptr);
        const platform::Font font = FontOf(page, overlap);
        EXPECT_EQ(font.escapement, 0);
        EXPECT_EQ(font.height, SheetFont(layout, 1).height) << "the body font";
        const double fontPx = layout.fontHeightMm * kPxPerMm;
        EXPECT_GT(note->at.y, FindText(page, "ΣＺy2")->at.y + fontPx);
        EXPECT_GT(note->at.y, FindText(page, "Ｘ 座 標")->at.y + kAxisTitleHeights * fontPx);
        EXPECT_EQ(note->at.x, FindText(page, "断面積")->at.x) << "in line with the captions";
        const op::Text* second = FindText(page, "second note");
        ASSERT_NE(second, nullptr);
        EXPECT_GT(second->at.y, note->at.y + fontPx);
        EXPECT_LT(second->at.y + fontPx, layout.pageHeightPx) << "on the paper";
        if (!c.extended)
            continue;
        EXPECT_FALSE(layout.extendedBesideFigure);
        const platform::Picture extended = sheet.Page(layout, layout.extendedPage);
        const op::Text* heading = FindText(extended, "３．詳細断面諸元");
        ASSERT_NE(heading, nullptr);
        if (layout.extendedPage == layout.compositePage) {
            EXPECT_GT(heading->at.y, second->at.y + fontPx);
        }
    }
}

} // namespace
} // namespace zarnek::report
