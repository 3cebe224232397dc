// The table's history and rows: undo and redo of every kind of change, row insertion, rows and
// results on the clipboard, and what the panel, the sheet and a refresh during typing show.

#include "main_window_fixture.h"

#include "core/shapes.h"
#include "ui/Katako1.h"
#include "ui/Shosai1.h"

#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTimer>

#include <fstream>
#include <functional>
#include <sstream>

using namespace Qt::StringLiterals;

namespace zarnek::ui {
namespace {

// What an undo must bring back exactly: the cells and values, the panel and the figure.
struct Shown {
    // A copy of the table, so later edits of the form leave the snapshot as it was.
    core::SectionTable table;
    std::array<QString, core::kPanelLines> panel;
    // Compared by its pixels, so a difference in drawing shows even when the table and the panel
    // agree.
    QImage figure;
};

class HistoryTest : public MainWindowTest {
  protected:
    Shown Now() {
        Shown shown{table(), {}, form.Image1->pixmap().toImage()};
        for (int line = 0; line < core::kPanelLines; ++line)
            shown.panel[line] = Panel(line);
        return shown;
    }
    // Compares the snapshot with the live form, not with a second snapshot; the text given as when
    // tells which step of a test failed.
    void ExpectShown(const Shown& expected, const char* when) {
        EXPECT_TRUE(table() == expected.table) << when;
        for (int line = 0; line < core::kPanelLines; ++line)
            EXPECT_EQ(Panel(line), expected.panel[line]) << when << " line " << line;
        EXPECT_EQ(form.Image1->pixmap().toImage(), expected.figure) << when;
    }
    // Inserts a rolled shape through the Edit menu's dialog, at the cursor.
    void InsertShape(std::string_view series, const char* name) {
        TKatakoDlg& dialog = *form.KatakoDlg;
        // Queued before the menu item is triggered, because the trigger does not return until the
        // dialog closes. The timer fires inside the dialog's own event loop and fills it in there.
        QTimer::singleShot(0, &dialog, [&dialog, series, name] {
            const auto& all = core::BuiltInShapeSeries();
            const auto chosen = std::find_if(all.begin(), all.end(),
                                             [series](const auto& s) { return s.id == series; });
            // The position in the built-in series serves as the list row, so the dialog has to
            // list the series in that same order.
            dialog.SeriesList->setCurrentRow(static_cast<int>(chosen - all.begin()));
            // The full name as filter stands in for picking the shape by hand; no row of the shape
            // list is chosen here.
            dialog.FilterEdit->setText(QString::fromUtf8(name));
            dialog.accept();
        });
        form.Katako1->trigger();
    }
    // Works like InsertShape: the typing and the OK click wait in the queue until the dialog
    // opened by the trigger runs its loop. Without the click the trigger would not return.
    void Shift(const char* amount) {
        QTimer::singleShot(0, &zogen, [this, amount] {
            QTest::keyClicks(zogen.Edit1, QString::fromUtf8(amount));
            zogen.OKBtn->click();
        });
        form.X1->trigger();
    }
    static std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
    static void SetClipboard(const char* text) {
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    }
    // Gathers the text of each message recorded so far, in order and whatever its kind, so a test
    // that counts them must count its confirmations too.
    std::vector<std::string> Warnings() {
        std::vector<std::string> texts;
        for (const auto& message : dialogs.Asked())
            texts.push_back(message.text);
        return texts;
    }
};

TEST_F(HistoryTest, UndosBringBackTheThreeRowsExactlyAndRedosTheShiftedShape) {
    Rectangle(0, "0", "0", "0.2", "0.1");
    Rectangle(1, "0", "0.1", "0.05", "0.3");
    Rectangle(2, "0.3", "0", "0.1", "0.1");
    // Each snapshot is taken right after its change, so the list of them is also the list of
    // states that undo has to walk back through.
    const Shown threeRows = Now();
    Go(core::ColX, 1);
    // The answer is queued first, since the question comes up while the trigger is still running.
    dialogs.QueueAnswer(platform::Answer::Ok);
    form.X2->trigger();
    const Shown deleted = Now();
    Go(core::ColShape, 2);
    InsertShape("jis-h", "H-300x300x10x15");
    // Two rows remain after the deletion, so the shape starts at index 2 and its eleven rows end
    // at 2 + 11 - 1 = 12.
    ASSERT_EQ(Cell(core::ColShape, 12), core::kCircle) << "the shape's eleven rows from row 3 on";
    const Shown inserted = Now();
    Shift("5");
    EXPECT_EQ(Cell(core::ColX, 0), "5");
    const Shown shifted = Now();
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す: Ｘ座標値の一括変更"_s);

    // The table now shows the shifted state, so the first undo must give the one before it,
    // inserted. Newest first, the states follow back to the three rows.
    for (const Shown* expected : {&inserted, &deleted, &threeRows}) {
        form.Undo1->trigger();
        ExpectShown(*expected, "after an undo");
    }
    form.Undo1->trigger(); // each cell entered is a step: the third row's height goes
    EXPECT_EQ(Cell(core::ColHeight, 2), "");
    EXPECT_EQ(Cell(core::ColArea, 2), "");
    // An undo alone keeps the steps ahead of it, so this redo restores the height and the loop
    // below can still replay the other three changes.
    form.Redo1->trigger();
    ExpectShown(threeRows, "redone");
    for (const Shown* expected : {&deleted, &inserted, &shifted}) {
        form.Redo1->trigger();
        ExpectShown(*expected, "after a redo");
    }
    // The shift was the newest change, so nothing is left to redo.
    EXPECT_FALSE(form.Redo1->isEnabled());
    EXPECT_TRUE(IsModified(form));
}

TEST_F(HistoryTest, EveryCommittedChangeIsOneStepNamedInTheHint) {
    EXPECT_FALSE(form.Undo1->isEnabled());
    EXPECT_FALSE(form.Redo1->isEnabled());
    Rectangle(2, "0", "0", "1", "1");
    // Rows are counted from 1 in the hint: index 2 is row 3.
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す: 3行目の入力"_s);
    Go(core::ColX, 2);
    form.Kojo1->trigger();
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す: 3行目の控除"_s);
    form.IT2->trigger();
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す: 入力単位の変更"_s);
    form.ScaleItems[0]->trigger();
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す: 作図ｽｹｰﾙの変更"_s);

    form.Undo1->trigger();
    // Undoing the scale must reset both the document's value and the check mark in the menu, which
    // could otherwise disagree.
    EXPECT_EQ(form.Document().Scale(), core::kStartScaleDenominator);
    EXPECT_TRUE(form.ScaleItems[core::ScaleIndex(core::kStartScaleDenominator)]->isChecked());
    form.Undo1->trigger();
    EXPECT_TRUE(form.IT1->isChecked());
    EXPECT_EQ(table().UnitIsCm, core::Unit::Metre);
    form.Undo1->trigger();
    // With the deduction undone the 1 by 1 rectangle counts as plus 1 again.
    EXPECT_EQ(Cell(core::ColArea, 2), "1");
    EXPECT_EQ(form.Redo1->statusTip(), u"やり直し: 3行目の控除"_s);

    // New starts an empty history, and an undo is a change the close question asks about.
    dialogs.QueueAnswer(platform::Answer::Ok);
    form.New1->trigger();
    EXPECT_FALSE(form.Undo1->isEnabled());
    EXPECT_FALSE(form.Redo1->isEnabled());
    // With nothing to undo the hint is the bare command, with no colon and no step name.
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す"_s);
}

// Each undo and redo, by its keys or from the Edit menu, names the step in the status line,
// where the menu's hint named it only while the item was under the mouse.
TEST_F(HistoryTest, TheStatusLineNamesEachStepUndoneOrRedone) {
    // Index 11 is row 12 in the status texts. The unit change after it is a second step, so the
    // cases have two different steps to name.
    Rectangle(11, "0", "0", "1", "1");
    form.IT2->trigger();
    // The focused widget is looked up when the returned function runs, not when the case table is
    // built, as Go moves the focus in between.
    const auto keys = [](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        return [=] { QTest::keyClick(QApplication::focusWidget(), key, modifiers); };
    };
    // The Edit menu opened with its mnemonic, the item chosen with its own.
    const auto menu = [this](Qt::Key item) {
        return [this, item] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
            // The menu opens asynchronously, and the item's key must not be sent before it is
            // visible. A failure here leaves this function only; the loop's checks still run.
            ASSERT_TRUE(QTest::qWaitFor([this] { return form.Edit12->isVisible(); }, 1000));
            QTest::keyClick(form.Edit12, item);
        };
    };
    struct Case {
        const char* name;
        std::function<void()> press;
        const char* status;
    };
    // The order matters, as each case starts from the history the last one left. The first four
    // undo and redo the unit change twice; the menu then undoes it, undoes the last cell of row 12
    // and redoes that cell.
    const Case cases[] = {
        {"Ctrl+Z", keys(Qt::Key_Z, Qt::ControlModifier), "元に戻しました: 入力単位の変更"},
        {"Ctrl+Y", keys(Qt::Key_Y, Qt::ControlModifier), "やり直しました: 入力単位の変更"},
        {"Ctrl+Z again", keys(Qt::Key_Z, Qt::ControlModifier), "元に戻しました: 入力単位の変更"},
        {"Ctrl+Shift+Z", keys(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier),
         "やり直しました: 入力単位の変更"},
        {"menu undo", menu(Qt::Key_U), "元に戻しました: 入力単位の変更"},
        {"menu undo of a cell", menu(Qt::Key_U), "元に戻しました: 12行目の入力"},
        {"menu redo", menu(Qt::Key_R), "やり直しました: 12行目の入力"},
    };
    // The mouse rests over the grid, under the menu; the closed menu's window leaves it there.
    const QPoint away = QCursor::pos();
    QCursor::setPos(grid()->viewport()->mapToGlobal(QPoint(60, 30)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Go(core::ColX, 11); // a closed menu leaves the window inactive without a window manager
        c.press();
        // A late hint could still replace the status text, so the check has to wait for it.
        QTest::qWait(20); // the closed menu's last hints arrive
        EXPECT_FALSE(form.Edit12->isVisible());
        EXPECT_EQ(form.StatusPanel->text(), QString::fromUtf8(c.status));
    }
    // The real pointer was moved, so it goes back to where it was for the tests that follow.
    QCursor::setPos(away);
    // Where the cases end: the cell is redone and the unit change stays undone.
    EXPECT_EQ(Cell(core::ColHeight, 11), "1");
    EXPECT_EQ(table().UnitIsCm, core::Unit::Metre);
}

TEST_F(HistoryTest, KeysOfAnOpenEditorStayTheCellsAndTheTableUndoFollowsItsClosing) {
    Rectangle(0, "0", "0", "1", "1");
    Go(core::ColX, 0);
    Type("7");
    ASSERT_TRUE(grid()->EditorOpen());
    // Sent to the focused widget, which is the open editor, and not to the grid, where the same
    // keys would reach the table's history.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(grid()->EditorOpen());
    EXPECT_EQ(Cell(core::ColX, 0), "7") << "the editor's keys, not the table's undo";
    Key(Qt::Key_Return);
    // The centroid of a 1 wide rectangle at x = 7 lies at 7 + 1/2 = 7.5, so the value shows that
    // the row was computed anew. Undone to x = 0 it is 0.5.
    EXPECT_EQ(table().Elem(0).x0, 7.5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(core::ColX, 0), "0");
    EXPECT_EQ(table().Elem(0).x0, 0.5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(table().Elem(0).x0, 7.5);
}

TEST_F(HistoryTest, InsertingARowMovesTheRowsBelowDownUnlessRowFiftyHoldsInput) {
    Rectangle(0, "0", "0", "1", "1");
    Rectangle(1, "2", "0", "1", "1");
    Go(core::ColX, 1);
    form.InsertRow1->trigger();
    EXPECT_EQ(Cell(core::ColShape, 1), "");
    EXPECT_EQ(Cell(core::ColX, 2), "2");
    // The total stays 1 + 1 = 2: the moved row still counts and the empty one adds nothing.
    EXPECT_EQ(Panel(0), u"    2.000000"_s);
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す: 2行目の挿入"_s);

    // One filled cell in the last row, index 49, is enough to stop an insertion, since moving down
    // would push it off the table.
    Go(core::ColX, core::kRows - 1);
    Type("3");
    Key(Qt::Key_Return);
    const core::SectionTable before = table();
    Go(core::ColX, 0);
    form.InsertRow1->trigger();
    EXPECT_TRUE(table() == before);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "50 行目に入力があるため、行を挿入できません");
}

TEST_F(HistoryTest, RowsTravelToAndFromTheClipboardAsSpreadsheetLines) {
    Rectangle(0, "0", "0", "0.2", "0.0075");
    Rectangle(1, "0", "1", "1", "1");
    Rectangle(2, "0", "2", "1", "1");
    Go(core::ColX, 0);
    // Each Shift+Down adds a row to the selection, so two of them from row 1 take in three rows.
    QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    const std::string copied = Clipboard();
    // A line holds the shape, x, y, width and height, then two empty columns and the computed
    // area, 0.2 x 0.0075 = 0.0015.
    EXPECT_TRUE(copied.starts_with("四角形\t0\t0\t0.2\t0.0075\t\t\t0.0015\t")) << copied;
    // Each row ends in a newline, the last one too.
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 3);

