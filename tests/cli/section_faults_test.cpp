// Sections whose values cannot be given: elements that overflow and sections too far from the
// origin are refused by every command that reads a data file, and by shape before it writes one.

#include "cli_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zarnek::cli {
namespace {

constexpr const char* kRectangle = "\x8E\x6C\x8A\x70\x8C\x60";
constexpr const char* kTriangle = "\x8E\x4F\x8A\x70\x8C\x60";
constexpr const char* kCircle = "\x89\x7E\x81\x40\x8C\x60";

struct FileRow {
    const char* shape;
    std::string numbers; // the five columns, "(null)" for the radius of a rectangle or triangle
    int flag = 0;        // -1 deducted
};

std::string DataFile(const std::vector<FileRow>& rows) {
    std::string file = "Zarnek_Ver.1.00 50.0 1\r\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        file += " " + std::to_string(i + 1) + " " + rows[i].shape + " " + rows[i].numbers + " " +
                std::to_string(rows[i].flag) + "\r\n";
    return file;
}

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

// Sections a fuzzer and a hand found to crash, hang, take gigabytes or report wrong values as
// success: each ends within the test's time with a status that says why a value is missing, J is
// never negative, and "ok" has every value.
TEST(SectionFaults, HostileSectionsEndWithAStatusThatSaysWhy) {
    std::vector<FileRow> grid, sectors;
    for (int i = 0; i < 49; ++i)
        grid.push_back({kCircle, std::to_string(2 * (i % 7)) + " " + std::to_string(2 * (i / 7)) +
                                     " 0 360 1"});
    for (int i = 0; i < 24; ++i)
        sectors.push_back({kCircle, "0 0 " + std::to_string(i * 15 + 0.5) + " " +
                                        std::to_string(i * 15 + 360.4 - (i % 3) * 0.05) + " 10"});
    const double square = 0.140577; // J of a unit square
    const struct {
        const char* name;
        std::vector<FileRow> rows;
        const char* status;
        const char* reason = nullptr; // the start of the reason of a failed status
        std::optional<double> J = {}; // within 1E-3
        std::optional<int> parts = {};
    } cases[] = {
        {"a right triangle 0.01 x 30000",
         {{kTriangle, "0 0 0.01 30000 (null)"}},
         "failed",
         "the solution is too inexact"},
        {"a sector of 0.00002 degrees",
         {{kCircle, "0 0 0 0.00002 1"}},
         "failed",
         "the solution is too inexact"},
        {"a circle of radius 1E120",
         {{kCircle, "0 0 0 360 1E120"}},
         "failed",
         "the values overflow"},
        {"a rectangle 1E120 x 1E120",
         {{kRectangle, "0 0 1E120 1E120 (null)"}},
         "failed",
         "the values overflow"},
        {"a 1E-120 square", {{kRectangle, "0 0 1E-120 1E-120 (null)"}}, "ok", nullptr, 0, 1},
        {"a 1E-50 square with its shear centre",
         {{kRectangle, "0 0 1E-50 1E-50 (null)"}},
         "ok",
         nullptr,
         square * 1e-200,
         1},
        {"a 1E14 x 60000 triangle with a square 1E13 away",
         {{kTriangle, "0 0 1E14 60000 (null)"}, {kRectangle, "1E13 0 1 1 (null)"}},
         "failed",
         "the solution is too inexact"},
        {"a unit square in a deducted circle of radius 1E6",
         {{kRectangle, "0 0 1 1 (null)"}, {kCircle, "0 0 0 360 1E6", -1}},
         "no_area"},
        // Slits as fine as cracks: the refinement reaches them within the bound of triangles.
        {"24 nearly full sectors with interleaved ends", sectors, "ok", nullptr, {}, 1},
        {"a 1E7 x 0.01 strip",
         {{kRectangle, "0 0 1E7 0.01 (null)"}},
         "failed",
         "the solution is too inexact"},
        {"two unit squares 1E8 apart",
         {{kRectangle, "0 0 1 1 (null)"}, {kRectangle, "1E8 0 1 1 (null)"}},
         "separate_parts",
         nullptr,
         2 * square,
         2},
        {"two unit squares 1E10 apart",
         {{kRectangle, "0 0 1 1 (null)"}, {kRectangle, "1E10 0 1 1 (null)"}},
         "separate_parts",
         nullptr,
         2 * square,
         2},
        {"four squares touching at their corners in a ring",
         {{kRectangle, "0 0 1 1 (null)"},
          {kRectangle, "1 1 1 1 (null)"},
          {kRectangle, "0 2 1 1 (null)"},
          {kRectangle, "-1 1 1 1 (null)"}},
         "separate_parts",
         nullptr,
         4 * square,
         4},
        {"a 7 x 7 grid of touching circles", grid, "separate_parts", nullptr, 49 * M_PI / 2, 49},
    };
    const test::TempFolder folder;
    const std::string data = folder.File("section.ZRK");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteBytes(data, DataFile(c.rows));
        const test::CliRun run = test::RunCli("calc --json " + test::Quoted(data));
        ASSERT_TRUE(run.status == 0 || run.status == 1) << run.err;
        const std::string torsion = "\"torsion\": {";
        ASSERT_NE(run.out.find(torsion), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("\"status\": \"" + std::string(c.status) + "\""), std::string::npos)
            << run.out;
        EXPECT_EQ(run.out.find("\"reason\": null") == std::string::npos, c.reason != nullptr);
        if (c.reason) {
            EXPECT_NE(run.out.find("\"reason\": \"" + std::string(c.reason)), std::string::npos)
                << run.out;
        }
        const bool ok = std::string(c.status) == "ok";
        if (ok) {
            EXPECT_EQ(run.out.find("null", run.out.find(torsion)),
                      run.out.find("\"reason\": null") + std::string("\"reason\": ").size())
                << "ok has every value: " << run.out;
        }
        if (run.out.find("\"J\": null") == std::string::npos) {
            const double J = test::JsonNumber(run.out, torsion, "J");
            EXPECT_GE(J, 0);
            if (c.J) {
                EXPECT_NEAR(J, *c.J, 1e-3 * *c.J) << run.out;
            }
        } else {
            EXPECT_FALSE(ok || c.J) << run.out;
        }
        if (c.parts) {
            EXPECT_EQ(test::JsonNumber(run.out, "\"region\": {", "parts"), *c.parts);
        }
    }
}

} // namespace
} // namespace zarnek::cli
