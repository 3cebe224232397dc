#include "main_window_fixture.h"

#include <QScrollBar>

namespace zarnek {
namespace {

using CellEditingTest = MainWindowTest;

TEST_F(CellEditingTest, EnterMovesAlongTheRowThenToTheNextRowAndStopsAtTheLastRow) {
    Go(ColX, 0);
    Type("1.5");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(ColX, 0), "1.5");
    EXPECT_EQ(Cursor(), std::make_pair(int(ColY), 0));
    EXPECT_EQ(Cell(ColArea, 0), "") << "an incomplete row computes nothing";
    EXPECT_EQ(table().Modified, 1);

    Go(ColRadius, 0);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cursor(), std::make_pair(int(ColShape), 1));

    Go(ColRadius, kRows - 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cursor(), std::make_pair(int(ColShape), kRows - 1));
}

TEST_F(CellEditingTest, CompletingARectangleFillsItsComputedCellsAndThePanel) {
    Rectangle(0, "0", "0", "1", "2");
    EXPECT_EQ(Cursor(), std::make_pair(int(ColRadius), 0));
    EXPECT_EQ(Cell(ColArea, 0), "2");
    EXPECT_EQ(Cell(ColInx, 0), "0.666666666666667");
    EXPECT_EQ(Cell(ColIny, 0), "0.166666666666667");
    // ΣA, ΣInx, ΣIny, ΣIx = Inx + A·1², ΣIy = Iny + A·0.5², ΣXo, ΣYo, then the moduli
    // 0.666667/1 and 0.166667/0.5.
    const char* expected[] = {"2.000000", "0.666667", "0.166667", "2.666667",
                              "0.666667", "0.500000", "1.000000", "0.666667",
                              "0.666667", "0.333333", "0.333333"};
    for (int line = 0; line < 11; ++line)
        EXPECT_EQ(Panel(line), QString("    ") + expected[line]) << "Edit" << line + 1;
}

TEST_F(CellEditingTest, ATextThatIsNotANumberIsPutBackWithABeepAndTheCursorStays) {
    Go(ColX, 0);
    Type("1");
    Key(Qt::Key_Return);
    Go(ColX, 0);
    Type("1.2.3");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(ColX, 0), "1");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Cursor(), std::make_pair(int(ColX), 0));
}

TEST_F(CellEditingTest, KeyFilterOfTheNumberColumns) {
    struct Case {
        int column;
        const char* typed;
        const char* cell;
        bool editorOpen;
    };
    const Case cases[] = {
        {ColX, "12345678901", "1234567890", true}, // the eleventh character is refused
        {ColX, "1a", "1", true},                   // letters are dropped
        {ColX, "a", "", false},                    // and close the editor of an empty cell
        {ColRadius, "-", "", false},               // no minus in an empty radius
        {ColRadius, "1-", "1-", true},             // but later in a radius
        {ColWidth, "-1", "-1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        table().SetCell(c.column, 3, "");
        Go(c.column, 3);
        Type(c.typed);
        EXPECT_EQ(Cell(c.column, 3), c.cell);
        EXPECT_EQ(grid()->EditorOpen(), c.editorOpen);
        grid()->CloseEditor();
    }
}

TEST_F(CellEditingTest, BackspaceAndEnterStillWorkInAFullCell) {
    Go(ColX, 0);
    Type("1234567890");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Cell(ColX, 0), "123456789");
    Type("9");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(ColX, 0), "1234567899");
    EXPECT_EQ(Cursor(), std::make_pair(int(ColY), 0));
}

TEST_F(CellEditingTest, EscPutsBackTheTextTheCellHadOnEntry) {
    Go(ColWidth, 0);
    Type("2.5");
    Key(Qt::Key_Return);
    Go(ColWidth, 0);
    Type("7");
    EXPECT_EQ(Cell(ColWidth, 0), "7") << "the first character replaces the old text";
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cell(ColWidth, 0), "2.5");
    EXPECT_FALSE(grid()->EditorOpen());
}

