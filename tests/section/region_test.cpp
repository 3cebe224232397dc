#include "section/region.h"

#include "core/composite.h"
#include "core/near.h"
#include "core/section_rows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarnek::section {
namespace {

Region RegionOf(const std::vector<core::RowSpec>& rows) {
    return BuildRegion(core::TableOf(rows));
}

struct RegionCase {
    const char* name;
    std::vector<core::RowSpec> rows;
    double area, overlap, holesOutside;
    int parts;
};

class RegionFigures : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionFigures, AreaOverlapHolesOutsideAndParts) {
    const RegionCase& c = GetParam();
    const Region region = RegionOf(c.rows);
    EXPECT_TRUE(region.error.empty()) << region.error;
    // Arcs are polylines within 1E-5 of the size: areas within a few 1E-5 relative.
    const double scale = region.size * region.size;
    EXPECT_TRUE(core::Near(region.area, c.area, 1e-4, scale));
    EXPECT_TRUE(core::Near(region.overlapArea, c.overlap, 1e-4, scale));
    EXPECT_TRUE(core::Near(region.holesOutsideArea, c.holesOutside, 1e-4, scale));
    EXPECT_EQ(region.parts, c.parts);
}

const double pi = std::acos(-1.0);

INSTANTIATE_TEST_SUITE_P(
    Sections, RegionFigures,
    ::testing::Values(
        RegionCase{"one_rectangle", {{core::kRectangle, 0, 0, 2, 1}}, 2, 0, 0, 1},
        // A 1 × 1 plate drawn over the corner of a 2 × 2 plate: 1 m² counted twice.
        RegionCase{"plate_over_plate",
                   {{core::kRectangle, 0, 0, 2, 2}, {core::kRectangle, 1, 1, 2, 2}},
                   7,
                   1,
                   0,
                   1},
        // Plates that only share an edge neither overlap nor fall apart.
        RegionCase{"plates_edge_to_edge",
                   {{core::kRectangle, 0, 0, 2, 1}, {core::kRectangle, 0, 1, 2, 1}},
                   4,
                   0,
                   0,
                   1},
        RegionCase{"two_separate_squares",
                   {{core::kRectangle, 0, 0, 1, 1}, {core::kRectangle, 3, 0, 1, 1}},
                   2,
                   0,
                   0,
                   2},
        // A hole half outside the plate: half of it removes nothing.
        RegionCase{"hole_half_outside",
                   {{core::kRectangle, 0, 0, 2, 2}, {core::kRectangle, 1, 0.5, 2, 1, 0, true}},
                   3,
                   0,
                   1,
                   1},
        // Two deducted squares over each other: the hole is there once, but ΣA takes it away
        // twice, 4 m² of nothing.
        RegionCase{"holes_over_each_other",
                   {{core::kRectangle, 0, 0, 4, 4},
                    {core::kRectangle, 1, 1, 2, 2, 0, true},
                    {core::kRectangle, 1, 1, 2, 2, 0, true}},
                   12,
                   0,
                   4,
                   1},
        // A counted quarter circle in a deducted square rounds a corner off: it is material.
        RegionCase{"rounded_corner",
                   {{core::kRectangle, 0, 0, 2, 2},
                    {core::kRectangle, 1, 1, 1, 1, 0, true},
                    {core::kCircle, 1, 1, 0, 90, 1}},
                   3 + pi / 4,
                   0,
                   0,
                   1},
        RegionCase{"ring",
                   {{core::kCircle, 0, 0, 0, 360, 2}, {core::kCircle, 0, 0, 0, 360, 1, true}},
                   3 * pi,
                   0,
                   0,
                   1},
        // Two half discs of one circle make the disc; a third quarter lies over them.
        RegionCase{"sectors",
                   {{core::kCircle, 5, 5, 0, 180, 1},
                    {core::kCircle, 5, 5, 180, 360, 1},
                    {core::kCircle, 5, 5, 0, 90, 1}},
                   pi,
                   pi / 4,
                   0,
                   1},
        // The right triangles (0,0)(1,0)(0,1) and (1,1)(0,1)(1,0) make the unit square.
        RegionCase{"two_triangles_a_square",
                   {{core::kTriangle, 0, 0, 1, 1}, {core::kTriangle, 1, 1, -1, -1}},
                   1,
                   0,
                   0,
                   1},
        // Only deducted rows: no material, the whole hole lies outside it.
        RegionCase{"only_deducted", {{core::kRectangle, 0, 0, 2, 1, 0, true}}, 0, 0, 2, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Rolled shapes as the program writes them: an H's fillets are squares less a deducted quarter
// circle whose ends come from sines and cosines; an angle's tips are rounded by a deducted square
// with a counted quarter circle in it; a tube's corners likewise. The pieces meet, so nothing is
// counted twice, and the region's area is ΣA but for the arcs' chords (within 1E-5 of the size).
TEST(Region, RolledShapesAreOnePieceWithoutOverlap) {
    for (const char* name : {"H-300x300x10x15", "L-100x75x7", "RHS 100x50x5"}) {
        SCOPED_TRACE(name);
        const core::Shape* shape = core::FindShape(name);
        ASSERT_NE(shape, nullptr);
        core::SectionTable table;
        core::PutElements(table, 0, core::ShapeElements(*shape, {}, core::Unit::Centimetre));
        const Region region = BuildRegion(table);
        EXPECT_EQ(region.parts, 1);
        EXPECT_LT(region.overlapArea, 1e-12);
        EXPECT_LT(region.holesOutsideArea, 1e-12);
        EXPECT_TRUE(core::Near(region.area, core::ComputeComposite(table).A, 1e-4));
    }
}

// Far from the origin the region keeps its digits.
TEST(Region, FarFromTheOrigin) {
    const Region region = RegionOf(
        {{core::kRectangle, 1e7, -1e7, 2, 2}, {core::kRectangle, 1e7 + 1, -1e7 + 1, 2, 2}});
    EXPECT_TRUE(core::Near(region.area, 7, 1e-9));
    EXPECT_TRUE(core::Near(region.overlapArea, 1, 1e-9));
    EXPECT_TRUE(core::Near(region.ox, 1e7 + 1.5, 1e-15));
}

TEST(Region, ArcChordsStayWithinTheTolerance) {
    const Region region = RegionOf({{core::kCircle, 0, 0, 0, 360, 1}});
    ASSERT_FALSE(region.outline.empty());
    for (const auto& [a, b] : region.outline) {
        const double sagitta = 1 - std::hypot((a.x + b.x) / 2, (a.y + b.y) / 2);
        EXPECT_LE(sagitta, kChordError * region.size * 1.000001);
    }
}

// Each edge of the outline on a chord carries how far its arc lies beyond it, on average: summed
// over the edges times their lengths, the area the arcs add (counted) or take away (deducted)
// beyond the polygon. Straight edges carry nothing.
TEST(Region, OutlineGapsMakeUpTheAreaBetweenArcsAndChords) {
    const struct {
        const char* name;
        std::vector<core::RowSpec> rows;
        double area; // of the true figure
    } cases[] = {
        {"disc", {{core::kCircle, 0, 0, 0, 360, 1}}, pi},
        {"ring",
         {{core::kCircle, 0, 0, 0, 360, 1}, {core::kCircle, 0, 0, 0, 360, 0.9, true}},
         pi * (1 - 0.81)},
        {"sector", {{core::kCircle, 0, 0, 30, 200, 1}}, pi * 170 / 360},
        {"plate_with_a_hole",
         {{core::kRectangle, -2, -2, 4, 4}, {core::kCircle, 0, 0, 0, 360, 1, true}},
         16 - pi},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Region region = RegionOf(c.rows);
        ASSERT_EQ(region.outlineGaps.size(), region.outline.size());
        double beyond = 0;
        for (std::size_t i = 0; i < region.outline.size(); ++i) {
            const auto& [a, b] = region.outline[i];
            beyond += region.outlineGaps[i] * std::hypot(b.x - a.x, b.y - a.y);
            if (a.x == b.x || a.y == b.y) { // the plate's sides and a sector's radii
                EXPECT_EQ(region.outlineGaps[i], 0);
            }
        }
        EXPECT_NE(beyond, 0);
        EXPECT_TRUE(core::Near(region.area + beyond, c.area, 1e-9, c.area));
    }
}

// The area the overlap outline encloses, by ∮(x dy − y dx) / 2 along its edges.
double EnclosedArea(const std::vector<Edge>& edges) {
    double twice = 0;
    for (const auto& [a, b] : edges)
        twice += a.x * b.y - b.x * a.y;
    return twice / 2;
}

// The outline of what is counted twice encloses the overlap, and nothing where plates only
// touch or where a fillet's quarter circle sits in its deducted square.
TEST(Region, OverlapOutlineEnclosesTheOverlap) {
    const Region overlapping = RegionOf({{core::kRectangle, 0, 0, 2, 2},
                                         {core::kRectangle, 1, 1, 2, 2},
                                         {core::kRectangle, 5, 0, 1, 1}});
    EXPECT_EQ(overlapping.overlapOutline.size(), 4u);
    EXPECT_TRUE(core::Near(EnclosedArea(overlapping.overlapOutline), 1, 1e-12));
    EXPECT_TRUE(RegionOf({{core::kRectangle, 0, 0, 2, 1}, {core::kRectangle, 0, 1, 2, 1}})
                    .overlapOutline.empty());
    EXPECT_TRUE(RegionOf({{core::kRectangle, 0, 0, 4, 4},
                          {core::kRectangle, 0, 0, 1, 1, 0, true},
                          {core::kCircle, 1, 1, 180, 270, 1}})
                    .overlapOutline.empty());
}

// Angles the same to a millionth of a radian are one angle, as in the figure: a sector that falls
// short of a turn by less is the whole disc.
TEST(Region, ASectorShortOfATurnByLessThanTheShareIsTheDisc) {
    const Region disc = RegionOf({{core::kCircle, 0, 0, 0, 360, 1}});
    const Region nearlyDisc = RegionOf({{core::kCircle, 0, 0, 0.00001, 0, 1}});
    EXPECT_EQ(nearlyDisc.area, disc.area);
    EXPECT_EQ(nearlyDisc.outline.size(), disc.outline.size());
}

TEST(Region, EmptyAndDegenerateTables) {
    EXPECT_EQ(BuildRegion(core::SectionTable{}).parts, 0);
    // A rectangle of no height has no area and gives no piece.
    const Region flat =
        BuildRegion(std::vector<core::ElementInput>{{core::ElementShape::Rectangle, 0, 0, 1, 0}});
    EXPECT_EQ(flat.parts, 0);
    EXPECT_EQ(flat.area, 0);
}

} // namespace
} // namespace zarnek::section
