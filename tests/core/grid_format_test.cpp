#include "core/grid_format.h"

#include "core/section_table.h"

#include <gtest/gtest.h>

#include <clocale>

namespace zarnek {
namespace {

TEST(GridCellText, FormatsByColumnAndUnit) {
    const struct {
        int column;
        const char* text;
        int unitIsCm;
        const char* shown;
    } cases[] = {
        {ColX, "2.5", 0, "     2.500"},
        {ColY, "0.12345", 1, "     0.123"},
        {ColRadius, "-3", 0, "    -3.000"},
        {ColWidth, "-0.0001", 0, "    -0.000"}, // as printf writes it
        {ColHeight, "1E12", 0, "1000000000000.000"},
        {ColArea, "1.5", 0, "   1.50000"},
        {ColArea, "-1.5", 0, "  -1.50000"},
        {ColInx, "999.99", 0, " 999.99000"},
        {ColInx, "1000", 0, " 1.000E+03"},
        {ColIny, "1500", 0, " 1.500E+03"},
        {ColIny, "-1500", 0, "-1.500E+03"},
        {ColArea, "1500", 1, "   1500.00"},
        {ColInx, "999999.99", 1, " 999999.99"},
        {ColInx, "2500000", 1, " 2.500E+06"},
        {ColIny, "1.5E-6", 1, "      0.00"},
        {ColIny, "2E100", 0, "2.000E+100"},
        {ColIny, "8.33333333333333E-6", 0, "   0.00001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridCellText(c.column, c.text, c.unitIsCm), c.shown)
            << "column " << c.column << " \"" << c.text << "\" unit " << c.unitIsCm;
}

TEST(GridCellText, LeavesOtherTextsAsTheyAre) {
    const struct {
        int column;
        const char* text;
    } cases[] = {
        {ColNumber, " 1"}, {ColShape, kCircle}, {ColShape, "2.5"}, {ColX, ""},
        {ColY, "1.2.3"},   {ColArea, "INF"},    {ColIny, "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GridCellText(c.column, c.text, 0), c.text) << "column " << c.column;
}

TEST(GridCellText, IgnoresTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(GridCellText(ColX, "2.5", 0), "     2.500");
    EXPECT_EQ(GridCellText(ColArea, "1500", 0), " 1.500E+03");
    if (old)
        std::setlocale(LC_NUMERIC, "C");
}

} // namespace
} // namespace zarnek
