#include "rulers.h"

#include "core/number_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace zarnek::figure {

using platform::Truncate;

namespace {

constexpr double kUnsetAxis = -99999.0;
constexpr double kXRulerPoints = 8;
constexpr int kYRulerFontHeight = 11;
// Pixels between a label and the nearest tick mark beside it.
constexpr int kLabelGap = 2;

// Where a label stands along its ruler, in pixels, ends included.
struct LabelSpan {
    int from, to;
};

struct TickSpan {
    std::int64_t first, last;
};

// Ticks i with i / F from `from` to `to` metres; none when the range is beyond counting.
std::optional<TickSpan> Ticks(double from, double to, double F) {
    constexpr double kCountable = 1e15;
    const double first = std::trunc(from * F), last = std::floor(to * F);
    if (!std::isfinite(first) || !std::isfinite(last) || std::fabs(first) > kCountable ||
        std::fabs(last) > kCountable)
        return std::nullopt;
    return TickSpan{static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)};
}

// Half the length of a label in pixels, from the font's size in points.
double HalfLabelLength(const std::string& label, double points, double pixelsPerInch) {
    return static_cast<double>(label.size()) * points * 0.5 * pixelsPerInch / 72;
}

void Line(platform::Canvas& canvas, platform::Point from, platform::Point to) {
    const platform::Point line[] = {from, to};
    canvas.Polygon(line);
}

// What the loop over one ruler's ticks draws; the two rulers differ only in direction.
class RulerDrawer {
  public:
    RulerDrawer(const RulerCanvases& canvases, const core::SectionTable& table,
                const core::SectionExtents& extents, const FigureGeometry& geometry,
                double pixelsPerInch)
        : c_(canvases), table_(table), g_(geometry), pixelsPerInch_(pixelsPerInch),
          density_(RulerDensity(table.UnitIsCm, geometry.S)),
          range_(ComputeRulerRange(table, extents, geometry)),
          metrePixels_(1000.0 / geometry.S * geometry.p) {}

    void Prepare() {
        c_.x.SetBrush({platform::kButtonFace, platform::BrushStyle::Solid});
        c_.x.FillRect({0, 0, g_.width, kRulerThickness});
        c_.y.SetBrush({platform::kButtonFace, platform::BrushStyle::Solid});
        c_.y.FillRect({0, 0, kRulerThickness, g_.height});
        c_.xPrint.SetBrush({platform::kWhite, platform::BrushStyle::Solid});
        c_.yPrint.SetBrush({platform::kWhite, platform::BrushStyle::Solid});
        c_.xPrint.SetPen({platform::kBlack, 0});
        c_.yPrint.SetPen({platform::kBlack, 0});

        platform::Font xFont;
        xFont.height = platform::PointsToPixels(kXRulerPoints, pixelsPerInch_);
        c_.x.SetFont(xFont);
        c_.xPrint.SetFont(xFont);
        platform::Font yFont;
        yFont.height = kYRulerFontHeight;
        yFont.escapement = 900;
        c_.y.SetFont(yFont);
        c_.yPrint.SetFont(yFont);
        c_.figure.SetPen({platform::kAqua, 0});
    }

    void XRuler() {
        const auto ticks = Ticks(range_.xStart, range_.xEnd, density_.F);
        if (!ticks)
            return;
        const std::vector<LabelSpan> spans = LabelSpans(*ticks, &RulerDrawer::XLabel);
        for (std::int64_t i = ticks->first; i <= ticks->last; ++i) {
            const double x = XOf(i);
            const int px = Truncate(x);
            const TickClass tick = ClassifyTick(i, density_);
            if (tick != TickClass::Major) {
                if (x > 0)
                    XTick(px, tick, !Covers(spans, px));
                continue;
            }
            if (const auto label = XLabel(i)) {
                c_.x.TextOut(label->at, label->text);
                c_.xPrint.TextOut(label->at, label->text);
            }
            if (x > 0) {
                if (i != 0)
                    GridLine(platform::PenStyle::Solid, {px, 0}, {px, g_.height});
                else
                    verticalAxis_ = x;
            }
        }
    }

