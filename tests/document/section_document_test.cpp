#include "document/section_document.h"

#include "core/element.h"
#include "core/table_commands.h"
#include "document/evaluation.h"

#include <gtest/gtest.h>

namespace zarnek::document {
namespace {

// Types a complete rectangle into a row as the grid would, and computes it.
void TypeRectangle(SectionDocument& document, int row, const char* x) {
    core::SectionTable& table = document.Table();
    table.SetCell(core::ColShape, row, core::kRectangle);
    table.SetCell(core::ColX, row, x);
    for (int column = core::ColY; column <= core::ColHeight; ++column)
        table.SetCell(column, row, "1");
    core::CalcElementRow(table, row);
}

TEST(SectionDocument, UndoAndRedoWalkTheStepsBackAndForth) {
    SectionDocument document;
    const core::SectionTable empty = document.Table();
    TypeRectangle(document, 0, "0");
    ASSERT_TRUE(document.Record("1行目の入力"));
    const core::SectionTable oneRow = document.Table();
    document.SetScale(10);
    document.Table().UnitIsCm = core::Unit::Centimetre;
    ASSERT_TRUE(document.Record("入力単位の変更"));
    EXPECT_EQ(document.UndoName(), "入力単位の変更");

    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.Table() == oneRow);
    EXPECT_EQ(document.Scale(), core::kStartScaleDenominator);
    EXPECT_EQ(document.RedoName(), "入力単位の変更");
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.Table() == empty);
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.Undo());

    ASSERT_TRUE(document.Redo());
    ASSERT_TRUE(document.Redo());
    EXPECT_EQ(document.Scale(), 10);
    EXPECT_EQ(document.Table().UnitIsCm, core::Unit::Centimetre);
    EXPECT_FALSE(document.CanRedo());
}

TEST(SectionDocument, ANewStepForgetsWhatCouldBeRedoneAndNoChangeIsNoStep) {
    SectionDocument document;
    EXPECT_FALSE(document.Record("1行目の入力"));
    EXPECT_EQ(document.Modified(), ModifiedState::Unchanged);
    TypeRectangle(document, 0, "0");
    document.Record("1行目の入力");
    EXPECT_EQ(document.Modified(), ModifiedState::Changed);
    document.Undo();
    TypeRectangle(document, 1, "2");
    document.Record("2行目の入力");
    EXPECT_FALSE(document.CanRedo());
    EXPECT_EQ(document.UndoName(), "2行目の入力");
}

TEST(SectionDocument, UndoAndRedoAreChangesAndTellTheCellsThatChange) {
    SectionDocument document;
    TypeRectangle(document, 0, "0");
    document.Record("1行目の入力");
    document.SetModified(ModifiedState::Unchanged); // saved
    std::vector<std::pair<int, int>> told;
    document.Table().CellWritten.Watch(
        [&](int column, int row) { told.emplace_back(column, row); });
    document.Undo();
    EXPECT_EQ(document.Modified(), ModifiedState::Changed);
    EXPECT_EQ(told.size(), 8u) << "the shape, four numbers and three computed cells";
    for (const auto& [column, row] : told)
        EXPECT_EQ(row, 0);
}

TEST(SectionDocument, KeepsTheLastHundredSteps) {
    SectionDocument document;
    for (int step = 0; step < 120; ++step) {
        TypeRectangle(document, 0, std::to_string(step).c_str());
        document.Record(std::to_string(step + 1) + "回目");
    }
    int undone = 0;
    while (document.Undo())
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(document.Table().Cell(core::ColX, 0), "19") << "as the oldest step kept found it";
}

TEST(SectionDocument, ClearHistoryStartsFromTheTableAsItStands) {
    SectionDocument document;
    TypeRectangle(document, 0, "0");
    document.Record("1行目の入力");
    TypeRectangle(document, 1, "3");
    document.ClearHistory();
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.Record("2行目の入力")) << "the second row is part of the start";
}

// The evaluation reads rows as they were computed: a cell being typed in changes nothing until
// its row is computed again.
TEST(Evaluation, CountsOnlyWhatRowsWereComputedFrom) {
    SectionDocument document;
    TypeRectangle(document, 0, "0");
    TypeRectangle(document, 1, "2");
    const Evaluation before = Evaluate(document.Table());
    document.Table().SetCell(core::ColX, 1, "1"); // typed, not yet entered
    const Evaluation typing = Evaluate(document.Table());
    EXPECT_EQ(typing.panel, before.panel);
    EXPECT_EQ(typing.further.texts, before.further.texts);
    EXPECT_TRUE(before.HasArea());
    EXPECT_FALSE(Evaluate(core::SectionTable{}).HasArea());
    EXPECT_EQ(document.Table().Cell(core::ColArea, 1), "1");
}

} // namespace
} // namespace zarnek::document
