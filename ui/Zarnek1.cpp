// The main window's life and events: start-up and activation, the hint line, the File and Help
// menus, the editing of cells with the shape list, and the table edit commands.

#include "Zarnek1.h"
#include "Zarnek1Parts.h"

#include "Katako1.h"
#include "Zairyo1.h"
#include "ZarnekVer.h"
#include "Zogen1.h"
#include "core/number_text.h"
#include "core/shapes.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/qt/application.h"
#include "platform/qt/guard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace zarnek::ui {

namespace {

constexpr int kMaxNumberLength = 10;
constexpr int kShapeListOffsetX = 33;
constexpr int kShapeListOffsetY = 2;

bool IsNumberKey(QChar key) {
    return (key >= u'0' && key <= u'9') || key == u'+' || key == u'-' || key == u'.' ||
           key == platform::qt::StringGrid::kBackspace || key == platform::qt::StringGrid::kEnter;
}

// A character of a number typed as such: a digit, a sign or the point.
bool IsNumberCharacter(const QKeyEvent* key) {
    const QString text = key->text();
    return text.size() == 1 && text.front().isPrint() && IsNumberKey(text.front()) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

bool IsShortcutOf(const QKeyEvent* key, std::initializer_list<const QAction*> items) {
    const QKeySequence pressed(key->keyCombination());
    return std::any_of(items.begin(), items.end(),
                       [&](const QAction* item) { return item->shortcut() == pressed; });
}

// The shape shown highlighted in the dropped-down list; the list's current item is not always
// one (it takes the first item when it opens on no shape), and Enter takes what is shown.
int HighlightedShape(const QComboBox* list) {
    const QModelIndexList highlighted = list->view()->selectionModel()->selectedIndexes();
    return highlighted.isEmpty() ? -1 : highlighted.front().row();
}

// The material list stands over the material cell of the cursor's row while that is current.
void FollowWithMaterials(TForm1& form, int column, int row) {
    QComboBox* list = form.MaterialBox;
    const platform::qt::StringGrid* grid = form.StringGrid1;
    if (column != kMaterialColumn || grid->isColumnHidden(kMaterialColumn)) {
        list->hide();
        return;
    }
    const core::SectionTable& table = form.Document().Table();
    list->clear();
    for (std::size_t m = 0; m < table.materials.size(); ++m)
        list->addItem(QString::number(m + 1) + u' ' +
                      QString::fromStdString(table.materials[m].name));
    list->setCurrentIndex(table.rows[row].material);
    list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0) + 24);
    const QPoint at =
        grid->viewport()->mapTo(list->parentWidget(), QPoint(grid->columnViewportPosition(column),
                                                             grid->rowViewportPosition(row)));
    list->setGeometry(at.x(), at.y(), grid->columnWidth(column) - 1, kRowHeight);
    list->show();
}

// The shape list stands over the shape cell of the cursor's row while that cell is current and
// wholly in sight. A list that has the focus hands it to the grid before it hides, so that its
// choice is taken over for the row it stood on.
void FollowCursor(TForm1& form, int column, int row) {
    FollowWithMaterials(form, column, row);
    const int shown = row - form.StringGrid1->TopRow();
    if (column != core::ColShape || shown < 0 || shown > form.VisibleRows) {
        if (form.ComboBox1->hasFocus())
            form.StringGrid1->setFocus();
        form.ComboBox1->hide();
        return;
    }
    form.ComboBox1->move(form.StringGrid1->x() + kShapeListOffsetX,
                         form.StringGrid1->y() + kRowPitch * shown + kShapeListOffsetY);
    ShowShape(form.ComboBox1, form.Document().Table().rows[row].shape);
    form.ComboBox1->show();
}

// After Enter: the next number cell of the row, else the shape of the next row.
void MoveOn(platform::qt::StringGrid* grid, int column, int row) {
    if (column < core::ColRadius)
        grid->SetCol(column + 1);
    else
        grid->MoveTo(core::ColShape, std::min(row + 1, core::kRows - 1));
}

} // namespace

