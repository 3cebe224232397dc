#include "platform/qt/fonts.h"
#include "platform/qt/raster.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace zarnek::platform {

namespace {

constexpr QRgb kBlackRgb = 0xff000000, kWhiteRgb = 0xffffffff, kGreyRgb = 0xff808080;

class Drawing {
  public:
    explicit Drawing(Size size = {60, 60}) : canvas_(size, 96 * 0.039370078740157, metrics_) {}
    PictureCanvas& operator->() { return canvas_; }
    PictureCanvas& canvas() { return canvas_; }
    QImage Render() { return qt::RenderPicture(canvas_.Finish()); }

  private:
    qt::QtFontMetrics metrics_;
    PictureCanvas canvas_;
};

QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}

// A closed black square outline from (10, 10) to (40, 40), then a fill from its middle.
QImage FilledSquare(const Brush& brush, int seedX = 25) {
    Drawing d;
    d.canvas().SetPen({kBlack, 0});
    const Point square[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}};
    d.canvas().Polyline(square);
    d.canvas().SetBrush(brush);
    d.canvas().FloodFill({seedX, 25}, kBlack);
    return d.Render();
}

TEST(Raster, FillRectLeavesOutItsRightAndBottomEdge) {
    Drawing d;
    d.canvas().SetBrush({kBlack, BrushStyle::Solid});
    d.canvas().FillRect({2, 3, 5, 7});
    const QImage image = d.Render();
    EXPECT_EQ(At(image, 2, 3), kBlackRgb);
    EXPECT_EQ(At(image, 4, 6), kBlackRgb);
    EXPECT_EQ(At(image, 5, 6), kWhiteRgb);
    EXPECT_EQ(At(image, 4, 7), kWhiteRgb);
}

TEST(Raster, ThinLinesHitTheirEndPointsExactly) {
    Drawing d;
    d.canvas().SetPen({kBlack, 0});
    const Point line[] = {{5, 7}, {30, 7}};
    d.canvas().Polygon(line);
    d.canvas().MoveTo({12, 20});
    d.canvas().LineTo({12, 40});
    const QImage image = d.Render();
    for (const auto& [x, y] : {std::pair{5, 7}, {30, 7}, {12, 20}, {12, 39}})
        EXPECT_EQ(At(image, x, y), kBlackRgb) << x << "," << y;
    EXPECT_EQ(At(image, 5, 6), kWhiteRgb);
    EXPECT_EQ(At(image, 5, 8), kWhiteRgb);
}

TEST(Raster, FloodFillStopsAtAThinDiagonalOutline) {
    // A diamond of one-pixel lines is 8-connected; the 4-connected fill must not leak.
    Drawing d;
    d.canvas().SetPen({kBlack, 0});
    const Point diamond[] = {{30, 5}, {55, 30}, {30, 55}, {5, 30}, {30, 5}};
    d.canvas().Polyline(diamond);
    d.canvas().SetBrush({kBlue, BrushStyle::Solid});
    d.canvas().FloodFill({30, 30}, kBlack);
    const QImage image = d.Render();
    EXPECT_EQ(At(image, 30, 30), qRgb(0, 0, 255));
    EXPECT_EQ(At(image, 30, 8), qRgb(0, 0, 255));
    for (const auto& [x, y] : {std::pair{2, 2}, {57, 2}, {2, 57}, {57, 57}, {15, 15}, {45, 45}})
        EXPECT_EQ(At(image, x, y), kWhiteRgb) << x << "," << y;
}

TEST(Raster, HatchPaintsRisingLinesEightPixelsApartAndKeepsTheGaps) {
    const QImage image = FilledSquare({kGrey, BrushStyle::Hatch});
    int grey = 0;
    for (int y = 11; y < 40; ++y)
        for (int x = 11; x < 40; ++x) {
            const QRgb expected = (x + y) % 8 == 0 ? kGreyRgb : kWhiteRgb;
            grey += At(image, x, y) == kGreyRgb;
            ASSERT_EQ(At(image, x, y), expected) << x << "," << y;
        }
    EXPECT_GT(grey, 0);
    EXPECT_EQ(At(image, 8, 8), kWhiteRgb); // (8 + 8) % 8 == 0, but outside
}

