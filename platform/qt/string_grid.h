#pragma once
// A string grid: a table of text cells with fixed columns on the left, a current cell, and a
// cell editor that opens on typing. The cell texts live with the owner; the grid reads them
// through CellText and stores edits through StoreText, and reports its events through the
// handlers below.

#include <QTableView>

#include <functional>
#include <utility>

class QLineEdit;

namespace zarnek::platform {
class Dialogs;
}

namespace zarnek::platform::qt {

class StringGrid : public QTableView {
    Q_OBJECT
  public:
    // Keys as the key-press handler sees them; kNoKey means the key was dropped.
    static constexpr QChar kNoKey = QChar(0);
    static constexpr QChar kBackspace = QChar(8);
    static constexpr QChar kEnter = QChar(13);
    static constexpr QChar kEscape = QChar(27);

    enum class CellState { Fixed, Current, Selected, Normal };
    struct CellPaint {
        QPainter& painter;
        int column, row;
        QRect rect;
        CellState state;
        QColor stateColor; // the colour the grid filled the cell with
    };

    // A handler that fails is reported in the error box of these dialogs.
    StringGrid(Dialogs& dialogs, int columns, int rows, int fixedColumns, QWidget* parent);

    void SetColumnWidth(int column, int width); // width without the grid line
    void SetRowHeight(int height);              // likewise

    int Col() const { return currentIndex().column(); }
    int Row() const { return currentIndex().row(); }
    void SetCol(int column) { MoveTo(column, Row()); }
    void SetRow(int row) { MoveTo(Col(), row); }
    void MoveTo(int column, int row);
    int TopRow() const;
    // The rows from where the cursor last moved without Shift to the current row, in order: the
    // current row alone unless Shift extended the range.
    std::pair<int, int> SelectedRows() const;

    bool EditorOpen() const;
    void OpenEditor();
    void CloseEditor(); // keeps the editor's text

    // The owner changed the text of a cell: repaint it, and if it is the cell being edited,
    // the editor shows the new text.
    void CellChanged(int column, int row);

    std::function<QString(int column, int row)> CellText;
    std::function<void(int column, int row, const QString& text)> StoreText;
    std::function<QString(int column, int row)> AccessibleText; // optional, else CellText

    std::function<bool(int column, int row)> OnSelectCell; // false refuses the move
    std::function<void()> OnTopLeftChanged;
    std::function<void(int column, int row, const QString& value)> OnSetEditText;
    std::function<void(QChar& key)> OnKeyPress; // may change the key or set kNoKey
    std::function<void(const CellPaint& cell)> OnDrawCell;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    class Model;
    class SelectionModel;
    class Delegate;
    friend class SelectionModel;

    bool MayBecomeCurrent(int column, int row);
    bool IsSelectedRow(int row) const;
    bool HandleCharacter(QKeyEvent* event);  // true when the key was a character
    bool MoveToEdge(const QKeyEvent* event); // true when the key was Home or End
    void Type(QChar key);
    void EditorEdited();
    void PlaceEditor();

    Dialogs& dialogs_;
    int fixedColumns_;
    Model* model_;
    QLineEdit* editor_;
    QString reportedText_; // what the editor last handed to OnSetEditText
    int anchorRow_ = 0;    // where the selected rows start
};

} // namespace zarnek::platform::qt