void TForm1::AttachWindows(TAboutBox* aboutBox, TZogenDlg* zogenDlg) {
    aboutBox_ = aboutBox;
    zogenDlg_ = zogenDlg;
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        platform::qt::RunGuarded(services_.dialogs, [this] { FormActivate(); });
    return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride &&
        IsShortcutOf(static_cast<QKeyEvent*>(event), {New1, Open1, Print1}))
        File2Click();
    if (const auto parts = ShapeListPopupParts(ComboBox1);
        std::find(parts.begin(), parts.end(), watched) != parts.end()) {
        bool taken = false;
        platform::qt::RunGuarded(services_.dialogs,
                                 [&] { taken = ShapeListPopupEvent(watched, event); });
        return taken;
    }
    if (watched != ComboBox1)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
        // Menus and other windows (message boxes, another program) take the focus only for a
        // while; the choice is taken over when the focus moves on within the window.
        if (const auto reason = static_cast<QFocusEvent*>(event)->reason();
            reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            platform::qt::RunGuarded(services_.dialogs, [this] { ComboBox1Exit(); });
        return false;
    case QEvent::KeyPress: {
        bool taken = false;
        platform::qt::RunGuarded(
            services_.dialogs, [&] { taken = ComboBox1KeyPress(static_cast<QKeyEvent*>(event)); });
        return taken;
    }
    case QEvent::MouseButtonDblClick:
        platform::qt::RunGuarded(services_.dialogs, [this] { ComboBox1DblClick(); });
        return false;
    default:
        return false;
    }
}

// ---- Start-up, hints, the File and Help menus -------------------------------------------------

void TForm1::FormCreate() {
    setWindowTitle(QString::fromUtf8(platform::kApplicationTitle));
    VisibleRows = StringGrid1->height() / kRowHeight - 1;
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->move(StringGrid1->x() + kShapeListOffsetX, StringGrid1->y() + kShapeListOffsetY);
    Image1->setGeometry(-1, -1, ScrollBox1->width() - 3, ScrollBox1->height() - 3);
    RefreshSection();
}

// Placed before it is shown, so that it appears where it belongs, and again on its first
// activation, when the window manager's frame is known. The layout sizes a window only as it is
// shown, so it is asked for the size first.
// A window that the screen's free area cannot hold (a large text scale on a small screen) would
// lose its bottom: it starts in the large view, maximised into that area.
void TForm1::ShowCentred() {
    // Keys typed during the splash come before the activation and go to the grid.
    StringGrid1->setFocus();
    layout()->activate();
    const QSize available = screen()->availableGeometry().size();
    if (frameGeometry().width() > available.width() ||
        frameGeometry().height() > available.height()) {
        SetLargeView(true);
        return;
    }
    CentreOnScreen(*this);
    show();
    activateWindow();
}

void CentreOnScreen(QWidget& window) {
    const QSize screen = window.screen()->geometry().size();
    const QSize size = window.frameGeometry().size();
    const int left =
        size.width() < screen.width() ? static_cast<int>((screen.width() - size.width()) * 0.5) : 0;
    const int top = size.height() < screen.height()
                        ? static_cast<int>((screen.height() - size.height()) * 0.5)
                        : 0;
    window.move(left, top);
}

// Later activations leave the window where the user put it.
void TForm1::FormActivate() {
    if (!placed_) {
        placed_ = true;
        if (!largeView_)
            CentreOnScreen(*this);
    }
    hints_->SetOn(true);
}

// What an undo or redo reported stays until the mouse moves: the window system repeats a resting
// mouse's place when the menu closes, which would put the hint under it over the report.
void TForm1::ShowStatusHint(const QString& hint) {
    if (reportHeldAt_) {
        if (!QApplication::activePopupWidget() && QCursor::pos() == *reportHeldAt_)
            return;
        reportHeldAt_.reset();
    }
    if (!hint.isEmpty())
        StatusPanel->setText(hint);
}

