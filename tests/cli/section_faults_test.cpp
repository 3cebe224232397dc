// Sections whose values cannot be given: elements that overflow and sections too far from the
// origin are refused by every command that reads a data file, and by shape before it writes one.

#include "cli_run.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zarnek::cli {
namespace {

constexpr const char* kRectangle = "\x8E\x6C\x8A\x70\x8C\x60";

// A data file in centimetres of rectangles given as "X Y W H" with their deduction flags.
std::string Rectangles(const std::vector<std::pair<std::string, int>>& rows) {
    std::string file = "Zarnek_Ver.1.00 50.0 1\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        file += " " + std::to_string(i + 1) + " " + kRectangle + " " + rows[i].first + " (null) " +
                std::to_string(rows[i].second) + "\r\n";
    return file;
}

TEST(SectionFaults, EveryCommandRefusesThemAndWritesNothing) {
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> err; // what standard error must hold
    } sections[] = {
        {"an overflowing rectangle beside a sound one",
         Rectangles({{"0 0 1 2", 0}, {"0 0 1E200 1E200", 0}}),
         {"row 2: the element's values overflow; the section has no composite\n"}},
        {"overflows whose areas cancel",
         Rectangles({{"0 0 1E200 1E-200", 0}, {"0 0 1E200 1E-200", -1}}),
         {"row 1: the element's values overflow", "row 2: the element's values overflow"}},
        {"an overflowing row without area, which the composite does not count",
         Rectangles({{"0 0 1 2", 0}, {"0 0 1E300 0", 0}}),
         {"row 2: the element's values overflow\n"}},
        {"squares at 3E15",
         Rectangles({{"3E15 3E15 1 1", 0}, {"3E15 3E15 3 3", 0}}),
         {"the section lies more than 10000000 times its size from the origin"}},
        {"squares at 1E16",
         Rectangles({{"1E16 1E16 1 1", 0}, {"1E16 1E16 3 3", 0}}),
         {"the section lies more than 10000000 times its size from the origin"}},
        {"a rectangle at 1E20",
         Rectangles({{"1E20 1E20 1 2", 0}}),
         {"the section lies more than 10000000 times its size from the origin"}},
    };
    const test::TempFolder folder;
    const std::string data = folder.File("section.ZRK"), output = folder.File("output");
    for (const auto& section : sections) {
        test::WriteBytes(data, section.file);
        for (const std::string& command :
             {std::string("calc"), std::string("calc --json"), "sheet -o " + test::Quoted(output),
              "figure -o " + test::Quoted(output)}) {
            SCOPED_TRACE(std::string(section.name) + ": " + command);
            const test::CliRun run = test::RunCli(command + " " + test::Quoted(data));
            EXPECT_EQ(run.status, 1);
            for (const std::string& text : section.err)
                EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
            EXPECT_FALSE(std::filesystem::exists(output));
            EXPECT_EQ(run.out.find("3.4e+38"), std::string::npos) << run.out;
        }
    }
}

TEST(SectionFaults, UndefinedValuesAreNullAndTheAngleStaysInItsRange) {
    const test::TempFolder folder;
    const struct {
        const char* name;
        std::string file;
        std::vector<std::string> out; // what calc --json must write
    } cases[] = {
        // A deducted strip centred at y = −1 pulls the centroid of the unit square onto its top
        // fibre: Yo = (0.5 + 0.25) / 0.75 = 1, so Zx1 has no fibre distance; the panel keeps
        // showing the marker there.
        {"a fibre on the centroidal axis",
         Rectangles({{"0 0 1 1", 0}, {"0 -1.125 1 0.25", -1}}),
         {"\"Zx1\": null, \"Zx2\": -0.3143",
          "\"        1.00\", \"      3.4E38\", \"       -0.31\""}},
        {"a sliver", Rectangles({{"0 0 10 1E-300", 0}}), {"\"theta\": 90, "}},
        {"a wide rectangle", Rectangles({{"0.1 0.3 0.7 0.2", 0}}), {"\"theta\": 90, "}},
        {"a section too far for its size",
         Rectangles({{"1E20 1E20 1 2", 0}}),
         {"\"composite\": null, \"extended\": null, \"panel\": [\"\", \"\""}},
    };
    const std::string data = folder.File("section.ZRK");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteBytes(data, c.file);
        const test::CliRun run = test::RunCli("calc --json " + test::Quoted(data));
        for (const std::string& text : c.out)
            EXPECT_NE(run.out.find(text), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("e+38"), std::string::npos) << run.out;
    }
}

TEST(SectionFaults, ShapeWritesOnlyWhatCalcReads) {
    const test::TempFolder folder;
    const std::string file = folder.File("shape.ZRK");
    const auto iny = [&](const std::string& at) {
        const test::CliRun shape =
            test::RunCli("shape H-100x100x6x8 --at " + at + " -o " + test::Quoted(file));
        EXPECT_EQ(shape.status, 0) << shape.err;
        const test::CliRun calc = test::RunCli("calc --json " + test::Quoted(file));
        EXPECT_EQ(calc.status, 0) << calc.err;
        return test::JsonNumber(calc.out, test::kComposite, "Iny");
    };
    // The H of 10 cm is within reach up to 1E8 cm from the origin.
    const double home = iny("0,0");
    EXPECT_NEAR(home, 133.6, 0.05);
    for (const char* at : {"1E5,1E5", "-9E7,0", "3E7,-9E7"})
        EXPECT_NEAR(iny(at), home, 1e-9 * home) << at;

    std::filesystem::remove(file);
    const struct {
        const char* at;
        const char* err;
    } refused[] = {
        {"1E300,0", "H-100x100x6x8 at 1E300,0: row 1: the element's values overflow"},
        {"1E15,1E15", "H-100x100x6x8 at 1E15,1E15: the section lies more than"},
        {"0,-2E8", "the section lies more than 10000000 times its size"},
    };
    for (const auto& r : refused) {
        const test::CliRun run = test::RunCli("shape H-100x100x6x8 --at " + std::string(r.at) +
                                              " -o " + test::Quoted(file));
        EXPECT_EQ(run.status, 2) << r.at;
        EXPECT_NE(run.err.find(r.err), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(file)) << r.at;
    }
}

} // namespace
} // namespace zarnek::cli