    void YRuler() {
        const auto ticks = Ticks(range_.yBottom, range_.yTop, density_.F);
        if (!ticks)
            return;
        const std::vector<LabelSpan> spans = LabelSpans(*ticks, &RulerDrawer::YLabel);
        for (std::int64_t k = ticks->first; k <= ticks->last; ++k) {
            const double y = YOf(k);
            const int py = Truncate(y);
            const TickClass tick = ClassifyTick(k, density_);
            if (tick != TickClass::Major) {
                if (y < g_.height)
                    YTick(py, tick, !Covers(spans, py));
                continue;
            }
            if (const auto label = YLabel(k)) {
                c_.y.TextOut(label->at, label->text);
                c_.yPrint.TextOut(label->at, label->text);
            }
            if (y < g_.height) {
                if (k != 0)
                    GridLine(platform::PenStyle::Solid, {0, py}, {g_.width, py});
                else
                    horizontalAxis_ = y;
            }
        }
    }

    void Axes() {
        c_.figure.SetPen({platform::kBlue, 0});
        if (verticalAxis_ != kUnsetAxis)
            Line(c_.figure, {Truncate(verticalAxis_), 0}, {Truncate(verticalAxis_), g_.height});
        if (horizontalAxis_ != kUnsetAxis)
            Line(c_.figure, {0, Truncate(horizontalAxis_)}, {g_.width, Truncate(horizontalAxis_)});
        c_.figure.SetPen({platform::kBlack, 1});
    }

  private:
    struct Label {
        platform::Point at;
        std::string text;
        LabelSpan span; // along the ruler, with the gap it keeps from the ticks
    };

    double XOf(std::int64_t i) const {
        return (static_cast<double>(i) / density_.F - range_.xStart) * metrePixels_;
    }
    double YOf(std::int64_t k) const {
        return (range_.yTop - static_cast<double>(k) / density_.F) * metrePixels_;
    }

    // The label of major tick i, left of its tick; none where it would start at the edge.
    std::optional<Label> XLabel(std::int64_t i) const {
        const double x = XOf(i);
        std::string text = RulerLabel(i, density_, table_.UnitIsCm);
        const double half = HalfLabelLength(text, kXRulerPoints, pixelsPerInch_);
        if (!(x - half > 0))
            return std::nullopt;
        const int left = Truncate(x - half), width = c_.x.TextExtent(text).width;
        return Label{{left, 5}, std::move(text), {left - kLabelGap, left + width + kLabelGap}};
    }

    // The turned label of major tick k, running upwards from below its tick so that it is
    // centred on it; none where it would start at the bottom edge.
    std::optional<Label> YLabel(std::int64_t k) const {
        const double y = YOf(k);
        std::string text = RulerLabel(k, density_, table_.UnitIsCm);
        const double yPoints = std::lround(kYRulerFontHeight * 72 / pixelsPerInch_);
        const double half = HalfLabelLength(text, yPoints, pixelsPerInch_);
        if (!(y + half < g_.height))
            return std::nullopt;
        const int start = Truncate(y + half), length = c_.y.TextExtent(text).width;
        return Label{{5, start}, std::move(text), {start - length - kLabelGap, start + kLabelGap}};
    }

    std::vector<LabelSpan> LabelSpans(TickSpan ticks,
                                      std::optional<Label> (RulerDrawer::*label)(std::int64_t)
                                          const) const {
        std::vector<LabelSpan> spans;
        for (std::int64_t i = ticks.first; i <= ticks.last; ++i)
            if (ClassifyTick(i, density_) == TickClass::Major)
                if (const auto placed = (this->*label)(i))
                    spans.push_back(placed->span);
        return spans;
    }

    static bool Covers(const std::vector<LabelSpan>& spans, int at) {
        return std::any_of(spans.begin(), spans.end(),
                           [at](const LabelSpan& s) { return s.from <= at && at <= s.to; });
    }

