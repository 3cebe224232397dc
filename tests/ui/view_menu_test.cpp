// The View menu: the input unit, the drawing scale and the scales that fit the screen; and the
// figure area with its rulers.

#include "main_window_fixture.h"

#include "core/scales.h"
#include "datafile/data_file.h"
#include "platform/qt/raster.h"
#include "ui/SectionValuesJob.h"

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

using ViewMenuTest = MainWindowTest;

QImage Shown(const QLabel* image) {
    return image->pixmap().toImage();
}

TEST_F(ViewMenuTest, CentimetresRelabelAndRedrawButConvertNothing) {
    Rectangle(0, "0", "0", "1", "2");
    MarkSaved(form);
    const QImage metreLabels = Shown(form.Image4);
    const QString metreInx = grid()->AccessibleText(core::ColInx, 0);
    const double metreScale = form.Pictures().geometry.f;
    std::array<std::string, core::kColumns> typed;
    for (int column = 0; column < core::kColumns; ++column)
        typed[column] = Cell(column, 0);

    form.IT2->trigger();
    EXPECT_EQ(table().UnitIsCm, core::Unit::Centimetre);
    EXPECT_TRUE(form.IT2->isChecked());
    EXPECT_FALSE(form.IT1->isChecked());
    EXPECT_TRUE(IsModified(form));
    for (int column = core::ColShape; column < core::kColumns; ++column)
        EXPECT_EQ(Cell(column, 0), typed[column]) << "column " << column;
    EXPECT_EQ(form.Label13->text(), u"(cm)"_s);
    EXPECT_NE(Shown(form.Image4), metreLabels);
    EXPECT_EQ(Panel(0), u"        2.00"_s) << "the panel's format follows the unit";
    // Inx = 2/3 shows with five decimals in metres and two in centimetres.
    EXPECT_EQ(metreInx, u"0.66667"_s);
    EXPECT_EQ(grid()->AccessibleText(core::ColInx, 0), u"0.67"_s);
    EXPECT_DOUBLE_EQ(metreScale / form.Pictures().geometry.f, 100);

    form.IT1->trigger();
    EXPECT_EQ(form.Label13->text(), u"(m)"_s);
    EXPECT_EQ(Shown(form.Image4), metreLabels);
    EXPECT_EQ(Panel(0), u"    2.000000"_s);
}

TEST_F(ViewMenuTest, TheUnitInForceChangesNothingWhileAnyScaleCountsAsAChange) {
    Rectangle(0, "0", "0", "1", "2");
    MarkSaved(form);
    form.IT1->trigger();
    EXPECT_FALSE(IsModified(form));
    EXPECT_TRUE(form.IT1->isChecked());

    form.ScaleItems[6]->trigger(); // the scale in force
    EXPECT_TRUE(IsModified(form));
    form.ScaleItems[9]->trigger();
    for (int item = 0; item < 10; ++item)
        EXPECT_EQ(form.ScaleItems[item]->isChecked(), item == 9) << item;
    EXPECT_EQ(form.Document().Scale(), 200);
    EXPECT_EQ(form.Pictures().geometry.S, 200);
}

TEST_F(ViewMenuTest, ScalesWhoseFigureWouldNotFitTheScreenAreGreyed) {
    form.ScaleItems[0]->trigger();
    form.SS0->aboutToShow();
    for (QAction* scale : form.ScaleItems)
        EXPECT_TRUE(scale->isEnabled()) << "an empty table fits at every scale";

    Rectangle(0, "0", "0", "10", "1"); // 10 m wide: 5020 mm at 1/2, 70 mm at 1/200
    form.SS0->aboutToShow();
    EXPECT_FALSE(form.ScaleItems[0]->isEnabled());
    EXPECT_TRUE(form.ScaleItems[0]->isChecked()) << "the check mark stays";
    EXPECT_TRUE(form.ScaleItems[9]->isEnabled());
}

TEST_F(ViewMenuTest, AnOpenEditorIsClosedWithItsTextAndTheCursorMovesOn) {
    struct Case {
        int column, row;
        std::pair<int, int> after;
    };
    const std::vector<Case> cases = {
        {core::ColX, 0, {core::ColY, 0}},            // next column
        {core::ColRadius, 2, {core::ColRadius, 3}},  // last input column: next row
        {core::ColRadius, 49, {core::ColShape, 49}}, // last row: back to the shape
    };
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"the other unit",
         [this] { (table().UnitIsCm == core::Unit::Centimetre ? form.IT1 : form.IT2)->trigger(); }},
        {"a scale", [this] { form.ScaleItems[2]->trigger(); }}};
    for (const auto& [name, command] : commands) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + " from column " + std::to_string(c.column) + ", row " +
                         std::to_string(c.row));
            Go(c.column, c.row);
            Type("2.5");
            ASSERT_TRUE(grid()->EditorOpen());
            command();
            EXPECT_FALSE(grid()->EditorOpen());
            EXPECT_EQ(Cell(c.column, c.row), "2.5");
            EXPECT_EQ(Cursor(), c.after);
        }
    }
}

