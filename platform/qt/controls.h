#pragma once
// Controls stand at fixed pixel places in fixed-size windows, and each is named for assistive
// technology: by its caption, or by its control name where it has none.

#include <QFont>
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

} // namespace zarnek::platform::qt