// The other patterns at 96 pixels per inch, 8 pixels apart like the hatch: the cross-hatch adds
// falling lines, the dots are squares of 2 pixels in rows 4 pixels apart, each row's shifted
// by 4. A swatch filled as a rectangle shows the same pixels as a region flood-filled.
TEST(Raster, CrossHatchAndDotsPaintTheirPixelsAndKeepTheGaps) {
    const auto dot = [](int x, int y) { return x % 8 < 2 && y % 8 < 2; };
    const struct {
        BrushStyle style;
        std::function<bool(int, int)> painted;
    } cases[] = {
        {BrushStyle::CrossHatch, [](int x, int y) { return (x + y) % 8 == 0 || (x - y) % 8 == 0; }},
        {BrushStyle::Dots, [&](int x, int y) { return dot(x, y) || dot(x + 4, y + 4); }},
    };
    for (const auto& c : cases) {
        const QImage filled = FilledSquare({kGrey, c.style});
        Drawing d;
        d.canvas().SetBrush({kGrey, c.style});
        d.canvas().FillRect({44, 44, 60, 60});
        const QImage swatch = d.Render();
        const auto expect = [&](const QImage& image, int from, int to) {
            for (int y = from; y < to; ++y)
                for (int x = from; x < to; ++x)
                    ASSERT_EQ(At(image, x, y), c.painted(x, y) ? kGreyRgb : kWhiteRgb)
                        << x << "," << y;
        };
        expect(filled, 11, 40);
        expect(swatch, 44, 60);
    }
}

// Printed at 600 pixels per inch a dot is half a millimetre across, and dots stand about 2 mm
// apart along a row.
TEST(Raster, DotsStayHalfAMillimetreWideInPrint) {
    Drawing d;
    d.canvas().SetPen({kBlack, 0});
    const Point square[] = {{0, 0}, {59, 0}, {59, 59}, {0, 59}, {0, 0}};
    d.canvas().Polyline(square);
    d.canvas().SetBrush({kGrey, BrushStyle::Dots});
    d.canvas().FloodFill({20, 20}, kBlack);
    QImage image(375, 375, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(600 / 0.0254));
    image.fill(Qt::white);
    qt::ReplayIntoImage(d.canvas().Finish(), image, {0, 0, 375, 375});
    // Rows 100 to 111 cross the dots that start at x = 100, 150, 200, ...
    std::vector<int> runs, starts;
    int run = 0;
    for (int x = 20; x < 355; ++x) {
        if (At(image, x, 105) == kGreyRgb && run++ == 0)
            starts.push_back(x);
        if (At(image, x, 105) != kGreyRgb && run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    ASSERT_GE(runs.size(), 3u);
    for (const int width : runs)
        EXPECT_EQ(width, 12) << "0.51 mm";
    EXPECT_EQ(starts[1] - starts[0], 50) << "2.1 mm";
}

TEST(Raster, FloodFillFromABorderPixelOrOutsideDoesNothing) {
    for (const int seedX : {10, -3, 200}) {
        const QImage image = FilledSquare({kBlue, BrushStyle::Solid}, seedX);
        EXPECT_EQ(At(image, 25, 25), kWhiteRgb) << seedX;
    }
}

// On a screen of two device pixels to a pixel the picture is drawn with all of them: outlines
// and hatch keep their widths and spacing in the picture's pixels, the fill stays inside.
TEST(Raster, ADeviceScaleDrawsWithEveryDevicePixel) {
    Drawing d;
    d.canvas().SetPen({kBlack, 2});
    const Point square[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}};
    d.canvas().Polyline(square);
    d.canvas().SetBrush({kGrey, BrushStyle::Hatch});
    d.canvas().FloodFill({25, 25}, kBlack);
    const QImage image = qt::RenderPicture(d.canvas().Finish(), kWhite, 2);
    EXPECT_EQ(image.size(), QSize(120, 120));
    EXPECT_EQ(image.devicePixelRatio(), 2);
    EXPECT_EQ(image.deviceIndependentSize(), QSizeF(60, 60));
    // The outline along y = 10 is 4 device pixels thick.
    for (const int y : {18, 19, 20, 21})
        EXPECT_EQ(At(image, 50, y), kBlackRgb) << y;
    EXPECT_EQ(At(image, 50, 24), kWhiteRgb);
    // The hatch lines along a row inside are 16 device pixels apart, 8 in the picture's pixels.
    std::vector<int> lines;
    for (int x = 24; x < 78; ++x)
        if (At(image, x, 50) == kGreyRgb && (lines.empty() || x > lines.back() + 1))
            lines.push_back(x);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1] - lines[0], 16);
    EXPECT_EQ(At(image, 4, 50), kWhiteRgb) << "the fill stays inside the outline";
}

