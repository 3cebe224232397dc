#include "figure/figure.h"
#include "figure/material_legend.h"
#include "figure/section_drawing.h"

#include "section_fixture.h"

#include <gtest/gtest.h>

namespace zarnek::figure {

namespace op = platform::op;

namespace {

using namespace zarnek::test;

FigurePictures Draw(const core::SectionTable& table, int scale = 50) {
    const core::CompositeProperties section = core::ComputeComposite(table);
    return DrawFigure(table, section, scale, FigureSurroundings{}, FixedMetrics{});
}

std::vector<platform::Point> Seeds(const platform::Picture& picture) {
    std::vector<platform::Point> seeds;
    for (const op::FloodFill& fill : OpsOf<op::FloodFill>(picture))
        seeds.push_back(fill.seed);
    return seeds;
}

TEST(FilletPartner, ADeductedCircleAndARectangleSharingABoxNotTallerThanWide) {
    struct Case {
        const char* name;
        core::SectionTable table;
        int rectanglePartner, circlePartner;
    };
    const Case cases[] = {
        {"quarter circle in a square",
         MakeTable({{core::kRectangle, 0, 0, 1, 1}, {core::kCircle, 0, 0, 0, 90, 1, true}}), 1, 0},
        {"circle not deducted",
         MakeTable({{core::kRectangle, 0, 0, 1, 1}, {core::kCircle, 0, 0, 0, 90, 1}}), -1, -1},
        {"boxes differ",
         MakeTable({{core::kRectangle, 0, 0, 1.5, 1}, {core::kCircle, 0, 0, 0, 90, 1, true}}), -1,
         -1},
        // A half circle from 90° to 270° has a box 1 wide and 2 high: no search runs.
        {"taller than wide",
         MakeTable({{core::kRectangle, 0, 0, 1, 2}, {core::kCircle, 1, 1, 90, 270, 1, true}}), -1,
         -1},
        // Bounds are the same to a share of the element's size, at any size.
        {"quarter circle in a square of 1e-11",
         MakeTable(
             {{core::kRectangle, 0, 0, 1e-11, 1e-11}, {core::kCircle, 0, 0, 0, 90, 1e-11, true}}),
         1, 0},
        {"boxes of 1e-11 differ",
         MakeTable(
             {{core::kRectangle, 0, 0, 1.5e-11, 1e-11}, {core::kCircle, 0, 0, 0, 90, 1e-11, true}}),
         -1, -1},
        {"quarter circle in a square of 1e6, away from the origin",
         MakeTable({{core::kRectangle, 1e6, -1e6, -1e6, 1e6},
                    {core::kCircle, 1e6, -1e6, 90, 180, 1e6, true}}),
         1, 0},
        // The rectangle's own deduction is not looked at.
        {"deducted rectangle",
         MakeTable(
             {{core::kRectangle, 0, 0, 1, 1, NAN, true}, {core::kCircle, 0, 0, 0, 90, 1, true}}),
         1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilletPartner(c.table, 0), c.rectanglePartner) << c.name;
        EXPECT_EQ(FilletPartner(c.table, 1), c.circlePartner) << c.name;
    }
}

TEST(Hatching, SmallElementsAreOutlinedButNotHatched) {
    struct Case {
        RowInput row;
        std::size_t fills;
    };
    // At 1/50 one metre is 75.6 pixels: 0.05 m is 3.8 pixels, 0.1 m 7.6.
    const Case cases[] = {
        {{core::kRectangle, 0, 0, 0.05, 1}, 0},
        {{core::kRectangle, 0, 0, 1, 0.05}, 0},
        {{core::kRectangle, 0, 0, 0.1, 0.1}, 1},
        {{core::kTriangle, 0, 0, 1, 0.05}, 0},
        // 0.075 m is 5.7 pixels: above 4, but 3/5.7 + 3/5.7 ≥ 1, so no corner holds a seed.
        {{core::kTriangle, 0, 0, 0.075, 0.075}, 0},
        {{core::kTriangle, 0, 0, 0.2, 0.2}, 1},
    };
    for (const Case& c : cases) {
        const FigurePictures pictures = Draw(MakeTable({c.row}));
        EXPECT_EQ(Seeds(pictures.figure).size(), c.fills)
            << c.row.shape << " " << c.row.width << " " << c.row.height;
        EXPECT_EQ(OpsOf<op::Polyline>(pictures.figure).size(), 1u);
    }
}

TEST(Hatching, SeedsLieThreePixelsInsideTheFirstCornerAndFollowAFlip) {
    // A 1 m element at 1/50 in a 316 × 208 figure: (X, Y) = (0, 0) at (120.3, 141.9) and the
    // far corner 75.6 pixels right and up; flipped, the same box drawn from (1, 0).
    struct Case {
        RowInput row;
        platform::Point seed;
    };
    const Case cases[] = {
        {{core::kRectangle, 0, 0, 1, 1}, {123, 138}},
        {{core::kTriangle, 0, 0, 1, 1}, {123, 138}},
        {{core::kRectangle, 1, 0, -1, 1}, {192, 138}}, // 195.9 − 3
        {{core::kRectangle, 0, 1, 1, -1}, {123, 69}},  // 66.3 + 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(Seeds(Draw(MakeTable({c.row})).figure), std::vector<platform::Point>{c.seed})
            << c.row.shape;
}

TEST(Hatching, ATriangleSeedInsideAnotherBoxGivesWayToTheNextCorner) {
    // The small square covers the right angle, so the triangle is hatched from its x-leg corner.
    const FigurePictures pictures =
        Draw(MakeTable({{core::kTriangle, 0, 0, 1, 1}, {core::kRectangle, -0.1, -0.1, 0.2, 0.2}}));
    const std::vector<platform::Point> seeds = Seeds(pictures.figure);
    ASSERT_FALSE(seeds.empty());
    const double leftOfTriangle = pictures.geometry.PixelX(0), metre = pictures.geometry.Pixels(1);
    EXPECT_GT(seeds[0].x, leftOfTriangle + 0.8 * metre);
}

TEST(Hatching, ARectangleWhollyInsideAnotherBoxIsRefusedEverySeed) {
    const FigurePictures pictures =
        Draw(MakeTable({{core::kRectangle, 0, 0, 2, 2}, {core::kRectangle, 0.5, 0.5, 1, 1}}));
    // Only the outer rectangle's first seed fills.
    EXPECT_EQ(Seeds(pictures.figure).size(), 1u);
}

TEST(Hatching, DeductedElementsAreNotHatched) {
    const FigurePictures pictures = Draw(
        MakeTable({{core::kRectangle, 0, 0, 2, 2}, {core::kRectangle, 0.5, 0.5, 1, 1, NAN, true}}));
    EXPECT_EQ(Seeds(pictures.figure).size(), 1u);
}

// The pattern follows the material's kind as its name gives it; a section of one material is
// hatched whatever its material is called, and so is a reference whose name tells nothing.
TEST(Materials, EachMaterialsPatternFollowsItsKind) {
    using platform::BrushStyle;
    const struct {
        std::vector<std::string> names;
        int material;
        BrushStyle style;
    } cases[] = {
        {{"コンクリート Fc24"}, 0, BrushStyle::Hatch},
        {{"鋼材", "コンクリート Fc24"}, 0, BrushStyle::Hatch},
        {{"鋼材", "コンクリート Fc24"}, 1, BrushStyle::Dots},
        {{"コンクリート Fc24", "鋼材 SD345"}, 0, BrushStyle::Dots},
        {{"コンクリート Fc24", "鋼材 SD345"}, 1, BrushStyle::Hatch},
        {{"SS400", "木材 E95-F315"}, 0, BrushStyle::Hatch},
        {{"SS400", "木材 E95-F315"}, 1, BrushStyle::CrossHatch},
        {{"鋼材", "ステンレス鋼 SUS304"}, 1, BrushStyle::CrossHatch},
    };
    for (const auto& c : cases) {
        core::SectionTable table;
        table.materials.clear();
        for (const std::string& name : c.names)
            table.materials.push_back({name, 205000, 79000});
        const platform::Brush brush = MaterialBrush(table, c.material);
        EXPECT_EQ(brush.style, c.style) << c.names[c.material] << " of " << c.names.size();
        EXPECT_EQ(brush.color, platform::kGrey);
    }
}

// The legend names each material the counted rows use, in the table's order, and is drawn only
// while they use more than one; a material no row uses is not named.
TEST(Materials, TheLegendNamesTheUsedMaterialsWhileThereAreSeveral) {
    const core::Material concrete{"コンクリート Fc24", 24682.4, 10284.3};
    const core::Material timber{"木材 E95-F315", 9500, 600};
    const auto legend = [](const core::SectionTable& table) {
        std::vector<std::string> texts;
        for (const op::Text& text : OpsOf<op::Text>(Draw(table).figure))
            texts.push_back(text.text);
        return texts;
    };
    const core::SectionTable twoPlates =
        MakeTable({{core::kRectangle, 0, 0, 1, 1}, {core::kRectangle, 0, 1, 1, 1}});
    EXPECT_EQ(legend(WithMaterials(twoPlates, {concrete, timber}, {2, 0})),
              (std::vector<std::string>{"1 鋼材", "3 木材 E95-F315"}));
    EXPECT_EQ(legend(WithMaterials(twoPlates, {concrete}, {1, 1})), std::vector<std::string>{});
    EXPECT_EQ(legend(twoPlates), std::vector<std::string>{});
}

TEST(Sectors, ArcFromStartToEndAndEverySeedTried) {
    // 90° to 0° becomes 90° to 360°: the arc starts straight above the centre and ends to its
    // right, and the seven seeds at every eighth of the 270° sweep all fill.
    const FigurePictures pictures = Draw(MakeTable({{core::kCircle, 0, 0, 90, 0, 1}}));
    const auto arcs = OpsOf<op::Arc>(pictures.figure);
    ASSERT_EQ(arcs.size(), 1u);
    const platform::Point centre =
        platform::TruncatedPoint(pictures.geometry.PixelX(0), pictures.geometry.PixelY(0));
    const int r = platform::Truncate(pictures.geometry.Pixels(1));
    EXPECT_NEAR(arcs[0].start.x, centre.x, 1);
    EXPECT_NEAR(arcs[0].start.y, centre.y - r, 1);
    EXPECT_NEAR(arcs[0].end.x, centre.x + r, 1);
    EXPECT_NEAR(arcs[0].end.y, centre.y, 1);
    EXPECT_EQ(Seeds(pictures.figure).size(), 7u);
    EXPECT_TRUE(OpsOf<op::Ellipse>(pictures.figure).empty());
}

TEST(Sectors, AFullCircleIsAnEllipseWithoutRadii) {
    const FigurePictures pictures = Draw(MakeTable({{core::kCircle, 0, 0, 0, 360, 1}}));
    EXPECT_EQ(OpsOf<op::Ellipse>(pictures.figure).size(), 1u);
    EXPECT_TRUE(OpsOf<op::Arc>(pictures.figure).empty());
    EXPECT_TRUE(OpsOf<op::Polyline>(pictures.figure).empty());
}

TEST(CentroidalAxes, DashDotThirtyCentimetresBeyondTheSection) {
    const FigurePictures pictures = Draw(MakeTable({{core::kRectangle, 0, 0, 1, 1}}));
    const FigureGeometry& g = pictures.geometry;
    const platform::Pen dashDot{platform::kBlack, 0, platform::PenStyle::DashDot};
    std::vector<RecordedLine> axes;
    for (const RecordedLine& line : Lines(pictures.figure))
        if (line.pen == dashDot)
            axes.push_back(line);
    const std::vector<RecordedLine> expected = {
        {dashDot, platform::TruncatedPoint(g.PixelX(0.5), g.PixelY(1.3)),
         platform::TruncatedPoint(g.PixelX(0.5), g.PixelY(-0.3))},
        {dashDot, platform::TruncatedPoint(g.PixelX(-0.3), g.PixelY(0.5)),
         platform::TruncatedPoint(g.PixelX(1.3), g.PixelY(0.5))},
    };
    EXPECT_EQ(axes, expected);
}

TEST(Figure, NoAreaGivesBackgroundGridAndAxesOnly) {
    // The deducted copy cancels the area.
    const FigurePictures pictures = Draw(
        MakeTable({{core::kRectangle, 0, 0, 1, 2}, {core::kRectangle, 0, 0, 1, 2, NAN, true}}));
    EXPECT_TRUE(OpsOf<op::Polyline>(pictures.figure).empty());
    EXPECT_TRUE(Seeds(pictures.figure).empty());
}

// The figure shows what the rows were computed from: a cell being typed in, even one that is no
// number yet, changes nothing until its row is computed again.
TEST(Figure, ACellBeingTypedChangesNothingUntilItsRowIsComputed) {
    core::SectionTable table =
        MakeTable({{core::kRectangle, 0, 0, 1, 1}, {core::kRectangle, 2, 0, 1, 1}});
    const auto before = OpsOf<op::Polyline>(Draw(table).figure);
    core::SetInputText(table, core::ColX, 1, "abc");
    const auto typing = OpsOf<op::Polyline>(Draw(table).figure);
    ASSERT_EQ(typing.size(), 2u);
    for (std::size_t i = 0; i < typing.size(); ++i)
        EXPECT_EQ(typing[i].points, before[i].points);
}

TEST(Figure, ExtremeInputsDrawWithoutFailing) {
    const std::vector<RowInput> rows = {
        {core::kRectangle, 0, 0, 1e300, 1},      {core::kRectangle, -1e200, 1e200, 2, 1e-300},
        {core::kTriangle, 0, 0, -1e30, 1e30},    {core::kCircle, 0, 0, 0, 360, 1e250},
        {core::kCircle, 5, 5, 1e300, -1e300, 2}, {core::kCircle, 0, 0, 10, 20, -3},
    };
    for (const RowInput& row : rows)
        for (const int scale : {2, 200}) {
            const FigurePictures pictures =
                Draw(MakeTable({row, {core::kRectangle, 0, 0, 1, 1}}), scale);
            EXPECT_LE(pictures.geometry.width, 1920);
            EXPECT_LE(pictures.geometry.height, 1080);
        }
}

} // namespace
} // namespace zarnek::figure
