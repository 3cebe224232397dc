#pragma once
// The drawing surface that the figure and the calculation sheet draw on. Coordinates are device
// pixels of the surface; callers truncate their real coordinates toward zero before handing
// them over. Texts are UTF-8.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

namespace zarnek::platform {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Color, Color) = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kAqua{0, 255, 255};
inline constexpr Color kGrey{128, 128, 128};
// The face colour of buttons and rulers on the screen.
inline constexpr Color kButtonFace{240, 240, 240};

struct Point {
    int x = 0, y = 0;
    friend bool operator==(Point, Point) = default;
};

inline constexpr double kMmPerInch = 25.4;

// Drawing coordinates are truncated toward zero; values beyond any page or figure are held at a
// distance that the surfaces can still clip, and a value that is not a number becomes 0.
inline int Truncate(double value) {
    constexpr double kFarOutside = 1e7;
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kFarOutside, kFarOutside));
}

inline Point TruncatedPoint(double x, double y) {
    return {Truncate(x), Truncate(y)};
}

struct Size {
    int width = 0, height = 0;
    friend bool operator==(Size, Size) = default;
};

// Right and bottom are outside the rectangle: (0, 0)-(2, 2) covers four pixels.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot };

// Width 0 is one device pixel whatever the stretch; wider pens scale with it. A line that must
// stay visible however the drawing is shrunk gives the least width it may have on the device,
// in millimetres at the device's resolution.
struct Pen {
    Color color = kBlack;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    double minWidthMm = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// The patterns keep what was there in their gaps, and their spacing is a physical length, about
// 2.1 mm (8 pixels at 96 pixels per inch). Hatch: parallel lines rising at 45° from bottom left
// to top right. CrossHatch: the same lines crossed by falling ones. Dots: square dots of about
// 0.5 mm in staggered rows, as dark on the whole as the hatch.
enum class BrushStyle { Solid, Clear, Hatch, CrossHatch, Dots };

struct Brush {
    Color color = kWhite;
    BrushStyle style = BrushStyle::Solid;
    friend bool operator==(const Brush&, const Brush&) = default;
};

// The program's faces; the window layer maps them to installed fonts.
inline constexpr const char* kGothicFace = "ＭＳ ゴシック";
inline constexpr const char* kVerticalGothicFace = "@ＭＳ ゴシック"; // turns text to read upwards
inline constexpr const char* kPGothicFace = "ＭＳ Ｐゴシック";
inline constexpr const char* kPMinchoFace = "ＭＳ Ｐ明朝";

inline constexpr int kNormalWeight = 400;
inline constexpr int kBoldWeight = 700;

struct Font {
    std::string face = kGothicFace;
    int height = 13; // character height in device pixels
    int weight = kNormalWeight;
    bool underline = false;
    int escapement = 0; // tenths of a degree counterclockwise; 900 runs upwards
    friend bool operator==(const Font&, const Font&) = default;
};

// The character height in pixels of a font of the given size in points.
int PointsToPixels(double points, double pixelsPerInch);

// Measures texts; the window layer provides it from the real fonts.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Advance width and line height of the text set unturned in the font.
    virtual Size TextExtent(const Font& font, const std::string& text) const = 0;
};

class Picture;
class Canvas;

// The text whole while it is no wider than `width` in the canvas's font, else cut after a
// whole character and ended with "…".
std::string FitText(const Canvas& canvas, std::string text, int width);

class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void SetPen(const Pen& pen) = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual void SetFont(const Font& font) = 0;

    // Fills with the brush, no outline.
    virtual void FillRect(const Rect& rect) = 0;
    virtual void Polyline(std::span<const Point> points) = 0;
    // Outlined with the pen and filled with the brush; two points make a line.
    virtual void Polygon(std::span<const Point> points) = 0;
    virtual void MoveTo(Point point) = 0;
    virtual void LineTo(Point point) = 0;
    // The circle or ellipse inscribed in box, counterclockwise on the screen from where the ray
    // from its centre to start meets it to where the ray to end meets it; coinciding rays give
    // the whole curve.
    virtual void Arc(const Rect& box, Point start, Point end) = 0;
    // The same arc closed by its two radii, filled with the brush.
    virtual void Pie(const Rect& box, Point start, Point end) = 0;
    virtual void Ellipse(const Rect& box) = 0;
    // Fills the 4-connected region around seed whose pixels are not of the border colour.
    virtual void FloodFill(Point seed, Color border) = 0;

    // Writes the text with its top-left corner at `at` (turned about it by the font's
    // escapement) on a box of the brush colour unless the brush is clear; the pen position
    // then lies at the text's end on its top line.
    virtual void TextOut(Point at, const std::string& text) = 0;
    virtual Point PenPosition() const = 0;
    virtual Size TextExtent(const std::string& text) const = 0;

    // Replays the picture stretched into dest.
    virtual void StretchDraw(const Rect& dest, const Picture& picture) = 0;
};

} // namespace zarnek::platform
