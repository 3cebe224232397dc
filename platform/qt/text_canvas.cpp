/*
 * Draws text through a painter, measuring with its current font, so size changes affect later
 * output only.
 */
#include "text_canvas.h"

#include <QFontMetrics>

namespace zarnek::platform::qt {

void TextCanvas::SetFontSize(int points) {
    QFont font = painter_.font();
    font.setPointSize(points);
    painter_.setFont(font);
}

void TextCanvas::TextOut(int x, int y, const QString& text) {
    const QFontMetrics metrics(painter_.font());
    // drawText expects the baseline: y 10 with ascent 12 gives 22.
    painter_.drawText(x, y + metrics.ascent(), text);
    pen_ = QPoint(x + metrics.horizontalAdvance(text), y);
}

} // namespace zarnek::platform::qt
