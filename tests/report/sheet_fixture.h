#pragma once
// Tables, papers and measured fonts for the calculation sheet tests. Papers are given at 254
// pixels per inch, ten pixels to the millimetre, so that positions read as millimetres.

#include "core/composite.h"
#include "core/element.h"
#include "core/number_text.h"
#include "core/result_texts.h"
#include "report/sheet_page.h"

#include <optional>
#include <string>
#include <vector>

namespace zarnek::test {

inline constexpr int kDpi = 254;
inline constexpr double kPxPerMm = 10;

inline report::PageDevice Paper(double widthMm, double heightMm) {
    return {{static_cast<int>(widthMm * kPxPerMm), static_cast<int>(heightMm * kPxPerMm)},
            kDpi,
            kDpi,
            96};
}
inline const report::PageDevice kA4 = Paper(210, 297);
inline const report::PageDevice kA4Landscape = Paper(297, 210);
inline const report::PageDevice kA3 = Paper(297, 420);

// A fixed-pitch font: half-width characters are half as wide as the font is high, others as
// wide. Ten digits are thus five heights wide, and one digit of the body font is one cell.
class PitchMetrics : public platform::FontMetrics {
  public:
    platform::Size TextExtent(const platform::Font& font, const std::string& text) const override {
        int halves = 0;
        for (const unsigned char c : text)
            if (c < 0x80)
                halves += 1;
            else if (c >= 0xC0)
                halves += 2; // the lead byte of a full-width character
        return {halves * font.height / 2, font.height};
    }
};

// `count` rectangles of 1 × 2 in metres, in rows 0, 1, 2, ..., the first `deducted` of them
// deducted.
inline core::SectionTable Rectangles(int count, int deducted = 0) {
    core::SectionTable table;
    for (int row = 0; row < count; ++row) {
        core::SetInputText(table, core::ColShape, row, core::kRectangle);
        core::SetInputText(table, core::ColX, row, core::NumberText(row));
        core::SetInputText(table, core::ColY, row, "0");
        core::SetInputText(table, core::ColWidth, row, "1");
        core::SetInputText(table, core::ColHeight, row, "2");
        table.rows[row].deducted = row < deducted;
        core::ComputeRow(table, row);
    }
    return table;
}

// The table as a transformed section: concrete and a timber of a name too long for its column
// after the steel reference, the first row of concrete.
inline core::SectionTable Transformed(core::SectionTable table) {
    table.materials.push_back({"コンクリート Fc24", 24682.4, 10284.3});
    table.materials.push_back(
        {"木材 構造用集成材 E95-F315 対称異等級構成 （ラミナ厚 30 mm、梁せい方向に積層）", 9500,
         600});
    table.rows[0].material = 1;
    return table;
}

// A recorded figure of the given size in pixels of a 96 pixels-per-inch screen.
inline platform::Picture ScreenPicture(int width, int height) {
    return platform::Picture({width, height}, 96 / 25.4);
}

// Everything a page is drawn from, kept together.
struct Sheet {
    core::SectionTable table;
    platform::Picture figure = ScreenPicture(300, 200);
    platform::Picture xRuler = ScreenPicture(300, 20);
    platform::Picture yRuler = ScreenPicture(20, 200);
    core::PanelTexts panel{};
    PitchMetrics metrics;
    const report::ExtendedBlock* extended = nullptr;
    std::vector<std::string> compositeNotes;
    std::optional<report::SheetFooter> footer;

    explicit Sheet(core::SectionTable sectionTable) : table(std::move(sectionTable)) {
        panel = core::FormatPanel(core::ComputeComposite(table), table.UnitIsCm);
    }
    // A figure of the given size, its rulers along it.
    void SetFigure(int width, int height) {
        figure = ScreenPicture(width, height);
        xRuler = ScreenPicture(width, 20);
        yRuler = ScreenPicture(20, height);
    }
    report::SheetSource Source() const {
        return {table, panel, figure, xRuler, yRuler, extended, compositeNotes, footer};
    }
    report::SheetLayout Layout(const report::PageDevice& paper) const {
        return report::SetUpPages(paper, table, figure, metrics, report::SizeOf(extended),
                                  static_cast<int>(compositeNotes.size()));
    }
    platform::Picture Page(const report::SheetLayout& layout, int page,
                           int placement = report::kPlaceLeft) const {
        return report::RenderPage(layout, Source(), page, placement, metrics);
    }
};

// The texts written directly on a page, in order, with where they start.
inline std::vector<platform::op::Text> Texts(const platform::Picture& page) {
    std::vector<platform::op::Text> texts;
    for (const platform::DrawOp& drawOp : page.Ops())
        if (const auto* text = std::get_if<platform::op::Text>(&drawOp))
            texts.push_back(*text);
    return texts;
}

inline const platform::op::Text* FindText(const platform::Picture& page, const std::string& text) {
    for (const platform::DrawOp& drawOp : page.Ops())
        if (const auto* found = std::get_if<platform::op::Text>(&drawOp);
            found && found->text == text)
            return found;
    return nullptr;
}

inline std::vector<platform::op::StretchDraw> Stretches(const platform::Picture& page) {
    std::vector<platform::op::StretchDraw> stretches;
    for (const platform::DrawOp& drawOp : page.Ops())
        if (const auto* stretch = std::get_if<platform::op::StretchDraw>(&drawOp))
            stretches.push_back(*stretch);
    return stretches;
}

} // namespace zarnek::test
