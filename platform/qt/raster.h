#pragma once
// Playing recorded pictures onto Qt surfaces. Shapes are drawn without antialiasing so that
// outlines are exact pixels and a fill bounded by their colour stops at them.

#include "platform/picture.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <vector>

class QPainter;

namespace zarnek {

// Replays the picture stretched into dest (pixels of the image). Flood fills act on the
// image's pixels; the hatch spacing follows the image's resolution.
void ReplayIntoImage(const Picture& picture, QImage& image, const Rect& dest);

// The picture at its own pixel size on a background of the given colour.
QImage RenderPicture(const Picture& picture, Color background = kWhite);

// Replays onto any device (printer, PDF, screen) into dest, in the painter's coordinates. A
// picture with flood fills is drawn as an image rasterised at the device's resolution, at most
// 600 pixels per inch, so that its fills stay inside their outlines at any scale.
void ReplayIntoPainter(const Picture& picture, QPainter& painter, const QRect& dest);

// Fills the 4-connected region of pixels around seed that are not of the border colour with
// the brush; a hatch brush paints only its lines, spaced for the image's resolution. Keeps its
// scratch buffer between fills, so one filler serves a whole replay.
class FloodFiller {
  public:
    void Fill(QImage& image, Point seed, Color border, const Brush& brush);

  private:
    std::vector<std::uint32_t> visited_; // holds the number of the fill that reached a pixel
    std::uint32_t fillNumber_ = 0;
};

// Pixels per inch of an image, from its dots per metre.
double ImagePixelsPerInch(const QImage& image);

} // namespace zarnek