TEST_F(ViewMenuTest, AShapeChosenInTheListIsTakenOverWhenAScaleIsChosen) {
    Go(core::ColShape, 0);
    Type(" ");
    ASSERT_TRUE(form.ComboBox1->hasFocus());
    form.ComboBox1->setCurrentIndex(1);
    form.ScaleItems[3]->trigger();
    EXPECT_EQ(Cell(core::ColShape, 0), "三角形");
    EXPECT_EQ(Cursor(), std::make_pair(int(core::ColX), 0));
}

TEST_F(ViewMenuTest, AnEmptyFigureFillsTheScrollBoxWithoutScrollBars) {
    EXPECT_EQ(form.Image1->size(), QSize(316, 208));
    EXPECT_EQ(Shown(form.Image1).size(), QSize(316, 208));
    EXPECT_EQ(form.ScrollBox1->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(form.ScrollBox1->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(Shown(form.Image2).size(), QSize(315, 19));
    EXPECT_EQ(Shown(form.Image3).size(), QSize(19, 207));
}

TEST_F(ViewMenuTest, RulersFollowTheScrolledFigure) {
    Rectangle(0, "0", "0", "4", "4"); // 80 mm square at 1/50: larger than the scroll box
    QScrollBar* horizontal = form.ScrollBox1->horizontalScrollBar();
    QScrollBar* vertical = form.ScrollBox1->verticalScrollBar();
    ASSERT_GE(horizontal->maximum(), 40);
    ASSERT_GE(vertical->maximum(), 40);
    const QImage xRuler = Shown(form.Image2);
    const QImage yRuler = Shown(form.Image3);

    horizontal->setValue(40);
    vertical->setValue(40);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Shown(form.Image2) != xRuler && Shown(form.Image3) != yRuler; }));
    const QImage xScrolled = Shown(form.Image2);
    const QImage yScrolled = Shown(form.Image3);
    for (int x = 0; x + 40 < xRuler.width(); ++x)
        for (int y = 0; y < xRuler.height(); ++y)
            ASSERT_EQ(xScrolled.pixel(x, y), xRuler.pixel(x + 40, y)) << x << "," << y;
    for (int y = 0; y + 40 < yRuler.height(); ++y)
        for (int x = 0; x < yRuler.width(); ++x)
            ASSERT_EQ(yScrolled.pixel(x, y), yRuler.pixel(x, y + 40)) << x << "," << y;
}

// A refresh draws the rulers for the unscrolled figure; they catch up only when a scroll position
// changes, not on their own.
TEST_F(ViewMenuTest, AfterARefreshTheRulersWaitForTheNextScroll) {
    Rectangle(0, "0", "0", "4", "4");
    const QImage xRuler = Shown(form.Image2);
    QScrollBar* horizontal = form.ScrollBox1->horizontalScrollBar();
    horizontal->setValue(40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(form.Image2) != xRuler; }));
    const QImage xScrolled = Shown(form.Image2);

    form.Shujiku1->trigger();
    QTest::qWait(50);
    ASSERT_EQ(horizontal->value(), 40);
    EXPECT_EQ(Shown(form.Image2), xRuler);

    horizontal->setValue(41);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Shown(form.Image2) != xRuler; }));
    horizontal->setValue(40);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Shown(form.Image2) == xScrolled; }));
}

