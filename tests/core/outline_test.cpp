#include "core/outline.h"

#include "near.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarnek::core {
namespace {

ElementInput Circle(double start, double end, double r, double x = 0, double y = 0) {
    return {
        .shape = ElementShape::Circle, .x = x, .y = y, .width = start, .height = end, .radius = r};
}

ElementInput Straight(ElementShape shape, double x, double y, double w, double h) {
    return {.shape = shape, .x = x, .y = y, .width = w, .height = h};
}

// The area the outline encloses, counter-clockwise: all of it lies above a line below its box.
double EnclosedArea(const Outline& outline) {
    return Above(outline, outline.box.ymin - 1).area;
}

TEST(ElementOutline, ReadsEachFigureOnce) {
    constexpr auto kRect = ElementShape::Rectangle, kTri = ElementShape::Triangle;
    const struct {
        const char* name;
        ElementInput in;
        double startDegrees, sweepDegrees;
        bool full;
        Box box;
        double area;
    } cases[] = {
        {"angles outside 0 to 360", Circle(-90, 450, 1), 270, 180, false, {0, 1, -1, 1}, kPi / 2},
        {"through the direction 0", Circle(270, 90, 1), 270, 180, false, {0, 1, -1, 1}, kPi / 2},
        {"equal angles", Circle(90, 90, 2, 3, 4), 90, 0, false, {3, 3, 4, 4}, 0},
        {"equal after a turn", Circle(370.5, 10.5, 2, 3, 4), 10.5, 0, false, {3, 3, 4, 4}, 0},
        {"360 to 0", Circle(360, 0, 1), 360, 0, false, {0, 0, 0, 0}, 0},
        {"0 to 360", Circle(0, 360, 1), 0, 360, true, {-1, 1, -1, 1}, kPi},
        {"0 to 720", Circle(0, 720, 1), 0, 360, true, {-1, 1, -1, 1}, kPi},
        // -90 becomes 270: the two angles are equal, and the sector is empty.
        {"-90 to 270", Circle(-90, 270, 1, 5, 6), 270, 0, false, {5, 5, 6, 6}, 0},
        {"a rounding short of a turn",
         Circle(10, 9.9999999999, 1),
         10,
         360,
         true,
         {-1, 1, -1, 1},
         kPi},
        // 0.00005° is less than a millionth of a radian, 0.0001° more.
        {"less than the share short of a turn",
         Circle(0, 359.99995, 1),
         0,
         359.99995,
         true,
         {-1, 1, -1, 1},
         Radians(359.99995) / 2},
        {"more than the share short of a turn",
         Circle(0, 359.9999, 1),
         0,
         359.9999,
         false,
         {-1, 1, -1, 1},
         Radians(359.9999) / 2},
        {"negative radius", Circle(0, 90, -1), 0, 90, false, {-1, 0, -1, 0}, kPi / 4},
        {"negative radius, full circle",
         Circle(0, 360, -2, 1, 1),
         0,
         360,
         true,
         {-1, 3, -1, 3},
         4 * kPi},
        {"radius 0", Circle(30, 200, 0, 2, -3), 30, 170, false, {2, 2, -3, -3}, 0},
        {"rectangle", Straight(kRect, 1, 1, 2, 3), 0, 0, false, {1, 3, 1, 4}, 6},
        {"rectangle of negative width",
         Straight(kRect, 1, 1, -2, 3),
         0,
         0,
         false,
         {-1, 1, 1, 4},
         6},
        {"rectangle of negative height",
         Straight(kRect, 1, 1, 2, -3),
         0,
         0,
         false,
         {1, 3, -2, 1},
         6},
        {"triangle", Straight(kTri, 0, 0, 3, 6), 0, 0, false, {0, 3, 0, 6}, 9},
        {"triangle of negative width", Straight(kTri, 0, 0, -3, 6), 0, 0, false, {-3, 0, 0, 6}, 9},
        {"triangle of negative sizes",
         Straight(kTri, 0, 0, -3, -6),
         0,
         0,
         false,
         {-3, 0, -6, 0},
         9},
        {"unknown shape",
         Straight(ElementShape::Unknown, 3, 4, 1, 2),
         0,
         0,
         false,
         {3, 3, 4, 4},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outline outline = ElementOutline(c.in, 0, 0);
        EXPECT_EQ(outline.box.xmin, c.box.xmin);
        EXPECT_EQ(outline.box.xmax, c.box.xmax);
        EXPECT_EQ(outline.box.ymin, c.box.ymin);
        EXPECT_EQ(outline.box.ymax, c.box.ymax);
        EXPECT_TRUE(Near(EnclosedArea(outline), c.area, 1e-12, 1));
        const Box& mirror = Mirrored(outline).box;
        EXPECT_EQ(mirror.xmin, c.box.ymin);
        EXPECT_EQ(mirror.ymax, c.box.xmax);
        if (c.in.shape != ElementShape::Circle)
            continue;
        const SectorAngles angles = SectorAnglesOf(c.in);
        EXPECT_EQ(angles.start, Radians(c.startDegrees));
        EXPECT_TRUE(Near(angles.sweep, Radians(c.sweepDegrees), 1e-12));
        EXPECT_EQ(angles.full, c.full);
        EXPECT_EQ(outline.hasArc, c.area != 0);
        EXPECT_EQ(outline.arc.full, c.full);
    }
}

TEST(ElementOutline, ANegativeRadiusTurnsTheArcHalfRound) {
    const Outline plus = ElementOutline(Circle(30, 100, 1.5, 2, -1), 0, 0);
    const Outline minus = ElementOutline(Circle(30, 100, -1.5, 2, -1), 0, 0);
    EXPECT_EQ(minus.arc.r, 1.5);
    EXPECT_TRUE(Near(minus.arc.from, plus.arc.from + kPi, 1e-15));
    EXPECT_TRUE(Near(minus.arc.to - minus.arc.from, plus.arc.to - plus.arc.from, 1e-15));
    // The box is mirrored through the centre.
    EXPECT_TRUE(Near(minus.box.xmin, 4 - plus.box.xmax, 1e-15, 4));
    EXPECT_TRUE(Near(minus.box.xmax, 4 - plus.box.xmin, 1e-15, 4));
    EXPECT_TRUE(Near(minus.box.ymin, -2 - plus.box.ymax, 1e-15, 4));
    EXPECT_TRUE(Near(minus.box.ymax, -2 - plus.box.ymin, 1e-15, 4));
}

TEST(DirectionAt, ExactWhereThePointIsTheQuarterPoint) {
    const Direction axes[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int quarter = -8; quarter <= 8; ++quarter) {
        const Direction d = DirectionAt(quarter * (kPi / 2), 1, 1);
        const Direction& axis = axes[(quarter % 4 + 4) % 4];
        EXPECT_EQ(d.x, axis.x) << quarter;
        EXPECT_EQ(d.y, axis.y) << quarter;
    }
    // Within the share of the figure's size a point is the quarter point; beyond it, its own;
    // and on a thin figure, a point near the quarter point stays where it is.
    const double near = kPi / 2 + 0.5 * kSameShare, off = kPi / 2 + 2 * kSameShare;
    EXPECT_EQ(DirectionAt(near, 1, 1).x, 0);
    EXPECT_EQ(DirectionAt(near, 4, 1).x, std::cos(near));
    EXPECT_EQ(DirectionAt(near, 1, 0.1).x, std::cos(near));
    EXPECT_EQ(DirectionAt(off, 1, 1).x, std::cos(off));
    EXPECT_LT(std::cos(off), 0);
}

} // namespace
} // namespace zarnek::core
