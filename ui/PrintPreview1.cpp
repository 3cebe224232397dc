/*
 * Shows a calculation sheet as a print preview and also runs the print job. The preview works in
 * three stages: SetUpPages fills layout_, RenderPage records currentPage_ as a picture, and
 * ShowPage replays that picture into a bitmap at the current zoom. A command restarts from the
 * first stage it affects: a zoom change only calls ShowPage, while a page turn, a new placement or
 * the footer choice goes through RenderPage first. Attach must supply the sheet function and the
 * printer before the window is shown. Closing drops the recorded page and its label, and several
 * handlers test for these to tell whether a page is open.
 */
#include "PrintPreview1.h"

#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/qt/application.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/fonts.h"
#include "platform/qt/guard.h"
#include "platform/qt/raster.h"
#include "report/print_sheet.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

const QString kMenuHint = u"作業を選択してください"_s;
constexpr int kHelpPrinting = 306;

// Scroll positions below 1 go to the start, those at or past the range to its end.
int Scrolled(int position, int step, int range) {
    const int moved = position + step;
    // With position 50 and step -80 the sum is -30, which becomes 0. With position 900, step 400
    // and range 1000 it is 1300, which becomes 1000.
    if (moved < 1)
        return 0;
    // The callers pass the page size as the range, which exceeds what the scroll bar can reach.
    // QScrollBar::setValue cuts the value to its maximum: a page 1000 high in a view 400 high
    // stops at 600.
    return moved >= range ? range : moved;
}

} // namespace

std::optional<report::SheetLayout>
PrintReport(const platform::Services& services, platform::Printer& printer,
            const report::SheetSource& source, int placement, double screenPixelsPerInch,
            const std::function<void(const QString&)>& setStatus) {
    setStatus(u"印刷中"_s);
    const auto pages = printer.AskPages({});
    if (!pages)
        return std::nullopt;
    const report::PrintRun run = report::PrintSheet(
        printer, source, placement, *pages, platform::qt::QtFontMetrics{}, screenPixelsPerInch);
    if (run.failed) {
        services.beep();
        services.dialogs.Ask({"印刷", "印刷中にエラーになりました（印刷を中止します）",
                              platform::Buttons::Ok, platform::Icon::Warning});
    }
    // A failed run returns its layout too, so an empty result means only that the page dialog was
    // cancelled.
    return run.layout;
}

