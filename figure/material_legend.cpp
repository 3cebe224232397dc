#include "material_legend.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace zarnek::figure {

using platform::Point;

namespace {

constexpr platform::Color kPatternColor = platform::kGrey;

// The legend in figure pixels: its padding, a swatch and the gap to its text, one line a
// material; its names are cut short to leave the figure's other half clear. The text gets a
// little more room on its right, where glyphs set without antialiasing may pass their measure.
constexpr int kLegendPadding = 4, kLegendTextRoom = 3;
constexpr int kSwatchWidth = 20, kSwatchHeight = 11;
constexpr int kSwatchGap = 5;
constexpr int kLegendTextHeight = 12;
constexpr int kLegendLine = 16;

bool StartsWith(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix;
}

platform::Font LegendFont() {
    platform::Font font;
    font.height = kLegendTextHeight;
    return font;
}

int OverlapArea(platform::Rect a, platform::Rect b) {
    const int width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const int height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The materials of the counted rows, each once, in the table's order.
std::vector<int> UsedMaterials(const core::SectionTable& table) {
    std::vector<int> used;
    for (const int row : core::CountedRows(table))
        used.push_back(table.rows[row].material);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return used;
}

// "2 コンクリート Fc24": the material's number and name.
std::string LegendText(const core::SectionTable& table, int material) {
    return std::to_string(material + 1) + " " + table.materials[material].name;
}

// The corner of the figure where the legend hides the least of the counted elements' boxes.
Point LegendCorner(platform::Size legend, const core::SectionTable& table,
                   const FigureGeometry& g) {
    std::vector<platform::Rect> boxes;
    for (const int row : core::CountedRows(table)) {
        const core::ElementProperties& e = table.Elem(row);
        boxes.push_back({platform::Truncate(g.PixelX(e.xmin)), platform::Truncate(g.PixelY(e.ymax)),
                         platform::Truncate(g.PixelX(e.xmax)) + 1,
                         platform::Truncate(g.PixelY(e.ymin)) + 1});
    }
    const int left = kLegendPadding, right = g.width - kLegendPadding - legend.width;
    const int top = kLegendPadding, bottom = g.height - kLegendPadding - legend.height;
    Point best;
    int least = -1;
    for (const Point corner :
         {Point{right, top}, Point{left, top}, Point{right, bottom}, Point{left, bottom}}) {
        const platform::Rect place{corner.x, corner.y, corner.x + legend.width,
                                   corner.y + legend.height};
        int hidden = 0;
        for (const platform::Rect& box : boxes)
            hidden += OverlapArea(place, box);
        if (least < 0 || hidden < least) {
            least = hidden;
            best = corner;
        }
    }
    return best;
}

} // namespace

platform::Brush MaterialBrush(const core::SectionTable& table, int material) {
    using platform::BrushStyle;
    const auto brush = [](BrushStyle style) { return platform::Brush{kPatternColor, style}; };
    if (!core::IsTransformed(table))
        return brush(BrushStyle::Hatch);
    const std::string& name = table.materials[material].name;
    if (StartsWith(name, "コンクリート"))
        return brush(BrushStyle::Dots);
    if (material == 0 || StartsWith(name, "鋼材"))
        return brush(BrushStyle::Hatch);
    return brush(BrushStyle::CrossHatch);
}

void DrawMaterialLegend(platform::Canvas& figure, const core::SectionTable& table,
                        const FigureGeometry& g) {
    if (!core::UsesSeveralMaterials(table))
        return;
    const std::vector<int> used = UsedMaterials(table);
    figure.SetFont(LegendFont());
    const int textRoom = g.width / 2;
    std::vector<std::string> texts;
    int textWidth = 0;
    for (const int material : used) {
        texts.push_back(platform::FitText(figure, LegendText(table, material), textRoom));
        textWidth = std::max(textWidth, figure.TextExtent(texts.back()).width);
    }
    const platform::Size size{
        2 * kLegendPadding + kSwatchWidth + kSwatchGap + textWidth + kLegendTextRoom,
        2 * kLegendPadding + kLegendLine * (static_cast<int>(used.size()) - 1) + kLegendTextHeight};
    const Point at = LegendCorner(size, table, g);

    figure.SetPen({platform::kBlack, 0, platform::PenStyle::Solid});
    figure.SetBrush({platform::kWhite, platform::BrushStyle::Solid});
    figure.FillRect({at.x, at.y, at.x + size.width, at.y + size.height});
    const Point frame[] = {at,
                           {at.x + size.width - 1, at.y},
                           {at.x + size.width - 1, at.y + size.height - 1},
                           {at.x, at.y + size.height - 1},
                           at};
    figure.Polyline(frame);
    for (std::size_t i = 0; i < used.size(); ++i) {
        const int x = at.x + kLegendPadding;
        const int y = at.y + kLegendPadding + kLegendLine * static_cast<int>(i);
        figure.SetBrush(MaterialBrush(table, used[i]));
        figure.FillRect({x, y, x + kSwatchWidth, y + kSwatchHeight});
        const Point swatch[] = {{x, y},
                                {x + kSwatchWidth, y},
                                {x + kSwatchWidth, y + kSwatchHeight},
                                {x, y + kSwatchHeight},
                                {x, y}};
        figure.Polyline(swatch);
        figure.SetBrush({platform::kWhite, platform::BrushStyle::Clear});
        figure.TextOut({x + kSwatchWidth + kSwatchGap, y}, texts[i]);
    }
    figure.SetBrush({platform::kWhite, platform::BrushStyle::Solid});
}

} // namespace zarnek::figure