void TForm1::File2Click() {
    const bool editing = ComboBox1->hasFocus() || StringGrid1->EditorOpen();
    const bool hasArea = document_.Values().HasArea();
    New1->setEnabled(!editing);
    Open1->setEnabled(!editing);
    for (QAction* printing : {PrintPreview1, PrintSetup1, Print1})
        printing->setEnabled(!editing && hasArea);
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::Contents1Click() {
    services_.help.ShowFinder();
}

void TForm1::About1Click() {
    StatusPanel->setText(u"ﾊﾞｰｼﾞｮﾝ情報"_s);
    hints_->SetOn(false);
    aboutBox_->exec();
    hints_->SetOn(true);
}

// ---- Cell editing and the shape list ----------------------------------------------------------

bool TForm1::StringGrid1SelectCell(int column, int row) {
    const bool materialShown =
        column == kMaterialColumn && !StringGrid1->isColumnHidden(kMaterialColumn);
    if (column > core::ColRadius && !materialShown)
        return false;
    CommitTypedCell();
    FollowCursor(*this, column, row);
    return true;
}

void TForm1::StringGridTopLeft() {
    FollowCursor(*this, StringGrid1->Col(), StringGrid1->Row());
}

void ShowShape(QComboBox* list, core::ElementShape shape) {
    if (shape == core::ElementShape::None)
        list->setCurrentIndex(-1);
    else if (const auto index = core::ShapeIndex(shape))
        list->setCurrentIndex(*index);
}

void TForm1::CommitTypedCell() {
    if (!typing_)
        return;
    const TypedCell typed = std::move(*typing_);
    typing_.reset();
    document_.TypeCell(typed.column, typed.row, typed.text);
}

void TForm1::StringGrid1KeyPress(QChar& key) {
    const int column = StringGrid1->Col();
    const int row = StringGrid1->Row();
    const QString text = StringGrid1->CellText(column, row);
    if (column == kMaterialColumn) {
        ChooseMaterialByKey(key);
        key = platform::qt::StringGrid::kNoKey;
        return;
    }
    if (IsNumberKey(key)) {
        const bool minusInRadius = column == core::ColRadius && key == u'-';
        if (minusInRadius && text.isEmpty()) {
            StringGrid1->CloseEditor();
            key = platform::qt::StringGrid::kNoKey;
            return;
        }
        const bool full = text.size() >= kMaxNumberLength &&
                          key != platform::qt::StringGrid::kBackspace &&
                          key != platform::qt::StringGrid::kEnter;
        if (column == core::ColShape || (full && !minusInRadius))
            key = platform::qt::StringGrid::kNoKey;
    } else if (column != core::ColShape) {
        if (key == platform::qt::StringGrid::kEscape) {
            typing_.reset();
            StringGrid1->CellChanged(column, row);
        }
        if (key == platform::qt::StringGrid::kEscape || text.isEmpty())
            StringGrid1->CloseEditor();
        key = platform::qt::StringGrid::kNoKey;
        return;
    }

    if (column == core::ColShape) {
        if (key == u' ') {
            if (ComboBox1->isVisible())
                ComboBox1->setFocus();
            key = platform::qt::StringGrid::kNoKey;
        } else if (key != platform::qt::StringGrid::kNoKey &&
                   key != platform::qt::StringGrid::kEscape) {
            key = platform::qt::StringGrid::kEnter;
        }
        return;
    }
    if (key != platform::qt::StringGrid::kEnter)
        return;
    typing_.reset();
    if (!document_.EnterCell(column, row, text.toStdString())) {
        StringGrid1->CellChanged(column, row);
        services_.beep();
        return;
    }
    key = platform::qt::StringGrid::kNoKey;
    MoveOn(StringGrid1, column, row);
}

void TForm1::ComboBox1Exit() {
    document_.ChooseShape(StringGrid1->Row(), core::ShapeAt(ComboBox1->currentIndex()));
}

// A number typed into the list ends the choice as Enter does and goes on to the next cell, so
// that no key of a row typed in one go is lost.
bool TForm1::ComboBox1KeyPress(QKeyEvent* event) {
    const bool number = IsNumberCharacter(event);
    if (!IsEnter(event) && event->key() != Qt::Key_Escape && !number)
        return false;
    if (event->key() == Qt::Key_Escape)
        ComboBox1->setCurrentIndex(-1);
    // Moving on first makes column 2's text the entry text, against which the shape taken over
    // when the list loses the focus is compared.
    StringGrid1->SetCol(core::ColX);
    StringGrid1->setFocus();
    if (number) {
        QKeyEvent typed(QEvent::KeyPress, event->key(), event->modifiers(), event->text());
        QCoreApplication::sendEvent(StringGrid1, &typed);
    }
    return true;
}

// The dropped-down list takes Enter and the numbers itself, which the toolkit's list would only
// close on or drop: the highlighted shape is chosen and the key acts as on the closed list. The
// highlight follows the mouse only when it moves, so a mouse resting over the list leaves the
// arrow keys in charge.
bool TForm1::ShapeListPopupEvent(QObject* watched, QEvent* event) {
    QAbstractItemView* popup = ComboBox1->view();
    switch (event->type()) {
    case QEvent::Show:
        if (watched == popup->parentWidget())
            restingMouse_ = QCursor::pos();
        return false;
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (at == restingMouse_)
            return true;
        restingMouse_ = at;
        return false;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const int step = key->key() == Qt::Key_Down ? 1 : key->key() == Qt::Key_Up ? -1 : 0;
        const bool arrow = step != 0 && !(key->modifiers() & Qt::AltModifier);
        if (watched != popup || !(arrow || IsEnter(key) || IsNumberCharacter(key)))
            return false;
        // Taken before the list's container closes on it, and kept from the shortcuts.
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        const int highlighted = HighlightedShape(ComboBox1);
        if (arrow) {
            const int next =
                highlighted < 0 ? 0 : std::clamp(highlighted + step, 0, ComboBox1->count() - 1);
            popup->setCurrentIndex(popup->model()->index(next, ComboBox1->modelColumn()));
            return true;
        }
        ComboBox1->hidePopup();
        if (highlighted >= 0)
            ComboBox1->setCurrentIndex(highlighted);
        return ComboBox1KeyPress(key);
    }
    default:
        return false;
    }
}

