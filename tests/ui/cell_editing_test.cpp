#include "main_window_fixture.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleFactory>

#include <memory>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

using CellEditingTest = MainWindowTest;

TEST_F(CellEditingTest, EnterMovesAlongTheRowThenToTheNextRowAndStopsAtTheLastRow) {
    Go(core::ColX, 0);
    Type("1.5");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(core::ColX, 0), "1.5");
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColY), 0));
    EXPECT_EQ(Cell(core::ColArea, 0), "") << "an incomplete row computes nothing";
    EXPECT_TRUE(IsModified(form));

    Go(core::ColRadius, 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColShape), 1));

    Go(core::ColRadius, core::kRows - 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColShape), core::kRows - 1));
}

TEST_F(CellEditingTest, CompletingARectangleFillsItsComputedCellsAndThePanel) {
    Rectangle(0, "0", "0", "1", "2");
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColRadius), 0));
    EXPECT_EQ(Cell(core::ColArea, 0), "2");
    EXPECT_EQ(Cell(core::ColInx, 0), "0.666666666666667");
    EXPECT_EQ(Cell(core::ColIny, 0), "0.166666666666667");
    // ΣA, ΣInx, ΣIny, ΣIx = Inx + A·1², ΣIy = Iny + A·0.5², ΣXo, ΣYo, then the moduli
    // 0.666667/1 and 0.166667/0.5.
    const char* expected[] = {"2.000000", "0.666667", "0.166667", "2.666667",
                              "0.666667", "0.500000", "1.000000", "0.666667",
                              "0.666667", "0.333333", "0.333333"};
    for (int line = 0; line < 11; ++line)
        EXPECT_EQ(Panel(line), u"    "_s + QString::fromUtf8(expected[line])) << "Edit" << line + 1;
}

TEST_F(CellEditingTest, ATextThatIsNotANumberIsPutBackWithABeepAndTheCursorStays) {
    Go(core::ColX, 0);
    Type("1");
    Key(Qt::Key_Return);
    Go(core::ColX, 0);
    Type("1.2.3");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(core::ColX, 0), "1");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 0));
}

TEST_F(CellEditingTest, KeyFilterOfTheNumberColumns) {
    struct Case {
        int column;
        const char* typed;
        const char* cell;
        bool editorOpen;
    };
    const Case cases[] = {
        {core::ColX, "12345678901", "1234567890", true}, // the eleventh character is refused
        {core::ColX, "1a", "1", true},                   // letters are dropped
        {core::ColX, "a", "", false},                    // and close the editor of an empty cell
        {core::ColRadius, "-", "", false},               // no minus in an empty radius
        {core::ColRadius, "1-", "1-", true},             // but later in a radius
        {core::ColWidth, "-1", "-1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Go(core::ColShape, 3); // takes over what the last case typed
        form.Document().TypeCell(c.column, 3, "");
        Go(c.column, 3);
        Type(c.typed);
        EXPECT_EQ(Cell(c.column, 3), c.cell);
        EXPECT_EQ(grid()->EditorOpen(), c.editorOpen);
        grid()->CloseEditor();
    }
}

TEST_F(CellEditingTest, BackspaceAndEnterStillWorkInAFullCell) {
    Go(core::ColX, 0);
    Type("1234567890");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Cell(core::ColX, 0), "123456789");
    Type("9");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(core::ColX, 0), "1234567899");
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColY), 0));
}

TEST_F(CellEditingTest, EscPutsBackTheTextTheCellHadOnEntry) {
    Go(core::ColWidth, 0);
    Type("2.5");
    Key(Qt::Key_Return);
    Go(core::ColWidth, 0);
    Type("7");
    EXPECT_EQ(Cell(core::ColWidth, 0), "7") << "the first character replaces the old text";
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cell(core::ColWidth, 0), "2.5");
    EXPECT_FALSE(grid()->EditorOpen());
}

TEST_F(CellEditingTest, EmptyingAWidthRemovesTheElement) {
    Rectangle(0, "0", "0", "1", "2");
    Go(core::ColWidth, 0);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(core::ColArea, 0), "");
    EXPECT_EQ(Panel(0), u""_s);
}

TEST_F(CellEditingTest, RetypingTheSameTextRecalculatesNothing) {
    Rectangle(0, "0", "0", "1", "2");
    Go(core::ColWidth, 0);
    const std::uint64_t revision = form.Document().Revision();
    Type("1");
    Key(Qt::Key_Return);
    EXPECT_EQ(form.Document().Revision(), revision);
}

