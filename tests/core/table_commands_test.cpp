/*
 * Checks three edits of a SectionTable: deleting a row, inserting one, and adding an offset to a
 * coordinate column. The commands change the table in place, so most tests copy it first and
 * compare with the copy afterwards. They look at input texts, deduction flags and element values
 * together, since a move that carried just some of these would leave a row at odds with itself.
 */
#include "core/table_commands.h"

#include "section_rows.h"

#include <gtest/gtest.h>

namespace zarnek::core {
namespace {

TEST(DeleteRow, MovesTheRowsBelowUpWithTheirValuesAndEmptiesTheLast) {
    SectionTable t = TableOf(
        {{kRectangle, 0, 0, 1, 1}, {kRectangle, 1, 0, 1, 1}, {kRectangle, 2, 0, 1, 1, 0, true}});
    const SectionTable before = t;
    DeleteRow(t, 1);
    EXPECT_EQ(t.Cell(ColX, 0), "0");
    EXPECT_EQ(t.Cell(ColX, 1), "2");
    EXPECT_EQ(t.Cell(ColArea, 1), "-1");
    EXPECT_EQ(t.IsDeducted(1), true);
    EXPECT_TRUE(t.Elem(1) == before.Elem(2));
    EXPECT_EQ(t.Cell(ColShape, 2), "");
    EXPECT_TRUE(t.Elem(2) == ElementProperties{});
    EXPECT_EQ(t.Cell(ColNumber, 1), " 2") << "row numbers stay";
}

TEST(InsertRow, MovesTheRowsDownAndDeleteRowUndoesIt) {
    SectionTable t = TableOf({{kRectangle, 0, 0, 1, 1}, {kRectangle, 1, 0, 1, 1, 0, true}});
    const SectionTable before = t;
    ASSERT_TRUE(InsertRow(t, 0));
    EXPECT_FALSE(t.rows[0].HasInput());
    EXPECT_EQ(t.Cell(ColX, 2), "1");
    EXPECT_EQ(t.IsDeducted(2), true);
    EXPECT_TRUE(t.Elem(2) == before.Elem(1));
    DeleteRow(t, 0);
    EXPECT_TRUE(t == before);
}

TEST(InsertRow, IsRefusedWhenTheLastRowHoldsInput) {
    SectionTable t;
    // One filled cell in the last row is enough for a refusal, because moving the rows down would
    // push that input off the table.
    core::SetInputText(t, ColY, kRows - 1, "1");
    const SectionTable before = t;
    EXPECT_FALSE(InsertRow(t, 0));
    EXPECT_TRUE(t == before);
}

TEST(ShiftColumn, MovesEveryCoordinateAndRecomputesTheCountedRows) {
    SectionTable t = TableOf({{kRectangle, 1, 0, 1, 2}, {kCircle, -0.5, 3, 0, 360, 1}});
    core::SetInputText(t, ColShape, 5, kTriangle); // incomplete: moved, not computed
    core::SetInputText(t, ColX, 5, "4");
    EXPECT_EQ(ShiftColumn(t, ColX, 1.5), std::nullopt);
    EXPECT_EQ(t.Cell(ColX, 0), "2.5");
    EXPECT_EQ(t.Cell(ColX, 1), "1");
    EXPECT_EQ(t.Cell(ColX, 5), "5.5");
    // The left edge becomes 1 + 1.5 = 2.5, and half the width of 1 puts the centroid at 3.
    EXPECT_DOUBLE_EQ(t.Elem(0).x0, 3);
    EXPECT_DOUBLE_EQ(t.Elem(1).x0, 1);
    EXPECT_EQ(t.Cell(ColArea, 5), "");
}

TEST(ShiftColumn, IsAllOrNothing) {
    // A coordinate that is not a number, and a row that cannot be recomputed (a width typed
    // without Enter), leave every cell and value as it was.
    for (const auto& [column, row, text] :
         {std::tuple{ColY, 1, "1.2.3"}, std::tuple{ColWidth, 1, "x"}}) {
        // Row 0 is sound and comes first, so a shift that wrote row by row would already have
        // moved it when row 1 fails.
        SectionTable t = TableOf({{kRectangle, 1, 0, 1, 2}, {kRectangle, 3, 0, 1, 2}});
        core::SetInputText(t, column, row, text);
        const SectionTable before = t;
        EXPECT_EQ(ShiftColumn(t, ColY, 1), text);
        for (int r = 0; r < 2; ++r)
            for (int c = ColShape; c <= ColIny; ++c)
                EXPECT_EQ(t.Cell(c, r), before.Cell(c, r)) << text;
        EXPECT_TRUE(t == before) << text;
    }
}

} // namespace
} // namespace zarnek::core
