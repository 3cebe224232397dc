// The View menu: the input unit and the drawing scale. A unit only says what the numbers mean,
// so switching it converts nothing; both count as changes of the table.

#include "Shosai1.h"
#include "Zarnek1.h"

#include "Zarnek1Parts.h"
#include "core/scales.h"
#include "platform/qt/draw_grid.h"
#include "platform/qt/guard.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>

namespace zarnek::ui {

using namespace Qt::StringLiterals;

namespace {

// The figure block (the figure, its rulers and captions) at its specified place starts at the
// left of the Y caption and at the top of the unit label. In the large view it stands beside the
// grid once the window is as wide as the grid and the specified block side by side.
constexpr int kFigureBlockLeft = 278;
constexpr int kFigureBlockTop = 204;
constexpr int kLargeViewBesideWidth = kClientWidth + (kClientWidth - kFigureBlockLeft);
constexpr int kLargeViewMinimumRows = 3;
constexpr int kLargeViewMinimumHeight =
    kClientHeight - (kSpecifiedGridHeight / kRowPitch - kLargeViewMinimumRows) * kRowPitch;

// The largest scale at which the whole section is in the figure area as it is now.
figure::FittingScale WholeSectionScale(TForm1& form) {
    const QSize box = form.ScrollBox1->size();
    return figure::FitScale(form.Document().Values().composite.extents,
                            form.Document().Table().UnitIsCm, form.logicalDpiX(),
                            {box.width(), box.height()});
}

// The check marks show the document's unit; the menu is never where the unit is kept.
void ChooseUnit(TForm1& form, core::Unit unit) {
    if (form.Document().Table().UnitIsCm == unit) {
        form.RefreshSection();
        return;
    }
    form.LeaveCurrentCell();
    form.Document().SetUnit(unit);
}

// The middle of the section in the middle of the scroll box, as far as the figure reaches.
void ScrollToSection(TForm1& form) {
    const figure::FigureGeometry& g = form.Pictures().geometry;
    const core::SectionExtents& e = form.Document().Values().composite.extents;
    const QSize view = form.ScrollBox1->viewport()->size();
    form.ScrollBox1->ensureVisible(static_cast<int>(g.PixelX((e.xmin + e.xmax) / 2)),
                                   static_cast<int>(g.PixelY((e.ymin + e.ymax) / 2)),
                                   view.width() / 2, view.height() / 2);
}

} // namespace

void ConnectViewMenu(TForm1& form, platform::Dialogs& dialogs) {
    const auto on = [&](QAction* item, auto handler) {
        QObject::connect(item, &QAction::triggered, &form,
                         platform::qt::Guarded(dialogs, [&form, handler] { handler(form); }));
    };
    on(form.IT1, [](TForm1& f) { f.IT1Click(); });
    on(form.IT2, [](TForm1& f) { f.IT2Click(); });
    QObject::connect(form.SS0, &QMenu::aboutToShow, &form,
                     platform::qt::Guarded(dialogs, [&form] { form.SS0Click(); }));
    for (std::size_t item = 0; item < form.ScaleItems.size(); ++item)
        on(form.ScaleItems[item], [item](TForm1& f) { f.ChooseScale(static_cast<int>(item)); });
    // Only the figure changes; a cell being typed in stays open and counts for nothing yet.
    QObject::connect(form.Shujiku1, &QAction::triggered, &form, [&form] {
        document::SectionDocument& document = form.Document();
        document.SetShowPrincipalAxes(!document.ShowPrincipalAxes());
        form.Shujiku1->setChecked(document.ShowPrincipalAxes());
    });
    QObject::connect(form.ShosaiInsatsu1, &QAction::triggered, &form, [&form] {
        document::SectionDocument& document = form.Document();
        document.SetPrintFurtherValues(!document.PrintFurtherValues());
        form.ShosaiInsatsu1->setChecked(document.PrintFurtherValues());
    });
}

void TForm1::IT1Click() {
    ChooseUnit(*this, core::Unit::Metre);
}

void TForm1::IT2Click() {
    ChooseUnit(*this, core::Unit::Centimetre);
}

void TForm1::ChooseScale(int item) {
    fittedScale_ = 0;
    LeaveCurrentCell();
    document_.SetScale(core::kScaleDenominators[item]);
}

// Scales at which the whole figure would not fit on the screen are offered greyed; the check
// mark stays where it is, so the scale in force may be one of them.
void TForm1::SS0Click() {
    const QSize screen = this->screen()->geometry().size();
    for (std::size_t item = 0; item < ScaleItems.size(); ++item)
        ScaleItems[item]->setEnabled(figure::FigureFitsScreen(
            document_.Values().composite.extents, document_.Table().UnitIsCm,
            core::kScaleDenominators[item], logicalDpiX(), {screen.width(), screen.height()}));
}

// Ends an edit in progress, keeping its text, by moving the cursor one cell on; a shape list
// that loses the focus hands its choice to the row. No row is recalculated by the move.
void TForm1::LeaveCurrentCell() {
    // The window's focus widget, not the application's: behind a question box (the close query
    // saving) the window is inactive and no widget of it has the focus.
    const bool choosingShape = focusWidget() == ComboBox1;
    if (!choosingShape && !StringGrid1->EditorOpen())
        return;
    StringGrid1->setFocus();
    // An inactive window moves its focus without telling the list, so the choice is handed over
    // here.
    if (choosingShape && !isActiveWindow())
        ComboBox1Exit();
    const int column = StringGrid1->Col();
    const int row = StringGrid1->Row();
    if (column < core::ColRadius)
        StringGrid1->SetCol(column + 1);
    else if (row < core::kRows - 1)
        StringGrid1->SetRow(row + 1);
    else
        StringGrid1->SetCol(core::ColShape);
}

// Chosen as the user would choose that scale, after an edit in progress has ended.
void TForm1::Zentai1Click() {
    LeaveCurrentCell();
    const figure::FittingScale fit = WholeSectionScale(*this);
    ChooseScale(core::ScaleIndex(fit.denominator));
    fittedScale_ = fit.denominator;
    StatusPanel->setText(fit.fits
                             ? u"S=1/%1で作図"_s.arg(fit.denominator)
                             : u"S=1/%1でも断面全体は作図範囲に入りません"_s.arg(fit.denominator));
    ScrollToSection(*this);
}

void TForm1::Kakudai1Click() {
    SetLargeView(!largeView_);
}

// Off, the window has its one specified size and layout. On, it can be resized and maximised,
// and it opens maximised: the grid and the figure take the room of the screen. A scale that
// 全体表示 chose is fitted again once the window has its new size.
void TForm1::SetLargeView(bool on) {
    largeView_ = on;
    Kakudai1->setChecked(on);
    refitPending_ = fittedScale_ != 0;
    if (!on)
        showNormal();
    if (on) {
        client_->setMinimumSize(kClientWidth, kLargeViewMinimumHeight);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        client_->setFixedSize(kClientWidth, kClientHeight);
    }
    layout()->setSizeConstraint(on ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
    if (on) // the fixed size leaves its bounds on the window
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A change of the window's buttons hides it on some window systems. Off again, the window
    // returns to where it stood before, or to the middle of the screen if it started large.
    if (on && isVisible())
        normalPlace_ = pos();
    setWindowFlag(Qt::WindowMaximizeButtonHint, on);
    if (on) {
        // Without a window manager to maximise it, the window takes the free area itself.
        setGeometry(screen()->availableGeometry());
        showMaximized();
    } else {
        if (normalPlace_)
            move(*normalPlace_);
        else
            CentreOnScreen(*this);
        show();
    }
    activateWindow();
    layout()->activate();
    FollowClientSize();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (largeView_)
        platform::qt::RunGuarded(services_.dialogs, [this] { FollowClientSize(); });
}

namespace {

// Whole rows that the grid gains (or, below the specified height, loses) in the large view: all
// the height added, keeping at least three rows and showing no more than the table has.
int GridGrowth(int addedHeight) {
    const int specifiedRows = kSpecifiedGridHeight / kRowPitch; // in full
    const int rows =
        addedHeight >= 0 ? addedHeight / kRowPitch : -((kRowPitch - 1 - addedHeight) / kRowPitch);
    return std::clamp(rows, kLargeViewMinimumRows - specifiedRows, core::kRows - specifiedRows) *
           kRowPitch;
}

} // namespace

// The grid takes the added height in whole rows; the results panel and the deduction button
// keep their sizes under it, and the status bar stays at the bottom. The figure area with its
// rulers and captions takes the rest: beside the grid and the panel, from the top of the window
// down, once the window is wide enough to hold it there at its specified width; under the grid
// beside the panel, as specified, in a narrower window.
void TForm1::FollowClientSize() {
    const QSize added = client_->size() - QSize(kClientWidth, kClientHeight);
    const int gridGrowth = GridGrowth(added.height());
    const int gridBottom = StringGrid1->y() + kSpecifiedGridHeight;
    const bool beside = client_->width() >= kLargeViewBesideWidth;
    // How the figure block moves and grows from its specified place.
    const QPoint figureShift =
        beside ? QPoint(kClientWidth - kFigureBlockLeft, DrawGrid1->y() - kFigureBlockTop)
               : QPoint(0, gridGrowth);
    const QSize figureGrowth =
        beside ? QSize(client_->width() - kLargeViewBesideWidth, added.height() - figureShift.y())
               : QSize(added.width(), added.height() - gridGrowth);
    const auto figurePart = [this](const QWidget* control) {
        return control == ScrollBox1 || control == Image2 || control == Image3 ||
               control == Label13 || control == Label14 || control == Label15;
    };
    for (auto [control, place] : specifiedPlaces_) {
        if (figurePart(control))
            place.translate(figureShift);
        else if (control == StringGrid1)
            place.setHeight(place.height() + gridGrowth);
        else if (control == StatusBar1)
            place.adjust(0, added.height(), added.width(), added.height());
        else if (place.top() >= gridBottom)
            place.translate(0, gridGrowth);
        if (control == ScrollBox1)
            place.setSize(place.size() + figureGrowth);
        else if (control == Image3)
            place.setHeight(place.height() + figureGrowth.height());
        else if (control == Label15)
            place.translate(0, figureGrowth.height() / 2);
        else if (control == Image2)
            place.adjust(0, figureGrowth.height(), figureGrowth.width(), figureGrowth.height());
        else if (control == Label14)
            place.translate(figureGrowth.width() / 2, figureGrowth.height());
        else if (control == Label13 || (control == Button1 && !beside))
            place.translate(figureGrowth.width(), 0);
        if (control == Label13) // its size follows its text
            control->move(place.topLeft());
        else
            control->setGeometry(place);
    }
    VisibleRows = StringGrid1->height() / kRowHeight - 1;
    StringGridTopLeft();
    // The scroll bars that the larger figure needed would stay and leave the new figure, made
    // for the box without them, too large for what they leave of it.
    Image1->resize(1, 1);
    DrawFigure();
    // Turned on, the window takes its new size only when the window system maximises it. A
    // scale that 全体表示 chose, still in force, is chosen again for the figure area's new size;
    // the same scale again changes nothing.
    if (!refitPending_ || (largeView_ ? added == QSize(0, 0) : added != QSize(0, 0)))
        return;
    refitPending_ = false;
    if (fittedScale_ == 0 || fittedScale_ != document_.Scale())
        return;
    if (WholeSectionScale(*this).denominator != fittedScale_)
        Zentai1Click();
    else
        ScrollToSection(*this);
}

void TForm1::Shosai1Click() {
    ShosaiForm->Open();
    RequestSectionValues();
}

} // namespace zarnek::ui