TEST(Raster, HatchSpacingIsAPhysicalLength) {
    Drawing d;
    d.canvas().SetPen({kBlack, 0});
    const Point square[] = {{0, 0}, {59, 0}, {59, 59}, {0, 59}, {0, 0}};
    d.canvas().Polyline(square);
    d.canvas().SetBrush({kGrey, BrushStyle::Hatch});
    d.canvas().FloodFill({20, 20}, kBlack);
    QImage image(120, 120, QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(192 / 0.0254));
    image.fill(Qt::white);
    qt::ReplayIntoImage(d.canvas().Finish(), image, {0, 0, 120, 120});
    // 16 pixels apart and 2 thick at twice the resolution.
    EXPECT_EQ(At(image, 40, 40), kGreyRgb);
    EXPECT_EQ(At(image, 41, 40), kGreyRgb);
    EXPECT_EQ(At(image, 42, 40), kWhiteRgb);
    EXPECT_EQ(At(image, 56, 40), kGreyRgb);
    EXPECT_EQ(At(image, 57, 40), kGreyRgb);
    EXPECT_EQ(At(image, 44, 40), kWhiteRgb);
}

TEST(Raster, ArcRunsCounterclockwiseFromTheFirstRayToTheSecond) {
    // Box (10, 10)-(51, 51): centre (30.5, 30.5), radius 20.
    struct Case {
        Point start, end;
        Point drawn, empty;
    };
    const Case cases[] = {
        {{60, 30}, {30, 0}, {45, 16}, {16, 45}},  // right to top: upper right quarter
        {{30, 0}, {60, 30}, {16, 45}, {45, 16}},  // top to right: the other three quarters
        {{60, 30}, {60, 30}, {16, 45}, {30, 30}}, // coinciding rays: the whole circle
    };
    for (const Case& c : cases) {
        Drawing d;
        d.canvas().SetPen({kBlack, 2});
        d.canvas().Arc({10, 10, 51, 51}, c.start, c.end);
        const QImage image = d.Render();
        const auto blackNear = [&](Point p) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (At(image, p.x + dx, p.y + dy) == kBlackRgb)
                        return true;
            return false;
        };
        EXPECT_TRUE(blackNear(c.drawn)) << c.start.x << "," << c.start.y;
        EXPECT_FALSE(blackNear(c.empty)) << c.start.x << "," << c.start.y;
    }
}

TEST(Raster, PieIsFilledWithTheBrushBetweenItsRadii) {
    Drawing d;
    d.canvas().SetPen({kBlack, 0});
    d.canvas().SetBrush({kBlue, BrushStyle::Solid});
    d.canvas().Pie({10, 10, 51, 51}, {60, 30}, {30, 0});
    const QImage image = d.Render();
    EXPECT_EQ(At(image, 38, 22), qRgb(0, 0, 255));
    EXPECT_EQ(At(image, 22, 38), kWhiteRgb);
}

TEST(Raster, ThinPensStayOnePixelWhenStretched) {
    Drawing d({10, 10});
    d.canvas().SetPen({kBlack, 0});
    const Point line[] = {{0, 5}, {9, 5}};
    d.canvas().Polygon(line);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    qt::ReplayIntoImage(d.canvas().Finish(), image, {0, 0, 40, 40});
    int black = 0;
    for (int y = 0; y < 40; ++y)
        black += At(image, 12, y) == kBlackRgb;
    EXPECT_EQ(black, 1);
}

TEST(Raster, AFillStaysInsideAnOutlineShrunkBelowOnePixel) {
    // A two-pixel outline shrunk to just under half its size, as a page at 50 % shows it.
    for (const int shrunk : {49, 45, 30}) {
        Drawing d({100, 100});
        d.canvas().SetPen({kBlack, 2});
        d.canvas().SetBrush({kWhite, BrushStyle::Clear});
        const Point square[] = {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}};
        d.canvas().Polyline(square);
        d.canvas().SetBrush({kGrey, BrushStyle::Solid});
        d.canvas().FloodFill({50, 50}, kBlack);
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        qt::ReplayIntoImage(d.canvas().Finish(), image, {5, 5, 5 + shrunk, 5 + shrunk});
        EXPECT_EQ(At(image, 2, 2), kWhiteRgb) << shrunk;
        EXPECT_EQ(At(image, 57, 57), kWhiteRgb) << shrunk;
        EXPECT_EQ(At(image, 5 + shrunk / 2, 5 + shrunk / 2), kGreyRgb) << shrunk;
    }
}

