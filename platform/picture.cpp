#include "picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarnek::platform {

int PointsToPixels(double points, double pixelsPerInch) {
    return static_cast<int>(std::lround(points * pixelsPerInch / 72.0));
}

std::string FitText(const Canvas& canvas, std::string text, int width) {
    if (canvas.TextExtent(text).width <= width)
        return text;
    const std::string ellipsis = "…";
    while (!text.empty() && canvas.TextExtent(text + ellipsis).width > width) {
        while (text.size() > 1 && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        text.pop_back();
    }
    return text + ellipsis;
}

bool Picture::FloodFillsItself() const {
    return std::ranges::any_of(
        ops_, [](const DrawOp& drawOp) { return std::holds_alternative<op::FloodFill>(drawOp); });
}

PictureCanvas::PictureCanvas(Size size, double pixelsPerMm, const FontMetrics& metrics)
    : picture_(size, pixelsPerMm), metrics_(metrics) {}

Picture PictureCanvas::Finish() {
    Picture done = std::move(picture_);
    picture_ = Picture(done.size_, done.pixelsPerMm_);
    return done;
}

void PictureCanvas::SetPen(const Pen& pen) {
    picture_.ops_.push_back(op::SetPen{pen});
}

void PictureCanvas::SetBrush(const Brush& brush) {
    picture_.ops_.push_back(op::SetBrush{brush});
}

void PictureCanvas::SetFont(const Font& font) {
    font_ = font;
    picture_.ops_.push_back(op::SetFont{font});
}

void PictureCanvas::FillRect(const Rect& rect) {
    picture_.ops_.push_back(op::FillRect{rect});
}

void PictureCanvas::Polyline(std::span<const Point> points) {
    picture_.ops_.push_back(op::Polyline{{points.begin(), points.end()}});
}

void PictureCanvas::Polygon(std::span<const Point> points) {
    picture_.ops_.push_back(op::Polygon{{points.begin(), points.end()}});
}

void PictureCanvas::MoveTo(Point point) {
    penPosition_ = point;
    picture_.ops_.push_back(op::MoveTo{point});
}

void PictureCanvas::LineTo(Point point) {
    penPosition_ = point;
    picture_.ops_.push_back(op::LineTo{point});
}

void PictureCanvas::Arc(const Rect& box, Point start, Point end) {
    picture_.ops_.push_back(op::Arc{box, start, end});
}

void PictureCanvas::Pie(const Rect& box, Point start, Point end) {
    picture_.ops_.push_back(op::Pie{box, start, end});
}

void PictureCanvas::Ellipse(const Rect& box) {
    picture_.ops_.push_back(op::Ellipse{box});
}

void PictureCanvas::FloodFill(Point seed, Color border) {
    picture_.ops_.push_back(op::FloodFill{seed, border});
}

void PictureCanvas::TextOut(Point at, const std::string& text) {
    picture_.ops_.push_back(op::Text{at, text});
    // The pen moves along the text's own direction, which the escapement turns.
    const double width = TextExtent(text).width;
    const double angle = font_.escapement / 10.0 * std::numbers::pi / 180.0;
    penPosition_ = {at.x + static_cast<int>(std::lround(width * std::cos(angle))),
                    at.y - static_cast<int>(std::lround(width * std::sin(angle)))};
}

Size PictureCanvas::TextExtent(const std::string& text) const {
    return metrics_.TextExtent(font_, text);
}

void PictureCanvas::StretchDraw(const Rect& dest, const Picture& picture) {
    picture_.ops_.push_back(op::StretchDraw{dest, std::make_shared<const Picture>(picture)});
}

} // namespace zarnek::platform
