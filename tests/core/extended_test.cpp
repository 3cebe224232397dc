/*
 * Checks the values derived from a whole section: product of inertia, principal axes and moments,
 * radii of gyration, and the plastic and first moments. Each test describes its section as a list
 * of rows, and Extended turns that into a table, runs ComputeComposite and passes both on to
 * ComputeExtended. Results that may not exist are optionals, and PlasticStatus says why the
 * plastic ones are absent. The cases range from hand-worked sections to ones where rounding,
 * distance from the origin or badly placed holes would spoil the result.
 */
#include "core/extended.h"

#include "core/result_texts.h"
#include "near.h"
#include "section_rows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarnek::core {
namespace {

// The composite has to come from the same table that is passed beside it. Rows are positional:
// shape, x, y, width, height, radius, deducted. Circles put their start and end angles in the
// width and height places, and a deducted rectangle needs a radius of 0 to reach the last flag.
ExtendedProperties Extended(const std::vector<RowSpec>& rows) {
    SectionTable t = TableOf(rows);
    return ComputeExtended(t, ComputeComposite(t));
}

void ExpectValue(const std::optional<double>& actual, double expected, const char* name) {
    // ASSERT leaves this helper before an empty optional is dereferenced, but it returns only from
    // here, so the calling test goes on to its next value.
    ASSERT_TRUE(actual.has_value()) << name;
    EXPECT_TRUE(Near(*actual, expected, 1e-12, 1)) << name;
}

TEST(ComputeExtended, EqualLegAngleOfTwoRectangles) {
    // Legs 1 × 4 and 3 × 1 about the corner: A = 7, Xo = Yo = 9.5/7.
    // Ixy = 4·(0.5 − Xo)(2 − Yo) + 3·(2.5 − Xo)(0.5 − Yo) = −108/49 − 144/49 = −36/7.
    // Inx = Iny = 16/3 + 1/4 + 4·(4.5/7)² + 3·(6/7)²; θ = 45°, I1,2 = Inx ± 36/7.
    const ExtendedProperties e = Extended({{kRectangle, 0, 0, 1, 4}, {kRectangle, 1, 0, 3, 1}});
    // The last term sums the two shifts to the common centroid, 81/49 for the upright leg and
    // 108/49 for the other. Inx is then about 9.440, which puts I1 near 14.583 and I2 near 4.298.
    const double inx = 16.0 / 3 + 0.25 + 189.0 / 49;
    ExpectValue(e.Ixy, -36.0 / 7, "Ixy");
    ExpectValue(e.theta, 45, "theta");
    ExpectValue(e.I1, inx + 36.0 / 7, "I1");
    ExpectValue(e.I2, inx - 36.0 / 7, "I2");
    ExpectValue(e.i2, std::sqrt((inx - 36.0 / 7) / 7), "i2");
}

TEST(ComputeExtended, TeeOfFlangeAndWeb) {
    // Web 1 × 3 under a flange 4 × 1: A = 7, Yo = 18.5/7. Half the area, 3.5, lies above
    // yp = 4 − 3.5/4 = 3.125. Zpx = 4·0.875²/2 + 4·0.125²/2 + (3·3.125 − 3²/2) = 6.4375;
    // Zpy = ∫|x − 2| dA = 4 + 3·0.25 = 4.75. Sx = Yo²/2 over the web below the centroid.
    const ExtendedProperties e = Extended({{kRectangle, 1.5, 0, 1, 3}, {kRectangle, 0, 3, 4, 1}});
    ASSERT_EQ(e.plastic, PlasticStatus::Ok);
    ExpectValue(e.yp, 3.125, "yp");
    ExpectValue(e.Zpx, 6.4375, "Zpx");
    ExpectValue(e.xp, 2, "xp");
    ExpectValue(e.Zpy, 4.75, "Zpy");
    const double yo = 18.5 / 7;
    ExpectValue(e.Sx, yo * yo / 2, "Sx");
    // First moment of the half to one side of x = 2: the flange gives 2·1·1 = 2 and the web
    // 0.5·3·0.25 = 0.375. The sum, 2.375, is half of Zpy, as it must be for a section symmetric
    // about that axis.
    ExpectValue(e.Sy, 2 * 2 / 2.0 * 1 + 0.5 * 0.5 / 2 * 3, "Sy");
    ExpectValue(e.Ixy, 0, "Ixy");
    ExpectValue(e.theta, 0, "theta"); // Inx ≈ 9.44 > Iny ≈ 5.58
}

TEST(ComputeExtended, DiscAndRing) {
    // Zp = 4r³/3 for a disc about any diameter, and the difference for a ring.
    const double pi = 3.14159265358979;
    // The last ring is built from halves cut in different directions: the disc along the
    // horizontal, the hole along the vertical. Its holes have radius -1, so each half lies
    // opposite its stated angles, yet together they still fill the whole inner disc and the result
    // must equal that of the plain ring.
    const struct {
        const char* name;
        std::vector<RowSpec> rows;
        double zp;
    } cases[] = {
        {"disc", {{kCircle, 1, -1, 0, 360, 2}}, 32.0 / 3},
        {"ring", {{kCircle, 1, -1, 0, 360, 2}, {kCircle, 1, -1, 0, 360, 1, true}}, 28.0 / 3},
        {"ring of half discs",
         {{kCircle, 1, -1, 0, 180, 2},
          {kCircle, 1, -1, 180, 360, 2},
          {kCircle, 1, -1, 90, 270, -1, true},
          {kCircle, 1, -1, 270, 90, -1, true}},
         28.0 / 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtendedProperties e = Extended(c.rows);
        ASSERT_EQ(e.plastic, PlasticStatus::Ok);
        EXPECT_TRUE(Near(*e.Zpx, c.zp, 1e-9));
        EXPECT_TRUE(Near(*e.Zpy, c.zp, 1e-9));
        EXPECT_TRUE(Near(*e.yp, -1, 1e-9, 1));
        EXPECT_TRUE(Near(*e.xp, 1, 1e-9, 1));
        EXPECT_TRUE(Near(*e.Ixy, 0, 1e-9, pi));
        EXPECT_EQ(*e.theta, 0) << "a section alike about every axis has θ = 0";
    }
}

TEST(ComputeExtended, UndefinedValuesAreMissing) {
    const struct {
        const char* name;
        std::vector<RowSpec> rows;
        PlasticStatus status;
        bool radii;
    } cases[] = {
        {"a hole sticking out of its plate",
         {{kRectangle, 0, 0, 4, 2}, {kCircle, 4, 1, 0, 360, 0.5, true}},
         PlasticStatus::HolesOutside,
         true},
        {"a hole apart from the plate",
         {{kRectangle, 0, 0, 10, 2}, {kRectangle, 11, 0, 1, 1, 0, true}},
         PlasticStatus::HolesOutside,
         true},
        {"a hole of 1E-9 apart from the plate",
         {{kRectangle, 0, 0, 10, 2}, {kRectangle, 2, 5, 5, 1e-9, 0, true}},
         PlasticStatus::HolesOutside,
         true},
        {"holes that overlap within the plate",
         {{kRectangle, 0, 0, 4, 2},
          {kRectangle, 1, 0.5, 1, 1, 0, true},
          {kRectangle, 1.5, 0.5, 1, 1, 0, true}},
         PlasticStatus::HolesOverlap,
         true},
        {"discs that overlap within the plate, either way across",
         {{kRectangle, 0, 0, 4, 2},
          {kCircle, 1.5, 1, 0, 360, 0.5, true},
          {kCircle, 2, 1, 0, 360, 0.5, true}},
         PlasticStatus::HolesOverlap,
         true},
        {"overlapping holes sticking out together",
         {{kRectangle, 0, 0, 4.6, 2},
          {kRectangle, 3.5, 0.75, 1.5, 0.5, 0, true},
          {kRectangle, 4, 0.75, 1, 0.5, 0, true}},
         PlasticStatus::HolesOutside,
         true},
        {"overlapping holes, one also outside",
         {{kRectangle, 0, 0, 4, 2},
          {kRectangle, 1, 0.5, 1, 1, 0, true},
          {kRectangle, 1.5, 0.5, 3, 1, 0, true}},
         PlasticStatus::HolesOutside,
         true},
        {"more hole than plate",
         {{kRectangle, 0, 0, 1, 1}, {kRectangle, 0, 0, 2, 2, 0, true}},
         PlasticStatus::NoArea,
         false},
        {"no area at all",
         {{kRectangle, 0, 0, 1, 1}, {kRectangle, 0, 0, 1, 1, 0, true}},
         PlasticStatus::NoSection,
         false},
        {"an overflowing element",
         {{kRectangle, 0, 0, 1e200, 1e200}},
         PlasticStatus::NoSection,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtendedProperties e = Extended(c.rows);
        EXPECT_EQ(e.plastic, c.status);
        // Fails if even one of the four plastic values is present, so a partly filled result is
        // not accepted.
        EXPECT_FALSE(e.Zpx || e.Zpy || e.yp || e.xp);
        EXPECT_EQ(e.ix.has_value(), c.radii);
        EXPECT_EQ(e.i2.has_value(), c.radii);
    }
}

TEST(ComputeExtended, PrincipalAngleStaysWithinItsRange) {
    // Where Iny exceeds Inx the axis of I1 is the y axis: exactly 90°, never a trace above it
    // or below it, whatever sign the rounding leaves on a vanishing Ixy.
    const struct {
        const char* name;
        std::vector<RowSpec> rows;
        double theta;
    } cases[] = {
        {"a wide rectangle", {{kRectangle, 0, 0, 2, 1}}, 90},
        {"a wide rectangle off the origin", {{kRectangle, 0.1, 0.3, 0.7, 0.2}}, 90},
        {"a sliver", {{kRectangle, 0, 0, 10, 1e-300}}, 90},
        {"a tall rectangle", {{kRectangle, 0.1, 0.3, 0.2, 0.7}}, 0},
        {"wide rectangles side by side",
         {{kRectangle, 0.1, 0.3, 0.7, 0.2}, {kRectangle, 0.8, 0.3, 0.7, 0.2}},
         90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtendedProperties e = Extended(c.rows);
        ASSERT_TRUE(e.theta.has_value());
        EXPECT_EQ(*e.theta, c.theta);
    }
}

TEST(ComputeExtended, SymmetricSectionsHaveNoProductOfInertia) {
    // Rounding leaves a product of about 1E-14 of the moments on these; it is zero, and the
    // principal axes are the x and y axes exactly.
    const struct {
        const char* name;
        std::vector<RowSpec> rows;
        double theta;
    } cases[] = {
        {"a tee off the origin",
         {{kRectangle, 0.13, 0.37, 0.3, 0.017}, {kRectangle, 0.275, 0.087, 0.01, 0.283}},
         0},
        {"a pipe in quarters off the origin",
         {{kCircle, 13.7, 21.3, 0, 90, 13.37},
          {kCircle, 13.7, 21.3, 90, 180, 13.37},
          {kCircle, 13.7, 21.3, 180, 270, 13.37},
          {kCircle, 13.7, 21.3, 270, 360, 13.37},
          {kCircle, 13.7, 21.3, 0, 360, 12.77, true}},
         0},
        {"three plates side by side",
         {{kRectangle, 0.1, 0.3, 0.7, 0.2},
          {kRectangle, 0.8, 0.3, 0.7, 0.2},
          {kRectangle, 1.5, 0.3, 0.7, 0.2}},
         90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtendedProperties e = Extended(c.rows);
        // Both optionals are checked before they are dereferenced below.
        ASSERT_TRUE(e.Ixy && e.theta);
        EXPECT_EQ(*e.Ixy, 0);
        EXPECT_EQ(*e.theta, c.theta);
    }
}

TEST(ComputeExtended, FarSectionsKeepTheirValues) {
    // A tee of a 1 × 3 web under a 4 × 1 flange, at the origin and moved far along both axes.
    const auto tee = [](double x, double y) {
        return Extended({{kRectangle, x + 1.5, y, 1, 3}, {kRectangle, x, y + 3, 4, 1}});
    };
    const ExtendedProperties home = tee(0, 0);
    for (const auto& [x, y] : {std::pair{2e7, 0.0}, {-1.5e7, 3e7}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        const ExtendedProperties far = tee(x, y);
        ASSERT_EQ(far.plastic, PlasticStatus::Ok);
        for (const auto& [value, expected] : {std::pair{far.Zpx, home.Zpx},
                                              {far.Zpy, home.Zpy},
                                              {far.Sx, home.Sx},
                                              {far.Sy, home.Sy},
                                              {far.I1, home.I1},
                                              {far.i2, home.i2}})
            EXPECT_TRUE(Near(*value, *expected, 1e-12));
        // Unlike the values above, yp is a coordinate and moves with the section. Near 3e7 doubles
        // are about 3.7e-9 apart, so what remains after subtracting y cannot be held to 1e-12.
        EXPECT_TRUE(Near(*far.yp - y, *home.yp, 1e-9));
    }
}

TEST(ComputeExtended, HolesFlushWithTheirElementsAreWithin) {
    // Fillets: a square with the quarter circle of its far corner deducted, edges flush.
    const ExtendedProperties e = Extended({{kRectangle, 0.1, 0.3, 0.13, 0.13},
                                           {kCircle, 0.23, 0.43, 180, 270, 0.13, true},
                                           {kRectangle, 0.1, 0.3, -0.13, -0.13},
                                           {kCircle, -0.03, 0.17, 0, 90, 0.13, true}});
    EXPECT_EQ(e.plastic, PlasticStatus::Ok);
    EXPECT_STREQ(PlasticStatusWord(e.plastic), "ok");
}

} // namespace
} // namespace zarnek::core
