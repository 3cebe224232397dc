// The print preview window over a scripted printer: paging, zoom, placement, keys and printing.

#include "../report/sheet_fixture.h"
#include "platform/qt/printer.h"
#include "platform/services.h"
#include "scripted_dialogs.h"
#include "ui/PrintPreview1.h"
#include "ui/Zarnek1Parts.h"
#include <QPrinterInfo>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QTimer>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

using namespace test;

// A4 at 600 pixels per inch; answers the page dialog with what the test chose.
class ScriptedPrinter : public platform::Printer {
  public:
    std::optional<platform::PrintPages> answer = platform::PrintPages{};
    int pagesDrawn = 0;
    bool failToDraw = false;
    bool open = false;

    platform::Size PageSize() const override { return {4960, 7016}; }
    int PixelsPerInchX() const override { return 600; }
    int PixelsPerInchY() const override { return 600; }
    void SetTitle(const std::string&) override {}
    void BeginDoc() override { open = true; }
    void NewPage() override {}
    void EndDoc() override { open = false; }
    bool Printing() const override { return open; }
    void Draw(const platform::Picture&) override {
        if (failToDraw)
            throw std::runtime_error("paper jam");
        ++pagesDrawn;
    }
    std::optional<platform::PrintPages> AskPages(platform::PrintPages) override { return answer; }
    void SetUp() override {}
};

class PrintPreviewTest : public ::testing::Test {
  protected:
    void Open(int elements) {
        sheet = std::make_unique<Sheet>(Rectangles(elements));
        preview.Attach({nullptr, [this] { return sheet->Source(); }, &printer,
                        [this] {
                            return PrintReport(services, printer, sheet->Source(),
                                               preview.SheetPlacement, 96,
                                               [this](const QString& text) { status = text; });
                        },
                        [this] { ++aboutShown; }});
        preview.show();
    }
    void TearDown() override { preview.close(); }
    const void* PageDrawing() const { return preview.PageMetafile()->Ops().data(); }
    QScrollBar* Vertical() { return preview.ScrollBox1->verticalScrollBar(); }
    QScrollBar* Horizontal() { return preview.ScrollBox1->horizontalScrollBar(); }

    std::unique_ptr<Sheet> sheet;
    ScriptedPrinter printer;
    platform::ScriptedDialogs dialogs;
    int beeps = 0;
    platform::Help help{dialogs, nullptr};
    const platform::Services services{dialogs, [this] { ++beeps; }, help};
    TPrintPreview preview{services};
    QString status;
    int aboutShown = 0;
};

TEST_F(PrintPreviewTest, MenuItemsWithTheirCaptionsAndHints) {
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } items[] = {
        {"Print1", "印刷(&P)", "計算値印刷"},
        {"Exit1", "終了(&X)", "印刷ﾌﾟﾚﾋﾞｭｰを終了します"},
        {"L1", "左寄せ(&L)", "用紙の左寄りに配置します"},
        {"C1", "中央(&C)", "用紙中央に配置します"},
        {"R1", "右寄せ(&R)", "用紙の右寄りに配置します"},
        {"Copy1", "ｺﾋﾟｰ(&C)", "ﾌﾟﾚﾋﾞｭｰ画面をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰします"},
        {"B1", "前ﾍﾟｰｼﾞ(&B)", "前ﾍﾟｰｼﾞを表示します"},
        {"N2", "次ﾍﾟｰｼﾞ(&N)", "次ﾍﾟｰｼﾞを表示します"},
        {"N1001", "100%", "100%表示"},
        {"N751", "75%", "75%表示"},
        {"N501", "50%", "50%表示"},
        {"Contents1", "ﾄﾋﾟｯｸの検索(&H)", "ﾍﾙﾌﾟﾌｧｲﾙの索引"},
        {"About1", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "ﾌﾟﾛｸﾞﾗﾑのﾊﾞｰｼﾞｮﾝと著作権を表示"},
    };
    for (const auto& item : items) {
        const auto* action = preview.findChild<QAction*>(QString::fromUtf8(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(item.hint));
    }
    EXPECT_EQ(preview.M1->title(), u"文字配置(&M)"_s);
    EXPECT_EQ(preview.S1->title(), u"ｻｲｽﾞ(&S)"_s);
    EXPECT_TRUE(preview.L1->isChecked());
    EXPECT_TRUE(preview.N1001->isChecked());
}

