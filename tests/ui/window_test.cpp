/*
 * Drives the main window through menus, mouse, keyboard and accessibility tree and checks what the
 * user then sees: starting state, placement, enabled commands, status line hints, dialogs and
 * help. The window tests share a fixture that supplies the form, the About box, the help and a
 * dialogs object, which records the messages shown and hands out answers queued beforehand. The
 * window has already been activated once when a test body starts, and the centring and hint tests
 * depend on that.
 */
#include "main_window_fixture.h"

#include "platform/help.h"

#include <QAccessible>
#include <QMenu>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

using WindowTest = MainWindowTest;

// Rows count from 0, so the cell in row 49 carries the number 50. Without a section the first
// panel value is an empty text, not a zero.
TEST_F(WindowTest, StartsWithAnEmptyTableInMetresAtOneToFifty) {
    EXPECT_EQ(form.windowTitle(), u"ザルネク"_s);
    EXPECT_FALSE(IsModified(form));
    EXPECT_EQ(form.VisibleRows, 5);
    EXPECT_TRUE(form.IT1->isChecked());
    EXPECT_TRUE(form.ScaleItems[6]->isChecked());
    EXPECT_EQ(form.ScaleItems[6]->text(), u"  1/50"_s);
    EXPECT_EQ(form.Label13->text(), u"(m)"_s);
    EXPECT_EQ(Cell(core::ColNumber, 0), " 1");
    EXPECT_EQ(Cell(core::ColNumber, 49), "50");
    EXPECT_EQ(Panel(0), u""_s);
    EXPECT_EQ(form.ComboBox1->currentIndex(), -1);
}

// The box around the dark pixels of the image within the area, and how many there are.
struct Ink {
    QRect box;
    int pixels = 0;
};
// Both loops include the last row and column, as QRect's bottom and right do. The box starts as a
// null rectangle, and uniting that with the first dark pixel gives just that pixel; without a grey
// value under 128 it stays null and the count 0. The area must lie inside the image.
Ink InkWithin(const QImage& image, const QRect& area) {
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ink.box |= QRect(x, y, 1, 1);
                ++ink.pixels;
            }
    return ink;
}

// The y caption is written in the vertical face, which turns the whole text a quarter turn
// counterclockwise: it reads "Ｙ座標" upwards, the Ｙ at the bottom lying on its side with its
// arms to the left and its stem to the right.
TEST_F(WindowTest, TheYCaptionIsTurnedToReadUpwards) {
    const QImage caption = form.Label15->grab().toImage();
    const QRect ink = InkWithin(caption, caption.rect()).box;
    ASSERT_GT(ink.height(), 3 * ink.width());
    // Each character takes a cell as high as the caption is wide.
    const int cell = ink.width();
    const Ink last = InkWithin(caption, QRect(ink.left(), ink.top(), cell, cell));
    // The bottom row belongs to the ink, hence the + 1: with the bottom at 79 and a cell of 12,
    // the square starts at 68 and covers rows 68 to 79.
    const Ink first = InkWithin(caption, QRect(ink.left(), ink.bottom() - cell + 1, cell, cell));
    EXPECT_GT(last.pixels, 2 * first.pixels) << "標 at the top, Ｙ at the bottom";
    // The height of the ink in a single pixel column of the Ｙ. On its side the letter spreads over
    // many rows where its arms end and few where its stem ends, which tells a turn to the left
    // from one to the right.
    const auto spread = [&](int x) {
        return InkWithin(caption, QRect(x, first.box.top(), 1, first.box.height())).box.height();
    };
    EXPECT_GT(spread(first.box.left()), 2 * spread(first.box.right()))
        << "the arms of the Ｙ at the left, its stem at the right";
}

// The position is compared before anything is moved, so it is the one the first activation gave.
// The window is then moved away and FormActivate called directly, which would pull it back if
// centring were repeated.
TEST_F(WindowTest, IsCentredOnItsFirstActivationAndStaysPutAfterwards) {
    const QRect screen = form.screen()->geometry();
    const QPoint centred((screen.width() - form.frameGeometry().width()) / 2,
                         (screen.height() - form.frameGeometry().height()) / 2);
    EXPECT_EQ(form.frameGeometry().topLeft(), centred);
    form.move(0, 0);
    form.FormActivate();
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(0, 0)) << "later activations stay put";
}

