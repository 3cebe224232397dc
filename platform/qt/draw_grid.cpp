#include "draw_grid.h"

#include <QPainter>

namespace zarnek::platform::qt {

DrawGrid::DrawGrid(std::vector<int> columnWidths, int rowHeight, int fixedColumns, QWidget* parent)
    : QFrame(parent), columnWidths_(std::move(columnWidths)), rowHeight_(rowHeight),
      fixedColumns_(fixedColumns) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
}

void DrawGrid::SetColumnWidths(std::vector<int> columnWidths) {
    if (columnWidths == columnWidths_)
        return;
    columnWidths_ = std::move(columnWidths);
    update();
}

void DrawGrid::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(inside);
    const QPalette& colours = palette();
    int left = inside.left();
    for (int column = 0; column < static_cast<int>(columnWidths_.size()); ++column) {
        const QRect cell(left, inside.top(), columnWidths_[column], rowHeight_);
        const bool fixed = column < fixedColumns_;
        painter.fillRect(
            cell, colours.color(QPalette::Active, fixed ? QPalette::Button : QPalette::Base));
        painter.setPen(colours.color(QPalette::Active, QPalette::Dark));
        painter.drawLine(cell.topRight() + QPoint(1, 0), cell.bottomRight() + QPoint(1, 1));
        painter.drawLine(cell.bottomLeft() + QPoint(0, 1), cell.bottomRight() + QPoint(1, 1));
        if (OnDrawCell) {
            painter.save();
            painter.setPen(colours.color(QPalette::Active, QPalette::ButtonText));
            painter.setFont(font());
            OnDrawCell(painter, column, 0, cell);
            painter.restore();
        }
        left += columnWidths_[column] + 1;
    }
}

} // namespace zarnek::platform::qt