// 全体表示 chooses the largest drawing whose figure, section and 10 mm margins, fits the 316 × 208
// pixels the scroll box shows (96 pixels per inch, 3.78 pixels per millimetre).
TEST_F(ViewMenuTest, FitChoosesTheLargestScaleAtWhichTheWholeSectionIsInView) {
    struct Case {
        const char* name;
        bool centimetres;
        const char* width;
        const char* height;
        int scale;
        const char* status;
    };
    for (const Case& c :
         {// 0.1 m at 1/2: 70 mm, 264 pixels high, too high; at 1/5: 40 mm, 151 pixels.
          Case{"small plate", false, "0.1", "0.1", 5, "S=1/5で作図"},
          // 1 m at 1/20: 264 pixels; at 1/30: 53.3 mm, 201 pixels.
          Case{"square metre", false, "1", "1", 30, "S=1/30で作図"},
          // 3 m wide at 1/40: 95 mm, 359 pixels, too wide; at 1/50: 80 mm, 302 pixels.
          Case{"wide plate", false, "3", "1", 50, "S=1/50で作図"},
          // 30 cm at 1/5: 80 mm, 302 pixels high, too high; at 1/10: 50 mm, 188 pixels.
          Case{"centimetres", true, "30", "30", 10, "S=1/10で作図"},
          // 20 m at 1/200: 120 mm, 453 pixels: fits no scale.
          Case{"too large", false, "20", "20", 200, "S=1/200でも断面全体は作図範囲に入りません"}}) {
        SCOPED_TRACE(c.name);
        (c.centimetres ? form.IT2 : form.IT1)->trigger();
        Rectangle(0, "0", "0", c.width, c.height);
        MarkSaved(form);
        form.Zentai1->trigger();
        EXPECT_TRUE(form.ScaleItems[core::ScaleIndex(c.scale)]->isChecked());
        EXPECT_EQ(form.Pictures().geometry.S, c.scale);
        EXPECT_TRUE(IsModified(form));
        EXPECT_EQ(form.StatusPanel->text(), QString::fromUtf8(c.status));
        const QSize figure = form.Image1->size(), view = form.ScrollBox1->viewport()->size();
        if (c.scale != 200) {
            EXPECT_LE(figure.width(), view.width());
            EXPECT_LE(figure.height(), view.height());
        } else { // scrolled to the middle of the section
            EXPECT_GT(form.ScrollBox1->verticalScrollBar()->value(), 0);
        }
    }
}

// The large view lets the window grow. Narrower than the grid and the figure side by side, the
// figure stays under the grid: the grid takes the added height in whole rows, the figure the
// rest and the added width, the panel keeps its size under the grid. Off again, every control
// is back in its place.
TEST_F(ViewMenuTest, TheLargeViewGrowsGridAndFigureAndReturnsToTheSpecifiedWindow) {
    Rectangle(0, "0", "0", "1", "1"); // whole in the specified figure area
    const QSize specified = form.size();
    // Every visible control's place and the figure as drawn.
    const auto layout = [this] {
        std::vector<std::pair<const QWidget*, QRect>> places;
        for (const QWidget* control : form.StatusBar1->parentWidget()->findChildren<QWidget*>())
            if (control->isVisible())
                places.emplace_back(control, control->geometry());
        return std::make_pair(places, Shown(form.Image1));
    };
    const auto before = layout();
    const QPoint place = form.pos();
    const QRect box = form.ScrollBox1->geometry(), panel = form.PanelEdits[0]->geometry();
    EXPECT_FALSE(form.Kakudai1->isChecked());
    EXPECT_EQ(form.VisibleRows, 5);

    form.Kakudai1->trigger();
    ASSERT_TRUE(form.Kakudai1->isChecked());
    // 115 pixels higher: the grid takes five rows of 21 pixels, the figure the other 10.
    form.showNormal();
    form.resize(specified + QSize(200, 115));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == specified + QSize(200, 115); }, 1000))
        << form.width() << "x" << form.height();
    EXPECT_EQ(form.VisibleRows, 10);
    EXPECT_EQ(form.StringGrid1->height(), 131 + 105);
    EXPECT_EQ(form.ScrollBox1->geometry(),
              QRect(box.topLeft() + QPoint(0, 105), box.size() + QSize(200, 10)));
    EXPECT_EQ(form.PanelEdits[0]->geometry(), panel.translated(0, 105));
    EXPECT_EQ(form.Pictures().geometry.width, 520 - 4) << "the figure fills the larger box";
    EXPECT_EQ(form.Image2->width(), 315 + 200);
    EXPECT_EQ(form.StatusBar1->geometry().bottom(), form.StatusBar1->parentWidget()->height() - 1);

    form.Kakudai1->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == specified; }, 1000));
    EXPECT_EQ(form.VisibleRows, 5);
    EXPECT_EQ(form.ScrollBox1->geometry(), box);
    EXPECT_TRUE(layout() == before);
    EXPECT_EQ(form.pos(), place);
}

