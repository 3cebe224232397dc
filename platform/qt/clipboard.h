#pragma once
// The clipboard: a picture of the shown page, and rows and results as text.

#include "platform/picture.h"

#include <string>

namespace zarnek::platform::qt {

// Puts the picture, stretched over a bitmap of the given size, on the clipboard.
void CopyPictureAsBitmap(const Picture& picture, Size size);

// Puts UTF-8 text on the clipboard, and reads the text it holds (empty when it holds none).
void PutClipboardText(const std::string& text);
std::string ClipboardText();

} // namespace zarnek::platform::qt
