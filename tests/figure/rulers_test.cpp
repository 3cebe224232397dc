#include "figure/figure.h"
#include "figure/rulers.h"

#include "section_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace zarnek::figure {

namespace op = platform::op;

namespace {

using namespace zarnek::test;

TEST(RulerDensity, FollowsUnitAndScale) {
    struct Case {
        core::Unit unit;
        int S;
        double F, G;
    };
    const Case cases[] = {
        {core::Unit::Metre, 200, 2, 10},       {core::Unit::Metre, 60, 2, 10},
        {core::Unit::Metre, 50, 10, 10},       {core::Unit::Metre, 20, 10, 10},
        {core::Unit::Metre, 10, 20, 1},        {core::Unit::Metre, 2, 20, 1},
        {core::Unit::Centimetre, 200, 1, 100}, {core::Unit::Centimetre, 100, 2, 10},
        {core::Unit::Centimetre, 50, 2, 10},   {core::Unit::Centimetre, 40, 10, 10},
        {core::Unit::Centimetre, 20, 10, 10},  {core::Unit::Centimetre, 10, 40, 1},
        {core::Unit::Centimetre, 5, 40, 1},    {core::Unit::Centimetre, 2, 100, 1},
    };
    for (const Case& c : cases) {
        const TickDensity density = RulerDensity(c.unit, c.S);
        EXPECT_EQ(density.F, c.F) << core::UnitName(c.unit) << " 1/" << c.S;
        EXPECT_EQ(density.G, c.G) << core::UnitName(c.unit) << " 1/" << c.S;
    }
}

TEST(ClassifyTick, MajorMediumAndMinorTicks) {
    struct Case {
        TickDensity density;
        std::int64_t i;
        TickClass expected;
    };
    const Case cases[] = {
        // Every 0.1 m: majors at whole metres, medium at odd half metres.
        {{10, 10}, 0, TickClass::Major},
        {{10, 10}, 10, TickClass::Major},
        {{10, 10}, -20, TickClass::Major},
        {{10, 10}, 5, TickClass::Medium},
        {{10, 10}, -15, TickClass::Medium},
        {{10, 10}, 3, TickClass::Minor},
        // Every 0.5 m: no minor ticks.
        {{2, 10}, 1, TickClass::Medium},
        {{2, 10}, 2, TickClass::Major},
        // Every 1 cm: majors every 10 cm, medium at 5, 15, ... cm.
        {{100, 1}, 30, TickClass::Major},
        {{100, 1}, 5, TickClass::Medium},
        {{100, 1}, 7, TickClass::Minor},
        // Every 2.5 cm: 30 cm is major, 5 cm medium, 7.5 cm minor.
        {{40, 1}, 12, TickClass::Major},
        {{40, 1}, 2, TickClass::Medium},
        {{40, 1}, 3, TickClass::Minor},
        // Every 1 m: majors every 10 m.
        {{1, 100}, 10, TickClass::Major},
        {{1, 100}, 5, TickClass::Medium},
        {{1, 100}, 2, TickClass::Minor},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyTick(c.i, c.density), c.expected) << c.density.F << " " << c.i;
}

TEST(RulerLabel, InTheInputUnit) {
    EXPECT_EQ(RulerLabel(10, {10, 10}, core::Unit::Metre), "1");
    EXPECT_EQ(RulerLabel(-20, {10, 10}, core::Unit::Metre), "-2");
    EXPECT_EQ(RulerLabel(2, {20, 1}, core::Unit::Metre), "0.1");
    EXPECT_EQ(RulerLabel(30, {100, 1}, core::Unit::Centimetre), "30");
    EXPECT_EQ(RulerLabel(3, {2, 10}, core::Unit::Centimetre), "150");
}

struct Text {
    platform::Point at;
    std::string text;
    friend bool operator==(const Text&, const Text&) = default;
};

std::vector<Text> Texts(const platform::Picture& picture) {
    std::vector<Text> texts;
    for (const op::Text& t : OpsOf<op::Text>(picture))
        texts.push_back({t.at, t.text});
    return texts;
}

bool HasLine(const platform::Picture& picture, RecordedLine line) {
    const auto lines = Lines(picture);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

FigurePictures Draw(const core::SectionTable& table, int scale,
                    FigureSurroundings surroundings = {}) {
    const core::CompositeProperties section = core::ComputeComposite(table);
    return DrawFigure(table, section, scale, surroundings, FixedMetrics{});
}

// A 3 m × 1 m rectangle at the origin, metres at 1/50: the figure is 316 × 208 with mX =
// 11.852 mm, so xStart = −0.5926 m and a value v lies at x = (v + 0.5926) · 75.59; likewise
// yTop = 1.8746 m and y = (1.8746 − v) · 75.59. Labels are 8 points, half a character is 5.33
// pixels.
TEST(Rulers, MetresAtOneFiftiethFromZeroToThreeMetres) {
    const FigurePictures pictures = Draw(MakeTable({{core::kRectangle, 0, 0, 3, 1}}), 50);
    const platform::Pen dotted{platform::kAqua, 0, platform::PenStyle::Dot},
        dashed{platform::kAqua, 0, platform::PenStyle::Dash},
        solid{platform::kAqua, 0, platform::PenStyle::Solid};
    const platform::Pen blue{platform::kBlue, 0, platform::PenStyle::Solid};
    EXPECT_TRUE(HasLine(pictures.figure, {dotted, {52, 0}, {52, 208}}));  // 0.1 m
    EXPECT_TRUE(HasLine(pictures.figure, {dashed, {82, 0}, {82, 208}}));  // 0.5 m
    EXPECT_TRUE(HasLine(pictures.figure, {solid, {120, 0}, {120, 208}})); // 1 m
    EXPECT_TRUE(HasLine(pictures.figure, {solid, {195, 0}, {195, 208}})); // 2 m
    EXPECT_TRUE(HasLine(pictures.figure, {solid, {271, 0}, {271, 208}})); // 3 m
    // The origin carries the blue axes, not an aqua line.
    EXPECT_TRUE(HasLine(pictures.figure, {blue, {44, 0}, {44, 208}}));
    EXPECT_TRUE(HasLine(pictures.figure, {blue, {0, 141}, {316, 141}}));
    EXPECT_FALSE(HasLine(pictures.figure, {solid, {44, 0}, {44, 208}}));
    EXPECT_TRUE(HasLine(pictures.figure, {solid, {0, 66}, {316, 66}})); // y = 1 m

    // Ticks on both x rulers: minor 9 to 11, medium 8 to 12; no mark at a major.
    for (const platform::Picture* ruler : {&pictures.xRuler, &pictures.xRulerPrint}) {
        const platform::Pen pen = ruler == &pictures.xRuler ? platform::Pen{platform::kBlack, 1}
                                                            : platform::Pen{platform::kBlack, 0};
        EXPECT_TRUE(HasLine(*ruler, {pen, {52, 9}, {52, 11}}));
        EXPECT_TRUE(HasLine(*ruler, {pen, {82, 8}, {82, 12}}));
        const auto lines = Lines(*ruler);
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                                 [](const RecordedLine& l) { return l.from.x == 120; }));
        const std::vector<Text> labels = {
            {{39, 5}, "0"}, {{115, 5}, "1"}, {{190, 5}, "2"}, {{266, 5}, "3"}};
        EXPECT_EQ(Texts(*ruler), labels);
    }
    // The turned y labels are centred on their ticks: written from y + 5.33 upwards.
    const std::vector<Text> yLabels = {{{5, 147}, "0"}, {{5, 71}, "1"}};
    EXPECT_EQ(Texts(pictures.yRuler), yLabels);
    EXPECT_EQ(Texts(pictures.yRulerPrint), yLabels);
}

