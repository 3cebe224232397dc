#include "core/result_texts.h"

#include <gtest/gtest.h>

namespace zarnek::core {
namespace {

CompositeProperties Section(double value, double ix = 1) {
    CompositeProperties c;
    c.extents = {0, 0.3, 0, 0.3};
    c.hasArea = true;
    c.A = c.Inx = c.Iny = c.Xo = c.Yo = value;
    c.Zx1 = c.Zx2 = c.Zy1 = c.Zy2 = value;
    c.Ix = c.Iy = ix;
    return c;
}

TEST(FormatPanel, FormatsFollowUnitAndMoments) {
    const struct {
        const char* why;
        CompositeProperties section;
        Unit unit;
        const char* text; // of the area box
    } cases[] = {
        {"rounded to six decimals", Section(2.0 / 3), Unit::Metre, "    0.666667"},
        {"rounded to two decimals", Section(2.0 / 3), Unit::Centimetre, "        0.67"},
        {"no negative zero in metres", Section(-0.0000001), Unit::Metre, "    0.000000"},
        {"no negative zero in centimetres", Section(-0.001), Unit::Centimetre, "        0.00"},
        {"no negative zero in exponent form", Section(-0.0, 1e5), Unit::Metre, "0.000000E+00"},
        {"negative", Section(-123456.5), Unit::Centimetre, "  -123456.50"},
        {"a long fixed text is not cut", Section(1e17), Unit::Metre, "100000000000000000.000000"},
        {"general notation from 1E18", Section(1e18), Unit::Metre, "        1E18"},
        {"general notation keeps 15 digits", Section(-1.234567890123456e20), Unit::Centimetre,
         "-1.23456789012346E20"},
        {"just below the metre limit", Section(5, 99999.99), Unit::Metre, "    5.000000"},
        {"metre limit reached by Ix", Section(5, 1e5), Unit::Metre, "5.000000E+00"},
        {"just below the centimetre limit", Section(5, 999999999), Unit::Centimetre,
         "        5.00"},
        {"centimetre limit reached", Section(5, 1e9), Unit::Centimetre, "5.000000E+00"},
        {"negative exponent form is 13 characters", Section(-123456.7, 1e5), Unit::Metre,
         "-1.234567E+05"},
        {"small exponent", Section(1.5e-7, 1e5), Unit::Metre, "1.500000E-07"},
        {"three-digit exponent", Section(2e100, 1e5), Unit::Metre, "2.000000E+100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPanel(c.section, c.unit)[0], c.text) << c.why;
}

// A further value keeps four significant digits: below them an area, a moment or a constant of
// torsion or warping turns to the exponent form; a length, zero, what rounding leaves of zero
// and a large value do not. The section is 0.3 m across.
TEST(FurtherValueText, KeepsFourSignificantDigits) {
    const struct {
        const char* why;
        double value;
        int power;
        Unit unit;
        double ix;
        const char* text;
    } cases[] = {
        {"J of a steel plate in metres", 2.25e-6, 4, Unit::Metre, 1, "2.250000E-06"},
        {"Iw in metres", -3.5e-9, 6, Unit::Metre, 1, "-3.500000E-09"},
        {"four digits in metres stay fixed", 0.001, 4, Unit::Metre, 1, "    0.001000"},
        {"just below four digits", 0.000999, 3, Unit::Metre, 1, "9.990000E-04"},
        {"J in centimetres", 3.21, 4, Unit::Centimetre, 1, "3.210000E+00"},
        {"four digits in centimetres stay fixed", 10.5, 4, Unit::Centimetre, 1, "       10.50"},
        {"a length keeps the panel's form", 0.0005, 1, Unit::Metre, 1, "    0.000500"},
        {"zero stays fixed", 0, 4, Unit::Metre, 1, "    0.000000"},
        {"exponent form already", 2.5e-6, 4, Unit::Metre, 1e5, "2.500000E-06"},
        // 1E-12 of the 0.3 m section's size to the sixth power is 7.29E-16.
        {"what rounding leaves of a zero Iw", 7e-16, 6, Unit::Metre, 1, "    0.000000"},
        {"a small Iw above rounding", 8e-16, 6, Unit::Metre, 1, "8.000000E-16"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FurtherValueText(c.value, c.power, Section(1, c.ix), c.unit), c.text) << c.why;
}

TEST(FormatPanel, OnlyIyCanAlsoSwitchTheFormat) {
    CompositeProperties c = Section(5, 0);
    c.Iy = 1e5;
    EXPECT_EQ(FormatPanel(c, Unit::Metre)[0], "5.000000E+00");
}

TEST(FormatPanel, MissingModulusMarker) {
    CompositeProperties c = Section(1);
    c.Zy2.reset();
    EXPECT_EQ(FormatPanel(c, Unit::Metre)[10], "      3.4E38");
    EXPECT_EQ(FormatPanel(c, Unit::Centimetre)[10], "      3.4E38");
    c.Ix = 1e9;
    EXPECT_EQ(FormatPanel(c, Unit::Metre)[10], "3.400000E+38");
    EXPECT_EQ(FormatPanel(c, Unit::Centimetre)[10], "3.400000E+38");
}

} // namespace
} // namespace zarnek::core
