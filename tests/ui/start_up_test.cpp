// The program's own start-up sequence, splash included, driven as a user meets it.

#include "platform/dialogs.h"
#include "scripted_dialogs.h"
#include "ui/StartUp.h"
#include "ui/ZarnekVer.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

using namespace Qt::StringLiterals;

namespace zarnek::ui {
namespace {

// Counts the activations a window receives.
class ActivationCount : public QObject {
  public:
    explicit ActivationCount(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::WindowActivate;
        return false;
    }
};

class StartUpTest : public ::testing::Test {
  protected:
    // The splash's wait, shortened; like the real one it handles no event.
    static void ShortSplash() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

    platform::ScriptedDialogs dialogs;
    platform::Help help{dialogs, nullptr};
    const platform::Services services{dialogs, [] {}, help};
    ProgramWindows windows{services};
};

TEST_F(StartUpTest, OnlyTheSplashIsShownDuringItsTimeThenTheMainWindowCentred) {
    bool splashShown = false;
    bool formShown = true;
    StartUp(windows, [&] {
        splashShown =
            windows.aboutBox.windowHandle()->isExposed() && !windows.aboutBox.OKButton->isVisible();
        formShown = windows.form.isVisible();
        ShortSplash();
    });
    EXPECT_TRUE(splashShown);
    EXPECT_FALSE(formShown) << "a window manager keeps part of an off-screen window in sight";
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.form));
    EXPECT_FALSE(windows.aboutBox.isVisible());
    const QRect screen = windows.form.screen()->geometry();
    const QRect frame = windows.form.frameGeometry();
    EXPECT_EQ(frame.topLeft(),
              QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2));
    EXPECT_EQ(windows.form.windowTitle(), u"ザルネク"_s);
}

// The main window takes the activation once, after the splash is gone. Handed from the main
// window to the splash and back while the splash's wait held every event up, the window system's
// answers came late and left the keyboard with the hidden splash.
TEST_F(StartUpTest, TheFirstKeyAfterTheSplashReachesTheFileMenu) {
    ActivationCount formActivations(&windows.form);
    int activationsDuringSplash = -1;
    StartUp(windows, [&] {
        activationsDuringSplash = formActivations.count;
        ShortSplash();
    });
    EXPECT_EQ(activationsDuringSplash, 0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.form));
    // The key goes where the window system sends it: to the window the application has focused.
    QWindow* focused = QGuiApplication::focusWindow();
    ASSERT_EQ(focused, windows.form.windowHandle());
    QTest::keyClick(focused, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    EXPECT_EQ(dialogs.FileRequests()[0].kind, platform::FileDialogKind::Open);
}

// Relative luminance and contrast ratio as the Web Content Accessibility Guidelines define them.
double Luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(StartUpTest, TheSplashNamesThisSystemAndItsNameCanBeRead) {
    const TAboutBox& box = windows.aboutBox;
    EXPECT_FALSE(box.Label1->text().contains(u"Windows"_s));
    EXPECT_TRUE(box.Label1->text().startsWith(u"for "_s));
    EXPECT_LE(box.Label1->geometry().right(), box.Panel1->width());
    const QColor ground = box.ProductName->palette().color(QPalette::Window);
    const QColor name = box.ProductName->palette().color(QPalette::WindowText);
    EXPECT_GE(ContrastRatio(name, ground), 4.5);
    EXPECT_LT(ContrastRatio(QColor(255, 255, 0), ground), 1.5) << "the yellow it replaces";
}

// The window system holds what is typed during the splash's wait for the splash, which has the
// keyboard then; the program sees those keys only once the main window is up.
TEST_F(StartUpTest, ARowTypedDuringTheSplashReachesTheGrid) {
    StartUp(windows, [&] {
        const auto type = [&](Qt::Key key, const QString& text = {}) {
            for (const auto kind : {QEvent::KeyPress, QEvent::KeyRelease})
                QCoreApplication::postEvent(&windows.aboutBox,
                                            new QKeyEvent(kind, key, Qt::NoModifier, text));
        };
        type(Qt::Key_Right);
        for (const char* typed : {"1", "2", "3.5", "4"}) {
            for (const QChar digit : QString::fromLatin1(typed))
                type(digit == u'.' ? Qt::Key_Period : Qt::Key(digit.unicode()), digit);
            type(Qt::Key_Return, u"\r"_s);
        }
        ShortSplash();
    });
    ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.form));
    // QTRY_COMPARE would end the test silently on failure outside a Qt test run.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return windows.form.Document().Table().Cell(core::ColHeight, 0) == "4"; }, 1000));
    EXPECT_EQ(windows.form.Document().Table().Cell(core::ColX, 0), "1");
    EXPECT_EQ(windows.form.Document().Table().Cell(core::ColY, 0), "2");
    EXPECT_EQ(windows.form.Document().Table().Cell(core::ColWidth, 0), "3.5");
}

} // namespace
} // namespace zarnek::ui
