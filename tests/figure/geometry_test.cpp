#include "figure/geometry.h"

#include "section_fixture.h"

#include <gtest/gtest.h>

namespace zarnek::figure {

namespace {

// p = 96 × 0.039370078740157 = 3.7795…; the scroll box is 320 × 212, so a small figure
// becomes 316 × 208 with the section centred in it.
TEST(FigureGeometry, SizesAndMarginsAtOneFiftieth) {
    struct Case {
        const char* name;
        core::SectionTable table;
        int width, height;
        double mX, mY;
    };
    const Case cases[] = {
        // Empty: both sides start at trunc(20p) = 75; m = (size − 4 − 75) · 0.5 / p + 10.
        {"empty", core::SectionTable{}, 316, 208, (316 - 75) * 0.5 / 3.7795275590551 + 10,
         (208 - 75) * 0.5 / 3.7795275590551 + 10},
        // 1 m square: f = 20 mm per metre, trunc((20 + 20)p) = 151 pixels each way.
        {"1 m square", test::MakeTable({{core::kRectangle, 0, 0, 1, 1}}), 316, 208,
         (316 - 151) * 0.5 / 3.7795275590551 + 10, (208 - 151) * 0.5 / 3.7795275590551 + 10},
        // 100 m × 50 m is far larger than the 1920 × 1080 screen: cut, margins stay 10 mm.
        {"cut to the screen", test::MakeTable({{core::kRectangle, 0, 0, 100, 50}}), 1920, 1080, 10,
         10},
    };
    for (const Case& c : cases) {
        const FigureGeometry g = ComputeFigureGeometry(core::ComputeComposite(c.table).extents,
                                                       c.table.UnitIsCm, 50, FigureSurroundings{});
        EXPECT_NEAR(g.p, 3.7795275590551, 1e-12) << c.name;
        EXPECT_DOUBLE_EQ(g.f, 20) << c.name;
        EXPECT_EQ(g.width, c.width) << c.name;
        EXPECT_EQ(g.height, c.height) << c.name;
        EXPECT_NEAR(g.mX, c.mX, 1e-9) << c.name;
        EXPECT_NEAR(g.mY, c.mY, 1e-9) << c.name;
    }
}

TEST(FigureGeometry, TheSectionsTopLeftLiesAtTheMarginsAndYGrowsUpwards) {
    const core::SectionTable table = test::MakeTable({{core::kRectangle, 0, 0, 1, 1}});
    const FigureGeometry g = ComputeFigureGeometry(core::ComputeComposite(table).extents,
                                                   core::Unit::Metre, 50, FigureSurroundings{});
    EXPECT_NEAR(g.PixelX(0), g.mX * g.p, 1e-9);
    EXPECT_NEAR(g.PixelY(1), g.mY * g.p, 1e-9);
    // 20 mm on paper: 75 whole pixels.
    EXPECT_EQ(platform::Truncate(g.PixelX(1) - g.PixelX(0)), 75);
    EXPECT_EQ(platform::Truncate(g.PixelY(0) - g.PixelY(1)), 75);
}

TEST(FigureGeometry, CentimetresAtOneHalfGiveFiveMillimetresPerUnit) {
    const core::SectionTable table =
        test::MakeTable({{core::kRectangle, 0, 0, 30, 5}}, core::Unit::Centimetre);
    const FigureGeometry g = ComputeFigureGeometry(core::ComputeComposite(table).extents,
                                                   core::Unit::Centimetre, 2, FigureSurroundings{});
    EXPECT_DOUBLE_EQ(g.f, 5);
    EXPECT_EQ(g.width, 642); // trunc((30 · 5 + 20) p)
}

TEST(Truncate, GoesTowardZeroAndSurvivesAnyValue) {
    EXPECT_EQ(platform::Truncate(2.9), 2);
    EXPECT_EQ(platform::Truncate(-2.9), -2);
    EXPECT_EQ(platform::Truncate(NAN), 0);
    EXPECT_GT(platform::Truncate(1e300), 1000000);
    EXPECT_LT(platform::Truncate(-INFINITY), -1000000);
}

} // namespace
} // namespace zarnek::figure