TEST(Rulers, ScreenRulersHaveAButtonFaceBackgroundAndPrintCopiesNone) {
    const FigurePictures pictures = Draw(MakeTable({{core::kRectangle, 0, 0, 3, 1}}), 50);
    EXPECT_EQ(pictures.xRuler.PixelSize(), (platform::Size{316, 20}));
    EXPECT_EQ(pictures.yRuler.PixelSize(), (platform::Size{20, 208}));
    EXPECT_EQ(pictures.yRulerPrint.PixelSize(), (platform::Size{20, 208}));
    const auto fills = OpsOf<op::FillRect>(pictures.xRuler);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (platform::Rect{0, 0, 316, 20}));
    EXPECT_TRUE(OpsOf<op::FillRect>(pictures.xRulerPrint).empty());
    EXPECT_TRUE(OpsOf<op::FillRect>(pictures.yRulerPrint).empty());
}

// Centimetres at 1/2: f = 5 mm per cm, xStart = −2 cm, x = (v + 0.02) · 1889.8 for v in metres.
TEST(Rulers, CentimetresAtOneHalfTickEveryCentimetreAndLabelEveryTen) {
    const FigurePictures pictures =
        Draw(MakeTable({{core::kRectangle, 0, 0, 30, 5}}, core::Unit::Centimetre), 2);
    EXPECT_TRUE(HasLine(pictures.xRuler, {{platform::kBlack, 1}, {56, 9}, {56, 11}}));   // 1 cm
    EXPECT_TRUE(HasLine(pictures.xRuler, {{platform::kBlack, 1}, {132, 8}, {132, 12}})); // 5 cm
    std::vector<std::string> labels;
    for (const Text& t : Texts(pictures.xRuler))
        labels.push_back(t.text);
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "10", "20", "30"}));
    EXPECT_EQ(Texts(pictures.xRuler)[1].at,
              (platform::Point{216, 5})); // 226.77 − 10.67 for two characters
}

