/*
 * Runs the calc command on example files and on small files written for each test, and compares
 * exit status, standard output and standard error with values worked out by hand or taken from
 * steel tables. Numbers are looked up in the JSON by the text that opens their object and then by
 * name, and compared within a tolerance; fixed wording is searched for as text. Status 0 is
 * expected for a file that can be read, even if its section has no area, 1 for a data file or list
 * that cannot be read, and 2 for wrong arguments. Tests that write files use a temporary folder of
 * their own, so they do not depend on one another.
 */
#include "cli_run.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>

namespace zarnek::cli {
namespace {

TEST(CalcJson, RectangleExample) {
    // Rectangle 1 × 2 at the origin in metres: A = 2, Inx = 1·2³/12, Iny = 2·1³/12, centroid
    // (0.5, 1), Ix = Inx + A·1², Iy = Iny + A·0.5².
    const test::CliRun run = test::RunCli("calc " + test::Example("rectangle.ZRK") + " --json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // rfind with position 0 gives 0 only if the output begins with the text, so this checks the
    // start and not just that the text occurs.
    EXPECT_EQ(run.out.rfind("{\"unit\": \"m\", \"scale\": 50, \"elements\": [{\"row\": 1, "
                            "\"shape\": \"四角形\", \"deducted\": false, \"A\": 2, ",
                            0),
              0u)
        << run.out;
    struct Value {
        // The text that opens the object to search, needed because names such as A occur both in
        // the element and in the composite.
        const std::string& anchor;
        const char* name;
        double expected;
    };
    // Worked out: Inx = 8/12 = 2/3 and Iny = 2/12 = 1/6; Ix = 2/3 + 2·1² = 8/3 and Iy = 1/6 +
    // 2·0.5² = 2/3. The moduli divide by the distance to the edge: Zx1 = (2/3)/1 and Zy2 =
    // (1/6)/0.5 = 1/3.
    const Value values[] = {
        {test::kElement, "Inx", 2.0 / 3},
        {test::kElement, "Iny", 1.0 / 6},
        {test::kElement, "x0", 0.5},
        {test::kElement, "Ix", 8.0 / 3},
        {test::kElement, "ymax", 2},
        {test::kComposite, "A", 2},
        {test::kComposite, "Iy", 2.0 / 3},
        {test::kComposite, "Yo", 1},
        {test::kComposite, "Zx1", 2.0 / 3},
        {test::kComposite, "Zy2", 1.0 / 3},
        {test::kComposite, "xmax", 1},
        // Zpx = b·h²/4, ix = h/√12, Sx = b·(h/2)²/2
        {test::kExtended, "Zpx", 1},
        {test::kExtended, "Zpy", 0.5},
        {test::kExtended, "ix", 2 / std::sqrt(12.0)},
        {test::kExtended, "Sx", 0.5},
        {test::kExtended, "theta", 0},
    };
    // Doubles near 8/3 are about 4.4e-16 apart, so 1e-14 allows some twenty steps of rounding and
    // no real difference in a formula.
    for (const Value& v : values)
        EXPECT_NEAR(test::JsonNumber(run.out, v.anchor, v.name), v.expected, 1e-14) << v.name;
    EXPECT_NE(run.out.find("\"plastic_status\": \"ok\"}, \"panel\""), std::string::npos);
    // The panel holds text and not numbers: each value has six decimals and is padded with spaces
    // to twelve characters, so the padding is part of the check.
    EXPECT_NE(
        run.out.find("\"panel\": [\"    2.000000\", \"    0.666667\", \"    0.166667\", "
                     "\"    2.666667\", \"    0.666667\", \"    0.500000\", \"    1.000000\", "
                     "\"    0.666667\", \"    0.666667\", \"    0.333333\", "
                     "\"    0.333333\"], \"region\""),
        std::string::npos)
        << run.out;
}

// A steel rectangle 1 × 2 and, beside it, a timber one of the same size with n = 0.05: the
// transformed area is 2 + 0.05 · 2. The materials are listed for a transformed section alone.
TEST(CalcZarnekFile, ATransformedSectionListsItsMaterials) {
    const test::TempFolder folder;
    const std::string file = folder.File("composite.zarnek");
    // Row 1 names no material and counts as the first one, the reference. The timber's n is 10250
    // / 205000 = 0.05.
    test::WriteBytes(file, R"({"format": "zarnek", "version": 1, "unit": "m", "scale": 50,
        "materials": [{"name": "鋼材", "E": 205000}, {"name": "木材", "E": 10250, "G": 640}],
        "rows": [{"row": 1, "shape": "rectangle", "x": 0, "y": 0, "a": 1, "b": 2},
                 {"row": 2, "shape": "rectangle", "x": 2, "y": 0, "a": 1, "b": 2,
                  "material": 2}]})");
    const test::CliRun json = test::RunCli("calc --json " + test::Quoted(file));
    ASSERT_EQ(json.status, 0) << json.err;
    // The file gives no G for the steel. The value expected is 205000 / 2.6 = 78846.15…, that is E
    // / (2(1 + ν)) with ν = 0.3; the timber keeps its own 640, which that formula would not give.
    EXPECT_NE(json.out.find(R"("scale": 50, "materials": [{"name": "鋼材", "E": 205000, "G": )"
                            R"(78846.15384615384, "n": 1}, {"name": "木材", "E": 10250, "G": )"
                            R"(640, "n": 0.05}], "reference": "鋼材", "elements": [)"),
              std::string::npos)
        << json.out;
    // Row 1 counts in full and row 2 by its n: 2 + 0.05·2 = 2.1.
    EXPECT_NEAR(test::JsonNumber(json.out, test::kComposite, "A"), 2.1, 1e-12);

    const test::CliRun text = test::RunCli("calc " + test::Quoted(file));
    ASSERT_EQ(text.status, 0) << text.err;
    // The text output rounds G to 15 significant digits, where the JSON above has 16. The
    // materials come before the first element's line.
    EXPECT_EQ(text.out.rfind("等価断面（基準: 鋼材 E=205000 N/mm²）\n"
                             "材料 1 鋼材  E=205000 N/mm²  G=78846.1538461538 N/mm²  n=1\n"
                             "材料 2 木材  E=10250 N/mm²  G=640 N/mm²  n=0.05\n 1 四角形",
                             0),
              0u)
        << text.out;

    // A one-material section reads the same from either format.
    const std::string zarnek = folder.File("rectangle.zarnek");
    // The extension of the output file selects the format, so one shape is written once in each.
    ASSERT_EQ(test::RunCli("shape H-300x300x10x15 -o " + test::Quoted(zarnek)).status, 0);
    const std::string zrk = folder.File("rectangle.ZRK");
    ASSERT_EQ(test::RunCli("shape H-300x300x10x15 -o " + test::Quoted(zrk)).status, 0);
    // A .zarnek file is JSON and begins with a brace; this makes sure that the comparison below is
    // not between two files of the same format.
    EXPECT_EQ(test::FileBytes(zarnek).front(), '{');
    EXPECT_EQ(test::RunCli("calc --json --no-region " + test::Quoted(zarnek)).out,
              test::RunCli("calc --json --no-region " + test::Quoted(zrk)).out);
}

TEST(CalcJson, SectionWithoutAreaHasNoComposite) {
    const test::TempFolder folder;
    // A rectangle and the same rectangle deducted: ΣA = 0.
    test::WriteBytes(folder.File("void.ZRK"), "Zarnek_Ver.1.00   50.0  1\r\n"
                                              " 1 \x8E\x6C\x8A\x70\x8C\x60 0 0 1 1 (null)  0\r\n"
                                              " 2 \x8E\x6C\x8A\x70\x8C\x60 0 0 1 1 (null) -1\r\n");
    // A section whose areas cancel is a valid result and not an error, so the status is 0 and both
    // elements are still listed, with A = 1 and A = -1.
    const test::CliRun run = test::RunCli("calc --json '" + folder.File("void.ZRK") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("{\"unit\": \"cm\", \"scale\": 50, \"elements\": [{\"row\": 1, "),
              std::string::npos);
    EXPECT_NE(run.out.find("{\"row\": 2, \"shape\": \"四角形\", \"deducted\": true, \"A\": -1, "),
              std::string::npos);
    // The panel keeps its eleven places, each an empty string, so a reader can rely on positions
    // whether or not there are values.
    EXPECT_NE(run.out.find("], \"composite\": null, \"extended\": null, \"panel\": [\"\", \"\", "
                           "\"\", \"\", \"\", \"\", "
                           "\"\", \"\", \"\", \"\", \"\"], \"region\""),
              std::string::npos)
        << run.out;
}

// The region and the torsion follow the panel; a rectangle and the same rectangle deducted
// leave no material and a status word where the values would be.
TEST(CalcJson, RegionAndTorsion) {
    const test::CliRun run = test::RunCli("calc " + test::Example("rectangle.ZRK") + " --json");
    ASSERT_EQ(run.status, 0) << run.err;
    // The opening brace is part of each anchor, so the search starts at the object itself.
    const std::string region = "\"region\": {", torsion = "\"torsion\": {";
    EXPECT_EQ(test::JsonNumber(run.out, region, "area"), 2);
    EXPECT_EQ(test::JsonNumber(run.out, region, "overlap_area"), 0);
    EXPECT_EQ(test::JsonNumber(run.out, region, "parts"), 1);
    // Saint-Venant's series for a 2 × 1 rectangle: J = 0.4573634.
    EXPECT_NEAR(test::JsonNumber(run.out, torsion, "J"), 0.4573634, 1e-4);
    // The stated error must be at least the true one. The 1e-7 makes room for the reference value,
    // which is rounded to seven decimals and so has a relative error of about that size itself.
    EXPECT_GE(test::JsonNumber(run.out, torsion, "J_error"),
              std::fabs(test::JsonNumber(run.out, torsion, "J") / 0.4573634 - 1) - 1e-7);
    // The limit equals kCoarseError in torsion.h; an estimate above it would go with "coarsened"
    // and not with the "ok" expected below.
    EXPECT_LT(test::JsonNumber(run.out, torsion, "Iw_error"), 1e-3);
    // The shear centre of a rectangle is its centroid by symmetry, here at half the width of 1.
    EXPECT_NEAR(test::JsonNumber(run.out, torsion, "xs"), 0.5, 1e-6);
    EXPECT_NE(run.out.find("\"status\": \"ok\", \"elements\": "), std::string::npos);
    const test::CliRun sums =
        test::RunCli("calc " + test::Example("rectangle.ZRK") + " --json --no-region");
    ASSERT_EQ(sums.status, 0) << sums.err;
    // Without the region and the torsion the array of the panel is the last thing in the object.
    EXPECT_TRUE(sums.out.ends_with("]}\n")) << "nothing after the panel: " << sums.out;

    const test::TempFolder folder;
    // The only row is deducted and has nothing to be cut from. Its whole area, 1 × 1, is therefore
    // reported as holes_outside_area, with no parts and no material.
    test::WriteBytes(folder.File("void.ZRK"), "Zarnek_Ver.1.00   50.0  1\r\n"
                                              " 1 \x8E\x6C\x8A\x70\x8C\x60 0 0 1 1 (null) -1\r\n");
    const test::CliRun empty = test::RunCli("calc --json '" + folder.File("void.ZRK") + "'");
    ASSERT_EQ(empty.status, 0) << empty.err;
    // The torsion keeps all its keys, with null for the values and the reason; "no_area" is a
    // status and not a failure, so the run still ends with 0.
    EXPECT_NE(empty.out.find("\"region\": {\"area\": 0, \"overlap_area\": 0, "
                             "\"holes_outside_area\": 1, \"parts\": 0}, \"torsion\": {\"J\": "
                             "null, \"Iw\": null, \"xs\": null, \"ys\": null, \"J_error\": "
                             "null, \"Iw_error\": null, \"status\": \"no_area\", \"elements\": 0, "
                             "\"reason\": null}}\n"),
              std::string::npos)
        << empty.out;
    // The text output shows the same status word, with the number of mesh elements after it.
    const test::CliRun text = test::RunCli("calc '" + folder.File("void.ZRK") + "'");
    EXPECT_NE(text.out.find("ねじりの計算　　　　        no_area (0 要素)"), std::string::npos)
        << text.out;
}

// Four 1 × 2 rectangles flagged 1, 0, -1 and -5: a negative flag deducts, any other counts.
std::string FlaggedRectangles() {
    std::string file = "Zarnek_Ver.1.00 50.0 0\r\n";
    int row = 0;
    // The row number is raised before it is written, so the rows are numbered 1 to 4 in the order
    // of the flags.
    for (const char* flag : {"1", "0", "-1", "-5"})
        file += std::to_string(++row) + " \x8E\x6C\x8A\x70\x8C\x60 0 0 1 2 (null) " + flag + "\r\n";
    return file;
}

TEST(CalcJson, ANegativeFlagDeductsAndAnyOtherCounts) {
    const test::TempFolder folder;
    test::WriteBytes(folder.File("flags.ZRK"), FlaggedRectangles());
    const test::CliRun run = test::RunCli("calc --json '" + folder.File("flags.ZRK") + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> deducted;
    const std::string key = "\"deducted\": ";
    // Each search starts one character past the last match, which steps through the elements in
    // order and ends when no key is left.
    for (auto at = run.out.find(key); at != std::string::npos; at = run.out.find(key, at + 1))
        deducted.push_back(
            run.out.substr(at + key.size(), run.out.find(", \"Inx", at) - at - key.size()));
    // Only the sign of the flag matters: -5 gives an area of -2 just as -1 does, and 0 counts like
    // 1.
    EXPECT_EQ(deducted, (std::vector<std::string>{"false, \"A\": 2", "false, \"A\": 2",
                                                  "true, \"A\": -2", "true, \"A\": -2"}));
}

TEST(CalcJson, SteelSectionsMatchThePublishedTables) {
    // Published values of the JIS steel tables, to the digits they print; each must lie within
    // half a unit of the last printed digit. H-300×300×10×15 r=13: three plates and four fillets
    // of r²(1 − π/4) each give A = 118.4507; the table prints 118.4 because it rounds its own
    // 11845 mm² half to even, hence a whole unit for A.
    struct Published {
        const char* file;
        const char* name;
        double value, tolerance;
    };
    // In centimetres. The tolerances follow the printed digits: 20200 is given to the hundred,
    // hence 50, and 49.27 to the hundredth, hence 0.005. The pipe's area is π/4·(26.74² − 25.54²)
    // = 49.273. For the H section 118.4507 is 0.0507 from the printed 118.4, just outside half a
    // unit.
    const Published published[] = {
        {"h-300x300x10x15.ZRK", "A", 118.4, 0.1}, {"h-300x300x10x15.ZRK", "Inx", 20200, 50},
        {"h-300x300x10x15.ZRK", "Iny", 6750, 5},  {"h-300x300x10x15.ZRK", "Zx1", 1350, 5},
        {"h-300x300x10x15.ZRK", "Zx2", 1350, 5},  {"h-300x300x10x15.ZRK", "Zy1", 450, 0.5},
        {"h-300x300x10x15.ZRK", "Zy2", 450, 0.5}, {"pipe-267.4x6.0.ZRK", "A", 49.27, 0.005},
        {"pipe-267.4x6.0.ZRK", "Inx", 4210, 5},   {"pipe-267.4x6.0.ZRK", "Iny", 4210, 5},
        {"pipe-267.4x6.0.ZRK", "Zx1", 315, 0.5},  {"pipe-267.4x6.0.ZRK", "Zy2", 315, 0.5},
    };
    for (const Published& p : published) {
        const test::CliRun run = test::RunCli("calc --json " + test::Example(p.file));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NEAR(test::JsonNumber(run.out, test::kComposite, p.name), p.value, p.tolerance)
            << p.file << " " << p.name;
    }
}

TEST(CalcText, ListsElementsInGridFormatsThenThePanel) {
    const test::CliRun run = test::RunCli("calc " + test::Example("rectangle.ZRK"));
    ASSERT_EQ(run.status, 0) << run.err;
    // An element's values have five decimals and the panel's six. The labels are padded with
    // full-width spaces, followed by ordinary ones before the number; replacing one kind with the
    // other breaks the match.
    EXPECT_EQ(run.out.rfind(" 1 四角形    2.00000    0.66667    0.16667\n"
                            "断面積　　　ΣＡ        2.000000 m2\n"
                            "断面二次　　ΣＩnx      0.666667 m4\n",
                            0),
              0u)
        << run.out;
    // These lines are searched for on their own, one or two from each later part of the panel, so
    // lines added between them do not break the test.
    EXPECT_NE(run.out.find("重心位置　　ΣＸo       0.500000 m\n"), std::string::npos);
    EXPECT_NE(run.out.find("　　　　　　ΣＺy2      0.333333 m3\n"), std::string::npos);
    EXPECT_NE(run.out.find("主軸の角度　　　　　θ              0.00 °\n"), std::string::npos);
    EXPECT_NE(run.out.find("　　　　　　　　　　Zpy         0.500000 m3\n"), std::string::npos);
}

TEST(CalcErrors, ExitStatusAndMessages) {
    const test::TempFolder folder;
    // The record stops after four items, so the message names the record by its place in the file.
    test::WriteBytes(folder.File("cut.ZRK"), "Zarnek_Ver.1.00 50.0 0\r\n 1 x 0 0");
    // The first record calls itself row 4, and the message must use that number, which is the one
    // a user sees, and not the record's place.
    test::WriteBytes(folder.File("letters.ZRK"),
                     "Zarnek_Ver.1.00 50.0 0\r\n 4 \x8E\x6C\x8A\x70\x8C\x60 0 zero 1 1 (null) 0");
    struct Case {
        std::string arguments;
        int status;
        std::vector<std::string> err; // texts standard error must hold
    };
    // The a.ZRK and x.ZRK named here are not created: status 2 rather than 1 shows that wrong
    // arguments are reported ahead of a file that cannot be opened.
    const Case cases[] = {
        {"calc '" + folder.File("cut.ZRK") + "'",
         1,
         {"読み込みエラーです\n", folder.File("cut.ZRK") + ": record 1: the file ends"}},
        {"calc --json '" + folder.File("letters.ZRK") + "'",
         1,
         {"'zero' は浮動小数点数ではありません\n", ": row 4: \"zero\" is not a number"}},
        {"calc '" + folder.File("missing.ZRK") + "'",
         1,
         {"ファイルを開くときにエラーになりました\n", "missing.ZRK: cannot open"}},
        {"",
         2,
         {"usage: zarnek-cli calc FILE... [--json] [--no-region] [--files-from LIST] [--jobs "
          "N]\n"}},
        {"sum x.ZRK", 2, {"unknown command sum", "usage: zarnek-cli calc"}},
        {"calc", 2, {"no data file given", "usage: zarnek-cli calc"}},
        {"calc --xml x.ZRK", 2, {"unknown option --xml", "usage: zarnek-cli calc"}},
        {"calc a.ZRK --jobs 0", 2, {"--jobs needs a whole number from 1 to 256, not 0\n"}},
        {"calc a.ZRK --jobs", 2, {"--jobs needs a whole number from 1 to 256\n"}},
        {"calc a.ZRK --files-from", 2, {"--files-from needs a list of files\n"}},
        {"calc a.ZRK --files-from '" + folder.File("no-list") + "'",
         1,
         {"cannot read the list " + folder.File("no-list") + ": No such file or directory\n"}},
    };
    for (const Case& c : cases) {
        const test::CliRun run = test::RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        // Nothing may reach standard output on failure, even with --json for a single file. In a
        // batch the failed file does get an object there, as batch_test.cpp checks.
        EXPECT_EQ(run.out, "") << c.arguments;
        // Each text has to occur somewhere in standard error; their order and what stands between
        // them are left open.
        for (const std::string& text : c.err)
            EXPECT_NE(run.err.find(text), std::string::npos) << c.arguments << "\n" << run.err;
    }
}

} // namespace
} // namespace zarnek::cli
