/*
 * Drives a SectionDocument through its commands and checks what each leaves behind: cells, undo
 * step, modified state, revision counters and notifications. The table of cases covers single
 * commands from one saved starting point; the tests after it cover longer sequences, such as the
 * limit of the history, commands that throw, failed saves, cached values and materials. Saving
 * goes through a writer function passed by the test, so no file is written here. Row arguments
 * count from 0, but the step names shown to the user count from 1.
 */
#include "document/section_document.h"

#include "core/element.h"
#include "core/number_text.h"
#include "core/shapes.h"
#include "document/evaluation.h"

#include <gtest/gtest.h>

#include <functional>

namespace zarnek::document {
namespace {

// A complete rectangle at x, 1 × 1, entered cell by cell as the grid enters it.
void EnterRectangle(SectionDocument& document, int row, const char* x) {
    // Each entry is a step of its own, so one rectangle leaves five steps: shape, x, y, width and
    // height. The last of them completes the row and is the one UndoName reports.
    document.ChooseShape(row, core::ElementShape::Rectangle);
    document.EnterCell(core::ColX, row, x);
    // The range also covers y, so the rectangle stands at y = 1, and the radius after ColHeight
    // stays blank.
    for (int column = core::ColY; column <= core::ColHeight; ++column)
        document.EnterCell(column, row, "1");
}

// What a command sequence leaves: the cells of rows 1 and 2 (shape to Iny), the step that Undo
// would take, the modified state and how far the revisions moved.
struct Outcome {
    std::vector<std::string> row1, row2;
    // An empty name has two readings. With no revisions expected it means that the name from
    // before the commands must still stand; with revisions, as for a new document, it means that
    // there is nothing to undo.
    std::string undoName;
    ModifiedState modified;
    // Differences from the counters read after the setup, not absolute values. Both count up on
    // undo as well.
    std::uint64_t revisions, tableRevisions;
};

std::vector<std::string> Cells(const SectionDocument& document, int row) {
    std::vector<std::string> cells;
    for (int column = core::ColShape; column <= core::ColIny; ++column)
        cells.push_back(document.Table().Cell(column, row));
    return cells;
}

// Passed as the writer, it reports success, so Save leaves the document unmodified under the given
// name.
bool AlwaysWritten(const std::string&, const core::SectionTable&, int) {
    return true;
}

TEST(SectionDocument, EachCommandIsOneStepWithOneNotification) {
    using Cells9 = std::vector<std::string>;
    const Cells9 empty(9, "");
    // x = 0, y = 1, width and height 1, no radius, then the area 1 and both second moments 1/12 in
    // the text form the table keeps.
    const Cells9 square = {
        "四角形", "0", "1", "1", "1", "", "1", "0.0833333333333333", "0.0833333333333333"};
    const struct Case {
        const char* name;
        std::function<void(SectionDocument&)> commands; // after a square in row 1, saved
        Outcome expected;
    } cases[] = {
        {"nothing", [](SectionDocument&) {}, {square, empty, "", ModifiedState::Unchanged, 0, 0}},
        {"a number typed and left is kept, not computed",
         [](SectionDocument& d) { d.TypeCell(core::ColWidth, 0, "2"); },
         {{"四角形", "0", "1", "2", "1", "", "1", "0.0833333333333333", "0.0833333333333333"},
          empty,
          "1行目の入力",
          ModifiedState::Changed,
          1,
          1}},
        {"a number entered computes the row",
         [](SectionDocument& d) { d.EnterCell(core::ColWidth, 0, "2"); },
         {{"四角形", "0", "1", "2", "1", "", "2", "0.166666666666667", "0.666666666666667"},
          empty,
          "1行目の入力",
          ModifiedState::Changed,
          1,
          1}},
        {"the same text entered again is no step",
         [](SectionDocument& d) { d.EnterCell(core::ColWidth, 0, "1"); },
         {square, empty, "", ModifiedState::Unchanged, 0, 0}},
        {"a text that is no number is refused",
         [](SectionDocument& d) { EXPECT_FALSE(d.EnterCell(core::ColWidth, 0, "1.2.3")); },
         {square, empty, "", ModifiedState::Unchanged, 0, 0}},
        {"an emptied cell clears the row",
         [](SectionDocument& d) { d.EnterCell(core::ColHeight, 0, ""); },
         {{"四角形", "0", "1", "1", "", "", "", "", ""},
          empty,
          "1行目の入力",
          ModifiedState::Changed,
          1,
          1}},
        {"a shape chosen recomputes the row",
         [](SectionDocument& d) { d.ChooseShape(0, core::ElementShape::Triangle); },
         {{"三角形", "0", "1", "1", "1", "", "0.5", "0.0277777777777778", "0.0277777777777778"},
          empty,
          "1行目の形状",
          ModifiedState::Changed,
          1,
          1}},
        {"the deduction",
         [](SectionDocument& d) { d.ToggleDeduction(0); },
         {{"四角形", "0", "1", "1", "1", "", "-1", "-0.0833333333333333", "-0.0833333333333333"},
          empty,
          "1行目の控除",
          ModifiedState::Changed,
          1,
          1}},
        {"a shift",
         [](SectionDocument& d) { d.ShiftColumn(core::ColX, 2.5, "Ｘ座標値の一括変更"); },
         {{"四角形", "2.5", "1", "1", "1", "", "1", "0.0833333333333333", "0.0833333333333333"},
          empty,
          "Ｘ座標値の一括変更",
          ModifiedState::Changed,
          1,
          1}},
        {"an inserted row",
         [](SectionDocument& d) { EXPECT_TRUE(d.InsertRow(0)); },
         {empty, square, "1行目の挿入", ModifiedState::Changed, 1, 1}},
        {"a deleted row",
         [](SectionDocument& d) { d.DeleteRow(0); },
         {empty, empty, "1行目の削除", ModifiedState::Changed, 1, 1}},
        {"rows pasted",
         [](SectionDocument& d) {
             // Row 1 is the second row, so the square above it stays. The seventh field marks the
             // deduction, which turns the computed columns negative.
             EXPECT_EQ(d.PasteRows(1, "四角形\t0\t1\t1\t1\t\t控除\n"), std::nullopt);
         },
         {square,
          {"四角形", "0", "1", "1", "1", "", "-1", "-0.0833333333333333", "-0.0833333333333333"},
          "行の貼り付け",
          ModifiedState::Changed,
          1,
          1}},
        {"rows that do not fit are no step",
         [](SectionDocument& d) { EXPECT_TRUE(d.PasteRows(0, "四角形\t0\t0\t1\t1\n")); },
         {square, empty, "", ModifiedState::Unchanged, 0, 0}},
        {"a unit",
         [](SectionDocument& d) { d.SetUnit(core::Unit::Centimetre); },
         {square, empty, "入力単位の変更", ModifiedState::Changed, 1, 1}},
        {"a scale changes no table",
         [](SectionDocument& d) { d.SetScale(10); },
         {square, empty, "作図ｽｹｰﾙの変更", ModifiedState::Changed, 1, 0}},
        {"the scale in force again is a change without a step",
         [](SectionDocument& d) { d.SetScale(d.Scale()); },
         {square, empty, "", ModifiedState::Changed, 0, 0}},
        {"undone",
         [](SectionDocument& d) {
             // Undo brings the square back but not the saved state: the document stays modified
             // although its cells equal the saved ones, and the deletion and its undoing move each
             // counter by one. A revision number therefore does not come back with the old table.
             d.DeleteRow(0);
             d.Undo();
         },
         {square, empty, "1行目の入力", ModifiedState::Changed, 2, 2}},
        {"new",
         [](SectionDocument& d) { d.New(); },
         {empty, empty, "", ModifiedState::Unchanged, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SectionDocument d;
        EnterRectangle(d, 0, "0");
        // Saving after the setup makes the document Unchanged, so a Changed state at the end comes
        // from the case's commands alone.
        ASSERT_TRUE(d.Save("a.ZRK", AlwaysWritten));
        const std::uint64_t revision = d.Revision(), tableRevision = d.TableRevision();
        const std::string before = d.UndoName();
        int told = 0;
        // Watching starts after the setup and the save, so their notifications are not counted.
        d.Watch([&] { ++told; });
        c.commands(d);
        EXPECT_EQ(Cells(d, 0), c.expected.row1);
        EXPECT_EQ(Cells(d, 1), c.expected.row2);
        // Resolves the empty expected name as described at undoName: "new" has one revision and
        // must really end with no name, while a refused entry keeps the name of the setup's last
        // step.
        EXPECT_EQ(d.UndoName(), c.expected.undoName.empty() && c.expected.revisions == 0
                                    ? before
                                    : c.expected.undoName);
        EXPECT_EQ(d.Modified(), c.expected.modified);
        EXPECT_EQ(d.Revision() - revision, c.expected.revisions);
        EXPECT_EQ(d.TableRevision() - tableRevision, c.expected.tableRevisions);
        // One notification for each revision, plus one for a change that moves no revision.
        // Deleting and undoing gives 2 + 0, setting the scale already in force gives 0 + 1, and a
        // refused entry gives 0 + 0.
        EXPECT_EQ(told,
                  static_cast<int>(c.expected.revisions) +
                      (c.expected.revisions == 0 && c.expected.modified == ModifiedState::Changed))
            << "one notification a command";
    }
}

TEST(SectionDocument, UndoAndRedoWalkTheStepsBackAndForth) {
    SectionDocument document;
    const core::SectionTable empty = document.Table();
    EnterRectangle(document, 0, "0");
    const core::SectionTable oneRow = document.Table();
    document.SetScale(10);
    document.SetUnit(core::Unit::Centimetre);
    EXPECT_EQ(document.UndoName(), "入力単位の変更");

    // The two undos take back the unit and then the scale, so the scale is the first step to be
    // redone.
    ASSERT_TRUE(document.Undo());
    ASSERT_TRUE(document.Undo());
    EXPECT_TRUE(document.Table() == oneRow);
    EXPECT_EQ(document.Scale(), core::kStartScaleDenominator);
    EXPECT_EQ(document.RedoName(), "作図ｽｹｰﾙの変更");
    // Undo returns false once no step is left, which ends the loop after the rectangle's five
    // entries are taken back.
    while (document.Undo()) {
    }
    EXPECT_TRUE(document.Table() == empty);

    while (document.Redo()) {
    }
    EXPECT_EQ(document.Scale(), 10);
    // Despite its name, UnitIsCm holds a core::Unit and not a truth value.
    EXPECT_EQ(document.Table().UnitIsCm, core::Unit::Centimetre);
    // Puts the unit change back among the steps to redo, so that the deletion has something to
    // discard.
    document.Undo();
    document.DeleteRow(0);
    EXPECT_FALSE(document.CanRedo()) << "a new step forgets what could be redone";
}

TEST(SectionDocument, KeepsTheLastHundredSteps) {
    SectionDocument document;
    document.ChooseShape(0, core::ElementShape::Rectangle);
    // Each number differs from the one before, since entering the same text would be no step. With
    // the shape that makes 121 steps, of which the entries of 20 to 119 are kept; undoing the
    // entry of 20 leaves 19.
    for (int step = 0; step < 120; ++step)
        document.EnterCell(core::ColX, 0, std::to_string(step));
    int undone = 0;
    while (document.Undo())
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(document.Table().Cell(core::ColX, 0), "19") << "as the oldest step kept found it";
}

// A command that fails halfway keeps what it did as its step and reports the rest.
TEST(SectionDocument, ACommandThatCannotComputeKeepsWhatItDid) {
    SectionDocument document;
    EnterRectangle(document, 0, "0");
    // TypeCell stores the text without the check that makes EnterCell refuse it, so the conversion
    // fails only when a later command computes the row.
    document.TypeCell(core::ColWidth, 0, "1.2.3");
    // The flag is set and the step recorded before the computation throws. The area therefore
    // still reads 1 and not -1 until the row can be computed again.
    EXPECT_THROW(document.ToggleDeduction(0), core::ConversionError);
    EXPECT_TRUE(document.Table().IsDeducted(0));
    EXPECT_EQ(document.UndoName(), "1行目の控除");
    EXPECT_EQ(document.Table().Cell(core::ColArea, 0), "1") << "as last computed";
    const core::SectionTable before = document.Table();
    // A shift, unlike the deduction, leaves the whole table as it was when it throws.
    EXPECT_THROW(document.ShiftColumn(core::ColX, 1, "Ｘ座標値の一括変更"), core::ConversionError);
    EXPECT_TRUE(document.Table() == before);
    // Row 49 is the last row of the table, so two elements do not fit from there.
    EXPECT_THROW(document.InsertElements("H", 49, {{}, {}}), core::NotEnoughRows);
}

TEST(SectionDocument, FilesStartTheHistoryAfresh) {
    SectionDocument document;
    EnterRectangle(document, 0, "0");
    core::SectionTable read;
    read.UnitIsCm = core::Unit::Centimetre;
    // The scale 33 is not one the menu offers, so the document falls back to the starting scale
    // instead of taking it over.
    document.Open("b.ZRK", read, 33);
    EXPECT_FALSE(document.CanUndo());
    EXPECT_EQ(document.Modified(), ModifiedState::Unchanged);
    EXPECT_EQ(document.Scale(), core::kStartScaleDenominator) << "none of the menu's";
    EXPECT_EQ(document.FileName(), "b.ZRK");

    const auto failing = [](const std::string&, const core::SectionTable&, int) { return false; };
    // The opened table is in centimetres, so this is a real change. It makes the document modified
    // before the two failing saves, which must not clear that state.
    document.SetUnit(core::Unit::Metre);
    EXPECT_FALSE(document.SaveAs("c.ZRK", failing));
    EXPECT_EQ(document.FileName(), "b.ZRK") << "Save As keeps the name it had";
    EXPECT_FALSE(document.Save("b.ZRK", failing));
    EXPECT_EQ(document.FileName(), "") << "the next Save asks for a name";
    EXPECT_EQ(document.Modified(), ModifiedState::Changed);
}

// The values are the current table's, computed once a revision; the region and torsion are
// taken only for the revision they were computed for.
TEST(SectionDocument, ValuesBelongToTheTableRevision) {
    SectionDocument document;
    EnterRectangle(document, 0, "0");
    // The address is kept to check that a change of scale, which leaves the table revision alone,
    // hands back the same object.
    const Evaluation* first = &document.Values();
    EXPECT_EQ(first->panel.front(), "    1.000000");
    document.SetScale(10);
    EXPECT_EQ(&document.Values(), first);
    // Taken before the typing below, which moves the table revision by one even though it computes
    // nothing. Values offered under this number are refused and leave sectionValues unset, so
    // whoever computes them must hand back the revision of the table they worked on.
    const std::uint64_t revision = document.TableRevision();
    document.TypeCell(core::ColX, 0, "1"); // typed, not yet entered
    EXPECT_EQ(document.Values().panel.front(), "    1.000000") << "counts what was computed";
    EXPECT_FALSE(document.ProvideSectionValues(revision, {})) << "an older table's";
    EXPECT_FALSE(document.Values().sectionValues);
    EXPECT_TRUE(document.ProvideSectionValues(document.TableRevision(), {}));
    EXPECT_TRUE(document.Values().sectionValues);
    EXPECT_FALSE(Evaluate(core::SectionTable{}).HasArea());
}

} // namespace
} // namespace zarnek::document

namespace zarnek::document {
namespace {

// Materials are steps like the rows: a row's material weights it; a material in use stays; the
// reference moves to the top with the rows following their materials.
TEST(SectionDocument, MaterialsAreStepsAndRowsFollowThem) {
    SectionDocument document;
    EnterRectangle(document, 0, "0");
    EnterRectangle(document, 1, "1");
    const double steelArea = document.Values().composite.A;
    EXPECT_FALSE(document.AddMaterial({"コンクリート", 0, 1})) << "no modulus";
    // The modulus is a tenth of steel's, so a concrete row counts for 0.1 of its area. Of two unit
    // squares, one of them concrete, 1.1 remains of the former 2, which is the factor 0.55
    // expected below.
    ASSERT_TRUE(document.AddMaterial({"コンクリート", 20500, 20500 / 2.4}));
    EXPECT_EQ(document.UndoName(), "材料の追加");
    document.SetRowMaterial(1, 1);
    EXPECT_EQ(document.UndoName(), "2行目の材料");
    EXPECT_DOUBLE_EQ(document.Values().composite.A, steelArea * 0.55);
    EXPECT_FALSE(document.RemoveMaterial(1)) << "row 2 is of it";

    // Concrete moves to index 0 and steel to index 1, and the rows' indices are exchanged so that
    // each row keeps its material. Measured in concrete, the steel square counts 10 and the
    // concrete one 1.
    document.MakeReference(1);
    EXPECT_EQ(document.Table().materials.front().name, "コンクリート");
    EXPECT_EQ(document.Table().rows[0].material, 1);
    EXPECT_EQ(document.Table().rows[1].material, 0);
    EXPECT_DOUBLE_EQ(document.Values().composite.A, 1 + 10) << "in the new reference";

    // The first undo restores steel as the reference and the second returns row 1 to steel. The
    // added concrete is then at index 1 and no longer in use, so it can be removed.
    document.Undo();
    document.Undo();
    EXPECT_EQ(document.Table().rows[1].material, 0);
    ASSERT_TRUE(document.RemoveMaterial(1));
    EXPECT_EQ(document.Table().materials.size(), 1u);
    EXPECT_FALSE(document.RemoveMaterial(0)) << "a section keeps one material";

    // A second material has to be present before New, or the check could not tell a reset list
    // from one left alone.
    ASSERT_TRUE(document.AddMaterial({"コンクリート", 20000, 8000}));
    document.New();
    EXPECT_EQ(document.Table().materials, std::vector{core::Steel()}) << "a new section is steel";
}

} // namespace
} // namespace zarnek::document