// A 1 m square at (1.45, 1.45) with no room to widen: the figure's left edge is at x = 0.95 m
// and its bottom edge at y = 0.95 m, so the major ticks at 1 m lie 3.8 pixels inside the
// edges, closer than half a label.
TEST(Rulers, LabelsAtTheEdgesAreLeftOutButTheirGridLinesStay) {
    const FigurePictures pictures =
        Draw(MakeTable({{core::kRectangle, 1.45, 1.45, 1, 1}}), 50, {96, {1920, 1080}, {10, 10}});
    EXPECT_EQ(pictures.geometry.height, 151);
    const platform::Pen solid{platform::kAqua, 0, platform::PenStyle::Solid};
    EXPECT_TRUE(HasLine(pictures.figure, {solid, {3, 0}, {3, 151}}));
    EXPECT_TRUE(HasLine(pictures.figure, {solid, {0, 147}, {151, 147}}));
    EXPECT_EQ(Texts(pictures.xRuler), (std::vector<Text>{{{74, 5}, "2"}}));
    EXPECT_EQ(Texts(pictures.yRuler), (std::vector<Text>{{{5, 76}, "2"}}));
}

TEST(Rulers, AnEmptyTableShowsBothAxesCentredInTheScrollBox) {
    const FigurePictures pictures = Draw(core::SectionTable{}, 50);
    const auto lines = Lines(pictures.figure);
    const auto blue = std::count_if(lines.begin(), lines.end(), [](const RecordedLine& l) {
        return l.pen.color == platform::kBlue;
    });
    EXPECT_EQ(blue, 2);
    // mX = 41.88 mm: the y axis at trunc(41.88 p) = 158, the middle of 316.
    EXPECT_TRUE(HasLine(pictures.figure, {{platform::kBlue, 0}, {158, 0}, {158, 208}}));
    EXPECT_TRUE(OpsOf<op::FloodFill>(pictures.figure).empty());
}

// Glyphs wider than the half length the labels are placed by, as a real font's can be: a label
// then reaches past its own tick towards the next one.
class WideMetrics : public platform::FontMetrics {
  public:
    platform::Size TextExtent(const platform::Font&, const std::string& text) const override {
        return {11 * static_cast<int>(text.size()), 12};
    }
};

// At least two blank pixels lie between a label and every tick mark beside it, on both rulers,
// for the screen and for the sheet; the grid lines of the ticks left out stay in the figure.
TEST(Rulers, LabelsKeepAGapFromTheTicks) {
    const struct {
        const char* name;
        core::SectionTable table;
        int scale;
    } cases[] = {
        {"centimetres at 1/5 round the origin",
         MakeTable({{core::kRectangle, -25, -25, 50, 50}}, core::Unit::Centimetre), 5},
        {"metres at 1/50 left of the origin", MakeTable({{core::kRectangle, -3, -2, 3, 2}}), 50},
        {"centimetres at 1/2",
         MakeTable({{core::kRectangle, -30, 0, 30, 5}}, core::Unit::Centimetre), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const core::CompositeProperties section = core::ComputeComposite(c.table);
        const FigurePictures pictures =
            DrawFigure(c.table, section, c.scale, FigureSurroundings{}, WideMetrics{});
        for (const platform::Picture* ruler : {&pictures.xRuler, &pictures.xRulerPrint}) {
            const auto labels = Texts(*ruler);
            ASSERT_FALSE(labels.empty());
            for (const RecordedLine& tick : Lines(*ruler))
                for (const Text& label : labels) {
                    const int right = label.at.x + 11 * static_cast<int>(label.text.size());
                    EXPECT_TRUE(tick.from.x <= label.at.x - 3 || tick.from.x >= right + 2)
                        << "tick at " << tick.from.x << ", label " << label.text;
                }
        }
        for (const platform::Picture* ruler : {&pictures.yRuler, &pictures.yRulerPrint}) {
            const auto labels = Texts(*ruler);
            ASSERT_FALSE(labels.empty());
            // A turned label runs upwards from where it is written.
            for (const RecordedLine& tick : Lines(*ruler))
                for (const Text& label : labels) {
                    const int top = label.at.y - 11 * static_cast<int>(label.text.size());
                    EXPECT_TRUE(tick.from.y <= top - 3 || tick.from.y >= label.at.y + 2)
                        << "tick at " << tick.from.y << ", label " << label.text;
                }
        }
        EXPECT_EQ(Lines(pictures.figure), Lines(Draw(c.table, c.scale).figure))
            << "the grid is the same whatever the labels";
    }
}

} // namespace
} // namespace zarnek::figure