    // Minor ticks reach from 9 to 11 pixels across the ruler, medium ones from 8 to 12; a tick
    // where a label stands is left out, and its grid line drawn all the same.
    void XTick(int px, TickClass tick, bool marked) {
        const int reach = tick == TickClass::Minor ? 1 : 2;
        if (marked) {
            Line(c_.x, {px, 10 - reach}, {px, 10 + reach});
            Line(c_.xPrint, {px, 10 - reach}, {px, 10 + reach});
        }
        GridLine(tick == TickClass::Minor ? platform::PenStyle::Dot : platform::PenStyle::Dash,
                 {px, 0}, {px, g_.height});
    }

    void YTick(int py, TickClass tick, bool marked) {
        const int reach = tick == TickClass::Minor ? 1 : 2;
        if (marked) {
            Line(c_.y, {10 - reach, py}, {10 + reach, py});
            Line(c_.yPrint, {10 - reach, py}, {10 + reach, py});
        }
        GridLine(tick == TickClass::Minor ? platform::PenStyle::Dot : platform::PenStyle::Dash,
                 {0, py}, {g_.width, py});
    }

    void GridLine(platform::PenStyle style, platform::Point from, platform::Point to) {
        c_.figure.SetPen({platform::kAqua, 0, style});
        Line(c_.figure, from, to);
    }

    const RulerCanvases& c_;
    const core::SectionTable& table_;
    const FigureGeometry& g_;
    double pixelsPerInch_;
    TickDensity density_;
    RulerRange range_;
    double metrePixels_; // pixels of one metre of the section in the figure
    double verticalAxis_ = kUnsetAxis;
    double horizontalAxis_ = kUnsetAxis;
};

} // namespace

TickDensity RulerDensity(core::Unit unit, int S) {
    if (unit == core::Unit::Metre) {
        if (S > 50)
            return {2, 10};
        if (S > 10)
            return {10, 10};
        return {20, 1};
    }
    if (S > 100)
        return {1, 100};
    if (S > 40)
        return {2, 10};
    if (S > 10)
        return {10, 10};
    if (S > 2)
        return {40, 1};
    return {100, 1};
}

TickClass ClassifyTick(std::int64_t i, const TickDensity& density) {
    const double d = (static_cast<double>(i) / density.F) * 10;
    if (std::fmod(d, density.G / 2) != 0)
        return TickClass::Minor;
    return std::fmod(d, density.G) != 0 ? TickClass::Medium : TickClass::Major;
}

std::string RulerLabel(std::int64_t i, const TickDensity& density, core::Unit unit) {
    const double unitsPerMetre = 1000 / core::MillimetresPerUnit(unit);
    return core::NumberText(static_cast<double>(i) * unitsPerMetre / density.F);
}

RulerRange ComputeRulerRange(const core::SectionTable& table, const core::SectionExtents& extents,
                             const FigureGeometry& g) {
    const double toMetres = core::MillimetresPerUnit(table.UnitIsCm) / 1000;
    const double metresWide = g.width / g.p * 0.001 * g.S,
                 metresHigh = g.height / g.p * 0.001 * g.S;
    RulerRange range{};
    const double xStart0 = extents.xmin * toMetres - 0.001 * g.mX * g.S;
    range.xEnd = metresWide + xStart0;
    range.xStart = range.xEnd - metresWide;
    const double yBottom0 = extents.ymin * toMetres - 0.001 * g.mY * g.S;
    range.yTop = metresHigh + yBottom0;
    range.yBottom = range.yTop - metresHigh;
    return range;
}

void DrawRulersAndGrid(const RulerCanvases& canvases, const core::SectionTable& table,
                       const core::SectionExtents& extents, const FigureGeometry& geometry,
                       double pixelsPerInch) {
    RulerDrawer drawer(canvases, table, extents, geometry, pixelsPerInch);
    drawer.Prepare();
    drawer.XRuler();
    drawer.YRuler();
    drawer.Axes();
}

} // namespace zarnek::figure