TEST_F(WindowTest, FileMenuEnablesPrintingOnlyForASectionWithAreaAndNothingWhileEditing) {
    struct Case {
        const char* situation;
        bool newOpen, printing;
    };
    auto check = [this](const Case& c) {
        SCOPED_TRACE(c.situation);
        // The signal is emitted by hand because the enabled states are brought up to date when the
        // menu is about to open, not at the moment the table changes.
        form.File2->aboutToShow();
        EXPECT_EQ(form.New1->isEnabled(), c.newOpen);
        EXPECT_EQ(form.Open1->isEnabled(), c.newOpen);
        for (QAction* printing : {form.PrintPreview1, form.PrintSetup1, form.Print1})
            EXPECT_EQ(printing->isEnabled(), c.printing);
        for (QAction* always : {form.Save1, form.SaveAs1, form.Exit1})
            EXPECT_TRUE(always->isEnabled());
    };
    check({"empty table", true, false});
    Rectangle(0, "0", "0", "1", "2");
    check({"one rectangle", true, true});
    // Row 0 keeps its rectangle from here on, so the section still has an area and printing is
    // greyed because of the open editor alone.
    Go(core::ColX, 1);
    Type("1");
    check({"open cell editor", false, false});
    // Return ends the edit first; otherwise an editor left open could explain the result of the
    // last case.
    Key(Qt::Key_Return);
    Go(core::ColShape, 1);
    Type(" ");
    check({"shape list focused", false, false});
}

TEST_F(WindowTest, HintsReachTheStatusBarAndAnEmptyHintKeepsTheText) {
    // The first activation has attached the hint handler.
    QStatusTipEvent buttonHint(u"控除断面の切り替え"_s);
    QApplication::sendEvent(form.Button1, &buttonHint);
    EXPECT_EQ(form.StatusPanel->text(), u"控除断面の切り替え"_s);
    QStatusTipEvent noHint(u""_s);
    QApplication::sendEvent(form.Button1, &noHint);
    EXPECT_EQ(form.StatusPanel->text(), u"控除断面の切り替え"_s);
    // The action sends its status tip to the form as an event, so menu hints are checked along the
    // same path as the button's.
    form.Kojo1->showStatusText(&form);
    EXPECT_EQ(form.StatusPanel->text(), u"入力中断面の控除切り替え"_s);
}

TEST_F(WindowTest, TheMouseShowsTheHintOfWhatItIsOver) {
    QWidget* client = grid()->parentWidget();
    const QPoint bareForm(5, 190); // between the grid and the results panel
    ASSERT_EQ(client->childAt(bareForm), nullptr);
    struct Step {
        QWidget* over;
        QPoint at;
        const char* status;
    };
    // The order matters: the bare form's text comes between the controls, so a hint left over from
    // the previous control cannot pass for the next one. Only Label1 follows Button1 directly, and
    // it is expected to show the same text.
    const Step steps[] = {
        {grid()->viewport(), grid()->viewport()->rect().center(), "ﾃﾞｰﾀ入力"},
        {client, bareForm, "作業を選択してください"},
        {form.Button1, form.Button1->rect().center(), "控除断面の切り替え"},
        {form.Label1, form.Label1->rect().center(), "控除断面の切り替え"}, // no hint of its own
        {client, bareForm, "作業を選択してください"},
        {form.PanelEdits[0], form.PanelEdits[0]->rect().center(), "計算値は編集できません"},
        {client, bareForm, "作業を選択してください"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.status);
        QTest::mouseMove(step.over, step.at);
        EXPECT_EQ(form.StatusPanel->text().toStdString(), step.status);
    }
}

