// Pixel checks of rendered figures at chosen points.

#include "figure/figure.h"
#include "figure/section_drawing.h"
#include "platform/qt/fonts.h"
#include "platform/qt/raster.h"

#include "section_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace zarnek::figure {

namespace {

using namespace zarnek::test;

struct Rendered {
    FigureGeometry geometry;
    QImage image;

    // Whether a pixel of the colour lies within `reach` pixels of the section point (x, y).
    bool Near(double x, double y, QRgb colour, int reach) const {
        const int px = platform::Truncate(geometry.PixelX(x)),
                  py = platform::Truncate(geometry.PixelY(y));
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (image.valid(px + dx, py + dy) && image.pixel(px + dx, py + dy) == colour)
                    return true;
        return false;
    }
    // Hatch lines are 8 pixels apart, so a 9 × 9 window of a hatched region always holds one.
    bool Hatched(double x, double y) const { return Near(x, y, kGreyRgb, 4); }
    bool Outlined(double x, double y) const { return Near(x, y, kBlackRgb, 1); }

    static constexpr QRgb kGreyRgb = 0xff808080, kBlackRgb = 0xff000000;
};

Rendered Render(const core::SectionTable& table) {
    const core::CompositeProperties section = core::ComputeComposite(table);
    const FigurePictures pictures =
        DrawFigure(table, section, 50, FigureSurroundings{}, platform::qt::QtFontMetrics{});
    return {pictures.geometry, platform::qt::RenderPicture(pictures.figure)};
}

struct SectionPoint {
    double x, y;
};

// Points of each figure that must and must not be hatched, and must and must not be outlined.
struct PixelCase {
    const char* name;
    core::SectionTable table;
    std::vector<SectionPoint> hatched, clear, outlined = {}, bare = {};
};

void ExpectPixels(const PixelCase& c) {
    SCOPED_TRACE(c.name);
    const Rendered r = Render(c.table);
    const auto where = [](SectionPoint p) { return ::testing::Message() << p.x << ", " << p.y; };
    for (const SectionPoint& p : c.hatched)
        EXPECT_TRUE(r.Hatched(p.x, p.y)) << where(p);
    for (const SectionPoint& p : c.clear) {
        ASSERT_TRUE(r.image.rect().contains(platform::Truncate(r.geometry.PixelX(p.x)),
                                            platform::Truncate(r.geometry.PixelY(p.y))))
            << where(p);
        EXPECT_FALSE(r.Hatched(p.x, p.y)) << where(p);
    }
    for (const SectionPoint& p : c.outlined)
        EXPECT_TRUE(r.Outlined(p.x, p.y)) << where(p);
    for (const SectionPoint& p : c.bare)
        EXPECT_FALSE(r.Outlined(p.x, p.y)) << where(p);
}

TEST(FigurePixels, ElementsAreHatchedWithinTheirOutlinesAndHolesStayWhite) {
    const PixelCase cases[] = {
        {"a deducted rectangle inside a hatched one",
         MakeTable(
             {{core::kRectangle, 0, 0, 2, 2}, {core::kRectangle, 0.75, 0.75, 0.5, 0.5, NAN, true}}),
         {{0.3, 0.3}, {1.7, 1.5}},
         {{1.1, 0.9}, {-0.1, 1.0}},
         {{0.75, 1.0}}},
        // Apart from every other element, only the deduction keeps a hole white.
        {"a deducted rectangle standing apart",
         MakeTable({{core::kRectangle, 0, 0, 1, 1}, {core::kRectangle, 2, 0, 0.5, 0.5, NAN, true}}),
         {{0.5, 0.5}},
         {{2.25, 0.25}, {2.1, 0.4}},
         {{2.0, 0.25}}},
        {"a square with a deducted quarter circle, drawn as its fillet",
         MakeTable({{core::kRectangle, 0, 0, 1, 1}, {core::kCircle, 0, 0, 0, 90, 1, true}}),
         {{0.88, 0.88}},                             // between the arc and the corner
         {{0.4, 0.4}},                               // inside the quarter circle
         {{0.7071, 0.7071}, {0.5, 1.0}, {1.0, 0.5}}, // the arc and the sides meeting at (1, 1)
         {{0.0, 0.5}, {0.5, 0.0}}}, // neither the other sides nor the circle's radii
        {"a full circle, an ellipse hatched inside",
         MakeTable({{core::kCircle, 0, 0, 0, 360, 0.5}}),
         {{0.2, -0.2}},
         {{0.45, 0.45}},
         {{0.3536, 0.3536}, {-0.5, 0.0}}},
        {"a triangle, hatched only inside its hypotenuse",
         MakeTable({{core::kTriangle, 0, 0, 1, 1}}),
         {{0.2, 0.2}},
         {{0.8, 0.8}},
         {{0.5, 0.5}}},
        {"a rectangle inside another element's box stays unhatched",
         MakeTable({{core::kRectangle, 0, 0, 2, 2}, {core::kRectangle, 0.5, 0.5, 1, 1}}),
         {{0.25, 0.25}},
         {{0.8, 1.2}}},
        // A sector's hatch stays inside its outline, which a negative radius mirrors through the
        // centre. The sector about (2, −3) from 45° to 200°: (2.4, −3.69) lies at 300° and
        // (1.6, −2.31) at 120°, both 0.8 from the centre; (0.3, −2.3) and (3.8, −3.8) lie
        // outside the circle.
        {"a sector of radius 1.5 m",
         MakeTable({{core::kCircle, 2, -3, 45, 200, 1.5}}),
         {{1.6, -2.31}},
         {{2.4, -3.69}, {0.3, -2.3}, {3.8, -3.8}}},
        {"a sector of radius -1.5 m: mirrored, 225° to 380°",
         MakeTable({{core::kCircle, 2, -3, 45, 200, -1.5}}),
         {{2.4, -3.69}},
         {{1.6, -2.31}, {0.3, -2.3}, {3.8, -3.8}}},
        // 1.5 cm is 1.1 pixels at 1/50: seeds three pixels inside the arc would land beyond the
        // centre.
        {"a sector of radius -1.5 cm",
         MakeTable({{core::kCircle, 2, -3, 45, 200, -1.5}}, core::Unit::Centimetre),
         {},
         {{2.0, -3.0}, {-10, -3}, {15, 10}}},
        {"a sector of radius 1.5 cm",
         MakeTable({{core::kCircle, 2, -3, 45, 200, 1.5}}, core::Unit::Centimetre),
         {},
         {{2.0, -3.0}, {-10, -3}, {15, 10}}},
        // 0.2 m is 15 pixels: the seeds next to the radii would land on or beyond them.
        {"a sector of radius 0.2 m from 30° to 45°",
         MakeTable({{core::kCircle, 2, -3, 30, 45, 0.2}}),
         {},
         {{2.0, -3.3}, {1.7, -3.0}, {2.3, -2.7}, {0.3, -2.3}, {3.8, -3.8}}},
    };
    for (const PixelCase& c : cases)
        ExpectPixels(c);
}

TEST(FigurePixels, ElementsOfFourPixelsOrLessAreOutlinedButNotHatched) {
    // 0.05 m is 3.8 pixels at 1/50.
    const Rendered r = Render(MakeTable({{core::kRectangle, 0, 0, 0.05, 1}}));
    EXPECT_TRUE(r.Outlined(0.0, 0.5));
    int grey = 0;
    for (int y = 0; y < r.image.height(); ++y)
        for (int x = 0; x < r.image.width(); ++x)
            grey += r.image.pixel(x, y) == Rendered::kGreyRgb;
    EXPECT_EQ(grey, 0);
}

TEST(FigurePixels, TheCoordinateAxesAreBlue) {
    const Rendered r = Render(MakeTable({{core::kRectangle, 0.2, 0.2, 1, 1}}));
    EXPECT_TRUE(r.Near(0.0, 0.5, qRgb(0, 0, 255), 1));
    EXPECT_TRUE(r.Near(0.5, 0.0, qRgb(0, 0, 255), 1));
    EXPECT_TRUE(r.Near(-0.5, 0.25, qRgb(0, 255, 255), 1)); // the aqua grid at x = −0.5 m
}

// Two plates overlapping on [1, 2] × [0, 1]: the overlap is outlined in the warning colour over
// the black outlines and the hatch, and the shear centre gets its symbol; without marks, or with
// none to draw, the figure is the same as before.
TEST(FigurePixels, RegionMarksOutlineTheOverlapAndMarkTheShearCentre) {
    const core::SectionTable table =
        MakeTable({{core::kRectangle, 0, 0, 2, 1}, {core::kRectangle, 1, 0, 2, 1}});
    const core::CompositeProperties section = core::ComputeComposite(table);
    auto render = [&](const RegionMarks* marks) {
        const FigurePictures pictures =
            DrawFigure(table, section, 50, FigureSurroundings{}, platform::qt::QtFontMetrics{},
                       std::nullopt, marks);
        return Rendered{pictures.geometry, platform::qt::RenderPicture(pictures.figure)};
    };
    RegionMarks marks;
    const MarkPoint corners[] = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        marks.overlapOutline.push_back({corners[i], corners[(i + 1) % 4]});
    marks.shearCentre = MarkPoint{1.5, 0.5};
    const Rendered marked = render(&marks);
    const QRgb overlap = qRgb(192, 64, 0), centre = qRgb(0, 0, 192);
    for (const SectionPoint p : {SectionPoint{1.5, 0}, {2, 0.5}, {1.5, 1}, {1, 0.5}})
        EXPECT_TRUE(marked.Near(p.x, p.y, overlap, 1)) << p.x << ", " << p.y;
    EXPECT_FALSE(marked.Near(0.5, 1, overlap, 2)) << "only the overlap";
    // A circle of 2 mm about the centre, crossed diagonally.
    const double radius = kShearCentreRadiusMm / 20; // metres at 1/50
    EXPECT_TRUE(marked.Near(1.5, 0.5, centre, 0));
    EXPECT_TRUE(marked.Near(1.5 + radius, 0.5, centre, 1));
    EXPECT_TRUE(marked.Near(1.5, 0.5 - radius, centre, 1));
    EXPECT_TRUE(marked.Near(1.5 + radius / 2, 0.5 + radius / 2, centre, 0)) << "the cross";
    EXPECT_FALSE(marked.Near(1.5 + radius * 0.7, 0.5, centre, 0)) << "no upright cross";

    const QImage plain = render(nullptr).image;
    EXPECT_NE(marked.image, plain);
    EXPECT_EQ(render(std::make_unique<RegionMarks>().get()).image, plain);
}

// The marks over a figure drawn at `stretch` times its size on a surface of `dpi` pixels per
// inch, as the sheet draws it on paper.
QImage RenderOnPaper(const platform::Picture& figure, double dpi, double stretch) {
    const platform::Size size = figure.PixelSize();
    QImage image(static_cast<int>(size.width * stretch), static_cast<int>(size.height * stretch),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    image.fill(Qt::white);
    platform::qt::ReplayIntoImage(figure, image, {0, 0, image.width(), image.height()});
    return image;
}

// The longest run of the colour along the row y within [from, to): across an upright line, the
// line's width.
int RunAcross(const QImage& image, int y, int from, int to, QRgb colour) {
    int longest = 0, run = 0;
    for (int x = std::max(0, from); x < std::min(image.width(), to); ++x) {
        run = image.pixel(x, y) == colour ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Two plates overlapping on [1, 2] × [0, 1] with their principal axes (u along x, v upright
// through x = 1.5) and the shear centre at the centroid. On the screen, on paper at full size and
// on paper shrunk as the sheet shrinks a wide figure, each mark is at least 0.25 mm wide where
// it stands upright, and its colour is dark: a grey-scale printer prints it below 40 % of white.
TEST(FigurePixels, MarksPrintDarkAndAtLeastAQuarterMillimetreWide) {
    const core::SectionTable table =
        MakeTable({{core::kRectangle, 0, 0, 2, 1}, {core::kRectangle, 1, 0, 2, 1}});
    const core::CompositeProperties section = core::ComputeComposite(table);
    RegionMarks marks;
    const MarkPoint corners[] = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        marks.overlapOutline.push_back({corners[i], corners[(i + 1) % 4]});
    marks.shearCentre = MarkPoint{section.Xo, section.Yo};
    const FigurePictures pictures = DrawFigure(table, section, 50, FigureSurroundings{},
                                               platform::qt::QtFontMetrics{}, 0.0, &marks);
    const FigureGeometry& g = pictures.geometry;
    const double radius = kShearCentreRadiusMm * g.p;

    for (const platform::Color colour : {kOverlapColor, kShearCentreColor, kPrincipalAxesColor})
        EXPECT_LT(0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b, 0.4 * 255);

    const struct {
        const char* surface;
        double dpi, stretch;
    } surfaces[] = {
        {"the screen", 96, 1},
        {"paper at 300 dpi", 300, 300.0 / 96},
        {"paper at 300 dpi, the figure shrunk to 40 %", 300, 0.4 * 300 / 96},
        {"paper at 600 dpi, the figure shrunk to 20 %", 600, 0.2 * 600 / 96},
    };
    for (const auto& s : surfaces) {
        SCOPED_TRACE(s.surface);
        const QImage image = RenderOnPaper(pictures.figure, s.dpi, s.stretch);
        const int least = static_cast<int>(std::ceil(0.25 * s.dpi / 25.4));
        const auto at = [&](double pixel) { return static_cast<int>(pixel * s.stretch); };
        // The widest run of the colour in the rows from yFrom to yTo, within `reach` of x.
        const auto widest = [&](double x, double reach, double yFrom, double yTo, QRgb colour) {
            int width = 0;
            for (int y = at(yFrom); y < at(yTo); ++y)
                width = std::max(width, RunAcross(image, y, at(x - reach), at(x + reach), colour));
            return width;
        };
        // The overlap's left side at x = 1; the dash-dot v axis from above the section down to
        // near the u axis, longer than a whole dash-dot; the circle's left side.
        const double top = g.PixelY(1), bottom = g.PixelY(0), cy = g.PixelY(section.Yo);
        EXPECT_GE(widest(g.PixelX(1), 12, top + 10, bottom - 10, qRgb(192, 64, 0)), least);
        EXPECT_GE(widest(g.PixelX(1.5), 12, top - 30, cy - radius - 4, qRgb(160, 0, 128)), least);
        EXPECT_GE(widest(g.PixelX(1.5) - radius, radius / 2, cy - 1, cy + 2, qRgb(0, 0, 192)),
                  least);
    }
}

// Which pattern the grey pixels within 4 pixels of a figure pixel make: rising lines (x + y a
// multiple of 8) alone are the hatch, with falling lines the cross-hatch, and grey anywhere
// else the dots.
std::string PatternNear(const QImage& image, int px, int py) {
    bool rising = false, falling = false, other = false;
    for (int y = py - 4; y <= py + 4; ++y)
        for (int x = px - 4; x <= px + 4; ++x) {
            if (!image.valid(x, y) || image.pixel(x, y) != Rendered::kGreyRgb)
                continue;
            if ((x + y) % 8 == 0)
                rising = true;
            else if ((x - y) % 8 == 0)
                falling = true;
            else
                other = true;
        }
    return other ? "dots" : falling ? "cross-hatch" : rising ? "hatch" : "none";
}

// A steel plate under a concrete slab with a steel bar in it, the concrete under the bar
// deducted, and a timber post: each is filled in its material's pattern, the bar too although
// it lies inside the slab's box. The legend stands in the one corner where it hides none of
// the elements, the bottom left, under the slab and left of the plate, and shows each pattern
// left of its name.
TEST(FigurePixels, EachMaterialInItsPatternWithALegend) {
    const core::SectionTable table = WithMaterials(
        MakeTable({{core::kRectangle, 1.5, 0, 1, 1},
                   {core::kRectangle, 0, 1, 3, 0.5},
                   {core::kRectangle, 3.2, 0, 0.5, 1.5},
                   {core::kCircle, 0.5, 1.25, 0, 360, 0.12},
                   {core::kCircle, 0.5, 1.25, 0, 360, 0.12, true}}),
        {{"コンクリート Fc24", 24682.4, 10284.3}, {"木材 E95-F315", 9500, 600}}, {0, 1, 2, 0, 1});
    const core::CompositeProperties section = core::ComputeComposite(table);
    const FigurePictures pictures =
        DrawFigure(table, section, 50, FigureSurroundings{}, platform::qt::QtFontMetrics{});
    const Rendered r{pictures.geometry, platform::qt::RenderPicture(pictures.figure)};
    const auto at = [&](double x, double y) {
        return PatternNear(r.image, platform::Truncate(r.geometry.PixelX(x)),
                           platform::Truncate(r.geometry.PixelY(y)));
    };
    EXPECT_EQ(at(2, 0.5), "hatch");
    EXPECT_EQ(at(1.5, 1.25), "dots");
    EXPECT_EQ(at(3.45, 0.75), "cross-hatch");
    EXPECT_EQ(at(0.5, 1.25), "hatch") << "the bar";

    const std::vector<platform::op::Text> names = OpsOf<platform::op::Text>(pictures.figure);
    ASSERT_EQ(names.size(), 3u);
    const std::string patterns[] = {"hatch", "dots", "cross-hatch"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const platform::Point text = names[i].at;
        EXPECT_LT(text.x, r.geometry.PixelX(1)) << names[i].text;
        EXPECT_GT(text.y, r.geometry.PixelY(1)) << names[i].text;
        EXPECT_EQ(PatternNear(r.image, text.x - 15, text.y + 5), patterns[i]) << names[i].text;
    }
}

// The names of the principal axes stand whole inside the figure, whichever way the axes run and
// however little room the figure leaves beyond the section.
TEST(FigurePixels, PrincipalAxesKeepTheirNamesInsideTheFigure) {
    const FigureSurroundings noRoom{96, {1920, 1080}, {10, 10}};
    const struct {
        const char* name;
        core::SectionTable table;
        double degrees;
        FigureSurroundings surroundings;
    } cases[] = {
        {"a square, axes along x and y", MakeTable({{core::kRectangle, 0, 0, 1, 1}}), 0, noRoom},
        {"a wide plate, u upright", MakeTable({{core::kRectangle, 0, 0, 3, 0.2}}), 90, noRoom},
        {"a square, axes turned", MakeTable({{core::kRectangle, 0, 0, 1, 1}}), 45, noRoom},
        {"a small plate in a wide figure", MakeTable({{core::kRectangle, 0, 0, 0.2, 0.1}}), 30,
         FigureSurroundings{}},
        {"a triangle, axes turned back", MakeTable({{core::kTriangle, 0, 0, 2, 1}}), -30, noRoom},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FigurePictures pictures = DrawFigure(c.table, core::ComputeComposite(c.table), 50,
                                                   c.surroundings, FixedMetrics{}, c.degrees);
        std::vector<std::string> names;
        for (const platform::op::Text& text : OpsOf<platform::op::Text>(pictures.figure)) {
            names.push_back(text.text);
            EXPECT_GE(text.at.x, 0) << text.text;
            EXPECT_GE(text.at.y, 0) << text.text;
            EXPECT_LE(text.at.x + 7, pictures.geometry.width) << text.text;
            EXPECT_LE(text.at.y + 12, pictures.geometry.height) << text.text;
        }
        EXPECT_EQ(names, (std::vector<std::string>{"u", "v"}));
    }
}

} // namespace
} // namespace zarnek::figure