// Only a reference to the services is kept, so they must outlive the dialog. PreviewImage stays
// null here; FormActivate creates it at each opening.
TPrintPreview::TPrintPreview(const platform::Services& services) : services_(services) {
    setWindowTitle(u"印刷ﾌﾟﾚﾋﾞｭｰ"_s);
    // CustomizeWindowHint drops the default title bar elements, so just those listed appear, and
    // there is no minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setStatusTip(kMenuHint);
    new platform::qt::HelpKey(this, services_.help);
    hints_ =
        new platform::qt::WindowHints(this, [this](const QString& hint) { ShowPreviewHint(hint); });
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    platform::qt::SetHelpContext(this, kHelpPrinting);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    layout->setMenuBar(MainMenu1);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    // The window takes the scrolling keys itself.
    ScrollBox1->setFocusPolicy(Qt::NoFocus);
    // The label must keep the size ShowPage gives it; a resizable widget would be stretched to the
    // viewport.
    ScrollBox1->setWidgetResizable(false);
    // A page smaller than the window stands in its middle.
    ScrollBox1->setAlignment(Qt::AlignCenter);
    // Stays hidden until FormActivate shows it just before making the first page.
    ScrollBox1->hide();
    layout->addWidget(ScrollBox1, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    statusPanel_ = new QLabel(StatusBar1);
    StatusBar1->addWidget(statusPanel_, 1);
    layout->addWidget(StatusBar1);
    BuildMenu();
    resize(640, 480);
}

void TPrintPreview::BuildMenu() {
    const auto topMenu = [this](const char* name, const char* caption) {
        QMenu* menu = MainMenu1->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(name);
        menu->menuAction()->setStatusTip(kMenuHint);
        return menu;
    };
    const auto item = [this](QMenu* menu, const char* name, const char* caption, const char* hint,
                             auto handler) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        action->setStatusTip(QString::fromUtf8(hint));
        // QAction emits triggered when the user picks the item, not on setChecked, so M1Click,
        // SetZoom and SetFillScreen can set ticks without running the handlers.
        connect(action, &QAction::triggered, this,
                platform::qt::Guarded(services_.dialogs, handler));
        return action;
    };
    const auto checkable = [](std::initializer_list<QAction*> actions, QAction* checked) {
        // The group is exclusive by default, so ticking one action clears the others. It is a
        // child of the action ticked first and lives as long as that action.
        auto* group = new QActionGroup(checked);
        for (QAction* action : actions) {
            action->setCheckable(true);
            group->addAction(action);
        }
        checked->setChecked(true);
    };

    File1 = topMenu("File1", "ﾌｧｲﾙ(&F)");
    Print1 = item(File1, "Print1", "印刷(&P)", "計算値印刷", [this] { Print1Click(); });
    Footer1 = item(File1, "Footer1", "ﾌｯﾀｰを印刷",
                   "ﾌｧｲﾙ名・日付・ﾍﾟｰｼﾞ番号を各ﾍﾟｰｼﾞの下に印刷します", [this] { Footer1Click(); });
    Footer1->setCheckable(true);
    Exit1 = item(File1, "Exit1", "終了(&X)", "印刷ﾌﾟﾚﾋﾞｭｰを終了します", [this] { close(); });

    Edit1 = topMenu("Edit1", "編集(&E)");
    M1 = Edit1->addMenu(u"文字配置(&M)"_s);
    M1->setObjectName("M1");
    M1->menuAction()->setStatusTip(u"文字・図の横方向配置"_s);
    connect(M1, &QMenu::aboutToShow, this,
            platform::qt::Guarded(services_.dialogs, [this] { M1Click(); }));
    L1 = item(M1, "L1", "左寄せ(&L)", "用紙の左寄りに配置します",
              [this] { SetPlacement(report::kPlaceLeft); });
    C1 = item(M1, "C1", "中央(&C)", "用紙中央に配置します",
              [this] { SetPlacement(report::kPlaceCentre); });
    R1 = item(M1, "R1", "右寄せ(&R)", "用紙の右寄りに配置します",
              [this] { SetPlacement(report::kPlaceRight); });
    checkable({L1, C1, R1}, L1);
    Edit1->addSeparator()->setObjectName("N1");
    Copy1 = item(Edit1, "Copy1", "ｺﾋﾟｰ(&C)", "ﾌﾟﾚﾋﾞｭｰ画面をｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰします",
                 [this] { Copy1Click(); });

    Show1 = topMenu("Show1", "表示(&V)");
    connect(Show1, &QMenu::aboutToShow, this,
            platform::qt::Guarded(services_.dialogs, [this] { Show1Click(); }));
    B1 = item(Show1, "B1", "前ﾍﾟｰｼﾞ(&B)", "前ﾍﾟｰｼﾞを表示します", [this] { B1Click(); });
    N2 = item(Show1, "N2", "次ﾍﾟｰｼﾞ(&N)", "次ﾍﾟｰｼﾞを表示します", [this] { N2Click(); });
    Show1->addSeparator()->setObjectName("N3");
    S1 = Show1->addMenu(u"ｻｲｽﾞ(&S)"_s);
    S1->setObjectName("S1");
    S1->menuAction()->setStatusTip(u"ﾌﾟﾚﾋﾞｭｰ画面の表示倍率変更"_s);
    N1001 = item(S1, "N1001", "100%", "100%表示", [this] { SetZoom(1.0); });
    N751 = item(S1, "N751", "75%", "75%表示", [this] { SetZoom(0.75); });
    N501 = item(S1, "N501", "50%", "50%表示", [this] { SetZoom(0.5); });
    N1501 = item(S1, "N1501", "150%", "150%表示", [this] { SetZoom(1.5); });
    N2001 = item(S1, "N2001", "200%", "200%表示", [this] { SetZoom(2.0); });
    WholePage1 =
        item(S1, "WholePage1", "ページ全体", "ページ全体を表示", [this] { WholePageClick(); });
    // The tick on 100% agrees with ShowPage, which turns the initial PreviewZoom of 0 into 1.0.
    checkable({N1001, N751, N501, N1501, N2001, WholePage1}, N1001);

    Help1 = topMenu("Help1", "ﾍﾙﾌﾟ(&H)");
    Contents1 =
        item(Help1, "Contents1", "ﾄﾋﾟｯｸの検索(&H)", "ﾍﾙﾌﾟﾌｧｲﾙの索引", [this] { Contents1Click(); });
    Help1->addSeparator()->setObjectName("N4");
    About1 = item(Help1, "About1", "ﾊﾞｰｼﾞｮﾝ情報(&A)...", "ﾌﾟﾛｸﾞﾗﾑのﾊﾞｰｼﾞｮﾝと著作権を表示",
                  [this] { About1Click(); });
}

