#pragma once
// A grid whose cells are drawn by their owner: the grid fills each cell with its colour and
// draws the grid lines, then hands the cell to OnDrawCell.

#include <QFrame>

#include <functional>
#include <vector>

namespace zarnek::platform::qt {

class DrawGrid : public QFrame {
    Q_OBJECT
  public:
    DrawGrid(std::vector<int> columnWidths, int rowHeight, int fixedColumns, QWidget* parent);

    std::function<void(QPainter& painter, int column, int row, const QRect& rect)> OnDrawCell;

    void SetColumnWidths(std::vector<int> columnWidths);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<int> columnWidths_;
    int rowHeight_;
    int fixedColumns_;
};

} // namespace zarnek::platform::qt
