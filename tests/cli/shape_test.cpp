// zarnek-cli shape: a rolled shape written as a data file that calc reads back.

#include "cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zarnek::cli {
namespace {

test::CliRun ShapeThenCalc(const test::TempFolder& folder, const std::string& shapeArguments) {
    const std::string file = test::Quoted(folder.File("shape.ZRK"));
    const test::CliRun shape = test::RunCli("shape " + shapeArguments + " -o " + file);
    EXPECT_EQ(shape.status, 0) << shape.err;
    EXPECT_EQ(shape.err, "");
    return test::RunCli("calc --json " + file);
}

// H-300×300×10×15 (r 13) prints A = 118.5 cm², Ix = 20200 cm⁴, Iy = 6750 cm⁴. Turned a quarter
// about its centroid, its Inx is the table's Iy. Its figure of 30 cm and the 10 mm margins fits
// the window's figure area (316 × 208 pixels in view) at 1/10: 50 mm, 188 pixels; at 1/5 it
// would take 80 mm, 302 pixels.
TEST(ShapeCli, RoundTripThroughCalc) {
    const test::TempFolder folder;
    const test::CliRun run =
        ShapeThenCalc(folder, "'h-300 × 300 × 10 × 15' --at 5,-3 --centroid --rotate 90");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"unit\": \"cm\", \"scale\": 10,"), std::string::npos) << run.out;
    EXPECT_NEAR(test::JsonNumber(run.out, test::kComposite, "A"), 118.5, 0.1);
    EXPECT_NEAR(test::JsonNumber(run.out, test::kComposite, "Inx"), 6750, 10);
    EXPECT_NEAR(test::JsonNumber(run.out, test::kComposite, "Iny"), 20200, 100);
    EXPECT_NEAR(test::JsonNumber(run.out, test::kComposite, "Xo"), 5, 1e-9);
    EXPECT_NEAR(test::JsonNumber(run.out, test::kComposite, "Yo"), -3, 1e-9);
}

TEST(ShapeCli, DefaultsPutTheBoxCornerAtTheOriginInCentimetres) {
    const test::TempFolder folder;
    const test::CliRun cm = ShapeThenCalc(folder, "P-165.2x5.0");
    ASSERT_EQ(cm.status, 0) << cm.err;
    EXPECT_NEAR(test::JsonNumber(cm.out, test::kComposite, "xmin"), 0, 1e-12);
    EXPECT_NEAR(test::JsonNumber(cm.out, test::kComposite, "ymin"), 0, 1e-12);
    EXPECT_NEAR(test::JsonNumber(cm.out, test::kComposite, "A"), 25.16, 0.01);

    const test::CliRun m = ShapeThenCalc(folder, "P-165.2x5.0 --unit m");
    ASSERT_EQ(m.status, 0) << m.err;
    EXPECT_NE(m.out.find("\"unit\": \"m\""), std::string::npos);
    EXPECT_NEAR(test::JsonNumber(m.out, test::kComposite, "A"), 25.16e-4, 0.01e-4);
}

TEST(ShapeCli, ListsTheNamesOfASeriesOrOfAll) {
    const test::CliRun pipes = test::RunCli("shape --list jis-pipe");
    ASSERT_EQ(pipes.status, 0) << pipes.err;
    EXPECT_EQ(pipes.out.rfind("P-42.7x2.3\nP-42.7x2.5\n", 0), 0u) << pipes.out;
    EXPECT_EQ(pipes.out.find("H-"), std::string::npos);

    // All series: each under its id and title, the names indented, a blank line between.
    const test::CliRun all = test::RunCli("shape --list");
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out.rfind("jis-h: Ｈ形鋼 広幅系列 (JIS G 3192)\n  H-100x100x6x8\n", 0), 0u);
    EXPECT_NE(all.out.find("\n  H-300x300x10x15\n"), std::string::npos);
    EXPECT_NE(all.out.find("  P-216.3x6.0\n\njis-tube: "), std::string::npos);
    EXPECT_NE(all.out.find("\n\njis-ct: CT形鋼 (JIS G 3192)\n  CT-75x150x7x10\n"),
              std::string::npos);
    EXPECT_NE(
        all.out.find("\n\nby dimensions in mm:\n  BCR-HxBxt（冷間ロール成形角形鋼管 BCR295）\n"),
        std::string::npos);
    EXPECT_NE(all.out.find("\n  BH-HxBxtwxtf（溶接H形鋼）\n"), std::string::npos);

    const test::CliRun unknown = test::RunCli("shape --list ipe");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.err.find("the series are jis-h jis-hm"), std::string::npos) << unknown.err;
}

// BH-600×200×9×19 by hand: A = 2·20·1.9 + 56.2·0.9 = 126.58 cm², Ix = (20·60³ − 19.1·56.2³)/12.
TEST(ShapeCli, WritesAShapeNamedByItsDimensions) {
    const test::TempFolder folder;
    const test::CliRun run = ShapeThenCalc(folder, "BH-600x200x9x19");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NEAR(test::JsonNumber(run.out, test::kComposite, "A"), 126.58, 1e-9);
    EXPECT_NEAR(test::JsonNumber(run.out, test::kComposite, "Inx"), 77472.278, 1e-3);
}

// An unknown name suggests the closest; dimensions that make no shape say why; a usage error shows
// the usage; neither writes a file.
TEST(ShapeCli, RefusesWhatItCannotWrite) {
    const struct {
        const char* arguments;
        int status;
        const char* message;
    } cases[] = {
        {"H-300x300x10x16", 1, "the closest are H-300x300x10x15"},
        {"H-300x300x10x15 --rotate 45", 2, "unexpected argument --rotate 45"},
        {"H-300x300x10x15 --unit mm", 2, "unexpected argument --unit mm"},
        {"H-300x300x10x15 --at 1", 2, "unexpected argument --at 1"},
        {"H-300x300x10x15 --at 1,y", 2, "unexpected argument --at 1,y"},
        {"BH-600x200x9x-19", 1, "BH-600x200x9x-19: every dimension must be a positive number"},
        {"BH-600x200x250x19", 1, "the web is as wide as the flange or wider"},
        {"BX-400x400x19x250", 1, "the flanges are as deep as the shape or deeper"},
        {"BCR-310x310x12", 1, "no table gives the corner radius of a tube of that size"},
    };
    for (const auto& c : cases) {
        const test::TempFolder folder;
        const std::string file = folder.File("out.ZRK");
        const test::CliRun run =
            test::RunCli(std::string("shape ") + c.arguments + " -o " + test::Quoted(file));
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.arguments;
    }
    EXPECT_EQ(test::RunCli("shape H-300x300x10x15").status, 2);
    const test::CliRun unwritable =
        test::RunCli("shape H-300x300x10x15 -o /nonexistent/folder/out.ZRK");
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
}

} // namespace
} // namespace zarnek::cli
