// The further values: their window, the principal axes on the figure and their block on the
// sheet, all off until asked for.

#include "main_window_fixture.h"

#include "core/shapes.h"
#include "figure/region_marks.h"
#include "figure/section_drawing.h"
#include "ui/SectionValuesJob.h"
#include "ui/Shosai1.h"

#include "tests/stop_latency.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>

#include <QLineEdit>
#include <QScreen>
#include <QStatusTipEvent>

#include <map>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace op = platform::op;

namespace {

using ShosaiTest = MainWindowTest;

// Whether the figure draws anything in the colour.
bool DrawsIn(const platform::Picture& figure, platform::Color color) {
    for (const platform::DrawOp& drawOp : figure.Ops())
        if (const auto* pen = std::get_if<op::SetPen>(&drawOp))
            if (pen->pen.color == color)
                return true;
    return false;
}

bool DrawsPrincipalAxes(const platform::Picture& figure) {
    return DrawsIn(figure, figure::kPrincipalAxesColor);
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
    // Two decimals would show only three digits of the modulus.
    EXPECT_EQ(window->Values[8]->text(), u"1.000000E+00"_s) << "the unit's format after a refresh";
    EXPECT_EQ(window->Units[8]->text(), u"cm<sup>3</sup>"_s);
    form.Shosai1->trigger();
    EXPECT_EQ(window->pos(), moved) << "where the user left it";

    Rectangle(1, "3", "0", "1", "1");
    EXPECT_NE(window->Values[8]->text(), u"1.00"_s);
}

TEST_F(ShosaiTest, HoleOutsideLeavesThePlasticValuesBlankAndSaysWhy) {
    Rectangle(0, "0", "0", "4", "2");
    Rectangle(1, "3", "1", "2", "2");
    Go(core::ColShape, 1);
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
    for (const platform::DrawOp& drawOp : form.Pictures().figure.Ops())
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
    EXPECT_EQ(form.StatusPanel->text(), u"計算値は編集できません"_s);
    form.ShosaiForm->close();
}

constexpr int kJ = core::kExtendedLines, kIw = kJ + 1, kXs = kJ + 2, kYs = kJ + 3;

// The torsion values come later than the rest: "計算中" until those of the table refreshed last
// arrive. Two 4 × 2 cm plates over each other by 2 × 2 cm: the note says so, and the figure
// outlines the overlap and marks the shear centre (at the middle, by symmetry) only while the
// principal axes are shown.
TEST_F(ShosaiTest, TorsionValuesFollowFromTheirThreadWithTheRegionsNotes) {
    form.Shosai1->trigger();
    form.IT2->trigger();
    Rectangle(0, "0", "0", "4", "2");
    Rectangle(1, "2", "0", "4", "2");
    TShosaiForm* window = form.ShosaiForm;
    form.RefreshSection();
    EXPECT_EQ(window->Values[kJ]->text(), u"計算中"_s);
    EXPECT_EQ(window->Values[kYs]->text(), u"計算中"_s);
    EXPECT_EQ(window->SectionNote->text(), u""_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Values[kXs]->text() == u"3.00"_s; }))
        << window->Values[kXs]->text().toStdString();
    EXPECT_EQ(window->Values[kYs]->text(), u"1.00"_s);
    EXPECT_FALSE(window->Values[kJ]->text().isEmpty());
    EXPECT_EQ(window->Units[kIw]->text(), u"cm<sup>6</sup>"_s);
    EXPECT_EQ(window->SectionNote->text(),
              u"重なり 4.00 cm² が二重に計算されています\nねじり定数などの誤差 0.01% 以下"_s);
    EXPECT_FALSE(DrawsIn(form.Pictures().figure, figure::kOverlapColor));

    form.Shujiku1->trigger();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return DrawsIn(form.Pictures().figure, figure::kOverlapColor); }));
    EXPECT_TRUE(DrawsIn(form.Pictures().figure, figure::kShearCentreColor));
    form.ShosaiInsatsu1->trigger();
    ASSERT_TRUE(form.Sheet().extended->torsion);
    EXPECT_EQ((*form.Sheet().extended->torsion)[2], "        3.00");
    EXPECT_EQ(form.Sheet().compositeNotes.size(), 1u);
    EXPECT_EQ(form.Sheet().extended->sectionNotes,
              std::vector<std::string>{"ねじり定数などの誤差 0.01% 以下"})
        << "the overlap is printed once, under the composite values";
}

