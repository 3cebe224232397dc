// The View menu: the input unit and the drawing scale. A unit only says what the numbers mean,
// so switching it converts nothing; both count as changes of the table.

#include "Shosai1.h"
#include "Zarnek1.h"

#include "Zarnek1Parts.h"
#include "core/scales.h"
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

namespace zarnek::ui {

using namespace Qt::StringLiterals;

void TForm1::ConnectViewMenu() {
    connect(IT1, &QAction::triggered, this,
            platform::qt::Guarded(services_.dialogs, [this] { IT1Click(); }));
    connect(IT2, &QAction::triggered, this,
            platform::qt::Guarded(services_.dialogs, [this] { IT2Click(); }));
    connect(SS0, &QMenu::aboutToShow, this,
            platform::qt::Guarded(services_.dialogs, [this] { SS0Click(); }));
    using Handler = void (TForm1::*)();
    constexpr std::array<Handler, 10> kScaleHandlers = {
        &TForm1::SS1Click, &TForm1::SS2Click, &TForm1::SS3Click, &TForm1::SS4Click,
        &TForm1::SS5Click, &TForm1::SS6Click, &TForm1::SS7Click, &TForm1::SS8Click,
        &TForm1::SS9Click, &TForm1::SS10Click};
    for (std::size_t item = 0; item < ScaleItems.size(); ++item)
        connect(ScaleItems[item], &QAction::triggered, this,
                platform::qt::Guarded(services_.dialogs, [this, handler = kScaleHandlers[item]] {
                    (this->*handler)();
                }));
    connect(ShosaiInsatsu1, &QAction::triggered, this, [this] {
        document_.SetPrintFurtherValues(!document_.PrintFurtherValues());
        ShosaiInsatsu1->setChecked(document_.PrintFurtherValues());
    });
}

void TForm1::IT1Click() {
    ChooseUnit(core::Unit::Metre);
}

void TForm1::IT2Click() {
    ChooseUnit(core::Unit::Centimetre);
}

void TForm1::ChooseUnit(core::Unit unit) {
    if (Table().UnitIsCm == unit) {
        CheckUnit(unit);
        return;
    }
    LeaveCurrentCell();
    Table().UnitIsCm = unit;
    CheckUnit(unit);
    UpdateUnitLabels();
    RefreshSection();
    StringGrid1->viewport()->update(); // the computed columns' formats follow the unit
    RecordStep("入力単位の変更");
}

// The check marks show the document's unit; the menu is never where the unit is kept.
void TForm1::CheckUnit(core::Unit unit) {
    IT1->setChecked(unit == core::Unit::Metre);
    IT2->setChecked(unit == core::Unit::Centimetre);
}

// Choosing a scale counts as a change even when it is the one in force.
void TForm1::ChooseScale(int item) {
    ClearScaleChecks();
    document_.SetScale(core::kScaleDenominators[item]);
    CheckScale();
    RefreshSection();
    RecordStep("作図ｽｹｰﾙの変更");
}

void TForm1::ClearScaleChecks() {
    LeaveCurrentCell();
    for (QAction* item : ScaleItems)
        item->setChecked(false);
    document_.SetModified(document::ModifiedState::Changed);
}

// A scale that is none of the menu's leaves every item unchecked.
void TForm1::CheckScale() {
    for (std::size_t item = 0; item < ScaleItems.size(); ++item)
        ScaleItems[item]->setChecked(core::kScaleDenominators[item] == document_.Scale());
}

// Scales at which the whole figure would not fit on the screen are offered greyed; the check
// mark stays where it is, so the scale in force may be one of them.
void TForm1::SS0Click() {
    const QSize screen = this->screen()->geometry().size();
    for (std::size_t item = 0; item < ScaleItems.size(); ++item)
        ScaleItems[item]->setEnabled(figure::FigureFitsScreen(
            evaluation_.composite.extents, Table().UnitIsCm, core::kScaleDenominators[item],
            logicalDpiX(), {screen.width(), screen.height()}));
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
    const QSize box = ScrollBox1->size();
    const figure::FittingScale fit =
        figure::FitScale(evaluation_.composite.extents, Table().UnitIsCm, logicalDpiX(),
                         {box.width(), box.height()});
    ChooseScale(core::ScaleIndex(fit.denominator));
    SetStatusText(fit.fits ? u"S=1/%1で作図"_s.arg(fit.denominator)
                           : u"S=1/%1でも断面全体は作図範囲に入りません"_s.arg(fit.denominator));
    ScrollToSection();
}

// The middle of the section in the middle of the scroll box, as far as the figure reaches.
void TForm1::ScrollToSection() {
    const figure::FigureGeometry& g = pictures_.geometry;
    const core::SectionExtents& e = evaluation_.composite.extents;
    const QSize view = ScrollBox1->viewport()->size();
    ScrollBox1->ensureVisible(static_cast<int>(g.PixelX((e.xmin + e.xmax) / 2)),
                              static_cast<int>(g.PixelY((e.ymin + e.ymax) / 2)), view.width() / 2,
                              view.height() / 2);
}

// Off, the window has its one specified size and layout; on, it can be resized and maximised.
void TForm1::Kakudai1Click() {
    largeView_ = !largeView_;
    Kakudai1->setChecked(largeView_);
    if (!largeView_)
        showNormal();
    if (largeView_) {
        client_->setMinimumSize(kClientWidth, kClientHeight);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        client_->setFixedSize(kClientWidth, kClientHeight);
    }
    layout()->setSizeConstraint(largeView_ ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
    if (largeView_) // the fixed size leaves its bounds on the window
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A change of the window's buttons hides it on some window systems.
    const QPoint place = pos();
    setWindowFlag(Qt::WindowMaximizeButtonHint, largeView_);
    move(place);
    show();
    activateWindow();
    layout()->activate();
    FollowClientSize();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (largeView_)
        platform::qt::RunGuarded(services_.dialogs, [this] { FollowClientSize(); });
}

// The grid takes half of the added height in whole rows, up to all of its rows; the figure area
// takes the rest and all of the added width, its rulers and captions following its edges. The
// results panel keeps its size and stays under the grid; the status bar stays at the bottom.
void TForm1::FollowClientSize() {
    const int addedWidth = client_->width() - kClientWidth;
    const int addedHeight = client_->height() - kClientHeight;
    const int specifiedRows = kSpecifiedGridHeight / kRowPitch; // in full
    const int gridGrowth =
        std::min(core::kRows - specifiedRows, addedHeight / 2 / kRowPitch) * kRowPitch;
    const int figureGrowth = addedHeight - gridGrowth;
    const int gridBottom = StringGrid1->y() + kSpecifiedGridHeight;
    for (auto [control, place] : specifiedPlaces_) {
        if (control == StringGrid1)
            place.setHeight(place.height() + gridGrowth);
        else if (place.top() >= gridBottom)
            place.translate(0, gridGrowth);
        if (control == ScrollBox1)
            place.setSize(place.size() + QSize(addedWidth, figureGrowth));
        else if (control == Image3)
            place.setHeight(place.height() + figureGrowth);
        else if (control == Label15)
            place.translate(0, figureGrowth / 2);
        else if (control == Image2 || control == StatusBar1)
            place.adjust(0, figureGrowth, addedWidth, figureGrowth);
        else if (control == Label14)
            place.translate(addedWidth / 2, figureGrowth);
        else if (control == Button1 || control == Label13)
            place.translate(addedWidth, 0);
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
    RefreshSection();
}

void TForm1::Shosai1Click() {
    ShosaiForm->Open();
    RequestTorsion();
}

// Only the figure changes; a cell being typed in stays open and counts for nothing yet.
void TForm1::Shujiku1Click() {
    document_.SetShowPrincipalAxes(!document_.ShowPrincipalAxes());
    Shujiku1->setChecked(document_.ShowPrincipalAxes());
    RefreshSection();
}

} // namespace zarnek::ui