void TForm1::ComboBox1DblClick() {
    ComboBox1Exit();
}

// ---- Table edit commands ----------------------------------------------------------------------

void TForm1::Kojo1Click() {
    CommitTypedCell();
    document_.ToggleDeduction(StringGrid1->Row());
}

void TForm1::X1Click() {
    ShiftCoordinates(core::ColX, "Ｘ座標値の一括変更", "Ｘ座標値");
}
void TForm1::Y1Click() {
    ShiftCoordinates(core::ColY, "Ｙ座標値の一括変更", "Ｙ座標値");
}

// Adds one amount to every coordinate of a column. The amount and every coordinate are read
// before anything changes, so a text that is not a number refuses the whole shift.
void TForm1::ShiftCoordinates(int column, const char* statusText, const char* prompt) {
    CommitTypedCell();
    StatusPanel->setText(QString::fromUtf8(statusText));
    const std::string shiftPrompt =
        std::string(prompt) + "(" + core::UnitName(document_.Table().UnitIsCm) + ")";
    if (zogenDlg_->Execute(QString::fromStdString(shiftPrompt)) != QDialog::Accepted)
        return;
    document_.ShiftColumn(column, core::NumberValue(zogenDlg_->Amount().toStdString()), statusText);
}

void TForm1::X2Click() {
    CommitTypedCell();
    const int row = StringGrid1->Row();
    StatusPanel->setText(u"データ削除"_s);
    const std::string question = core::NumberText(row + 1) + "行目の断面データを削除します";
    if (services_.dialogs.Ask({"断面削除", question, platform::Buttons::OkCancel,
                               platform::Icon::None}) != platform::Answer::Ok)
        return;
    document_.DeleteRow(row);
}

// Writes the chosen shape's rows into the empty rows from the current row down, computes them and
// refreshes once; when they do not fit, says how many rows it needs and changes nothing.
void TForm1::Katako1Click() {
    CommitTypedCell();
    StatusPanel->setText(u"形鋼の挿入"_s);
    const int result = KatakoDlg->Execute(document_.Table().UnitIsCm);
    // The keys go back to the grid, which the menu and the dialog had taken them from; without
    // a window manager to hand it back, the window takes the activation itself.
    activateWindow();
    StringGrid1->setFocus();
    if (result != QDialog::Accepted)
        return;
    const std::string& name = KatakoDlg->ChosenShape()->name;
    const int row = StringGrid1->Row();
    try {
        document_.InsertElements(name, row, KatakoDlg->Rows());
    } catch (const core::NotEnoughRows& refusal) {
        const std::string text = name + " には空いている行が " + core::NumberText(refusal.needed) +
                                 " 行必要ですが、" + core::NumberText(row + 1) +
                                 " 行目から 50 行目までに空いている行は " +
                                 core::NumberText(refusal.available) + " 行です";
        services_.dialogs.Ask({"形鋼の挿入", text, platform::Buttons::Ok, platform::Icon::Warning});
        return;
    }
}

// In the material's cell a digit chooses the material of that number; the space bar opens the
// list.
void TForm1::ChooseMaterialByKey(QChar key) {
    if (key == u' ') {
        MaterialBox->showPopup();
        return;
    }
    const int material = key.digitValue() - 1;
    if (material >= 0 && material < static_cast<int>(document_.Table().materials.size()))
        MaterialBoxChoose(material);
}

void TForm1::MaterialBoxChoose(int material) {
    const int row = StringGrid1->Row();
    if (material < 0 || !document_.Table().rows[row].HasInput() ||
        document_.Table().rows[row].material == material)
        return;
    document_.SetRowMaterial(row, material);
    FollowWithMaterials(*this, StringGrid1->Col(), row);
    StringGrid1->setFocus();
}

void TForm1::Zairyo1Click() {
    CommitTypedCell();
    StatusPanel->setText(u"材料"_s);
    ZairyoDlg->Execute();
    activateWindow();
    StringGrid1->setFocus();
}

} // namespace zarnek::ui