TEST(Raster, TextSitsOnAnOpaqueBoxOfTheBrushAndTurnsUpwards) {
    Drawing d;
    Font font;
    font.height = 11;
    d.canvas().SetFont(font);
    d.canvas().SetBrush({kBlue, BrushStyle::Solid});
    d.canvas().TextOut({2, 2}, "1");
    const int width = d.canvas().TextExtent("1").width;
    font.escapement = 900;
    d.canvas().SetFont(font);
    d.canvas().TextOut({40, 50}, "1");
    const QImage image = d.Render();
    EXPECT_EQ(At(image, 2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(At(image, 2 + width - 1, 2), qRgb(0, 0, 255));
    EXPECT_EQ(At(image, 2 + width, 2), kWhiteRgb);
    // Turned text lies right of and above its starting point.
    EXPECT_EQ(At(image, 40, 49), qRgb(0, 0, 255));
    EXPECT_EQ(At(image, 39, 49), kWhiteRgb);
    EXPECT_EQ(At(image, 40, 51), kWhiteRgb);
}

// "0.080" written in a font of the given height on a page of the given resolution, 600 × 125
// pixels at 600 pixels per inch, beside a hatched figure when asked.
Picture DigitsPage(double pixelsPerInch, int fontHeight, bool withFigure) {
    const qt::QtFontMetrics metrics;
    const double pixelsPerMm = pixelsPerInch / 25.4, shrink = pixelsPerInch / 600;
    const auto at = [shrink](int pixels) { return static_cast<int>(pixels * shrink); };
    PictureCanvas page({at(600), at(125)}, pixelsPerMm, metrics);
    if (withFigure) {
        PictureCanvas figure({60, 60}, 96 / 25.4, metrics);
        figure.SetPen({kBlack, 0});
        const Point frame[] = {{0, 0}, {59, 0}, {59, 59}, {0, 59}, {0, 0}};
        figure.Polyline(frame);
        figure.SetBrush({kGrey, BrushStyle::Hatch});
        figure.FloodFill({30, 30}, kBlack);
        page.StretchDraw({at(400), 0, at(560), at(100)}, figure.Finish());
    }
    Font font;
    font.height = fontHeight;
    page.SetFont(font);
    page.TextOut({0, 0}, "0.080");
    return page.Finish();
}

// The preview shrinks the printer's page onto the screen: its small digits must come out as
// the screen sets text of that size, not as aliased glyphs shrunk from the page's size, where
// a 0 reads as an 8. Text in a picture that fills stays aliased, or its grey edges would stop
// the fills.
TEST(Raster, TextOfAPageShrunkOntoTheScreenIsSetAtTheScreensSize) {
    QImage shrunk(96, 20, QImage::Format_RGB32);
    shrunk.fill(Qt::white);
    qt::ReplayIntoImage(DigitsPage(600, 50, true), shrunk, {0, 0, 96, 20});
    const QImage direct = qt::RenderPicture(DigitsPage(96, 8, false)); // 50 · 96 / 600
    int inked = 0, different = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            inked += qGray(direct.pixel(x, y)) < 128;
            different += std::abs(qGray(shrunk.pixel(x, y)) - qGray(direct.pixel(x, y))) > 64;
        }
    ASSERT_GT(inked, 10);
    EXPECT_LE(different, inked / 10);

    Drawing filled({96, 19});
    Font font;
    font.height = 9;
    filled.canvas().SetFont(font);
    filled.canvas().TextOut({0, 0}, "0.080");
    filled.canvas().FloodFill({90, 10}, kBlack);
    const QImage aliased = filled.Render();
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_TRUE(aliased.pixel(x, y) == kBlackRgb || aliased.pixel(x, y) == kWhiteRgb)
                << x << ", " << y;
}

// A figure whose outline runs off its edge, drawn into part of a page: its hatch stops at the
// edge of the figure's place, as it does when the figure is rendered alone.
TEST(Raster, AFillInANestedPictureStaysWithinItsPlace) {
    const qt::QtFontMetrics metrics;
    PictureCanvas figure({60, 60}, 96 / 25.4, metrics);
    figure.FillRect({0, 0, 60, 60});
    figure.SetPen({kBlack, 0});
    const Point open[] = {{10, 10}, {59, 10}};
    figure.Polyline(open);
    figure.SetBrush({kGrey, BrushStyle::Hatch});
    figure.FloodFill({30, 30}, kBlack);
    PictureCanvas page({200, 200}, 96 / 25.4, metrics);
    page.StretchDraw({50, 50, 170, 170}, figure.Finish()); // twice its size
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    qt::ReplayIntoImage(page.Finish(), image, {0, 0, 200, 200});
    const QRect place(50, 50, 120, 120);
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (At(image, x, y) == kGreyRgb)
                ++(place.contains(x, y) ? inside : outside);
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

TEST(Raster, VectorTargetsGetFloodFillsAsAnImageAtAtMost600PixelsPerInch) {
    Drawing d;
    d.canvas().SetPen({kBlack, 0});
    const Point square[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}};
    d.canvas().Polyline(square);
    d.canvas().SetBrush({kGrey, BrushStyle::Hatch});
    d.canvas().FloodFill({25, 25}, kBlack);
    const Picture picture = d.canvas().Finish();

    // A 1200 pixel-per-inch device, the picture stretched twelvefold.
    QImage page(720, 720, QImage::Format_RGB32);
    page.setDotsPerMeterX(static_cast<int>(1200 / 0.0254));
    page.setDotsPerMeterY(page.dotsPerMeterX());
    page.fill(Qt::white);
    QPainter painter(&page);
    qt::ReplayIntoPainter(picture, painter, QRect(0, 0, 720, 720));
    painter.end();
    int grey = 0, greyOutside = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 720; ++x) {
            if (qGray(At(page, x, y)) > 80 && qGray(At(page, x, y)) < 200) {
                const bool inside = x > 120 && x < 480 && y > 120 && y < 480;
                (inside ? grey : greyOutside) += 1;
            }
        }
    EXPECT_GT(grey, 1000);
    EXPECT_EQ(greyOutside, 0);
}

