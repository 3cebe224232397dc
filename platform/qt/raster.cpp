#include "raster.h"

#include "fonts.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarnek::platform::qt {

namespace {

QColor ToQColor(Color color) {
    return QColor(color.r, color.g, color.b);
}

// The patterns are drawn by us: Qt's own pattern brushes are spaced in device pixels whatever
// the resolution, which prints as grey mush. Their spacing and thickness are physical lengths.
// The hatch's lines of x + y = const rise from bottom left to top right; the cross-hatch adds
// the falling lines of x − y = const; the dots are squares of twice the lines' thickness, in
// rows half a spacing apart, each row's dots half a spacing along from the row's before it.
class FillPattern {
  public:
    FillPattern(BrushStyle style, double pixelsPerInch)
        : style_(style),
          spacing_(std::max(2, static_cast<int>(std::lround(8 * pixelsPerInch / 96)))),
          thickness_(std::max(1, static_cast<int>(std::lround(pixelsPerInch / 96)))) {}

    // The pattern repeats every spacing along x and along y.
    int Spacing() const { return spacing_; }

    bool Paints(int x, int y) const {
        switch (style_) {
        case BrushStyle::Solid:
            return true;
        case BrushStyle::Clear:
            return false;
        case BrushStyle::Hatch:
            return OnLine(x + y);
        case BrushStyle::CrossHatch:
            return OnLine(x + y) || OnLine(x - y);
        case BrushStyle::Dots:
            return InDot(x, y) || InDot(x + spacing_ / 2, y + spacing_ / 2);
        }
        return false;
    }

  private:
    int Phase(int at) const { return (at % spacing_ + spacing_) % spacing_; }
    bool OnLine(int at) const { return Phase(at) < thickness_; }
    bool InDot(int x, int y) const {
        const int size = std::min(2 * thickness_, spacing_ / 2);
        return Phase(x) < size && Phase(y) < size;
    }

    BrushStyle style_;
    int spacing_;
    int thickness_;
};

QImage PatternTile(const Brush& brush, double pixelsPerInch) {
    const FillPattern pattern(brush.style, pixelsPerInch);
    const int size = pattern.Spacing();
    QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (pattern.Paints(x, y))
                tile.setPixelColor(x, y, ToQColor(brush.color));
    return tile;
}

// Dash lengths in units of the pen's width, one pixel for the thinnest pen.
QPen ToQPen(const Pen& pen) {
    QPen result(ToQColor(pen.color));
    result.setWidth(std::max(0, pen.width));
    result.setCapStyle(Qt::SquareCap);
    result.setJoinStyle(Qt::MiterJoin);
    switch (pen.style) {
    case PenStyle::Solid:
        break;
    case PenStyle::Dash:
        result.setDashPattern({18, 6});
        break;
    case PenStyle::Dot:
        result.setDashPattern({3, 3});
        break;
    case PenStyle::DashDot:
        result.setDashPattern({9, 6, 3, 6});
        break;
    }
    return result;
}

// The toolkit's shape boxes leave out their right and bottom edge; Qt's outlined shapes
// cover one pixel more.
QRect ShapeRect(const Rect& box) {
    const int left = std::min(box.left, box.right), right = std::max(box.left, box.right);
    const int top = std::min(box.top, box.bottom), bottom = std::max(box.top, box.bottom);
    return QRect(left, top, std::max(0, right - left - 1), std::max(0, bottom - top - 1));
}

QRect FillRectOf(const Rect& rect) {
    return QRect(QPoint(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom)),
                 QSize(std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top)));
}

// Start angle and counterclockwise span, in sixteenths of a degree, of the arc from the ray
// towards start to the ray towards end; coinciding rays give the whole circle.
std::pair<int, int> ArcAngles(const Rect& box, Point start, Point end) {
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const auto degrees = [&](Point p) {
        return std::atan2(cy - p.y, p.x - cx) * 180 / std::numbers::pi;
    };
    const double from = degrees(start);
    double span = degrees(end) - from;
    while (span <= 1e-9)
        span += 360;
    return {static_cast<int>(std::lround(from * 16)), static_cast<int>(std::lround(span * 16))};
}

bool ChangesPixels(const DrawOp& drawOp) {
    return !std::holds_alternative<op::SetPen>(drawOp) &&
           !std::holds_alternative<op::SetBrush>(drawOp) &&
           !std::holds_alternative<op::SetFont>(drawOp) &&
           !std::holds_alternative<op::MoveTo>(drawOp) &&
           !std::holds_alternative<op::FloodFill>(drawOp);
}

QPointF Centre(Point p) {
    return {p.x + 0.5, p.y + 0.5};
}