TEST_F(CellEditingTest, ChoosingATriangleRecalculatesTheRowAndEscInTheListRemovesTheShape) {
    Rectangle(0, "0", "0", "1", "2");
    ChooseShape(0, 1);
    EXPECT_EQ(Cell(core::ColShape, 0), "三角形");
    EXPECT_EQ(Cell(core::ColArea, 0), "1");
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 0));

    Go(core::ColShape, 0);
    Type(" ");
    ASSERT_TRUE(form.ComboBox1->hasFocus());
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cell(core::ColShape, 0), "");
    EXPECT_EQ(Cell(core::ColArea, 0), "");
    EXPECT_EQ(Cell(core::ColX, 0), "0") << "the numbers stay";
    EXPECT_EQ(Panel(0), u""_s);
}

TEST_F(CellEditingTest, TheShapeListFollowsTheCurrentRowWhileTheGridScrolls) {
    const int gridTop = form.StringGrid1->y();
    Go(core::ColShape, 0);
    EXPECT_TRUE(form.ComboBox1->isVisible());
    EXPECT_EQ(form.ComboBox1->y(), gridTop + 2);

    grid()->verticalScrollBar()->setValue(3);
    EXPECT_FALSE(form.ComboBox1->isVisible());
    grid()->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(form.ComboBox1->isVisible());

    Go(core::ColShape, 8); // the grid scrolls so that row 8 is the last whole row
    EXPECT_EQ(grid()->TopRow(), 3);
    EXPECT_TRUE(form.ComboBox1->isVisible());
    EXPECT_EQ(form.ComboBox1->y(), gridTop + 21 * 5 + 2);

    Go(core::ColX, 8);
    EXPECT_FALSE(form.ComboBox1->isVisible());
}

TEST_F(CellEditingTest, ClickingAComputedCellChangesNothing) {
    Rectangle(0, "0", "0", "1", "2");
    Go(core::ColShape, 0);
    const QRect area = grid()->visualRect(grid()->model()->index(0, core::ColArea));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, area.center());
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColShape), 0));
    EXPECT_TRUE(form.ComboBox1->isVisible());
}

// Every key that moves the cursor takes the edit in progress over into the cell and leaves the
// calculation to the row's next Enter.
TEST_F(CellEditingTest, MovingAwayKeepsTheTypedTextWithoutCalculating) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> cursor;
    };
    const Case cases[] = {
        {"Down", Qt::Key_Down, Qt::NoModifier, {core::ColWidth, 1}},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, {core::ColWidth, 6}},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, {core::ColShape, 0}},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, {core::ColRadius, core::kRows - 1}},
    };
    Rectangle(0, "0", "0", "1", "2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.Document().TypeCell(core::ColWidth, 0, "1");
        Go(core::ColWidth, 0);
        Type("3");
        QTest::keyClick(QApplication::focusWidget(), c.key, c.modifiers);
        EXPECT_FALSE(grid()->EditorOpen());
        EXPECT_EQ(Cell(core::ColWidth, 0), "3");
        EXPECT_EQ(Cell(core::ColArea, 0), "2");
        EXPECT_EQ(Cursor(), c.cursor);
    }
}

