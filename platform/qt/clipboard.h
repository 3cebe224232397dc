#pragma once
// The clipboard, for a picture of the shown page.

#include "platform/picture.h"

namespace zarnek::platform::qt {

// Puts the picture, stretched over a bitmap of the given size, on the clipboard.
void CopyPictureAsBitmap(const Picture& picture, Size size);

} // namespace zarnek::platform::qt