// Maximised on a 1280 × 1024 screen the grid shows 30 rows above the panel, and the figure area
// takes the whole height beside them, from the top down to its rulers above the status bar.
TEST_F(ViewMenuTest, TheLargeViewOnAWholeScreenShowsThirtyRowsAndTheFigureBesideThem) {
    Rectangle(0, "0", "0", "1", "2");
    form.Kakudai1->trigger();
    form.setGeometry(0, 0, 1280, 1024);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(1280, 1024); }, 1000));
    const QRect grid = form.StringGrid1->geometry(), box = form.ScrollBox1->geometry();
    EXPECT_GE(form.StringGrid1->viewport()->height() / 21, 30) << "whole rows in sight";
    EXPECT_GE(form.VisibleRows, 29);
    EXPECT_LT(form.PanelEdits[10]->geometry().bottom(), form.StatusBar1->y());
    EXPECT_LT(form.PanelEdits[10]->geometry().bottom() + 21, form.StatusBar1->y() + 21)
        << "less than a row left under the panel";
    EXPECT_GT(box.left(), grid.right());
    EXPECT_LT(box.top(), grid.top());
    EXPECT_GT(box.height(), 850);
    EXPECT_GT(box.width(), 550);
    EXPECT_EQ(form.Image2->geometry().top(), box.bottom() + 3) << "the X ruler under the figure";
    EXPECT_LT(form.Label14->geometry().bottom(), form.StatusBar1->y());
    EXPECT_EQ(form.StatusBar1->width(), 1280);
}

// The sheet's figure is drawn for the figure area's specified size: the large view prints the
// same sheet.
TEST_F(ViewMenuTest, TheLargeViewPrintsTheSameSheet) {
    Rectangle(0, "0", "0", "1", "2");
    const auto figure = [this] {
        return platform::qt::RenderPicture(form.Sheet().figure, platform::kWhite, 1);
    };
    const QImage specified = figure();
    form.Kakudai1->trigger();
    form.setGeometry(0, 0, 1280, 1024);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(1280, 1024); }, 1000));
    ASSERT_GT(form.Pictures().figure.PixelSize().width, specified.width()) << "a larger view";
    EXPECT_EQ(figure(), specified);
}

// What the view alone changes never starts the region and torsion again: the principal axes
// ask for the torsion once, and resizing asks for nothing.
TEST_F(ViewMenuTest, ViewChangesDoNotComputeTheSectionAgain) {
    Rectangle(0, "0", "0", "1", "2");
    const SectionValuesJob& job = *form.findChild<SectionValuesJob*>();
    const std::uint64_t started = job.Started();
    for (int toggle = 0; toggle < 10; ++toggle) {
        form.Shujiku1->trigger();
        QTest::qWait(20);
    }
    EXPECT_EQ(job.Started(), started + 1) << "the torsion, once";
    form.Kakudai1->trigger();
    form.setGeometry(0, 0, 1000, 800);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(1000, 800); }, 1000));
    form.ScaleItems[core::ScaleIndex(40)]->trigger();
    EXPECT_EQ(job.Started(), started + 1);
}

// A scale that 全体表示 chose is fitted again when the large view turns on or off, so that the
// smaller window never keeps a scale at which the section is cut off; a scale the user chose
// stays.
TEST_F(ViewMenuTest, TurningTheLargeViewOnOrOffFitsAScaleChosenByFitAgain) {
    Rectangle(0, "0", "0", "1.5", "0.1"); // fits at 1/30 in the specified figure area
    const auto whole = [this] {
        return form.Image1->width() <= form.ScrollBox1->viewport()->width() &&
               form.Image1->height() <= form.ScrollBox1->viewport()->height();
    };
    form.Zentai1->trigger();
    ASSERT_EQ(form.Document().Scale(), 30);

    form.Kakudai1->trigger(); // maximised on the test screen, the figure area is wider
    EXPECT_LT(form.Document().Scale(), 30);
    EXPECT_TRUE(whole());
    form.setGeometry(0, 0, 1280, 1024);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.size() == QSize(1280, 1024); }, 1000));
    form.Zentai1->trigger();
    const int large = form.Document().Scale();
    EXPECT_LT(large, 30);

    form.Kakudai1->trigger();
    EXPECT_EQ(form.Document().Scale(), 30);
    EXPECT_TRUE(whole());
    EXPECT_EQ(form.StatusPanel->text(), u"S=1/30で作図"_s);
    form.Undo1->trigger();
    EXPECT_EQ(form.Document().Scale(), large) << "the fitting is a step of its own";
    form.Redo1->trigger();

    form.ScaleItems[core::ScaleIndex(40)]->trigger();
    form.Kakudai1->trigger();
    form.Kakudai1->trigger();
    EXPECT_EQ(form.Document().Scale(), 40);
}

} // namespace
} // namespace zarnek::ui
