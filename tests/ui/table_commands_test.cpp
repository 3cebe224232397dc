#include "main_window_fixture.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

using TableCommandsTest = MainWindowTest;

const QColor kYellow(255, 255, 0);
const QColor kAqua(0, 255, 255);

TEST_F(TableCommandsTest, DeductionOfACompleteRectangleTurnsItsValuesNegativeAndBack) {
    Rectangle(0, "0", "0", "2", "2"); // A = 4
    Rectangle(1, "0", "2", "1", "2"); // A = 2
    EXPECT_EQ(Panel(0), u"    6.000000"_s);
    Go(core::ColX, 1);
    MarkSaved(form);

    form.Kojo1->trigger();
    EXPECT_EQ(Cell(core::ColArea, 1), "-2");
    EXPECT_EQ(Panel(0), u"    2.000000"_s);
    EXPECT_EQ(CellColour(core::ColArea, 1), kYellow);
    EXPECT_TRUE(IsModified(form));

    form.Button1->click();
    EXPECT_EQ(Cell(core::ColArea, 1), "2");
    EXPECT_EQ(CellColour(core::ColArea, 1), kAqua);
}

TEST_F(TableCommandsTest, DeductionOfAnEmptyRowColoursItAndCountsWhenItIsCompleted) {
    Go(core::ColX, 2);
    form.Kojo1->trigger();
    EXPECT_EQ(table().IsDeducted(2), true);
    EXPECT_EQ(CellColour(core::ColArea, 2), kYellow);
    EXPECT_EQ(Cell(core::ColArea, 2), "");

    Rectangle(2, "0", "0", "1", "2");
    EXPECT_EQ(Cell(core::ColArea, 2), "-2");
    EXPECT_EQ(Panel(0), u"   -2.000000"_s);
}

class ShiftTest : public MainWindowTest {
  protected:
    // Answers the coordinate dialog with the amount once it is shown.
    void AnswerShift(const char* amount, bool ok = true) {
        QTimer::singleShot(0, &zogen, [this, amount, ok] {
            QTest::keyClicks(zogen.Edit1, QString::fromUtf8(amount));
            (ok ? zogen.OKBtn : zogen.CancelBtn)->click();
        });
    }
};

TEST_F(ShiftTest, ShiftingXMovesEveryCoordinateRecalculatesElementsAndRestoresTheCursor) {
    Rectangle(0, "1.5", "0", "1", "2");
    Rectangle(1, "0.1", "0", "1", "2");
    Go(core::ColY, 2);
    Type("3"); // a row with a Y but no X, shape or sizes
    Key(Qt::Key_Return);
    Go(core::ColWidth, 1);

    AnswerShift("0.5");
    form.X1->trigger();
    EXPECT_EQ(zogen.Label1->text(), u"Ｘ座標値(m)"_s);
    EXPECT_EQ(form.StatusPanel->text(), u"Ｘ座標値の一括変更"_s);
    EXPECT_EQ(Cell(core::ColX, 0), "2");
    EXPECT_EQ(Cell(core::ColX, 1), "0.6");
    EXPECT_EQ(Cell(core::ColX, 2), "");
    EXPECT_DOUBLE_EQ(table().Elem(0).x0, 2.5);
    EXPECT_DOUBLE_EQ(table().Elem(1).x0, 1.1);
    EXPECT_EQ(Panel(5), u"    1.800000"_s); // ΣXo = (2 · 2.5 + 2 · 1.1) / 4
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColWidth), 1));
    EXPECT_TRUE(IsModified(form));
}

TEST_F(ShiftTest, ShiftingYByMinusOneTurnsOneIntoZero) {
    Rectangle(0, "0", "1", "1", "2");
    AnswerShift("-1");
    form.Y1->trigger();
    EXPECT_EQ(zogen.Label1->text(), u"Ｙ座標値(m)"_s);
    EXPECT_EQ(Cell(core::ColY, 0), "0");
    EXPECT_EQ(Panel(6), u"    1.000000"_s);
}

TEST_F(ShiftTest, CancelChangesNothing) {
    Rectangle(0, "1", "0", "1", "2");
    MarkSaved(form);
    AnswerShift("5", false);
    form.X1->trigger();
    EXPECT_EQ(Cell(core::ColX, 0), "1");
    EXPECT_FALSE(IsModified(form));
}

