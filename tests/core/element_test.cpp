/*
 * Exercises the geometry of a single element, first as plain numbers and then as a table row.
 * ComputeElement gets inputs built in place or by Circle, and its results are held against
 * closed-form values or against the same sector turned about its centre. NormalisedDegrees is
 * checked apart, since the sweep of a sector depends on how its two angles fold. The ComputeRow
 * tests start from cell texts written by FillRow and look at both the texts and the numbers that
 * come back, including after a failed conversion.
 */
#include "core/element.h"

#include "core/number_text.h"
#include "core/outline.h"
#include "near.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarnek::core {
namespace {

// Pairs each field with its name so that a mismatch says which value is off. EXPECT keeps the loop
// going, so one run reports every wrong field of a case.
void ExpectProperties(const ElementProperties& actual, const ElementProperties& expected,
                      double tolerance) {
    const struct {
        const char* name;
        double actual, expected;
    } fields[] = {
        {"A", actual.A, expected.A},          {"Inx", actual.Inx, expected.Inx},
        {"Iny", actual.Iny, expected.Iny},    {"x0", actual.x0, expected.x0},
        {"y0", actual.y0, expected.y0},       {"Ix", actual.Ix, expected.Ix},
        {"Iy", actual.Iy, expected.Iy},       {"xmin", actual.xmin, expected.xmin},
        {"xmax", actual.xmax, expected.xmax}, {"ymin", actual.ymin, expected.ymin},
        {"ymax", actual.ymax, expected.ymax},
    };
    for (const auto& f : fields)
        EXPECT_TRUE(Near(f.actual, f.expected, tolerance, 1)) << f.name;
}

// A circle has no width or height of its own: those two inputs carry its start and end angles in
// degrees, counted anticlockwise from the x direction. Swapping them gives the other part of the
// disc.
ElementInput Circle(double x, double y, double start, double end, double r) {
    return {
        .shape = ElementShape::Circle, .x = x, .y = y, .width = start, .height = end, .radius = r};
}

TEST(ComputeElement, KnownShapes) {
    const double sqrt3 = std::sqrt(3.0);
    // The sector 300°–60° is symmetric about y = 5; its centroid lies 2R·sin α/(3α) from the
    // centre with α = π/3.
    const double sectorX0 = 5 + 4 * std::sin(kPi / 3) / kPi;
    // The expected values are positional: A, Inx, Iny, x0, y0, Ix, Iy, then the limits. For the
    // first rectangle Inx = 2·3³/12 = 4.5 and Ix = 4.5 + 6·2.5² = 42. A negative width moves the
    // rectangle to the other side of x but leaves the area positive; only a deduction changes the
    // sign of area and moments, and it keeps centroid and limits. An unknown shape collapses to
    // its point (x, y).
    const struct {
        const char* name;
        ElementInput input;
        ElementProperties expected;
        double tolerance;
    } cases[] = {
        {"rectangle",
         {.shape = ElementShape::Rectangle, .x = 1, .y = 1, .width = 2, .height = 3},
         {6, 4.5, 2, 2, 2.5, 42, 26, 1, 3, 1, 4},
         1e-15},
        {"rectangle to the left of X",
         {.shape = ElementShape::Rectangle, .x = 1, .y = 1, .width = -2, .height = 3},
         {6, 4.5, 2, 0, 2.5, 42, 2, -1, 1, 1, 4},
         1e-15},
        {"triangle",
         {.shape = ElementShape::Triangle, .x = 0, .y = 0, .width = 3, .height = 6},
         {9, 18, 4.5, 1, 2, 54, 13.5, 0, 3, 0, 6},
         1e-15},
        {"deducted rectangle",
         {.shape = ElementShape::Rectangle,
          .x = 1,
          .y = 1,
          .width = 2,
          .height = 3,
          .deducted = true},
         {-6, -4.5, -2, 2, 2.5, -42, -26, 1, 3, 1, 4},
         1e-15},
        {"full disc",
         Circle(0, 0, 0, 360, 1),
         {3.14159265359, 0.785398163397, 0.785398163397, 0, 0, 0.785398163397, 0.785398163397, -1,
          1, -1, 1},
         1e-11},
        {"upper half disc",
         Circle(0, 0, 0, 180, 2),
         // Ix = πR⁴/8 about the diameter
         {6.28318530718, 1.75611137034, 6.28318530718, 0, 0.848826363157, 6.28318530718,
          6.28318530718, -2, 2, 0, 2},
         1e-11},
        {"right half disc through direction 0",
         Circle(0, 0, 270, 90, 1),
         {1.57079632679, 0.392699081699, 0.109756960646, 0.424413181578, 0, 0.392699081699,
          0.392699081699, 0, 1, -1, 1},
         1e-11},
        {"right half disc from angles outside 0 to 360",
         Circle(0, 0, -90, 450, 1),
         {1.57079632679, 0.392699081699, 0.109756960646, 0.424413181578, 0, 0.392699081699,
          0.392699081699, 0, 1, -1, 1},
         1e-11},
        {"sector 300 to 60 off the origin",
         Circle(5, 5, 300, 60, 2),
         {4.18879020479, 2.45673939722, 0.827882833415, sectorX0, 5,
          4.18879020479 * 25 + 2.45673939722, 4.18879020479 * sectorX0 * sectorX0 + 0.827882833415,
          5, 7, 5 - sqrt3, 5 + sqrt3},
         1e-11},
        {"unknown shape",
         {.shape = ElementShape::Unknown, .x = 3, .y = 4, .width = 1, .height = 2},
         {0, 0, 0, 3, 4, 0, 0, 3, 3, 4, 4},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectProperties(ComputeElement(c.input), c.expected, c.tolerance);
    }
}

// Equal angles or a zero radius leave no area to divide by, so the centroid has to fall back on
// the centre. The order of the angles matters: 0 to 360 is the full disc, whereas 360 to 0 is
// empty, and 720 to 0 folds to the same empty sector.
TEST(ComputeElement, SectorsWithoutAreaSitAtTheCentre) {
    const struct {
        double start, end, r;
    } cases[] = {{90, 90, 1}, {0, 0, 1}, {360, 0, 1}, {720, 0, 1}, {0, 360, 0}, {30, 200, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end << " R " << c.r);
        const ElementProperties p = ComputeElement(Circle(2, -3, c.start, c.end, c.r));
        EXPECT_EQ(NumberText(p.A), "0");
        EXPECT_EQ(NumberText(p.Inx), "0");
        EXPECT_EQ(NumberText(p.Iny), "0");
        EXPECT_EQ(p.x0, 2);
        EXPECT_EQ(p.y0, -3);
    }
}

// Changing the sign of the radius reflects each point through the centre, so area and centroidal
// moments stay the same while offsets from the centre change sign.
TEST(ComputeElement, NegativeRadiusTurnsTheSectorAboutItsCentre) {
    const struct {
        double start, end;
    } cases[] = {{30, 100}, {300, 60}, {0, 360}, {200, 250}, {-45, 45}};
    const double x = 2, y = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start << " to " << c.end);
        const ElementProperties p = ComputeElement(Circle(x, y, c.start, c.end, 1.5));
        const ElementProperties m = ComputeElement(Circle(x, y, c.start, c.end, -1.5));
        EXPECT_TRUE(Near(m.A, p.A, 1e-14));
        EXPECT_TRUE(Near(m.Inx, p.Inx, 1e-14));
        EXPECT_TRUE(Near(m.Iny, p.Iny, 1e-14));
        EXPECT_TRUE(Near(m.x0 - x, x - p.x0, 1e-14, 1));
        EXPECT_TRUE(Near(m.y0 - y, y - p.y0, 1e-14, 1));
        // The reflection swaps lower and upper limits. For 30° to 100° about x = 2, the positive
        // radius reaches xmax = 2 + 1.5·cos 30° ≈ 3.299, so the negative one must begin at xmin =
        // 4 − 3.299 ≈ 0.701.
        EXPECT_TRUE(Near(m.xmin, 2 * x - p.xmax, 1e-14, 1));
        EXPECT_TRUE(Near(m.xmax, 2 * x - p.xmin, 1e-14, 1));
        EXPECT_TRUE(Near(m.ymin, 2 * y - p.ymax, 1e-14, 1));
        EXPECT_TRUE(Near(m.ymax, 2 * y - p.ymin, 1e-14, 1));
    }
}

