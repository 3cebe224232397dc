#include "string_grid.h"

#include "guard.h"

#include <QAbstractTableModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace zarnek::platform::qt {

class StringGrid::Model : public QAbstractTableModel {
  public:
    Model(int columns, int rows, StringGrid* grid)
        : QAbstractTableModel(grid), columns_(columns), rows_(rows), grid_(grid) {}

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : columns_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !grid_->CellText)
            return {};
        if (role == Qt::EditRole)
            return grid_->CellText(index.column(), index.row());
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            const auto& shown = grid_->AccessibleText ? grid_->AccessibleText : grid_->CellText;
            return shown(index.column(), index.row());
        }
        return {};
    }
    void Changed(const QModelIndex& index) { emit dataChanged(index, index); }

  private:
    int columns_, rows_;
    StringGrid* grid_;
};

// Every change of the current cell, by mouse, keyboard or program, passes here first, so the
// select-cell handler can refuse it and an open editor is closed before the cursor moves.
class StringGrid::SelectionModel : public QItemSelectionModel {
  public:
    SelectionModel(QAbstractItemModel* model, StringGrid* grid)
        : QItemSelectionModel(model, grid), grid_(grid) {}

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override {
        if (index == currentIndex())
            return;
        if (index.isValid() && !grid_->MayBecomeCurrent(index.column(), index.row()))
            return;
        grid_->CloseEditor();
        const auto [first, last] = grid_->SelectedRows();
        const bool wasRange = first != last;
        QItemSelectionModel::setCurrentIndex(index, command);
        const bool extending = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
        if (!extending)
            grid_->anchorRow_ = index.row();
        if (extending || wasRange)
            grid_->viewport()->update();
    }

  private:
    StringGrid* grid_;
};

class StringGrid::Delegate : public QStyledItemDelegate {
  public:
    explicit Delegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPalette& palette = grid_->palette();
        CellState state = CellState::Normal;
        if (index.column() < grid_->fixedColumns_)
            state = CellState::Fixed;
        else if (index == grid_->currentIndex())
            state = CellState::Current;
        else if (grid_->IsSelectedRow(index.row()))
            state = CellState::Selected;
        const QColor fill = state == CellState::Fixed     ? palette.color(QPalette::Button)
                            : state == CellState::Current ? palette.color(QPalette::Highlight)
                            : state == CellState::Selected
                                ? palette.color(QPalette::Highlight).lighter(170)
                                : palette.color(QPalette::Base);
        const QColor text = state == CellState::Current ? palette.color(QPalette::HighlightedText)
                                                        : palette.color(QPalette::Text);
        painter->save();
        painter->fillRect(option.rect, fill);
        painter->setFont(grid_->font());
        painter->setPen(text);
        painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::EditRole).toString());
        if (grid_->OnDrawCell)
            grid_->OnDrawCell({*painter, index.column(), index.row(), option.rect, state, fill});
        painter->restore();
    }

  private:
    StringGrid* grid_;
};

StringGrid::StringGrid(Dialogs& dialogs, int columns, int rows, int fixedColumns, QWidget* parent)
    : QTableView(parent), dialogs_(dialogs), fixedColumns_(fixedColumns),
      model_(new Model(columns, rows, this)), editor_(new QLineEdit(viewport())) {
    setModel(model_);
    setSelectionModel(new SelectionModel(model_, this));
    setItemDelegate(new Delegate(this));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(ScrollPerItem);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setCurrentIndex(model_->index(0, fixedColumns));

    // Every character must pass the key-press handler, so text composed by an input method,
    // which arrives without key events, is not taken.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    editor_->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Text reaches a cell only through the key filter: no pasting, no dropping.
    editor_->setContextMenuPolicy(Qt::NoContextMenu);
    editor_->setAcceptDrops(false);
    editor_->setFrame(false);
    editor_->hide();
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this, [this] { EditorEdited(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (OnTopLeftChanged)
            RunGuarded(dialogs_, OnTopLeftChanged);
    });
}

void StringGrid::SetColumnWidth(int column, int width) {
    horizontalHeader()->resizeSection(column, width + 1);
}

void StringGrid::SetRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height + 1);
}

// Scrolled to its end, the view shows the last row whole at the bottom and only a sliver of the
// row above the first whole one.
std::pair<int, int> StringGrid::SelectedRows() const {
    return std::minmax(anchorRow_, Row());
}

// A row of a range of several, shown lighter than the current cell.
bool StringGrid::IsSelectedRow(int row) const {
    const auto [first, last] = SelectedRows();
    return first != last && row >= first && row <= last;
}

int StringGrid::TopRow() const {
    const int row = rowAt(0);
    return rowViewportPosition(row) < 0 ? row + 1 : row;
}