// Home and End go to the first and last cell that may be current: the number column 0 is fixed
// and the computed columns 7 to 9 are never current.
TEST_F(CellEditingTest, HomeEndAndThePageKeysMoveTheCursor) {
    struct Case {
        const char* name;
        std::pair<int, int> from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::pair<int, int> to;
    };
    const Case cases[] = {
        {"Home", {core::ColWidth, 3}, Qt::Key_Home, Qt::NoModifier, {core::ColShape, 3}},
        {"End", {core::ColX, 3}, Qt::Key_End, Qt::NoModifier, {core::ColRadius, 3}},
        {"End in the last column",
         {core::ColRadius, 3},
         Qt::Key_End,
         Qt::NoModifier,
         {core::ColRadius, 3}},
        {"Ctrl+Home", {core::ColWidth, 20}, Qt::Key_Home, Qt::ControlModifier, {core::ColShape, 0}},
        {"Ctrl+End",
         {core::ColX, 3},
         Qt::Key_End,
         Qt::ControlModifier,
         {core::ColRadius, core::kRows - 1}},
        // A page is the six rows the grid shows.
        {"Page Down", {core::ColY, 0}, Qt::Key_PageDown, Qt::NoModifier, {core::ColY, 6}},
        {"Page Up", {core::ColY, 20}, Qt::Key_PageUp, Qt::NoModifier, {core::ColY, 14}},
        {"Page Down near the end",
         {core::ColY, 46},
         Qt::Key_PageDown,
         Qt::NoModifier,
         {core::ColY, 49}},
        {"Page Up near the top", {core::ColY, 2}, Qt::Key_PageUp, Qt::NoModifier, {core::ColY, 0}},
        {"Home in the last row",
         {core::ColY, core::kRows - 1},
         Qt::Key_Home,
         Qt::NoModifier,
         {core::ColShape, core::kRows - 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Go(c.from.first, c.from.second);
        QTest::keyClick(grid(), c.key, c.modifiers);
        EXPECT_EQ(Cursor(), c.to);
        const int shown = c.to.second - grid()->TopRow();
        EXPECT_TRUE(shown >= 0 && shown <= form.VisibleRows) << "the cursor is in sight";
        EXPECT_EQ(form.ComboBox1->isVisible(), c.to.first == core::ColShape);
    }
}

TEST_F(CellEditingTest, HomeAndEndInAnOpenEditorMoveWithinItsText) {
    Go(core::ColX, 0);
    Type("12");
    Key(Qt::Key_Home);
    Type("3");
    Key(Qt::Key_End);
    Type("4");
    EXPECT_TRUE(grid()->EditorOpen());
    EXPECT_EQ(Cell(core::ColX, 0), "3124");
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 0));
}

TEST_F(CellEditingTest, ANumberThatIsNotANumberElsewhereInTheRowShowsTheConversionError) {
    Rectangle(0, "0", "0", "1", "2");
    Go(core::ColX, 0);
    Type("1.2.3");
    Key(Qt::Key_Down); // left without Enter
    Go(core::ColWidth, 0);
    Type("4");
    Key(Qt::Key_Return);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].caption, "ザルネク");
    EXPECT_EQ(dialogs.Asked()[0].text, "'1.2.3' は浮動小数点数ではありません");
    EXPECT_EQ(Cell(core::ColArea, 0), "2");
}

// The tester checks every signal the grid's model sends while rows are computed and emptied.
TEST_F(CellEditingTest, TheGridModelKeepsTheModelRules) {
    QAbstractItemModelTester tester(grid()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    Rectangle(0, "0", "0", "1", "2");
    Go(core::ColShape, 0);
    form.X2Click();
    EXPECT_EQ(Cell(core::ColArea, 0), "");
}

// The cell editor takes text only through the key filter: a paste, an undo or redo, and the
// middle button's paste of the selection are refused.
TEST_F(CellEditingTest, TheCellEditorRefusesPasteUndoAndTheMiddleButton) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(u"9"_s);
    if (clipboard->supportsSelection())
        clipboard->setText(u"9"_s, QClipboard::Selection);
    Go(core::ColX, 0);
    Type("12");
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), u"12"_s);
    for (const QKeySequence::StandardKey refused :
         {QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo}) {
        const QKeyCombination keys = QKeySequence(refused)[0];
        QTest::keyClick(editor, keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(editor->text(), u"12"_s) << QKeySequence(refused).toString().toStdString();
    }
    QTest::mouseClick(editor, Qt::MiddleButton);
    EXPECT_EQ(editor->text(), u"12"_s);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(core::ColX, 0), "12");
}

TEST_F(CellEditingTest, DoubleClickOpensTheEditorOnTheCellClicked) {
    Rectangle(0, "1", "2", "3", "4");
    Go(core::ColX, 1);
    const QRect cell = grid()->visualRect(grid()->model()->index(0, core::ColWidth));
    // A press and a release, then the double click and its release, as the system sends them.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_FALSE(grid()->EditorOpen()) << "a single click only moves the cursor";
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, cell.center(),
                            grid()->viewport()->mapToGlobal(cell.center()), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid()->viewport(), &doubleClick);
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColWidth), 0));
    ASSERT_TRUE(grid()->EditorOpen());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u"3"_s);
}

// A double click in the shape list takes its choice over at once, as leaving the list does.
TEST_F(CellEditingTest, DoubleClickInTheShapeListTakesTheChoiceOver) {
    Go(core::ColShape, 2);
    Type(" ");
    ASSERT_TRUE(form.ComboBox1->hasFocus());
    form.ComboBox1->setCurrentIndex(1);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5),
                            form.ComboBox1->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.ComboBox1, &doubleClick);
    EXPECT_EQ(Cell(core::ColShape, 2), core::kTriangle);
    EXPECT_TRUE(IsModified(form));
}