// Both ends of the range are kept apart because a sector needs them: positive multiples of 360
// give 360, while 0 and negative multiples give 0. Other angles fold into the turn, so 450 becomes
// 90 and -0.5 becomes 359.5.
TEST(NormalisedDegrees, BringsAnglesIntoOneTurnKeeping360) {
    const struct {
        double degrees, normalised;
    } cases[] = {{0, 0},    {360, 360}, {-90, 270},    {450, 90},     {720, 360},
                 {-360, 0}, {-720, 0},  {370.5, 10.5}, {-0.5, 359.5}, {1080, 360}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalisedDegrees(c.degrees), c.normalised) << c.degrees;
    // Doubles this large lie too far apart to hold a meaningful angle; near 1e17 they are 16
    // apart, so adding 7 changes nothing. Only the range of the result is required.
    for (double huge : {1e300, -1e300, 1e17 + 7}) {
        const double d = NormalisedDegrees(huge);
        EXPECT_TRUE(d >= 0 && d <= 360) << huge << " gave " << d;
    }
}

// Y, width and height are fixed here, so a circle filled this way runs from 2° to 3° unless the
// test overwrites those cells afterwards.
void FillRow(SectionTable& t, int row, const char* shape, const char* x, const char* radius) {
    core::SetInputText(t, ColShape, row, shape);
    core::SetInputText(t, ColX, row, x);
    core::SetInputText(t, ColY, row, "1");
    core::SetInputText(t, ColWidth, row, "2");
    core::SetInputText(t, ColHeight, row, "3");
    core::SetInputText(t, ColRadius, row, radius);
}