TEST_F(CellEditingTest, EmptyingAWidthRemovesTheElement) {
    Rectangle(0, "0", "0", "1", "2");
    Go(ColWidth, 0);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(ColArea, 0), "");
    EXPECT_EQ(Panel(0), "");
}

TEST_F(CellEditingTest, RetypingTheSameTextRecalculatesNothing) {
    Rectangle(0, "0", "0", "1", "2");
    table().SetCell(ColArea, 0, "5"); // a recalculation would write 2 again
    Go(ColWidth, 0);
    Type("1");
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(ColArea, 0), "5");
}

TEST_F(CellEditingTest, ChoosingATriangleRecalculatesTheRowAndEscInTheListRemovesTheShape) {
    Rectangle(0, "0", "0", "1", "2");
    ChooseShape(0, 1);
    EXPECT_EQ(Cell(ColShape, 0), "三角形");
    EXPECT_EQ(Cell(ColArea, 0), "1");
    EXPECT_EQ(Cursor(), std::make_pair(int(ColX), 0));

    Go(ColShape, 0);
    Type(" ");
    ASSERT_TRUE(form.ComboBox1->hasFocus());
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cell(ColShape, 0), "");
    EXPECT_EQ(Cell(ColArea, 0), "");
    EXPECT_EQ(Cell(ColX, 0), "0") << "the numbers stay";
    EXPECT_EQ(Panel(0), "");
}

TEST_F(CellEditingTest, TheShapeListFollowsTheCurrentRowWhileTheGridScrolls) {
    const int gridTop = form.StringGrid1->y();
    Go(ColShape, 0);
    EXPECT_TRUE(form.ComboBox1->isVisible());
    EXPECT_EQ(form.ComboBox1->y(), gridTop + 2);

    grid()->verticalScrollBar()->setValue(3);
    EXPECT_FALSE(form.ComboBox1->isVisible());
    grid()->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(form.ComboBox1->isVisible());

    Go(ColShape, 8); // the grid scrolls so that row 8 is the last whole row
    EXPECT_EQ(grid()->TopRow(), 3);
    EXPECT_TRUE(form.ComboBox1->isVisible());
    EXPECT_EQ(form.ComboBox1->y(), gridTop + 21 * 5 + 2);

    Go(ColX, 8);
    EXPECT_FALSE(form.ComboBox1->isVisible());
}

TEST_F(CellEditingTest, ClickingAComputedCellChangesNothing) {
    Rectangle(0, "0", "0", "1", "2");
    Go(ColShape, 0);
    const std::string entry = table().CellTextOnEntry;
    const QRect area = grid()->visualRect(grid()->model()->index(0, ColArea));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, area.center());
    EXPECT_EQ(Cursor(), std::make_pair(int(ColShape), 0));
    EXPECT_EQ(table().CellTextOnEntry, entry);
    EXPECT_TRUE(form.ComboBox1->isVisible());
}

TEST_F(CellEditingTest, MovingAwayKeepsTheTypedTextWithoutCalculating) {
    Rectangle(0, "0", "0", "1", "2");
    Go(ColWidth, 0);
    Type("3");
    Key(Qt::Key_Down);
    EXPECT_FALSE(grid()->EditorOpen());
    EXPECT_EQ(Cell(ColWidth, 0), "3");
    EXPECT_EQ(Cell(ColArea, 0), "2");
    EXPECT_EQ(Cursor(), std::make_pair(int(ColWidth), 1));
}

TEST_F(CellEditingTest, ANumberThatIsNotANumberElsewhereInTheRowShowsTheConversionError) {
    Rectangle(0, "0", "0", "1", "2");
    Go(ColX, 0);
    Type("1.2.3");
    Key(Qt::Key_Down); // left without Enter
    Go(ColWidth, 0);
    Type("4");
    Key(Qt::Key_Return);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].caption, "ザルネク");
    EXPECT_EQ(dialogs.Asked()[0].text, "'1.2.3' は浮動小数点数ではありません");
    EXPECT_EQ(Cell(ColArea, 0), "2");
}

} // namespace
} // namespace zarnek