TEST_F(PrintPreviewTest, PagesWithCaptionAndMenuEnabling) {
    Open(50); // two pages on A4
    EXPECT_EQ(preview.windowTitle(), u"印刷ﾌﾟﾚﾋﾞｭｰ [1/2]"_s);
    preview.Show1Click();
    EXPECT_FALSE(preview.B1->isEnabled());
    EXPECT_TRUE(preview.N2->isEnabled());
    preview.N2Click();
    EXPECT_EQ(preview.windowTitle(), u"印刷ﾌﾟﾚﾋﾞｭｰ [2/2]"_s);
    preview.Show1Click();
    EXPECT_TRUE(preview.B1->isEnabled());
    EXPECT_FALSE(preview.N2->isEnabled());
    preview.N2Click();
    EXPECT_EQ(preview.CurrentPage(), 2);
    preview.B1Click();
    preview.B1Click();
    EXPECT_EQ(preview.windowTitle(), u"印刷ﾌﾟﾚﾋﾞｭｰ [1/2]"_s);
}

TEST_F(PrintPreviewTest, NoElementShowsAWhitePageOneOfNone) {
    Open(0);
    EXPECT_EQ(preview.windowTitle(), u"印刷ﾌﾟﾚﾋﾞｭｰ [1/0]"_s);
    preview.Show1Click();
    EXPECT_FALSE(preview.B1->isEnabled());
    EXPECT_TRUE(preview.N2->isEnabled());
    preview.N2Click();
    EXPECT_EQ(preview.CurrentPage(), 1);
}

TEST_F(PrintPreviewTest, ZoomRescalesWithoutDrawingAgainAndScrollsHome) {
    Open(50);
    // A4 at 600 pixels per inch shown at 96: 793 × 1122 at 100 %.
    EXPECT_EQ(preview.PreviewImage->size(), QSize(793, 1122));
    Vertical()->setValue(200);
    const void* drawing = PageDrawing();
    preview.SetZoom(0.5);
    EXPECT_EQ(preview.PreviewImage->size(), QSize(396, 561));
    EXPECT_EQ(Vertical()->value(), 0);
    EXPECT_EQ(PageDrawing(), drawing);
    EXPECT_TRUE(preview.N501->isChecked());
    EXPECT_FALSE(preview.N1001->isChecked());
    EXPECT_EQ(preview.PreviewZoom, 0.5);
}

// Beyond the three zooms: 150 % and 200 %, and the whole page, which follows the window's size;
// a page smaller than the window stands in its middle.
TEST_F(PrintPreviewTest, LargerZoomsAndTheWholePageCentredInTheWindow) {
    Open(50);
    preview.SetZoom(2.0);
    EXPECT_EQ(preview.PreviewImage->size(), QSize(1587, 2245));
    EXPECT_TRUE(preview.N2001->isChecked());
    preview.SetZoom(1.5);
    EXPECT_EQ(preview.PreviewImage->size(), QSize(1190, 1683));
    EXPECT_FALSE(preview.N1001->isChecked());

    preview.resize(900, 700);
    QApplication::processEvents();
    preview.WholePage1->trigger();
    const auto fitsAndIsCentred = [this] {
        QApplication::processEvents();
        const QSize view = preview.ScrollBox1->viewport()->size();
        const QRect page = preview.PreviewImage->geometry();
        EXPECT_EQ(Vertical()->maximum(), 0);
        EXPECT_EQ(Horizontal()->maximum(), 0);
        // As large as the window allows, in the page's proportions, in the middle.
        EXPECT_LE(page.height(), view.height());
        EXPECT_LE(page.width(), view.width());
        EXPECT_TRUE(page.height() >= view.height() - 1 || page.width() >= view.width() - 1);
        EXPECT_NEAR(double(page.width()) / page.height(), 793.0 / 1122, 0.01);
        EXPECT_NEAR(page.center().x(), view.width() / 2, 1);
        EXPECT_NEAR(page.center().y(), view.height() / 2, 1);
    };
    fitsAndIsCentred();
    EXPECT_TRUE(preview.WholePage1->isChecked());
    preview.resize(600, 900);
    QApplication::processEvents();
    fitsAndIsCentred();
    preview.SetZoom(0.5);
    EXPECT_EQ(preview.PreviewImage->size(), QSize(396, 561));
    EXPECT_FALSE(preview.WholePage1->isChecked());
}

