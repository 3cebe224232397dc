#include "core/section_table.h"

#include <gtest/gtest.h>

namespace zarnek::core {
namespace {

void FillRow(SectionTable& t, int row, const char* shape, const char* radius) {
    t.SetCell(ColShape, row, shape);
    t.SetCell(ColX, row, "0");
    t.SetCell(ColY, row, "0");
    t.SetCell(ColWidth, row, "1");
    t.SetCell(ColHeight, row, "2");
    t.SetCell(ColRadius, row, radius);
}

TEST(SectionTable, StartsEmptyWithRowNumbers) {
    SectionTable t;
    EXPECT_EQ(t.Cell(ColNumber, 0), " 1");
    EXPECT_EQ(t.Cell(ColNumber, 8), " 9");
    EXPECT_EQ(t.Cell(ColNumber, 9), "10");
    EXPECT_EQ(t.Cell(ColNumber, 49), "50");
    EXPECT_EQ(t.Cell(ColShape, 0), "");
    EXPECT_EQ(t.UnitIsCm, Unit::Metre);
}

// The grid watches the table it shows: a copy written elsewhere (a loaded file, a sheet) must not
// redraw it, and a table assigned over the watched one keeps being watched.
TEST(SectionTable, TheCellObserverStaysWithItsTable) {
    SectionTable watched;
    int told = 0;
    watched.CellWritten.Watch([&](int, int) { ++told; });
    SectionTable copy = watched;
    copy.SetCell(ColX, 0, "1");
    EXPECT_EQ(told, 0);
    watched = copy;
    EXPECT_EQ(watched.Cell(ColX, 0), "1");
    watched.SetCell(ColY, 0, "2");
    EXPECT_EQ(told, 1);
}

TEST(SectionTable, CompletenessRule) {
    const struct {
        const char* shape;
        const char* radius;
        bool complete;
    } cases[] =
        {
            {kRectangle, "", true}, {kTriangle, "", true}, {kCircle, "", false},
            {kCircle, "1", true},   {"", "1", false},      {kRectangle, "1", true},
            {"楕円", "", true}, // an unknown shape from a file needs no radius
        };
    for (const auto& c : cases) {
        SectionTable t;
        FillRow(t, 4, c.shape, c.radius);
        EXPECT_EQ(IsRowComplete(t, 4), c.complete) << c.shape << " r=" << c.radius;
    }
    SectionTable t;
    FillRow(t, 0, kRectangle, "");
    t.SetCell(ColHeight, 0, "");
    EXPECT_FALSE(IsRowComplete(t, 0));
}

TEST(SectionTable, ClearingKeepsInputAndDeduction) {
    SectionTable t;
    FillRow(t, 2, kRectangle, "");
    t.SetCell(ColArea, 2, "-2");
    t.SetCell(ColInx, 2, "-0.6");
    t.SetCell(ColIny, 2, "-0.1");
    t.Deducted[2] = -1;
    t.Elem[2] = {-2, -0.6, -0.1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    t.SetCell(ColShape, 2, "");
    ClearRow(t, 2);
    EXPECT_EQ(t.Cell(ColArea, 2), "");
    EXPECT_EQ(t.Cell(ColIny, 2), "");
    EXPECT_EQ(t.Cell(ColWidth, 2), "1");
    EXPECT_EQ(t.Deducted[2], -1);
    EXPECT_TRUE(t.Elem[2] == ElementProperties{}) << "every computed value is 0";
}

TEST(SectionTable, CountedRowsHaveANonZeroArea) {
    SectionTable t;
    t.SetCell(ColArea, 0, "2");
    t.SetCell(ColArea, 1, "0");
    t.SetCell(ColArea, 2, "-1.5");
    t.SetCell(ColArea, 4, "INF"); // an overflowed area is not zero
    EXPECT_TRUE(IsCountedRow(t, 0));
    EXPECT_FALSE(IsCountedRow(t, 1));
    EXPECT_TRUE(IsCountedRow(t, 2));
    EXPECT_FALSE(IsCountedRow(t, 3));
    EXPECT_TRUE(IsCountedRow(t, 4));
}

TEST(SectionTable, ShapeIndexFollowsTheShapeList) {
    EXPECT_EQ(ShapeIndex(kRectangle), 0);
    EXPECT_EQ(ShapeIndex(kTriangle), 1);
    EXPECT_EQ(ShapeIndex(kCircle), 2);
    EXPECT_EQ(ShapeIndex(""), std::nullopt);
    EXPECT_EQ(ShapeIndex("円 形"), std::nullopt);
}

} // namespace
} // namespace zarnek::core