    // Pasted lower down, all three come back computed.
    Go(core::ColX, 10);
    QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Cell(core::ColHeight, 10), "0.0075");
    // Rows 1 to 3 land at index 10 to 12, so the last of them shows the 1 x 1 area of the third.
    EXPECT_EQ(Cell(core::ColArea, 12), "1");
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す: 行の貼り付け"_s);

    // A spreadsheet's lines, the third of which does not read: nothing changes.
    SetClipboard("四角形\t1\t1\t1\t1\n三角形\t0\t0\t1\t1\n四角形\tx\t0\t1\t1\n");
    const core::SectionTable before = table();
    Go(core::ColX, 20);
    QTest::keyClick(grid(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(table() == before);
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_EQ(Warnings()[0], "貼り付ける 3 行目の 2 列目「x」は数値ではありません");

    // Cut takes the rows away, the rows below moving up, and the cursor to the first of them.
    Go(core::ColX, 0);
    QTest::keyClick(grid(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(grid(), Qt::Key_X, Qt::ControlModifier);
    // Two rows were cut, so the former third row, with y = 2, is now the first.
    EXPECT_EQ(Cell(core::ColY, 0), "2");
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 0));
    const std::string cut = Clipboard();
    EXPECT_EQ(std::count(cut.begin(), cut.end(), '\n'), 2);
    EXPECT_EQ(form.Undo1->statusTip(), u"元に戻す: 行の切り取り"_s);
}

TEST_F(HistoryTest, CtrlCInAnOpenEditorCopiesItsTextNotTheRows) {
    Rectangle(0, "0", "0", "1", "1");
    // A known text beforehand tells a copy that did nothing apart from one that worked.
    SetClipboard("before");
    Go(core::ColX, 0);
    Type("12");
    // Selecting all first matters, as an editor copies only its selection.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard(), "12");
}

TEST_F(HistoryTest, ResultsGoToTheClipboardAsNameValueAndUnit) {
    Rectangle(0, "0", "0", "2", "3");
    form.CopyResults1->trigger();
    std::string text = Clipboard();
    // The area is 2 x 3 = 6; name, value and unit are parted by tabs so that they fall into cells
    // of a spreadsheet.
    EXPECT_TRUE(text.starts_with("断面積 ΣA\t6\tm2\n")) << text;
    // The angle is left out until the detail window has been opened, and the second copy below
    // includes it.
    EXPECT_EQ(text.find("主軸の角度"), std::string::npos);
    form.Shosai1->trigger();
    form.CopyResults1->trigger();
    text = Clipboard();
    // The moment is taken about the x axis at the rectangle's lower edge: 2 x 3^3 / 12 = 4.5 about
    // its own centroid, plus 6 x 1.5^2 = 13.5, gives 18.
    EXPECT_NE(text.find("\n断面二次モーメント ΣIx\t18\tm4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n主軸の角度 θ\t0\t°\n"), std::string::npos) << text;
    form.ShosaiForm->close();
}

// The golden text of calc for the same file: the panel's lines, caption, text and unit.
std::vector<std::string> CalcPanelLines(const std::string& example) {
    std::ifstream golden(std::string(GOLDEN_DIR) + "/" + example + ".txt");
    std::vector<std::string> lines;
    // Lines before the first panel caption are skipped; from there on each line is kept, whatever
    // it holds.
    for (std::string line; std::getline(golden, line);)
        if (line.starts_with(core::kPanelCaptions[0]) || !lines.empty())
            lines.push_back(line);
    // Cuts off what follows the panel and fills up a short or unreadable file with empty lines, so
    // the caller can index every panel line and a missing one fails the comparison.
    lines.resize(core::kPanelLines);
    return lines;
}

TEST_F(HistoryTest, ThePanelAndTheSheetShowWhatCalcPrints) {
    const std::string example = "h-300x300x10x15";
    form.OpenDataFile(std::string(EXAMPLES_DIR) + "/" + example + ".ZRK");
    const std::vector<std::string> calc = CalcPanelLines(example);
    const report::SheetSource sheet = form.Sheet();
    const std::string unit = core::UnitName(table().UnitIsCm);
    for (int line = 0; line < core::kPanelLines; ++line) {
        // The panel text keeps its padding, as in "    2.000000", so the comparison covers the
        // alignment of the figures as well as their value.
        const std::string shown = core::kPanelCaptions[line] + Panel(line).toStdString() + " " +
                                  core::UnitText(core::kPanelUnitPowers[line], table().UnitIsCm);
        EXPECT_EQ(shown, calc[line]);
        // The printed sheet must carry the very text of the panel, not a number formatted a second
        // time in another way.
        EXPECT_EQ(sheet.panel[line], Panel(line).toStdString());
    }
}

TEST_F(HistoryTest, ARefreshWhileACellIsTypedShowsTheTotalsOfLeavingIt) {
    Rectangle(0, "0", "0", "1", "1");
    Rectangle(1, "1", "0", "1", "2");
    Go(core::ColX, 1);
    Type("9");
    ASSERT_TRUE(grid()->EditorOpen());
    form.Shujiku1->trigger(); // refreshes with the editor open
    // Taken while the editor is still open, so the panel and figure are those of the refresh,
    // before the cell has been left.
    const Shown typing = Now();
    Go(core::ColX, 3);
    const Shown left = Now();
    // Only the panel and the figure are compared: leaving the cell may change what the table
    // stores, but not the totals or the drawing already shown.
    EXPECT_EQ(left.panel, typing.panel);
    EXPECT_EQ(left.figure, typing.figure);
    EXPECT_EQ(Cell(core::ColX, 1), "9") << "left with its text, not computed";
}

} // namespace
} // namespace zarnek::ui
