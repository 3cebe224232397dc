#pragma once
// Playing recorded pictures onto Qt surfaces. Shapes are drawn without antialiasing so that
// outlines are exact pixels and a fill bounded by their colour stops at them.

#include "platform/picture.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

class QPainter;

namespace zarnek::platform::qt {

// Replays the picture stretched into dest (pixels of the image). Flood fills act on the
// image's pixels; the patterns' spacing follows the image's resolution.
void ReplayIntoImage(const Picture& picture, QImage& image, const Rect& dest);

// The picture at its own pixel size on a background of the given colour. A screen with several
// device pixels to a pixel gets them all: the image holds deviceScale times the pixels, with its
// device pixel ratio set, and the patterns keep their spacing in the picture's pixels.
QImage RenderPicture(const Picture& picture, Color background = kWhite, double deviceScale = 1);

// An image of the given size showing the picture at its own size with its top-left corner at
// `at`; what falls outside is cut off. The ruler images follow the scrolled figure this way.
QImage RenderPictureAt(const Picture& picture, Size imageSize, Point at, Color background,
                       double deviceScale = 1);

// Replays onto any device (printer, PDF, screen) into dest, in the painter's coordinates. A
// picture with flood fills is drawn as an image rasterised at the device's resolution, at most
// 600 pixels per inch, so that its fills stay inside their outlines at any scale.
void ReplayIntoPainter(const Picture& picture, QPainter& painter, const QRect& dest);

// Fills the 4-connected region of pixels around seed that are not of the border colour, within
// the area, with the brush; a pattern brush paints only its lines or dots, spaced for the
// image's resolution.
class FloodFiller {
  public:
    void Fill(QImage& image, QRect area, Point seed, Color border, const Brush& brush);
    // To be called when anything but a fill has drawn on the image since the last fill.
    void ImageChanged() { repeatsFrom_ = fillNumber_ + 1; }

  private:
    // The number of the last fill that reached each pixel; one byte keeps the buffer of a
    // page-sized raster small, at the price of clearing it every 255 fills.
    std::vector<std::uint8_t> visited_;
    std::uint8_t fillNumber_ = 0;
    // A fill from a pixel that an earlier fill from repeatsFrom_ on has reached, with the same
    // brush and border and nothing else drawn since, would paint exactly the same pixels again.
    int repeatsFrom_ = 1;
    Color lastBorder_;
    Brush lastBrush_;
    QRect lastArea_;
};

// Pixels per inch of an image, from its dots per metre.
double ImagePixelsPerInch(const QImage& image);

} // namespace zarnek::platform::qt