// Pieces that nothing joins have no common shear centre: blank, and the note says why.
TEST_F(ShosaiTest, BlankTorsionValuesSayWhy) {
    form.Shosai1->trigger();
    Rectangle(0, "0", "0", "1", "1");
    Rectangle(1, "3", "0", "1", "1");
    TShosaiForm* window = form.ShosaiForm;
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Values[kJ]->text() != u"計算中"_s; }));
    EXPECT_FALSE(window->Values[kJ]->text().isEmpty());
    EXPECT_EQ(window->Values[kIw]->text(), u""_s);
    EXPECT_EQ(window->Values[kXs]->text(), u""_s);
    EXPECT_TRUE(window->SectionNote->text().startsWith(u"断面が分かれているため"_s));
}

// The same two plates with nothing of the further values shown: the region alone is computed,
// and the status line and a mark beside ΣA say what is counted twice until it no longer is.
// Opening the window then computes the torsion of the same table.
TEST_F(ShosaiTest, ADoubleCountIsSaidAtOnceWithTheFurtherValuesClosed) {
    form.IT2->trigger();
    Rectangle(0, "0", "0", "4", "2");
    Rectangle(1, "2", "0", "4", "2");
    const QString note = u"重なり 4.00 cm² が二重に計算されています"_s;
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.OverlapMark->isVisible(); }));
    EXPECT_EQ(form.StatusPanel->text(), note);
    EXPECT_EQ(form.OverlapMark->toolTip(), note);
    EXPECT_EQ(form.OverlapMark->statusTip(), note);
    EXPECT_FALSE(form.ShosaiForm->isVisible());
    EXPECT_FALSE(form.Document().Values().sectionValues->torsion)
        << "no mesh while nothing shows it";
    EXPECT_EQ(form.Sheet().compositeNotes, std::vector<std::string>{note.toStdString()});
    QStatusTipEvent leaving(QString{});
    QApplication::sendEvent(form.PanelEdits[0], &leaving);
    EXPECT_EQ(form.StatusPanel->text(), note) << "an empty hint leaves it";

    form.Shosai1->trigger();
    EXPECT_EQ(form.ShosaiForm->Values[kJ]->text(), u"計算中"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.ShosaiForm->Values[kXs]->text() == u"3.00"_s; }));
    EXPECT_EQ(form.ShosaiForm->SectionNote->text(), note + u"\nねじり定数などの誤差 0.01% 以下"_s);
    form.ShosaiForm->close();

    // The second plate moved clear of the first, edge to edge.
    Go(core::ColX, 1);
    Type("4");
    Key(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.OverlapMark->isVisible(); }));
    EXPECT_NE(form.StatusPanel->text(), note) << "a hint may have replaced it, but it is gone";
    EXPECT_TRUE(form.Sheet().compositeNotes.empty());
}

// The sheet asked for before the thread is done prints the current table's values.
TEST_F(ShosaiTest, TheSheetDoesNotWaitForTheThread) {
    form.ShosaiInsatsu1->trigger();
    Rectangle(0, "0", "0", "1", "2");
    form.RefreshSection();
    const report::SheetSource sheet = form.Sheet();
    ASSERT_TRUE(sheet.extended->torsion);
    EXPECT_EQ((*sheet.extended->torsion)[2], "    0.500000");
}

// A computation that waits until the test lets it finish, one gate per table.
class GatedComputation {
  public:
    section::SectionValues operator()(const core::SectionTable& table,
                                      const section::SectionValuesRequest&) {
        std::unique_lock lock(mutex_);
        const int call = started_++;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_ > call; });
        section::SectionValues values;
        values.torsion = section::Torsion{};
        values.torsion->J = table.UnitIsCm == core::Unit::Centimetre ? 2 : 1;
        return values;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        ++released_;
        changed_.notify_all();
    }
    void AwaitStarted(int calls) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_ >= calls; });
    }
    int Started() {
        std::lock_guard lock(mutex_);
        return started_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int started_ = 0, released_ = 0;
};