bool StringGrid::EditorOpen() const {
    return editor_->isVisible();
}

void StringGrid::OpenEditor() {
    if (EditorOpen() || Col() < fixedColumns_)
        return;
    reportedText_ = CellText(Col(), Row());
    editor_->setFont(font());
    editor_->setText(reportedText_);
    editor_->selectAll();
    PlaceEditor();
    editor_->show();
    editor_->setFocus();
}

void StringGrid::CloseEditor() {
    if (!EditorOpen())
        return;
    EditorEdited();
    if (editor_->hasFocus())
        setFocus();
    editor_->hide();
}

void StringGrid::CellChanged(int column, int row) {
    model_->Changed(model_->index(row, column));
    if (EditorOpen() && column == Col() && row == Row()) {
        const QString text = CellText(column, row);
        if (editor_->text() != text)
            editor_->setText(text);
        reportedText_ = text;
    }
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    if (!HandleCharacter(event) && !MoveToEdge(event))
        QTableView::keyPressEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()) == currentIndex())
        OpenEditor();
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) ||
            key->matches(QKeySequence::Redo))
            return true;
        // Home and End move within the text; with Ctrl they leave the cell, as Up and Down do.
        if (key->modifiers() & Qt::ControlModifier && MoveToEdge(key))
            return true;
        return HandleCharacter(key);
    }
    case QEvent::MouseButtonRelease: // the middle button pastes the X11 selection
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return QTableView::eventFilter(watched, event);
    }
}

void StringGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (EditorOpen())
        PlaceEditor();
}

// Home and End go to the first and last cell of the row, Ctrl+Home and Ctrl+End to those of the
// first and last row; a cell the select-cell handler refuses gives way to its neighbour inward.
bool StringGrid::MoveToEdge(const QKeyEvent* event) {
    const bool home = event->key() == Qt::Key_Home;
    if (!home && event->key() != Qt::Key_End)
        return false;
    const int columns = model_->columnCount({});
    const int lastRow = model_->rowCount({}) - 1;
    const int row = event->modifiers() & Qt::ControlModifier ? (home ? 0 : lastRow) : Row();
    const int step = home ? 1 : -1;
    // In the order the columns are shown, which may differ from their numbers.
    for (int place = home ? fixedColumns_ : columns - 1; place >= fixedColumns_ && place < columns;
         place += step) {
        const int column = horizontalHeader()->logicalIndex(place);
        MoveTo(column, row);
        if (Col() == column && Row() == row)
            break;
    }
    return true;
}

void StringGrid::MoveTo(int column, int row) {
    selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
}

bool StringGrid::MayBecomeCurrent(int column, int row) {
    if (column < fixedColumns_)
        return false;
    bool allowed = true;
    if (OnSelectCell && !RunGuarded(dialogs_, [&] { allowed = OnSelectCell(column, row); }))
        return false;
    return allowed;
}

// The characters a user types reach the key-press handler before the grid acts on them; what
// the handler leaves is then typed, or Enter opens and closes the editor.
bool StringGrid::HandleCharacter(QKeyEvent* event) {
    QChar key;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = kEnter;
        break;
    case Qt::Key_Backspace:
        key = kBackspace;
        break;
    case Qt::Key_Escape:
        key = kEscape;
        break;
    default:
        if (event->text().isEmpty() || !event->text().front().isPrint() ||
            (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        key = event->text().front();
    }
    if (OnKeyPress && !RunGuarded(dialogs_, [&] { OnKeyPress(key); }))
        return true;
    if (key == kEnter)
        EditorOpen() ? CloseEditor() : OpenEditor();
    else if (key == kEscape)
        CloseEditor();
    else if (key != kNoKey)
        Type(key);
    return true;
}

void StringGrid::Type(QChar key) {
    OpenEditor();
    if (!EditorOpen())
        return;
    if (key == kBackspace)
        editor_->backspace();
    else
        editor_->insert(QString(key));
    EditorEdited();
}

// Each text of the editor is stored and reported once: typing reports every change, so closing
// the editor reports only a text that was never reported.
void StringGrid::EditorEdited() {
    const QString text = editor_->text();
    if (text == reportedText_)
        return;
    reportedText_ = text;
    const int column = Col(), row = Row();
    if (StoreText)
        StoreText(column, row, text);
    if (OnSetEditText)
        RunGuarded(dialogs_, [&] { OnSetEditText(column, row, text); });
}

void StringGrid::PlaceEditor() {
    editor_->setGeometry(visualRect(currentIndex()).adjusted(0, 0, -1, -1));
}

} // namespace zarnek::platform::qt