TEST(Raster, ReplayOntoAPainterKeepsItsTransform) {
    Drawing d({10, 10});
    d.canvas().SetBrush({kBlack, BrushStyle::Solid});
    d.canvas().FillRect({0, 0, 10, 10});
    const Picture picture = d.canvas().Finish();
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(2, 2);
    qt::ReplayIntoPainter(picture, painter, QRect(5, 5, 10, 10));
    painter.end();
    EXPECT_EQ(At(image, 12, 12), kBlackRgb);
    EXPECT_EQ(At(image, 29, 29), kBlackRgb);
    EXPECT_EQ(At(image, 8, 8), kWhiteRgb);
    EXPECT_EQ(At(image, 31, 31), kWhiteRgb);
}

TEST(Raster, RenderPictureAtAnOffsetCutsOffWhatFallsOutside) {
    // A 40-pixel ruler shown in a 30-pixel image, scrolled 15 pixels to the left.
    Drawing d({40, 20});
    d.canvas().SetBrush({kBlack, BrushStyle::Solid});
    d.canvas().FillRect({20, 0, 21, 20});
    const QImage image = qt::RenderPictureAt(d.canvas().Finish(), {30, 19}, {-15, 0}, kButtonFace);
    EXPECT_EQ(image.size(), QSize(30, 19));
    EXPECT_EQ(At(image, 5, 10), kBlackRgb);
    EXPECT_EQ(At(image, 6, 10), qRgb(240, 240, 240));
}

TEST(Raster, FillsKeepWorkingPastTheNumberingOfTheirBuffer) {
    Drawing d;
    d.canvas().SetPen({kBlack, 0});
    const Point square[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}};
    d.canvas().Polyline(square);
    for (int i = 0; i < 600; ++i) {
        d.canvas().SetBrush({{static_cast<std::uint8_t>(i % 200 + 50), 0, 0}, BrushStyle::Solid});
        d.canvas().FloodFill({25, 25}, kBlack);
    }
    const QImage image = d.Render();
    EXPECT_EQ(At(image, 12, 38), qRgb(599 % 200 + 50, 0, 0));
    EXPECT_EQ(At(image, 5, 5), kWhiteRgb);
}

// A second fill from a region already filled may be skipped only when it would change nothing.
TEST(Raster, RepeatedFillsStillPaintWhatChangedSince) {
    struct Case {
        const char* name;
        bool drawBetween;
        Brush second;
        QRgb expected;
    };
    const Case cases[] = {
        {"same fill again", false, {kBlue, BrushStyle::Solid}, qRgb(0, 0, 255)},
        {"drawn over in between", true, {kBlue, BrushStyle::Solid}, qRgb(0, 0, 255)},
        {"another brush", false, {kGrey, BrushStyle::Solid}, qRgb(128, 128, 128)},
    };
    for (const Case& c : cases) {
        Drawing d;
        d.canvas().SetPen({kBlack, 0});
        const Point square[] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}};
        d.canvas().Polyline(square);
        d.canvas().SetBrush({kBlue, BrushStyle::Solid});
        d.canvas().FloodFill({25, 25}, kBlack);
        if (c.drawBetween) {
            d.canvas().SetBrush({kWhite, BrushStyle::Solid});
            d.canvas().FillRect({20, 20, 30, 30});
        }
        d.canvas().SetBrush(c.second);
        d.canvas().FloodFill({12, 12}, kBlack);
        const QImage image = d.Render();
        EXPECT_EQ(At(image, 25, 25), c.expected) << c.name;
    }
}

} // namespace
} // namespace zarnek::platform
