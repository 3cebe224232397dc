// Rolled H-sections and tubes built as element tables, against the printed steel tables.

#include "core/composite.h"
#include "core/element.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zarnek {
namespace {

struct Row {
    const char* shape;
    double x, y, width, height, radius = 0;
    bool deducted = false;
};

// Flanges and web as rectangles; each fillet a square of side r at a web-flange corner minus the
// quarter circle of radius r centred at the square's far corner. Centimetres, centred on x = 0.
std::vector<Row> HSection(double h, double b, double tw, double tf, double r) {
    const double bottom = tf, top = h - tf, right = tw / 2, left = -tw / 2;
    return {
        {kRectangle, -b / 2, 0, b, tf},
        {kRectangle, -b / 2, top, b, tf},
        {kRectangle, left, bottom, tw, h - 2 * tf},
        {kRectangle, right, bottom, r, r},
        {kCircle, right + r, bottom + r, 180, 270, r, true},
        {kRectangle, left, bottom, -r, r},
        {kCircle, left - r, bottom + r, 270, 360, r, true},
        {kRectangle, right, top, r, -r},
        {kCircle, right + r, top - r, 90, 180, r, true},
        {kRectangle, left, top, -r, -r},
        {kCircle, left - r, top - r, 0, 90, r, true},
    };
}

std::vector<Row> Tube(double diameter, double thickness) {
    return {{kCircle, 0, 0, 0, 360, diameter / 2},
            {kCircle, 0, 0, 0, 360, diameter / 2 - thickness, true}};
}

CompositeProperties Compute(const std::vector<Row>& rows) {
    SectionTable t;
    t.UnitIsCm = 1;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& r = rows[i];
        t.SetCell(ColShape, i, r.shape);
        t.SetCell(ColX, i, NumberText(r.x));
        t.SetCell(ColY, i, NumberText(r.y));
        t.SetCell(ColWidth, i, NumberText(r.width));
        t.SetCell(ColHeight, i, NumberText(r.height));
        t.SetCell(ColRadius, i, NumberText(r.radius));
        t.Deducted[i] = r.deducted ? -1 : 0;
        CalcElementRow(t, i);
    }
    return ComputeComposite(t);
}

// A printed table value and the unit of its last printed digit. The tables round by their own
// rule, so a printed value may sit up to one unit of its last digit from the exact one:
// H-300×300×10×15 prints A = 118.4 where the exact fillets, (4 − π)·r² in all, give 118.45.
struct Printed {
    double value, lastDigit;
};

void ExpectPrinted(double actual, Printed printed, const char* name) {
    EXPECT_LE(std::fabs(actual - printed.value), printed.lastDigit)
        << name << ": computed " << actual << ", table " << printed.value;
}

TEST(SteelTables, CompositeMatchesPublishedValues) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        Printed A, Ix, Iy, Zx, Zy;
    } cases[] = {
        {"H-300x300x10x15 r13",
         HSection(30, 30, 1.0, 1.5, 1.3),
         {118.4, 0.1},
         {20200, 100},
         {6750, 10},
         {1350, 10},
         {450, 1}},
        // Zx = Ix / (H/2) = 23457 / 20 = 1173, printed 1170.
        {"H-400x200x8x13 r13",
         HSection(40, 20, 0.8, 1.3, 1.3),
         {83.37, 0.01},
         {23500, 100},
         {1740, 10},
         {1170, 10},
         {174, 1}},
        // Tubes: A = π(D² − d²)/4, I = π(D⁴ − d⁴)/64, Z = I / (D/2).
        {"tube 267.4x6.0",
         Tube(26.74, 0.6),
         {49.27, 0.01},
         {4210, 10},
         {4210, 10},
         {315, 1},
         {315, 1}},
        {"tube 165.2x5.0",
         Tube(16.52, 0.5),
         {25.16, 0.01},
         {808, 1},
         {808, 1},
         {97.8, 0.1},
         {97.8, 0.1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CompositeProperties s = Compute(c.rows);
        ExpectPrinted(s.A, c.A, "A");
        ExpectPrinted(s.Inx, c.Ix, "Ix");
        ExpectPrinted(s.Iny, c.Iy, "Iy");
        ExpectPrinted(s.Zx1, c.Zx, "Zx top");
        ExpectPrinted(s.Zx2, c.Zx, "Zx bottom");
        ExpectPrinted(s.Zy1, c.Zy, "Zy right");
        ExpectPrinted(s.Zy2, c.Zy, "Zy left");
    }
}

} // namespace
} // namespace zarnek