TEST_F(WindowTest, AboutBoxShowsWithBorderAndOkButtonAndDetachesTheHintsMeanwhile) {
    form.FormActivate();
    // One window serves as splash and as dialog. The splash has no OK button and is 190 pixels
    // high; the dialog checked below has the button, a border, a height of 213 and its panel moved
    // to (9, 10).
    about.ShowAsSplash();
    EXPECT_FALSE(about.OKButton->isVisible());
    EXPECT_EQ(about.Panel1->pos(), QPoint(12, 14));
    EXPECT_EQ(about.height(), 190);
    about.EndSplash();
    EXPECT_FALSE(about.isVisible());

    bool shownAsDialog = false;
    QString statusWhileShown;
    // Queued before the menu command, because the command does not return until the box is closed.
    // The timer fires inside the box's own event loop, notes what is on screen, and clicks OK so
    // that the test can go on.
    QTimer::singleShot(0, &about, [&] {
        shownAsDialog = about.OKButton->isVisible() && about.Panel1->pos() == QPoint(9, 10) &&
                        about.height() == 213 && !(about.windowFlags() & Qt::FramelessWindowHint);
        QStatusTipEvent buttonHint(u"控除断面の切り替え"_s);
        QApplication::sendEvent(form.Button1, &buttonHint);
        statusWhileShown = form.StatusPanel->text();
        about.OKButton->click();
    });
    form.About1->trigger();
    EXPECT_TRUE(shownAsDialog);
    EXPECT_EQ(statusWhileShown, u"ﾊﾞｰｼﾞｮﾝ情報"_s) << "no hint while the About box is shown";
    EXPECT_EQ(form.StatusPanel->text(), u"ﾊﾞｰｼﾞｮﾝ情報"_s);
    QStatusTipEvent buttonHint(u"控除断面の切り替え"_s);
    QApplication::sendEvent(form.Button1, &buttonHint);
    EXPECT_EQ(form.StatusPanel->text(), u"控除断面の切り替え"_s) << "hints again afterwards";
}

TEST_F(WindowTest, HelpSaysSoWhenNoHelpOfThatNameIsBuiltIn) {
    help.SetFile("Missing.hlp");
    form.Contents1->trigger();
    // The second way to the help is F1 in a grid cell. Each way must give one message, which makes
    // the two expected below.
    Go(core::ColX, 0);
    Key(Qt::Key_F1);
    ASSERT_EQ(dialogs.Asked().size(), 2u);
    for (const platform::Message& message : dialogs.Asked()) {
        EXPECT_EQ(message.caption, "ザルネク");
        EXPECT_EQ(message.text, platform::MissingHelpText("Missing.hlp"));
    }
}

// Needs no window, so it does without the fixture: the translation is looked up through the
// application object.
TEST(QtTexts, StandardButtonsReadInJapanese) {
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"キャンセル"_s);
}

TEST_F(WindowTest, ExitClosesTheWindow) {
    // The answer has to be waiting before the command runs, since the question comes up during it.
    dialogs.QueueAnswer(platform::Answer::Yes); // the quit question
    form.Exit1->trigger();
    EXPECT_FALSE(form.isVisible());
}

// Walks the accessibility tree as a screen reader does.
QAccessibleInterface* FindByName(QAccessibleInterface* node, QAccessible::Role role,
                                 const QString& name) {
    // Searches depth first, a node before its children, and returns the first match in that order,
    // or null if the subtree has none.
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = FindByName(node->child(i), role, name))
            return found;
    return nullptr;
}

TEST_F(WindowTest, ResultsAndGridCellsAreReadableByAssistiveTechnology) {
    Rectangle(0, "0", "0", "1", "2");
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    QAccessibleInterface* area =
        FindByName(window, QAccessible::EditableText, u"断面積　　　ΣＡ"_s);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->text(QAccessible::Value), u"    2.000000"_s);

    // This local name hides the fixture's grid() for the rest of the test.
    QAccessibleInterface* grid = FindByName(window, QAccessible::Table, u"StringGrid1"_s);
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->tableInterface(), nullptr);
    // cellAt takes the row first, unlike the fixture's Cell, which takes the column first.
    EXPECT_EQ(grid->tableInterface()->cellAt(0, core::ColArea)->text(QAccessible::Name),
              u"2.00000"_s);
    EXPECT_EQ(grid->tableInterface()->cellAt(0, core::ColShape)->text(QAccessible::Name),
              u"四角形"_s);
}

} // namespace
} // namespace zarnek::ui
