#include "clipboard.h"

#include "raster.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>

namespace zarnek::platform::qt {

void CopyPictureAsBitmap(const Picture& picture, Size size) {
    QImage bitmap(std::max(1, size.width), std::max(1, size.height), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    ReplayIntoImage(picture, bitmap, {0, 0, size.width, size.height});
    QGuiApplication::clipboard()->setImage(bitmap);
}

void PutClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

} // namespace zarnek::platform::qt