// Plays operations onto a painter. With an image it can flood fill: the painter is then
// open on that image, and is closed for the fill and reopened with the current state. Text is
// antialiased unless its picture flood fills itself, where grey edge pixels would stop a fill;
// a nested picture's fills stay within its own place.
class Replayer {
  public:
    Replayer(QPainter& painter, QImage* image, FloodFiller* filler, double pixelsPerInch,
             bool antialiasText)
        : painter_(painter), image_(image), filler_(filler), pixelsPerInch_(pixelsPerInch),
          antialiasText_(antialiasText), outer_(painter.worldTransform()),
          fillArea_(image ? image->rect() : QRect()) {}

    void Play(const Picture& picture, const QRectF& dest) {
        const Size size = picture.PixelSize();
        if (size.width <= 0 || size.height <= 0)
            return;
        transform_ = QTransform::fromTranslate(dest.left(), dest.top());
        transform_.scale(dest.width() / size.width, dest.height() / size.height);
        transform_ *= outer_;
        // A picture's fills stay within the place it is drawn into, even where its outlines
        // run off its edge.
        fillArea_ &= transform_.mapRect(QRectF(0, 0, size.width, size.height)).toAlignedRect();
        ApplyState();
        for (const DrawOp& drawOp : picture.Ops()) {
            std::visit([this](const auto& o) { Do(o); }, drawOp);
            if (filler_ && ChangesPixels(drawOp))
                filler_->ImageChanged();
        }
    }

  private:
    void ApplyState() {
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setWorldTransform(transform_);
        painter_.setPen(DevicePen());
        painter_.setBrush(ShapeBrush());
        painter_.setFont(ToQFont(font_, antialiasText_));
    }

    // A pen that a shrinking stretch makes thinner than a device pixel is drawn one pixel wide:
    // Qt would leave gaps in such a line, and a fill bounded by it would run out. A pen with a
    // least width keeps it in whole device pixels, however the picture is stretched.
    QPen DevicePen() const {
        QPen pen = ToQPen(pen_);
        const double scale = std::min(std::hypot(transform_.m11(), transform_.m12()),
                                      std::hypot(transform_.m21(), transform_.m22()));
        const double least = std::ceil(pen_.minWidthMm * pixelsPerInch_ / kMmPerInch);
        if (least > 1 && least > pen_.width * scale && scale > 0)
            pen.setWidthF(least / scale);
        else if (pen_.width * scale < 1)
            pen.setWidth(0);
        return pen;
    }

    QBrush ShapeBrush() const {
        switch (brush_.style) {
        case BrushStyle::Solid:
            return QBrush(ToQColor(brush_.color));
        case BrushStyle::Clear:
            return Qt::NoBrush;
        case BrushStyle::Hatch:
        case BrushStyle::CrossHatch:
        case BrushStyle::Dots:
            break;
        }
        // Anchored to the device's pixels, not stretched with the picture.
        QBrush pattern(PatternTile(brush_, pixelsPerInch_));
        pattern.setTransform(transform_.inverted());
        return pattern;
    }

