#include "core/element.h"
#include "core/section_table.h"

#include <cmath>

#include <gtest/gtest.h>

namespace zarnek::core {
namespace {

void FillRow(SectionTable& t, int row, const char* shape, const char* radius) {
    core::SetInputText(t, ColShape, row, shape);
    core::SetInputText(t, ColX, row, "0");
    core::SetInputText(t, ColY, row, "0");
    core::SetInputText(t, ColWidth, row, "1");
    core::SetInputText(t, ColHeight, row, "2");
    core::SetInputText(t, ColRadius, row, radius);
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

// A number is read once, when its text is set; the text stays as typed.
TEST(SectionTable, NumbersKeepTheirTextAndAreReadOnce) {
    SectionTable t;
    core::SetInputText(t, ColX, 0, " 1.50");
    core::SetInputText(t, ColY, 0, "1.2.3");
    EXPECT_EQ(t.Cell(ColX, 0), " 1.50");
    EXPECT_EQ(t.rows[0].Number(ColX).value, 1.5);
    EXPECT_EQ(t.Cell(ColY, 0), "1.2.3");
    EXPECT_EQ(t.rows[0].Number(ColY).value, std::nullopt);
    EXPECT_EQ(NumberEntry::Of(0.1 + 0.2).text, "0.3");
    EXPECT_EQ(NumberEntry::Of(0.1 + 0.2).value, 0.3) << "the value its text stands for";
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
        EXPECT_EQ(t.rows[4].IsComplete(), c.complete) << c.shape << " r=" << c.radius;
    }
    SectionTable t;
    FillRow(t, 0, kRectangle, "");
    core::SetInputText(t, ColHeight, 0, "");
    EXPECT_FALSE(t.rows[0].IsComplete());
}

TEST(SectionTable, ClearingKeepsInputAndDeduction) {
    SectionTable t;
    FillRow(t, 2, kRectangle, "");
    t.rows[2].deducted = true;
    ComputeRow(t, 2);
    EXPECT_EQ(t.Cell(ColArea, 2), "-2");
    ClearRow(t, 2);
    EXPECT_EQ(t.Cell(ColArea, 2), "");
    EXPECT_EQ(t.Cell(ColIny, 2), "");
    EXPECT_EQ(t.Cell(ColWidth, 2), "1");
    EXPECT_TRUE(t.IsDeducted(2));
    EXPECT_TRUE(t.Elem(2) == ElementProperties{}) << "every computed value is 0";
}

// Counted by the area as its cell shows it: a value that rounds to 0 at 15 digits does not
// count, one that overflowed does.
TEST(SectionTable, CountedRowsHaveANonZeroArea) {
    const struct {
        std::optional<double> area;
        bool counted;
    } cases[] = {{2, true},      {0, false},       {-1.5, true}, {{}, false},
                 {1e-320, true}, {HUGE_VAL, true}, {NAN, true}};
    for (const auto& c : cases) {
        Row row;
        if (c.area)
            row.computed = ComputedElement{{}, {.A = *c.area}};
        EXPECT_EQ(row.IsCounted(), c.counted) << (c.area ? *c.area : -999);
    }
}

TEST(SectionTable, ShapesByNameAndInTheList) {
    EXPECT_EQ(ShapeIndex(ShapeNamed(kRectangle)), 0);
    EXPECT_EQ(ShapeIndex(ShapeNamed(kTriangle)), 1);
    EXPECT_EQ(ShapeIndex(ShapeNamed(kCircle)), 2);
    EXPECT_EQ(ShapeNamed(""), ElementShape::None);
    EXPECT_EQ(ShapeNamed("円 形"), ElementShape::Unknown);
    EXPECT_EQ(ShapeIndex(ElementShape::Unknown), std::nullopt);
    EXPECT_EQ(ShapeAt(-1), ElementShape::None);
    SectionTable t;
    SetInputText(t, ColShape, 0, "楕円");
    EXPECT_EQ(t.Cell(ColShape, 0), "楕円") << "kept for the file";
}

} // namespace
} // namespace zarnek::core