TEST_F(ShiftTest, AnAmountOrCoordinateThatIsNotANumberRefusesTheWholeShift) {
    struct Case {
        const char* badCoordinate; // typed into row 2 and left without Enter, or nullptr
        const char* amount;
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "x", "'x' は浮動小数点数ではありません"},
        {nullptr, "", "'' は浮動小数点数ではありません"},
        {"1.2.3", "0.5", "'1.2.3' は浮動小数点数ではありません"},
    };
    Rectangle(0, "1", "0", "1", "2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.badCoordinate) {
            Go(core::ColX, 2);
            Type(c.badCoordinate);
            Key(Qt::Key_Down);
        }
        dialogs.Forget();
        MarkSaved(form);
        AnswerShift(c.amount);
        form.X1->trigger();
        ASSERT_EQ(dialogs.Asked().size(), 1u);
        EXPECT_EQ(dialogs.Asked()[0].text, c.message);
        EXPECT_EQ(dialogs.Asked()[0].caption, "ザルネク");
        EXPECT_EQ(Cell(core::ColX, 0), "1");
        EXPECT_FALSE(IsModified(form));
    }
}

TEST_F(ShiftTest, AnElementThatCannotBeRecalculatedEndsTheShiftWithTheTableConsistent) {
    Rectangle(0, "1", "0", "1", "2");
    Go(core::ColWidth, 0);
    Type("1.2.3");
    Key(Qt::Key_Down);
    AnswerShift("1");
    form.X1->trigger();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].text, "'1.2.3' は浮動小数点数ではありません");
    EXPECT_TRUE(IsModified(form)) << "never left at 99";
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColWidth), 1));
}

class DeleteRowTest : public MainWindowTest {
  protected:
    void FillRows(int first, int count) {
        for (int row = first; row < first + count; ++row) {
            const std::string x = std::to_string(row);
            Rectangle(row, x.c_str(), "0", "1", "1");
        }
    }
};

TEST_F(DeleteRowTest, DeletingRowThreeOfFiveMovesTheRowsBelowUp) {
    FillRows(0, 5);
    Go(core::ColX, 2);
    form.Kojo1->trigger(); // row 3 deducted: its flag must not stay behind
    Go(core::ColY, 3);
    form.Kojo1->trigger(); // row 4 deducted: its flag moves up with it
    Go(core::ColX, 2);
    dialogs.QueueAnswer(platform::Answer::Ok);
    form.X2->trigger();

    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].caption, "断面削除");
    EXPECT_EQ(dialogs.Asked()[0].text, "3行目の断面データを削除します");
    EXPECT_EQ(dialogs.Asked()[0].buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(Cell(core::ColX, 2), "3");
    EXPECT_EQ(Cell(core::ColArea, 2), "-1");
    EXPECT_EQ(table().IsDeducted(2), true);
    EXPECT_EQ(Cell(core::ColX, 3), "4");
    EXPECT_EQ(table().IsDeducted(3), false);
    EXPECT_DOUBLE_EQ(table().Elem(3).x0, 4.5);
    for (int column = core::ColShape; column <= core::ColIny; ++column)
        EXPECT_EQ(Cell(column, 4), "") << column;
    EXPECT_EQ(Cell(core::ColNumber, 4), " 5");
    EXPECT_EQ(Panel(0), u"    2.000000"_s); // 1 + 1 - 1 + 1
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 2));
}

TEST_F(DeleteRowTest, DeletingTheLastRowEmptiesIt) {
    FillRows(core::kRows - 1, 1);
    Go(core::ColX, core::kRows - 1);
    form.X2->trigger();
    EXPECT_EQ(dialogs.Asked().at(0).text, "50行目の断面データを削除します");
    EXPECT_EQ(Cell(core::ColShape, core::kRows - 1), "");
    EXPECT_EQ(Cell(core::ColArea, core::kRows - 1), "");
    EXPECT_EQ(Panel(0), u""_s);
}

TEST_F(DeleteRowTest, CancelLeavesEverythingAsItWas) {
    FillRows(0, 2);
    Go(core::ColX, 0);
    MarkSaved(form);
    dialogs.QueueAnswer(platform::Answer::Cancel);
    form.X2->trigger();
    EXPECT_EQ(Cell(core::ColX, 0), "0");
    EXPECT_FALSE(IsModified(form));
}

TEST_F(DeleteRowTest, TheShapeListFollowsTheRowThatMovedUp) {
    TypeRow(0, {0, {"0", "0", "1", "1"}});
    TypeRow(1, {1, {"0", "0", "1", "1"}});
    Go(core::ColShape, 0);
    Type(" "); // the list has the focus
    form.X2->trigger();
    grid()->setFocus(); // leaving the list takes its choice over
    EXPECT_EQ(Cell(core::ColShape, 0), "三角形");
}

} // namespace
} // namespace zarnek::ui