// Opened from the main window's large view, the preview fills the screen with the whole page in
// sight; opened again from the usual window it is no longer maximised.
TEST_F(PrintPreviewTest, FromTheLargeViewThePreviewOpensMaximisedAtTheWholePage) {
    preview.SetFillScreen(true);
    Open(50);
    QApplication::processEvents();
    EXPECT_TRUE(preview.isMaximized());
    EXPECT_EQ(preview.frameGeometry().size(), preview.screen()->availableGeometry().size());
    EXPECT_TRUE(preview.WholePage1->isChecked());
    const QSize view = preview.ScrollBox1->viewport()->size();
    const QSize page = preview.PreviewImage->size();
    EXPECT_EQ(Vertical()->maximum(), 0);
    EXPECT_TRUE(page.height() >= view.height() - 1 || page.width() >= view.width() - 1);

    preview.close();
    preview.SetFillScreen(false);
    preview.show();
    EXPECT_FALSE(preview.isMaximized());
}

// A figure whose middle is hatched inside a black frame two pixels wide.
platform::Picture HatchedFigure() {
    const PitchMetrics metrics;
    platform::PictureCanvas canvas({300, 200}, 96 / 25.4, metrics);
    canvas.FillRect({0, 0, 300, 200});
    canvas.SetPen({platform::kBlack, 2, platform::PenStyle::Solid});
    const platform::Point frame[] = {{50, 50}, {250, 50}, {250, 150}, {50, 150}, {50, 50}};
    canvas.Polyline(frame);
    canvas.SetBrush({platform::kGrey, platform::BrushStyle::Hatch});
    canvas.FloodFill({150, 100}, platform::kBlack);
    return canvas.Finish();
}

TEST_F(PrintPreviewTest, ShownPageCarriesTheHatchedFigureAtEveryZoom) {
    Open(12);
    sheet->figure = HatchedFigure();
    for (const double zoom : {1.0, 0.75, 0.5}) {
        preview.SetZoom(zoom);
        preview.RenderPage();
        preview.ShowPage();
        const QImage shown = preview.PreviewImage->pixmap().toImage();
        int grey = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                grey += shown.pixel(x, y) == qRgb(128, 128, 128);
        EXPECT_GT(grey, 0) << zoom;
        // The bottom of the page is empty.
        EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() - 20), qRgb(255, 255, 255)) << zoom;
    }
}

TEST_F(PrintPreviewTest, PlacementRedrawsOnlyWhenItChanges) {
    Open(5);
    EXPECT_EQ(preview.SheetPlacement, report::kPlaceLeft);
    const void* drawing = PageDrawing();
    preview.SetPlacement(report::kPlaceLeft);
    EXPECT_EQ(PageDrawing(), drawing);
    preview.SetPlacement(report::kPlaceRight);
    EXPECT_NE(PageDrawing(), drawing);
    EXPECT_EQ(preview.SheetPlacement, report::kPlaceRight);
    preview.M1Click();
    EXPECT_TRUE(preview.R1->isChecked());
    EXPECT_FALSE(preview.L1->isChecked());
}

TEST_F(PrintPreviewTest, ScrollKeysStopAtTheEnds) {
    Open(50);
    preview.resize(400, 300);
    QApplication::processEvents();
    ASSERT_GT(Vertical()->maximum(), 0);
    QTest::keyClick(&preview, Qt::Key_Up);
    EXPECT_EQ(Vertical()->value(), 0);
    QTest::keyClick(&preview, Qt::Key_Left);
    EXPECT_EQ(Horizontal()->value(), 0);
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_GT(Vertical()->value(), 0);
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(Vertical()->value(), Vertical()->maximum());
    QTest::keyClick(&preview, Qt::Key_PageDown);
    EXPECT_EQ(Vertical()->value(), Vertical()->maximum());
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(&preview, Qt::Key_Right);
    EXPECT_EQ(Horizontal()->value(), Horizontal()->maximum());
    QTest::keyClick(&preview, Qt::Key_PageUp);
    EXPECT_LT(Vertical()->value(), Vertical()->maximum());
    QTest::keyClick(&preview, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible()) << "Esc closes the preview";
}

TEST_F(PrintPreviewTest, PrintingFromThePreviewShowsTheSamePageAfterwards) {
    Open(50);
    preview.N2Click();
    printer.answer = platform::PrintPages{2, 2};
    preview.Print1Click();
    EXPECT_EQ(printer.pagesDrawn, 1);
    EXPECT_EQ(status, u"印刷中"_s);
    EXPECT_EQ(preview.windowTitle(), u"印刷ﾌﾟﾚﾋﾞｭｰ [2/2]"_s);
    EXPECT_TRUE(dialogs.Asked().empty());
}

