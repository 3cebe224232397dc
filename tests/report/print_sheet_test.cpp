#include "report/print_sheet.h"
#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zarnek::report {

namespace op = platform::op;

namespace {

using namespace test;

// Keeps what a print run did, in order; can be told to fail at a given drawn page.
class RecordingPrinter : public platform::Printer {
  public:
    std::vector<std::string> calls;
    std::vector<platform::Picture> drawn;
    int failAtDraw = 0; // 1 for the first page drawn; 0 never
    bool open = false;

    platform::Size PageSize() const override { return kA4Landscape.pageSize; }
    int PixelsPerInchX() const override { return kDpi; }
    int PixelsPerInchY() const override { return kDpi; }
    void SetTitle(const std::string& title) override { calls.push_back("title " + title); }
    void BeginDoc() override {
        open = true;
        calls.push_back("begin");
    }
    void NewPage() override { calls.push_back("new page"); }
    void EndDoc() override {
        open = false;
        calls.push_back("end");
    }
    bool Printing() const override { return open; }
    void Draw(const platform::Picture& picture) override {
        if (static_cast<int>(drawn.size()) + 1 == failAtDraw)
            throw std::runtime_error("paper jam");
        drawn.push_back(picture);
        calls.push_back("draw");
    }
    std::optional<platform::PrintPages> AskPages(platform::PrintPages pages) override {
        return pages;
    }
    void SetUp() override {}
};

// What a page says and where.
std::vector<std::pair<platform::Point, std::string>> Writing(const platform::Picture& page) {
    std::vector<std::pair<platform::Point, std::string>> writing;
    for (const op::Text& text : Texts(page))
        writing.emplace_back(text.at, text.text);
    return writing;
}

// 50 rows on A4 landscape are three pages.
Sheet ThreePages() {
    return Sheet(Rectangles(50));
}

PrintRun Print(const Sheet& sheet, RecordingPrinter& printer, int from, int to) {
    return PrintSheet(printer, sheet.Source(), kPlaceLeft, {from, to}, sheet.metrics, 96);
}

TEST(PrintSheet, PrintsTheAskedPagesThatExist) {
    struct Case {
        int from, to;
        std::vector<std::string> calls;
        std::vector<int> pages;
    };
    const std::vector<std::string> three = {"title Zarnek", "begin",    "draw", "new page",
                                            "draw",         "new page", "draw", "end"};
    const Case cases[] = {
        {1, 100, three, {1, 2, 3}},
        {3, 2, {"title Zarnek", "begin", "end"}, {}},
        {2, 2, {"title Zarnek", "begin", "draw", "end"}, {2}},
        {2, 3, {"title Zarnek", "begin", "draw", "new page", "draw", "end"}, {2, 3}},
    };
    const Sheet sheet = ThreePages();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        RecordingPrinter printer;
        const PrintRun run = Print(sheet, printer, c.from, c.to);
        ASSERT_EQ(run.layout.pageCount, 3);
        EXPECT_FALSE(run.failed);
        EXPECT_EQ(printer.calls, c.calls);
        ASSERT_EQ(printer.drawn.size(), c.pages.size());
        // Each printed page is the page the preview shows.
        for (std::size_t i = 0; i < c.pages.size(); ++i)
            EXPECT_EQ(Writing(printer.drawn[i]), Writing(sheet.Page(run.layout, c.pages[i])));
    }
}

TEST(PrintSheet, NoElementOpensAndClosesAnEmptyDocument) {
    RecordingPrinter printer;
    const PrintRun run = Print(Sheet(Rectangles(0)), printer, 1, 100);
    EXPECT_EQ(run.layout.pageCount, 0);
    EXPECT_EQ(printer.calls, (std::vector<std::string>{"title Zarnek", "begin", "end"}));
}

TEST(PrintSheet, FailureWhileDrawingEndsTheDocumentAndPrintsNoMore) {
    RecordingPrinter printer;
    printer.failAtDraw = 2;
    const PrintRun run = Print(ThreePages(), printer, 1, 100);
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(printer.calls,
              (std::vector<std::string>{"title Zarnek", "begin", "draw", "new page", "end"}));
}

} // namespace
} // namespace zarnek::report