double TPrintPreview::PixelsPerInch() const {
    return logicalDpiX();
}

// ---- Activation and drawing -------------------------------------------------------------------

void TPrintPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the window lays the sheet out again and returns to page 1, so changes made in the
    // main window since the last opening are taken up.
    platform::qt::RunGuarded(services_.dialogs, [this] { FormActivate(); });
}

void TPrintPreview::SetFillScreen(bool fill) {
    if (fill) {
        WholePage1->setChecked(true);
        // Set before the geometry changes, so that a resize of an open preview already fits the
        // whole page.
        wholePage_ = true;
        // Without a window manager to maximise it, the window takes the free area itself.
        setGeometry(screen()->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    } else if (fillScreen_) {
        // Reached only if an earlier call filled the screen; a window the user maximised is left
        // alone.
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    // Stored last because the branch above needs the previous value. FormActivate reads it to
    // decide whether to place the window, so this method has to be called before the window is
    // shown.
    fillScreen_ = fill;
}

void TPrintPreview::FormActivate() {
    hints_->SetOn(true);
    // Over the main window, its bottom edge on the main window's bottom edge.
    if (host_.mainWindow && !fillScreen_) {
        const QRect mainFrame = host_.mainWindow->frameGeometry();
        // The main window's client area lies below its menu bar.
        const auto* mainMenu = host_.mainWindow->findChild<QMenuBar*>();
        const int mainClientHeight =
            host_.mainWindow->geometry().height() - (mainMenu ? mainMenu->height() : 0);
        const int menu = MainMenu1->sizeHint().height();
        // resize() sets the size without the frame, while the sums below are for the framed
        // window, so the frame's share is taken off.
        const QSize margins = frameGeometry().size() - size();
        const int height = mainClientHeight + menu + 3;
        resize(mainFrame.width() - margins.width(), height - margins.height());
        // Example: a main window with its top at 100, a frame 700 high and a client area of 640,
        // and a preview menu of 22. The height is 640 + 22 + 3 = 665 and the top is 100 + 60 - 22
        // - 3 = 135, so both windows end at 800.
        move(mainFrame.left(),
             mainFrame.top() + (mainFrame.height() - mainClientHeight) - menu - 3);
    }
    ScrollBox1->show();
    // The whole page is fitted to the scroll box's size, which it has once laid out.
    layout()->activate();
    // About1Click comes here with a page still open, so the old label goes first; on a fresh
    // opening the pointer is null and delete does nothing. The scroll area owns the new label once
    // setWidget has taken it.
    delete PreviewImage;
    PreviewImage = new QLabel;
    PreviewImage->setObjectName("PreviewImage");
    ScrollBox1->setWidget(PreviewImage);
    SetUpPages();
    ShowPage();
}

void TPrintPreview::SetUpPages() {
    const report::SheetSource source = host_.sheet();
    // The printer pointer is dereferenced unchecked, so the host must have set it. The layout uses
    // the same pixels per inch as ShowPage, which keeps the page's size and its bitmap's
    // resolution in step.
    layout_ = report::SetUpPages(report::DeviceOf(*host_.printer, PixelsPerInch()), source.table,
                                 source.figure, platform::qt::QtFontMetrics{},
                                 report::SizeOf(source.extended),
                                 static_cast<int>(source.compositeNotes.size()));
    currentPage_ = 1;
    RenderPage();
}

void TPrintPreview::RenderPage() {
    // SheetPlacement starts at 0, meaning not yet chosen. The corrected value is written back, so
    // M1Click can tick the right item.
    if (SheetPlacement < report::kPlaceLeft)
        SheetPlacement = report::kPlaceLeft;
    // The sheet is fetched anew but layout_ is used as it stands, so the division into pages is
    // that of the last SetUpPages or print run.
    pageMetafile_ = report::RenderPage(layout_, host_.sheet(), currentPage_, SheetPlacement,
                                       platform::qt::QtFontMetrics{});
}

QSize TPrintPreview::ShownPageSize(double zoom) const {
    // Fractions are cut off, not rounded: 4960 printer pixels at a preview scale of 0.16 and zoom
    // 0.5 give 396.8, shown as 396.
    return {static_cast<int>(layout_.pageWidthPx * layout_.previewScaleX * zoom),
            static_cast<int>(layout_.pageHeightPx * layout_.previewScaleY * zoom)};
}

double TPrintPreview::ShownZoom() const {
    if (!wholePage_)
        return PreviewZoom;
    // maximumViewportSize is the room there would be without scroll bars, so bars left by a larger
    // page do not shrink the fit.
    const QSize page = ShownPageSize(1.0), view = ScrollBox1->maximumViewportSize();
    // Without a laid-out page the divisions below would be by zero.
    if (page.isEmpty())
        return 1.0;
    // The tighter direction decides: a page of 800 x 1000 in a view of 600 x 500 gives 0.75 and
    // 0.5, so 0.5 is used.
    return std::min(double(view.width()) / page.width(), double(view.height()) / page.height());
}

void TPrintPreview::ShowPage() {
    if (!(PreviewZoom > 0))
        PreviewZoom = 1.0;
    const double zoom = ShownZoom();
    const QSize shown = ShownPageSize(zoom);
    // An image with a zero side is null and cannot be painted on, hence at least one pixel each
    // way.
    QImage image(std::max(1, shown.width()), std::max(1, shown.height()), QImage::Format_RGB32);
    // The hatching keeps its spacing on the paper whatever the zoom.
    image.setDotsPerMeterX(static_cast<int>(std::lround(PixelsPerInch() * zoom / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    if (pageMetafile_)
        platform::qt::ReplayIntoImage(*pageMetafile_, image, {0, 0, shown.width(), shown.height()});
    QPainter painter(&image);
    // The frame is drawn on the bitmap, not into the recorded page, so neither the printer nor
    // Copy1Click gets it. On a page 400 wide it runs from x = 1 to x = 396.
    const QPoint border[] = {{1, 1},
                             {shown.width() - 4, 1},
                             {shown.width() - 4, shown.height() - 4},
                             {1, shown.height() - 4},
                             {1, 1}};
    painter.setPen(Qt::black);
    painter.drawPolyline(border, 5);
    painter.end();
    PreviewImage->setPixmap(QPixmap::fromImage(image));
    // Scroll bars that a larger page needed would otherwise stay and cut into a page that fits.
    PreviewImage->resize(1, 1);
    PreviewImage->resize(shown);
    // Each redraw goes back to the top left corner, also after a zoom change or a resize in
    // whole-page mode.
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    setWindowTitle(u"印刷ﾌﾟﾚﾋﾞｭｰ [%1/%2]"_s.arg(currentPage_).arg(layout_.pageCount));
}

void TPrintPreview::ShowPreviewHint(const QString& hint) {
    statusPanel_->setText(hint);
}

// ---- Commands ---------------------------------------------------------------------------------

void TPrintPreview::Print1Click() {
    const int shownPage = currentPage_;
    // An empty result means the user cancelled, and the layout in use stays.
    if (const auto printed = host_.print())
        layout_ = *printed;
    // Another paper chosen in the print dialog may have fewer pages.
    currentPage_ = std::min(shownPage, std::max(1, layout_.pageCount));
    RenderPage();
    ShowPage();
}

void TPrintPreview::M1Click() {
    const int placement = SheetPlacement;
    L1->setChecked(placement == report::kPlaceLeft);
    C1->setChecked(placement == report::kPlaceCentre);
    R1->setChecked(placement == report::kPlaceRight);
}

void TPrintPreview::SetPlacement(int placement) {
    // Choosing the current placement again changes nothing, so the page is not redrawn and the
    // scroll position is kept.
    if (SheetPlacement == placement)
        return;
    SheetPlacement = placement;
    RenderPage();
    ShowPage();
}

void TPrintPreview::Footer1Click() {
    // QAction toggles a checkable item before it emits triggered, so this is already the new
    // state.
    PrintFooter = Footer1->isChecked();
    if (!pageMetafile_)
        return; // the next opening draws the pages with it
    RenderPage();
    ShowPage();
}

void TPrintPreview::Copy1Click() {
    // The copy takes the whole page at its size on screen, including what is scrolled out of view.
    const QSize size = PreviewImage ? PreviewImage->size() : QSize();
    if (pageMetafile_)
        platform::qt::CopyPictureAsBitmap(*pageMetafile_, {size.width(), size.height()});
}

void TPrintPreview::Show1Click() {
    // Refreshed only as the menu opens, so B1Click and N2Click check the bounds again themselves.
    B1->setEnabled(currentPage_ != 1);
    N2->setEnabled(currentPage_ != layout_.pageCount);
}

void TPrintPreview::B1Click() {
    if (currentPage_ < 2)
        return;
    --currentPage_;
    RenderPage();
    ShowPage();
}

void TPrintPreview::N2Click() {
    if (currentPage_ >= layout_.pageCount)
        return;
    ++currentPage_;
    RenderPage();
    ShowPage();
}

void TPrintPreview::SetZoom(double zoom) {
    PreviewZoom = zoom;
    wholePage_ = false;
    // Exact comparison works because the menu passes these same literals, all of which a double
    // holds exactly. The item that gains the tick clears WholePage1 through their shared group.
    N1001->setChecked(zoom == 1.0);
    N751->setChecked(zoom == 0.75);
    N501->setChecked(zoom == 0.5);
    N1501->setChecked(zoom == 1.5);
    N2001->setChecked(zoom == 2.0);
    ShowPage();
}

void TPrintPreview::WholePageClick() {
    // PreviewZoom keeps its value, but ShownZoom ignores it while this is set.
    wholePage_ = true;
    WholePage1->setChecked(true);
    ShowPage();
}

void TPrintPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A fixed zoom does not depend on the window size, so only the whole-page view is redrawn.
    // PreviewImage is null before the first activation and after closing, when there is nothing to
    // fit.
    if (wholePage_ && PreviewImage)
        platform::qt::RunGuarded(services_.dialogs, [this] { ShowPage(); });
}

void TPrintPreview::Contents1Click() {
    services_.help.ShowFinder();
}

// The preview becomes active again when the About box closes, and starts again at page 1.
void TPrintPreview::About1Click() {
    ShowPreviewHint(u"ﾊﾞｰｼﾞｮﾝ情報"_s);
    hints_->SetOn(false);
    if (host_.about)
        host_.about();
    // This also turns the hints back on, which were switched off above, and unless the preview
    // fills the screen it is placed over the main window again.
    FormActivate();
}

// ---- Keys and closing -------------------------------------------------------------------------

void TPrintPreview::keyPressEvent(QKeyEvent* event) {
    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    if (event->key() == Qt::Key_Escape) {
        close();
        // close() has already deleted the page label, so nothing below may run.
        return;
    }
    const QSize range = ShownPageSize(ShownZoom());
    // Page Up and Page Down move by the full visible height, with no overlap between one view and
    // the next.
    const int page = ScrollBox1->viewport()->height();
    const int v = vertical->value(), h = horizontal->value();
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (v > 0)
            vertical->setValue(Scrolled(v, -page, range.height()));
        break;
    case Qt::Key_PageDown:
        if (v < range.height())
            vertical->setValue(Scrolled(v, page, range.height()));
        break;
    case Qt::Key_Up:
        if (v > 0)
            vertical->setValue(Scrolled(v, -vertical->singleStep(), range.height()));
        break;
    case Qt::Key_Down:
        if (v < range.height())
            vertical->setValue(Scrolled(v, vertical->singleStep(), range.height()));
        break;
    case Qt::Key_Left:
        if (h >= 1)
            horizontal->setValue(Scrolled(h, -horizontal->singleStep(), range.width()));
        break;
    case Qt::Key_Right:
        if (h < range.width())
            horizontal->setValue(Scrolled(h, horizontal->singleStep(), range.width()));
        break;
    default:
        break;
    }
    // Passed on as a plain window would.
    QWidget::keyPressEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

void TPrintPreview::closeEvent(QCloseEvent* event) {
    // Closing can pass through both closeEvent and done, so FormClose may run twice for one
    // closing.
    FormClose();
    QDialog::closeEvent(event);
}

void TPrintPreview::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TPrintPreview::FormClose() {
    pageMetafile_.reset();
    delete PreviewImage;
    // Needed for a second FormClose, which would otherwise delete the label again, and for the
    // null tests in resizeEvent and Copy1Click. The layout, zoom and placement are kept.
    PreviewImage = nullptr;
}

} // namespace zarnek::ui