TEST_F(PrintPreviewTest, PrintFailureIsReportedWithABeep) {
    Open(3);
    printer.failToDraw = true;
    preview.Print1Click();
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.Asked()[0].caption, "印刷");
    EXPECT_EQ(dialogs.Asked()[0].text, "印刷中にエラーになりました（印刷を中止します）");
    EXPECT_EQ(dialogs.Asked()[0].icon, platform::Icon::Warning);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(printer.open);
}

TEST_F(PrintPreviewTest, CancelledPrintDialogPrintsNothing) {
    Open(3);
    printer.answer = std::nullopt;
    preview.Print1Click();
    EXPECT_EQ(printer.pagesDrawn, 0);
    EXPECT_EQ(status, u"印刷中"_s);
}

TEST_F(PrintPreviewTest, AfterTheAboutBoxThePreviewStartsAgainAtPageOne) {
    Open(50);
    preview.N2Click();
    preview.About1Click();
    EXPECT_EQ(aboutShown, 1);
    EXPECT_EQ(preview.windowTitle(), u"印刷ﾌﾟﾚﾋﾞｭｰ [1/2]"_s);
}

TEST_F(PrintPreviewTest, ReopeningKeepsZoomAndPlacement) {
    Open(50);
    preview.SetZoom(0.75);
    preview.SetPlacement(report::kPlaceCentre);
    preview.close();
    EXPECT_FALSE(preview.PageMetafile().has_value());
    preview.show();
    EXPECT_EQ(preview.PreviewImage->size(), QSize(595, 841));
    EXPECT_TRUE(preview.N751->isChecked());
    preview.M1Click();
    EXPECT_TRUE(preview.C1->isChecked());
    EXPECT_EQ(preview.windowTitle(), u"印刷ﾌﾟﾚﾋﾞｭｰ [1/2]"_s);
}

// Answers the next modal dialog as soon as it shows.
void AnswerNextDialog(bool accept) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, accept] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        accept ? dialog->accept() : dialog->reject();
        timer->deleteLater();
    });
    timer->start(10);
}

TEST(QtPrinter, PrintDialogOffersItsRangeAndCancelPrintsNothing) {
    platform::qt::QtPrinter printer(QDir::temp().filePath(u"zarnek-dialog-test.pdf"_s),
                                    QPageSize(QPageSize::A4), QPageLayout::Portrait);
    AnswerNextDialog(true);
    const auto all = printer.AskPages({1, 100});
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->from, 1);
    EXPECT_EQ(all->to, 100);
    AnswerNextDialog(false);
    EXPECT_FALSE(printer.AskPages({1, 100}).has_value());
}

// Without a printer the print dialog offers a PDF file beside the data file, named after it.
TEST(QtPrinter, OffersThePdfFileOfTheDataFile) {
    const struct {
        const char* dataFile;
        QString pdf;
    } cases[] = {
        {"/work/beams/beam.ZRK", u"/work/beams/beam.pdf"_s},
        {"/work/beams/beam.rev.ZRK", u"/work/beams/beam.rev.pdf"_s},
        {"/work/beams/beam", u"/work/beams/beam.pdf"_s},
        {"/work/ザルネク/梁.ZRK", u"/work/ザルネク/梁.pdf"_s},
        {"", QDir::home().filePath(u"Zarnek.pdf"_s)},
        {"/work/.ZRK", QDir::home().filePath(u"Zarnek.pdf"_s)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PdfFileFor(c.dataFile), c.pdf) << c.dataFile;

    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is installed";
    platform::qt::QtPrinter printer;
    printer.OfferPdfFile(u"/work/beams/beam.pdf"_s);
    EXPECT_EQ(printer.PdfFile(), u"/work/beams/beam.pdf"_s);
}

// The copy is the page as shown: the shown size, the sheet's black lines on white paper.
TEST_F(PrintPreviewTest, CopyPutsTheShownPageOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    Open(1);
    preview.SetZoom(0.5);
    preview.Copy1->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), preview.PreviewImage->size());
    int black = 0;
    for (int y = 0; y < copied.height(); ++y)
        for (int x = 0; x < copied.width(); ++x)
            black += copied.pixelColor(x, y) == Qt::black;
    EXPECT_GT(black, 100) << "the sheet's text and lines";
    EXPECT_EQ(copied.pixelColor(0, 0), Qt::white);
}

} // namespace
} // namespace zarnek::ui
