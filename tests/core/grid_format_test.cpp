/*
 * Checks the text shown for a grid cell, whose layout depends on the column, the unit and the size
 * of the number. Each case goes through Shown, which places one value in a fresh table and returns
 * what GridCellText makes of it. Texts that are not finite numbers, and the shape column, must
 * come back unchanged.
 */
#include "core/grid_format.h"

#include "core/number_text.h"
#include "core/section_table.h"

#include <cmath>

#include "german_numbers.h"

#include <gtest/gtest.h>

namespace zarnek::core {
namespace {

// A cell of row 1 holding the value of the text: typed for columns 2 to 6, computed for 7 to 9.
std::string Shown(int column, const char* text, Unit unit) {
    SectionTable t;
    t.UnitIsCm = unit;
    if (column <= ColRadius) {
        SetInputText(t, column, 0, text);
    } else {
        // Infinity is made directly instead of being parsed. Any other text given for a computed
        // column must be a valid number, because the parse result is dereferenced unchecked.
        const double value = std::string(text) == "INF" ? HUGE_VAL : *ParseNumber(text);
        ElementProperties values;
        (column == ColArea ? values.A : column == ColInx ? values.Inx : values.Iny) = value;
        // Stored without running ComputeRow, so a case can show a value whatever element would be
        // needed to produce it.
        t.rows[0].computed = ComputedElement{{}, values};
    }
    return GridCellText(t, column, 0);
}

// Typed cells have three decimals in a width of ten, and a longer number such as 1E12 widens the
// text instead of being cut. Computed cells in metres have five decimals up to 999.99 and an
// exponent from 1000, judged by magnitude, so -1500 switches too. In centimetres they have two
// decimals, still at 999999.99.
TEST(GridCellText, FormatsByColumnAndUnit) {
    const struct {
        int column;
        const char* text;
        Unit unit;
        const char* shown;
    } cases[] = {
        {ColX, "2.5", Unit::Metre, "     2.500"},
        {ColY, "0.12345", Unit::Centimetre, "     0.123"},
        {ColRadius, "-3", Unit::Metre, "    -3.000"},
        {ColWidth, "-0.0001", Unit::Metre, "    -0.000"}, // as printf writes it
        {ColHeight, "1E12", Unit::Metre, "1000000000000.000"},
        {ColArea, "1.5", Unit::Metre, "   1.50000"},
        {ColArea, "-1.5", Unit::Metre, "  -1.50000"},
        {ColInx, "999.99", Unit::Metre, " 999.99000"},
        {ColInx, "1000", Unit::Metre, " 1.000E+03"},
        {ColIny, "1500", Unit::Metre, " 1.500E+03"},
        {ColIny, "-1500", Unit::Metre, "-1.500E+03"},
        {ColArea, "1500", Unit::Centimetre, "   1500.00"},
        {ColInx, "999999.99", Unit::Centimetre, " 999999.99"},
        {ColInx, "2500000", Unit::Centimetre, " 2.500E+06"},
        {ColIny, "1.5E-6", Unit::Centimetre, "      0.00"},
        {ColIny, "2E100", Unit::Metre, "2.000E+100"},
        {ColIny, "8.33333333333333E-6", Unit::Metre, "   0.00001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.column, c.text, c.unit), c.shown)
            << "column " << c.column << " \"" << c.text << "\" unit " << UnitName(c.unit);
}

TEST(GridCellText, LeavesOtherTextsAsTheyAre) {
    const struct {
        int column;
        const char* text;
    } cases[] = {
        {ColShape, kCircle}, {ColShape, "2.5"}, {ColX, ""}, {ColY, "1.2.3"}, {ColArea, "INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shown(c.column, c.text, Unit::Metre), c.text) << "column " << c.column;
}

TEST(GridCellText, IgnoresTheProcessLocale) {
    // Needs a name: a temporary would be destroyed at the end of this statement, putting the "C"
    // locale back before Shown runs.
    const GermanNumbers german;
    if (!german.Active())
        GTEST_SKIP() << GermanNumbers::kMissing;
    EXPECT_EQ(Shown(ColX, "2.5", Unit::Metre), "     2.500");
    EXPECT_EQ(Shown(ColArea, "1500", Unit::Metre), " 1.500E+03");
}

} // namespace
} // namespace zarnek::core
