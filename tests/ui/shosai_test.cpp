// The further values: their window, the principal axes on the figure and their block on the
// sheet, all off until asked for.

#include "main_window_fixture.h"

#include "figure/section_drawing.h"
#include "ui/Shosai1.h"

#include <QLineEdit>
#include <QScreen>
#include <QStatusTipEvent>

#include <map>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

using core::ColShape;
using figure::kPrincipalAxesColor;
using platform::DrawOp;
using platform::Picture;
namespace op = platform::op;

namespace {

using ShosaiTest = MainWindowTest;

// Whether the figure draws anything in the principal axes' colour.
bool DrawsPrincipalAxes(const Picture& figure) {
    for (const DrawOp& drawOp : figure.Ops())
        if (const auto* pen = std::get_if<op::SetPen>(&drawOp))
            if (pen->pen.color == kPrincipalAxesColor)
                return true;
    return false;
}

TEST_F(ShosaiTest, WindowShowsTheValuesBesideTheMainWindowAndFollowsEveryRefresh) {
    Rectangle(0, "0", "0", "1", "2");
    TShosaiForm* window = form.ShosaiForm;
    EXPECT_FALSE(window->isVisible());
    form.Shosai1->trigger();
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), u"詳細断面諸元"_s);
    // The test screen has no room beside the main window: the window stays on the screen.
    EXPECT_TRUE(form.screen()->availableGeometry().contains(window->frameGeometry()));
    // 1 × 2 m: Zpx = b·h²/4 = 1, ix = 2/√12; the panel's six decimals in metres.
    EXPECT_EQ(window->Values[8]->text(), u"1.000000"_s);
    EXPECT_EQ(window->Values[4]->text(), u"0.577350"_s);
    EXPECT_EQ(window->Units[8]->text(), u"m<sup>3</sup>"_s);
    EXPECT_TRUE(window->Values[8]->isReadOnly());

    window->move(window->pos() + QPoint(30, 20));
    const QPoint moved = window->pos();
    window->hide();
    form.IT2->trigger();
    EXPECT_EQ(window->Values[8]->text(), u"1.00"_s) << "the unit's format after a refresh";
    EXPECT_EQ(window->Units[8]->text(), u"cm<sup>3</sup>"_s);
    form.Shosai1->trigger();
    EXPECT_EQ(window->pos(), moved) << "where the user left it";

    Rectangle(1, "3", "0", "1", "1");
    EXPECT_NE(window->Values[8]->text(), u"1.00"_s);
}

TEST_F(ShosaiTest, HoleOutsideLeavesThePlasticValuesBlankAndSaysWhy) {
    Rectangle(0, "0", "0", "4", "2");
    Rectangle(1, "3", "1", "2", "2");
    Go(ColShape, 1);
    form.Kojo1->trigger();
    TShosaiForm* window = form.ShosaiForm;
    EXPECT_EQ(window->Values[8]->text(), u""_s);
    EXPECT_FALSE(window->Note->text().isEmpty());
    EXPECT_FALSE(window->Values[0]->text().isEmpty()) << "Ixy is still defined";
}

TEST_F(ShosaiTest, PrincipalAxesAndTheSheetBlockAreOffUntilChecked) {
    Rectangle(0, "0", "0", "1", "2");
    EXPECT_FALSE(form.Shujiku1->isChecked());
    EXPECT_FALSE(form.ShosaiInsatsu1->isChecked());
    EXPECT_FALSE(DrawsPrincipalAxes(form.Pictures().figure));
    EXPECT_EQ(form.Sheet().extended, nullptr);

    form.Shujiku1->trigger();
    EXPECT_TRUE(DrawsPrincipalAxes(form.Pictures().figure));
    // Named u along the larger moment's axis, here x for the upright 1 × 2, and v across it,
    // each at its positive end: u right of the centroid, v above it.
    std::map<std::string, platform::Point> labels;
    for (const DrawOp& drawOp : form.Pictures().figure.Ops())
        if (const auto* text = std::get_if<op::Text>(&drawOp))
            labels[text->text] = text->at;
    const figure::FigureGeometry& g = form.Pictures().geometry;
    ASSERT_TRUE(labels.contains("u") && labels.contains("v"));
    EXPECT_GT(labels["u"].x, g.PixelX(0.5) + g.Pixels(1));
    EXPECT_LT(labels["v"].y, g.PixelY(1) - g.Pixels(1));
    form.ShosaiInsatsu1->trigger();
    ASSERT_NE(form.Sheet().extended, nullptr);
    EXPECT_EQ(form.Sheet().extended->texts[8], "    1.000000");

    form.Shujiku1->trigger();
    EXPECT_FALSE(DrawsPrincipalAxes(form.Pictures().figure));
}

// The window of further values has no status line of its own.
TEST_F(ShosaiTest, TheHintsOfTheWindowAppearInTheMainWindow) {
    form.Shosai1->trigger();
    QStatusTipEvent valueHint(u"計算値は編集できません"_s);
    QApplication::sendEvent(form.ShosaiForm->Values[0], &valueHint);
    EXPECT_EQ(form.StatusText(), u"計算値は編集できません"_s);
    form.ShosaiForm->close();
}

} // namespace
} // namespace zarnek::ui