    void Do(const op::SetPen& o) {
        pen_ = o.pen;
        painter_.setPen(DevicePen());
    }
    void Do(const op::SetBrush& o) {
        brush_ = o.brush;
        painter_.setBrush(ShapeBrush());
    }
    void Do(const op::SetFont& o) {
        font_ = o.font;
        painter_.setFont(ToQFont(font_, antialiasText_));
    }
    void Do(const op::FillRect& o) { painter_.fillRect(FillRectOf(o.rect), ShapeBrush()); }
    void Do(const op::Polyline& o) {
        const QPolygon polygon = ToQPolygon(o.points);
        painter_.drawPolyline(polygon);
    }
    void Do(const op::Polygon& o) {
        if (o.points.size() == 2)
            painter_.drawLine(ToQPoint(o.points[0]), ToQPoint(o.points[1]));
        else
            painter_.drawPolygon(ToQPolygon(o.points));
    }
    void Do(const op::MoveTo& o) { penPosition_ = o.point; }
    void Do(const op::LineTo& o) {
        painter_.drawLine(ToQPoint(penPosition_), ToQPoint(o.point));
        penPosition_ = o.point;
    }
    void Do(const op::Arc& o) {
        const auto [from, span] = ArcAngles(o.box, o.start, o.end);
        painter_.drawArc(ShapeRect(o.box), from, span);
    }
    void Do(const op::Pie& o) {
        const auto [from, span] = ArcAngles(o.box, o.start, o.end);
        painter_.drawPie(ShapeRect(o.box), from, span);
    }
    void Do(const op::Ellipse& o) { painter_.drawEllipse(ShapeRect(o.box)); }
    void Do(const op::FloodFill& o) {
        if (!image_)
            return; // vector targets receive flood-filled pictures as images
        const QPointF device = transform_.map(Centre(o.seed));
        painter_.end();
        filler_->Fill(
            *image_, fillArea_,
            {static_cast<int>(std::floor(device.x())), static_cast<int>(std::floor(device.y()))},
            o.border, brush_);
        painter_.begin(image_);
        ApplyState();
    }
    void Do(const op::Text& o) {
        const QString text = QString::fromStdString(o.text);
        const double angle = font_.escapement / 10.0;
        QTransform place = QTransform::fromTranslate(o.at.x, o.at.y);
        place.rotate(-angle);
        WriteText(text, place * transform_);
        const double width = QFontMetrics(ToQFont(font_, antialiasText_)).horizontalAdvance(text),
                     radians = angle * std::numbers::pi / 180;
        penPosition_ = {o.at.x + static_cast<int>(std::lround(width * std::cos(radians))),
                        o.at.y - static_cast<int>(std::lround(width * std::sin(radians)))};
    }
    // The text is set in the font's size on the device, turned but not stretched there, so that
    // a page shrunk onto the screen gets glyphs hinted for the pixels they take rather than the
    // page's glyphs shrunk, whose small digits blur into one another.
    void WriteText(const QString& text, const QTransform& place) {
        const double scale = std::hypot(place.m21(), place.m22());
        if (!(scale > 0))
            return;
        Font deviceFont = font_;
        deviceFont.height = static_cast<int>(std::lround(font_.height * scale));
        const QFont font = ToQFont(deviceFont, antialiasText_);
        const QFontMetrics metrics(font);
        painter_.save();
        painter_.setWorldTransform(QTransform::fromScale(1 / scale, 1 / scale) * place);
        painter_.setFont(font);
        if (brush_.style == BrushStyle::Solid)
            painter_.fillRect(QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()),
                              ToQColor(brush_.color));
        painter_.setPen(Qt::black);
        painter_.drawText(QPoint(0, metrics.ascent()), text);
        painter_.restore();
    }
    void Do(const op::StretchDraw& o) {
        const QRectF dest(FillRectOf(o.dest));
        if (image_) {
            Replayer nested(painter_, image_, filler_, pixelsPerInch_,
                            !o.picture->FloodFillsItself());
            nested.outer_ = transform_;
            nested.fillArea_ = fillArea_;
            nested.Play(*o.picture, dest);
        } else {
            ReplayIntoPainter(*o.picture, painter_, dest.toRect());
        }
        ApplyState();
    }

    static QPoint ToQPoint(Point p) { return {p.x, p.y}; }
    static QPolygon ToQPolygon(const std::vector<Point>& points) {
        QPolygon polygon;
        polygon.reserve(static_cast<qsizetype>(points.size()));
        for (Point p : points)
            polygon << ToQPoint(p);
        return polygon;
    }

    QPainter& painter_;
    QImage* image_;
    FloodFiller* filler_;
    double pixelsPerInch_;
    bool antialiasText_;
    QTransform outer_;
    QTransform transform_;
    QRect fillArea_; // in the image's pixels
    Pen pen_;
    Brush brush_;
    Font font_;
    Point penPosition_;
};

} // namespace

double ImagePixelsPerInch(const QImage& image) {
    return image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
}

void FloodFiller::Fill(QImage& image, QRect area, Point seed, Color border, const Brush& brush) {
    const int width = image.width(), height = image.height();
    area &= image.rect();
    if (!area.contains(seed.x, seed.y))
        return;
    if (image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_RGB32);
    const QRgb borderRgb = qRgb(border.r, border.g, border.b) & RGB_MASK;
    const QRgb paintRgb = qRgb(brush.color.r, brush.color.g, brush.color.b);
    const FillPattern pattern(brush.style, ImagePixelsPerInch(image));
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const auto row = [&](int y) { return reinterpret_cast<QRgb*>(bits + y * bytesPerLine); };

    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    if (border != lastBorder_ || brush != lastBrush_ || area != lastArea_)
        ImageChanged();
    lastBorder_ = border;
    lastBrush_ = brush;
    lastArea_ = area;
    if (visited_.size() == pixels &&
        visited_[static_cast<std::size_t>(seed.y) * width + seed.x] >= repeatsFrom_)
        return;
    if (visited_.size() != pixels || ++fillNumber_ == 0) {
        visited_.assign(pixels, 0);
        fillNumber_ = 1;
        repeatsFrom_ = 1;
    }
    const auto open = [&](int x, int y) {
        return (row(y)[x] & RGB_MASK) != borderRgb &&
               visited_[static_cast<std::size_t>(y) * width + x] != fillNumber_;
    };
    const auto paint = [&](int x, int y) {
        visited_[static_cast<std::size_t>(y) * width + x] = fillNumber_;
        if (pattern.Paints(x, y))
            row(y)[x] = paintRgb;
    };

    // Span fill: each popped point grows into the whole run of open pixels on its row, and
    // pushes the start of every open run touching it above and below.
    std::vector<Point> stack{seed};
    while (!stack.empty()) {
        const Point p = stack.back();
        stack.pop_back();
        if (!open(p.x, p.y))
            continue;
        int left = p.x, right = p.x;
        while (left > area.left() && open(left - 1, p.y))
            --left;
        while (right < area.right() && open(right + 1, p.y))
            ++right;
        for (int x = left; x <= right; ++x)
            paint(x, p.y);
        for (const int y : {p.y - 1, p.y + 1}) {
            if (y < area.top() || y > area.bottom())
                continue;
            for (int x = left; x <= right; ++x)
                if (open(x, y) && (x == left || !open(x - 1, y)))
                    stack.push_back({x, y});
        }
    }
}