// The shape list dropped down with the keyboard: blank gives it the focus, a second blank drops
// it down. Keys then reach the list in the drop-down.
class DroppedShapeListTest : public MainWindowTest {
  protected:
    QAbstractItemView* Popup() { return form.ComboBox1->view(); }
    void DropDown(int row) {
        Go(core::ColShape, row);
        Type(" ");
        ASSERT_TRUE(form.ComboBox1->hasFocus());
        Type(" ");
        ASSERT_TRUE(QTest::qWaitFor([this] { return Popup()->isVisible(); }, 1000));
    }
    int Highlighted() {
        const QModelIndexList shown = Popup()->selectionModel()->selectedIndexes();
        return shown.isEmpty() ? -1 : shown.front().row();
    }
};

// One Enter takes the highlighted shape and moves on, as on the closed list; the row's numbers
// typed next land in their own columns.
TEST_F(DroppedShapeListTest, EnterTakesTheHighlightedShapeAndTheNextNumbersLandInTheirCells) {
    DropDown(0);
    ASSERT_EQ(Highlighted(), -1) << "no shape in the row, none highlighted";
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    ASSERT_EQ(Highlighted(), 1);
    Key(Qt::Key_Return);
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(Cell(core::ColShape, 0), core::kTriangle);
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 0));
    for (const char* number : {"1", "2", "3", "4"}) {
        Type(number);
        Key(Qt::Key_Return);
    }
    EXPECT_EQ(Cell(core::ColX, 0), "1");
    EXPECT_EQ(Cell(core::ColHeight, 0), "4");
    EXPECT_EQ(Cell(core::ColArea, 0), "6") << "a triangle 3 wide and 4 high";
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColRadius), 0));
}

// A number typed while the list is dropped down, or while it has the focus closed, is not lost:
// it ends the choice as Enter does and is typed into the next cell.
TEST_F(DroppedShapeListTest, ANumberTypedIntoTheListGoesToTheNextCell) {
    DropDown(0);
    Key(Qt::Key_Down);
    Type("-2.5");
    EXPECT_FALSE(Popup()->isVisible());
    EXPECT_EQ(Cell(core::ColShape, 0), core::kRectangle);
    EXPECT_EQ(Cell(core::ColX, 0), "-2.5");
    EXPECT_TRUE(grid()->EditorOpen());

    Go(core::ColShape, 1);
    Type(" ");
    ASSERT_TRUE(form.ComboBox1->hasFocus());
    Key(Qt::Key_Down); // the closed list's own choice
    Type("7");
    EXPECT_EQ(Cell(core::ColShape, 1), core::kRectangle);
    EXPECT_EQ(Cell(core::ColX, 1), "7");
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 1));
}

// A resting mouse over the list sends moves at one place (the window system repeats them); they
// leave the highlight where the keys put it.
TEST_F(DroppedShapeListTest, TheArrowKeysMoveTheHighlightWhileTheMouseRestsOverTheList) {
    // A style whose list follows the mouse, lent to the list for this test only.
    const std::unique_ptr<QStyle> followsTheMouse(QStyleFactory::create(u"Windows"_s));
    form.ComboBox1->setStyle(followsTheMouse.get());
    DropDown(0);
    QWidget* items = Popup()->viewport();
    const auto rowCentre = [this](int row) {
        return Popup()->visualRect(Popup()->model()->index(row, 0)).center();
    };
    const auto mouseAt = [items](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, items->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(items, &move);
    };
    const QPoint circle = rowCentre(2);
    const QPoint away = QCursor::pos(); // where later tests expect it
    QCursor::setPos(items->mapToGlobal(circle));
    mouseAt(circle);
    struct Step {
        Qt::Key key;
        int highlighted;
    };
    for (const Step step : {Step{Qt::Key_Down, 0}, Step{Qt::Key_Down, 1}, Step{Qt::Key_Up, 0}}) {
        Key(step.key);
        mouseAt(circle);
        EXPECT_EQ(Highlighted(), step.highlighted);
    }
    Key(Qt::Key_Return);
    QCursor::setPos(away);
    EXPECT_EQ(Cell(core::ColShape, 0), core::kRectangle);
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 0));
    form.ComboBox1->setStyle(nullptr);
}

} // namespace
} // namespace zarnek::ui