TEST(ComputeRow, WritesNumberTextAndTheRowValues) {
    SectionTable t;
    // The radius text would fail conversion if it were read, so this row also shows that a
    // rectangle's radius cell is left alone.
    FillRow(t, 3, kRectangle, "1", "not read for a rectangle");
    FillRow(t, 4, kRectangle, "1", "");
    t.rows[4].deducted = true;
    ComputeRow(t, 3);
    ComputeRow(t, 4);

    EXPECT_EQ(t.Cell(ColArea, 3), "6");
    EXPECT_EQ(t.Cell(ColInx, 3), "4.5");
    EXPECT_EQ(t.Cell(ColIny, 3), "2");
    EXPECT_EQ(t.Cell(ColArea, 4), "-6");
    EXPECT_EQ(t.Cell(ColInx, 4), "-4.5");
    EXPECT_EQ(t.Cell(ColIny, 4), "-2");
    // Both rows hold the same rectangle, so the deducted one differs only in the sign of its
    // moments.
    for (int row : {3, 4}) {
        const double sign = row == 3 ? 1 : -1;
        EXPECT_EQ(t.Elem(row).x0, 2);
        EXPECT_EQ(t.Elem(row).y0, 2.5);
        EXPECT_EQ(t.Elem(row).Ix, sign * 42);
        EXPECT_EQ(t.Elem(row).Iy, sign * 26);
        EXPECT_EQ(t.Elem(row).xmin, 1);
        EXPECT_EQ(t.Elem(row).xmax, 3);
        EXPECT_EQ(t.Elem(row).ymin, 1);
        EXPECT_EQ(t.Elem(row).ymax, 4);
    }
}

TEST(ComputeRow, ZeroAreaSectorIsListedButNotCounted) {
    SectionTable t;
    FillRow(t, 0, kCircle, "1", "2");
    // Start and end both at 90° make the sweep empty although the radius is 2. The row still gets
    // its three texts, but IsCounted must refuse it.
    core::SetInputText(t, ColWidth, 0, "90");
    core::SetInputText(t, ColHeight, 0, "90");
    ComputeRow(t, 0);
    EXPECT_EQ(t.Cell(ColArea, 0), "0");
    EXPECT_EQ(t.Cell(ColInx, 0), "0");
    EXPECT_EQ(t.Cell(ColIny, 0), "0");
    EXPECT_FALSE(t.rows[0].IsCounted());
}

// Each bad text stands in a cell that a circle reads; the height cell counts because it is the end
// angle.
TEST(ComputeRow, ConversionErrorLeavesTheRowAsItWas) {
    const struct {
        int column;
        const char* bad;
    } cases[] = {{ColX, "1.2.3"}, {ColHeight, "-"}, {ColRadius, "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        SectionTable t;
        FillRow(t, 7, kCircle, "1", "2");
        ComputeRow(t, 7);
        // Copied after a good computation and before the bad text goes in, so the comparison
        // covers both steps: neither the edit nor the failed ComputeRow may touch the earlier
        // results.
        const SectionTable before = t;
        core::SetInputText(t, c.column, 7, c.bad);
        try {
            ComputeRow(t, 7);
            // Reached only when nothing was thrown. Without it, a ComputeRow that returned quietly
            // and left the row alone would pass.
            ADD_FAILURE() << "no conversion error";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.Text(), c.bad);
        }
        for (int column = ColArea; column <= ColIny; ++column)
            EXPECT_EQ(t.Cell(column, 7), before.Cell(column, 7));
        EXPECT_TRUE(t.rows[7].computed == before.rows[7].computed)
            << "the row's values are as they were";
    }
}

} // namespace
} // namespace zarnek::core