void ReplayIntoImage(const Picture& picture, QImage& image, const Rect& dest) {
    if (image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(QImage::Format_RGB32);
    // One filler per thread keeps its scratch buffer from one replay to the next.
    thread_local FloodFiller filler;
    filler.ImageChanged();
    QPainter painter(&image);
    Replayer(painter, &image, &filler, ImagePixelsPerInch(image), !picture.FloodFillsItself())
        .Play(picture, QRectF(FillRectOf(dest)));
}

namespace {
// An image of the size in the picture's pixels, at the device's resolution.
QImage DeviceImage(Size size, double pixelsPerMm, Color background, double deviceScale) {
    QImage image(std::max(1, static_cast<int>(std::lround(size.width * deviceScale))),
                 std::max(1, static_cast<int>(std::lround(size.height * deviceScale))),
                 QImage::Format_RGB32);
    if (pixelsPerMm > 0 || deviceScale != 1) {
        const double perMm = pixelsPerMm > 0 ? pixelsPerMm : ImagePixelsPerInch(image) / 25.4;
        image.setDotsPerMeterX(static_cast<int>(std::lround(perMm * 1000 * deviceScale)));
        image.setDotsPerMeterY(image.dotsPerMeterX());
    }
    image.fill(ToQColor(background));
    return image;
}

Rect Scaled(const Rect& rect, double factor) {
    const auto scale = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
    return {scale(rect.left), scale(rect.top), scale(rect.right), scale(rect.bottom)};
}
} // namespace

QImage RenderPicture(const Picture& picture, Color background, double deviceScale) {
    const Size size = picture.PixelSize();
    QImage image = DeviceImage(size, picture.PixelsPerMm(), background, deviceScale);
    ReplayIntoImage(picture, image, Scaled({0, 0, size.width, size.height}, deviceScale));
    image.setDevicePixelRatio(deviceScale);
    return image;
}

QImage RenderPictureAt(const Picture& picture, Size imageSize, Point at, Color background,
                       double deviceScale) {
    QImage image = DeviceImage(imageSize, 0, background, deviceScale);
    const Size size = picture.PixelSize();
    ReplayIntoImage(picture, image,
                    Scaled({at.x, at.y, at.x + size.width, at.y + size.height}, deviceScale));
    image.setDevicePixelRatio(deviceScale);
    return image;
}

void ReplayIntoPainter(const Picture& picture, QPainter& painter, const QRect& dest) {
    const double devicePixelsPerInch = painter.device() ? painter.device()->logicalDpiX() : 96.0;
    // Nested pictures come back here on their own, so a page that holds a hatched figure keeps
    // its text and rules as vectors and only the figure becomes an image.
    if (!picture.FloodFillsItself()) {
        painter.save();
        Replayer(painter, nullptr, nullptr, devicePixelsPerInch, true).Play(picture, QRectF(dest));
        painter.restore();
        return;
    }
    constexpr double kMaxRasterPixelsPerInch = 600;
    const double pixelsPerInch = std::min(devicePixelsPerInch, kMaxRasterPixelsPerInch);
    const QRectF device = painter.deviceTransform().mapRect(QRectF(dest));
    const double factor = pixelsPerInch / devicePixelsPerInch;
    QImage image(std::max(1, static_cast<int>(std::lround(device.width() * factor))),
                 std::max(1, static_cast<int>(std::lround(device.height() * factor))),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerInch / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    ReplayIntoImage(picture, image, {0, 0, image.width(), image.height()});
    painter.drawImage(QRectF(dest), image);
}

} // namespace zarnek::platform::qt
