// Runs zarnek-cli sheet on data files and looks into the PDF it writes.

#include "../datafile/temp_folder.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <sys/wait.h>

namespace zarnek::cli {
namespace {

int RunSheet(const std::string& arguments) {
    const std::string command =
        std::string("'") + ZARNEK_CLI + "' sheet " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

std::string Example(const std::string& name) {
    return Quoted(std::string(EXAMPLES_DIR) + "/" + name);
}

int CountPages(const std::string& pdf) {
    int pages = 0;
    for (auto at = pdf.find("/Type /Page"); at != std::string::npos;
         at = pdf.find("/Type /Page", at + 1))
        pages += pdf.compare(at, 12, "/Type /Pages") != 0;
    return pages;
}

// 50 rectangles 1 × 2 m, one beside the other, in the file's CP932 text.
std::string FiftyRectangles() {
    std::string file = "Zarnek_Ver.1.00    50.0  0\r\n";
    for (int row = 1; row <= 50; ++row)
        file += std::to_string(row) + " \x8e\x6c\x8a\x70\x8c\x60 " + std::to_string(row) +
                " 0 1 2 (null) 0\r\n";
    return file;
}

TEST(SheetCommand, WritesEveryPageWithItsTextAsText) {
    const test::TempFolder folder;
    const std::string data = folder.File("fifty.ZRK"), pdf = folder.File("fifty.pdf");
    test::WriteBytes(data, FiftyRectangles());
    struct Case {
        const char* options;
        int pages;
    };
    // 50 rows: two pages on A4, three on A4 landscape (the sheet's own tests count them).
    const Case cases[] = {{"", 2}, {"--paper A4 --landscape --placement centre", 3}};
    for (const Case& c : cases) {
        ASSERT_EQ(RunSheet(Quoted(data) + " -o " + Quoted(pdf) + " " + c.options), 0) << c.options;
        const std::string bytes = test::FileBytes(pdf);
        EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
        EXPECT_EQ(CountPages(bytes), c.pages) << c.options;
        // The text stays text in the body font, not part of a page-sized image.
        EXPECT_NE(bytes.find("IPAGothic"), std::string::npos);
    }
}

TEST(SheetCommand, PaperSizeAndOrientation) {
    const test::TempFolder folder;
    const std::string pdf = folder.File("h.pdf");
    struct Case {
        const char* options;
        const char* mediaBox; // in points: JIS B4 is 257 × 364 mm
    };
    const Case cases[] = {
        {"", "/MediaBox [0 0 595.000000 842.000000]"},
        {"--paper B4 --landscape", "/MediaBox [0 0 1032.000000 729.000000]"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RunSheet(Example("h-300x300x10x15.ZRK") + " -o " + Quoted(pdf) + " " + c.options),
                  0);
        EXPECT_NE(test::FileBytes(pdf).find(c.mediaBox), std::string::npos) << c.options;
    }
}

// The figure reaches the PDF as an image with its hatching: rendered without smoothing of text
// and lines, the only grey pixels are those of the hatch, right of the composite box.
TEST(SheetCommand, TheHatchedFigureAppearsInThePdf) {
    const test::TempFolder folder;
    const std::string pdf = folder.File("rectangle.pdf"), png = folder.File("page");
    ASSERT_EQ(RunSheet(Example("rectangle.ZRK") + " -o " + Quoted(pdf)), 0);
    ASSERT_EQ(std::system(("pdftoppm -r 100 -aa no -aaVector no -png -f 1 -l 1 -singlefile " +
                           Quoted(pdf) + " " + Quoted(png))
                              .c_str()),
              0);
    const QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    int grey = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = page.width() * 45 / 100; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            grey += qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) > 100 && qRed(c) < 230;
        }
    EXPECT_GT(grey, 300);
}

TEST(SheetCommand, OnlyANegativeFlagPrintsTheDeductionMark) {
    // Rows flagged 1, 0, -1 and -5: the last column reads ＋, ＋, －, －.
    const test::TempFolder folder;
    const std::string data = folder.File("flags.ZRK"), pdf = folder.File("flags.pdf");
    std::string file = "Zarnek_Ver.1.00 50.0 0\r\n";
    int row = 0;
    for (const char* flag : {"1", "0", "-1", "-5"})
        file += std::to_string(++row) + " \x8e\x6c\x8a\x70\x8c\x60 0 0 1 2 (null) " + flag + "\r\n";
    test::WriteBytes(data, file);
    ASSERT_EQ(RunSheet(Quoted(data) + " -o " + Quoted(pdf)), 0);
    ASSERT_EQ(
        std::system(("pdftotext -layout " + Quoted(pdf) + " " + Quoted(pdf + ".txt")).c_str()), 0);
    std::string marks;
    std::istringstream text(test::FileBytes(pdf + ".txt"));
    for (std::string line; std::getline(text, line);)
        if (line.find("四角形") != std::string::npos)
            marks += line.substr(line.find_last_not_of(' ') - 2, 3);
    EXPECT_EQ(marks, "＋＋－－");
}

TEST(SheetCommand, ExitStatusForUsageAndFileErrors) {
    const test::TempFolder folder;
    const std::string pdf = Quoted(folder.File("out.pdf"));
    const std::string example = Example("rectangle.ZRK");
    struct Case {
        std::string arguments;
        int status;
    };
    const Case cases[] = {
        {example, 2},
        {example + " -o " + pdf + " --paper A5", 2},
        {example + " -o " + pdf + " --placement middle", 2},
        {example + " -o " + pdf + " --paper", 2},
        {Quoted(folder.File("missing.ZRK")) + " -o " + pdf, 1},
        {example + " -o " + Quoted(folder.File("no/such/folder/out.pdf")), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunSheet(c.arguments), c.status) << c.arguments;
}

} // namespace
} // namespace zarnek::cli