// Values of a table that has been replaced are never delivered; of the tables handed in while one
// is computed, only the last is computed next.
TEST(SectionValuesJobTest, DeliversOnlyTheValuesOfTheLastTable) {
    GatedComputation gates;
    std::vector<double> delivered;
    {
        SectionValuesJob job([&](const core::SectionTable& t,
                                 const section::SectionValuesRequest& r) { return gates(t, r); });
        QObject::connect(&job, &SectionValuesJob::Finished,
                         [&](std::uint64_t, const section::SectionValues& v) {
                             delivered.push_back(*v.torsion->J);
                         });
        core::SectionTable metres, centimetres;
        centimetres.UnitIsCm = core::Unit::Centimetre;
        job.Start(metres, {});
        gates.AwaitStarted(1);
        job.Start(metres, {});
        job.Start(centimetres, {});
        EXPECT_TRUE(job.Pending());
        gates.Release();
        // The next table starts once the first one's result has come back through the events.
        EXPECT_TRUE(QTest::qWaitFor([&] { return gates.Started() == 2; }));
        EXPECT_TRUE(delivered.empty()) << "the first table's values are stale";
        EXPECT_TRUE(job.Pending());
        gates.Release();
        EXPECT_TRUE(QTest::qWaitFor([&] { return delivered.size() == 1u; }));
        EXPECT_EQ(delivered[0], 2);
        EXPECT_FALSE(job.Pending());
        EXPECT_EQ(gates.Started(), 2) << "the table replaced while waiting is never computed";

        job.Start(metres, {});
        gates.AwaitStarted(3);
        gates.Release();
    } // the job waits for its thread; what it would have delivered goes with it
    EXPECT_EQ(delivered.size(), 1u);
}

// Whatever the computation throws arrives as values that failed, with the reason; the program
// goes on.
TEST(SectionValuesJobTest, AThrowingComputationYieldsFailed) {
    const struct {
        std::function<void()> raise;
        section::Failure failure;
        std::string reason;
    } cases[] = {
        {[] { throw std::bad_alloc(); }, section::Failure::OutOfMemory, "out of memory"},
        {[] { throw std::runtime_error("CGAL precondition"); }, section::Failure::Shape,
         "the geometry could not be processed: CGAL precondition"},
        {[] { throw 3; }, section::Failure::Shape, "the geometry could not be processed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        std::optional<section::SectionValues> delivered;
        SectionValuesJob job([&](const core::SectionTable&, const section::SectionValuesRequest&) {
            c.raise();
            return section::SectionValues{};
        });
        QObject::connect(&job, &SectionValuesJob::Finished,
                         [&](std::uint64_t, const section::SectionValues& v) { delivered = v; });
        job.Start(core::SectionTable{});
        ASSERT_TRUE(QTest::qWaitFor([&] { return delivered.has_value(); }));
        ASSERT_TRUE(delivered->torsion);
        EXPECT_EQ(delivered->torsion->status, section::TorsionStatus::Failed);
        EXPECT_EQ(delivered->torsion->failure, c.failure);
        EXPECT_EQ(section::TorsionReason(*delivered->torsion), c.reason);
        EXPECT_FALSE(delivered->region.error.empty());
    }
}

// Closing the window stops the computation: the job is gone within a tenth of a second, however
// long the solve would have taken.
TEST(SectionValuesJobTest, ClosingStopsALongSolve) {
    std::vector<core::ElementInput> rings; // eight thin rings
    for (int i = 0; i < 8; ++i) {
        rings.push_back({core::ElementShape::Circle, 0, 0, 0, 360, 10.0 + i, false});
        rings.push_back({core::ElementShape::Circle, 0, 0, 0, 360, 9.95 + i, true});
    }
    core::SectionTable table;
    core::PutElements(table, 0, rings);
    std::atomic<bool> started = false, stopped = false;
    std::chrono::steady_clock::time_point closed;
    {
        SectionValuesJob job(
            [&](const core::SectionTable& t, const section::SectionValuesRequest& request) {
                started = true;
                section::SectionValues values = section::ComputeSectionValues(t, request);
                stopped = values.torsion && values.torsion->failure == section::Failure::Stopped;
                return values;
            });
        job.Start(table);
        ASSERT_TRUE(QTest::qWaitFor([&] { return started.load(); }));
        QTest::qWait(20); // well before the booleans, meshes and solves would end
        closed = std::chrono::steady_clock::now();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - closed, testing::kStopLatency);
    EXPECT_TRUE(stopped);
}

} // namespace
} // namespace zarnek::ui
