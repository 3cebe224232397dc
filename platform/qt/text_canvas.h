#pragma once
// Text output with a pen position: each text starts at a point given by its top-left corner,
// and the pen then stands at the text's right end on the same line.

#include <QPainter>
#include <QPoint>

namespace zarnek::platform::qt {

class TextCanvas {
  public:
    explicit TextCanvas(QPainter& painter) : painter_(painter) {}

    void SetFontSize(int points);
    void TextOut(int x, int y, const QString& text);
    // Writes where the pen stands.
    void TextOutAtPen(const QString& text) { TextOut(pen_.x(), pen_.y(), text); }
    QPoint PenPos() const { return pen_; }
    void FillRect(const QRect& rect, const QColor& colour) { painter_.fillRect(rect, colour); }

  private:
    QPainter& painter_;
    QPoint pen_;
};

} // namespace zarnek::platform::qt
