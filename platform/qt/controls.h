#pragma once
// Controls stand at fixed pixel places in fixed-size windows, and each is named for assistive
// technology: by its caption, or by its control name where it has none.

#include <QFont>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace zarnek::platform::qt {

inline void Place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(left, top, width, height);
}

inline void Name(QWidget* control, const QString& controlName, const QString& spokenName = {}) {
    control->setObjectName(controlName);
    control->setAccessibleName(spokenName.isEmpty() ? controlName : spokenName);
}

inline QFont FaceFont(const char* face, int pixels, bool bold = false) {
    QFont font(QString::fromUtf8(face));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Puts a window right of its owner where the screen has room, else left of it, else as far right
// as the screen allows, level with the owner's top, so that it covers none of the owner's work.
inline void PlaceBeside(QWidget* window, const QWidget* owner) {
    const QRect main = owner->frameGeometry();
    const QRect screen = owner->screen()->availableGeometry();
    const int width = window->frameGeometry().width();
    int left = main.right() + 8;
    if (left + width > screen.right() + 1)
        left = main.left() - 8 - width >= screen.left() ? main.left() - 8 - width
                                                        : screen.right() + 1 - width;
    window->move(left, main.top());
}

} // namespace zarnek::platform::qt
