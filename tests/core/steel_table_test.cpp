// Rolled H-sections and tubes built as element tables, against the printed steel tables.

#include "core/composite.h"
#include "core/extended.h"
#include "section_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zarnek::core {
namespace {

// Flanges and web as rectangles; each fillet a square of side r at a web-flange corner minus the
// quarter circle of radius r centred at the square's far corner. Centimetres, centred on x = 0.
std::vector<RowSpec> HSection(double h, double b, double tw, double tf, double r) {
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

std::vector<RowSpec> Tube(double diameter, double thickness) {
    return {{kCircle, 0, 0, 0, 360, diameter / 2},
            {kCircle, 0, 0, 0, 360, diameter / 2 - thickness, true}};
}

CompositeProperties Compute(const std::vector<RowSpec>& rows) {
    SectionTable t = TableOf(rows, Unit::Centimetre);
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
        std::vector<RowSpec> rows;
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
        ExpectPrinted(*s.Zx1, c.Zx, "Zx top");
        ExpectPrinted(*s.Zx2, c.Zx, "Zx bottom");
        ExpectPrinted(*s.Zy1, c.Zy, "Zy right");
        ExpectPrinted(*s.Zy2, c.Zy, "Zy left");
    }
}

// ArcelorMittal Sections, IPE range (sections.arcelormittal.com, as tabulated in Pedro Biel's
// "ArcelorMittal Sections" data of 2016-02-01): h, b, tw, tf, r in mm; Wpl and i as printed.
TEST(SteelTables, PlasticModuliAndRadiiMatchPublishedValues) {
    const struct {
        const char* name;
        std::vector<RowSpec> rows;
        Printed Wply, Wplz, iy, iz;
    } cases[] = {
        {"IPE 80",
         HSection(8.0, 4.6, 0.38, 0.52, 0.5),
         {23.2, 0.1},
         {5.8, 0.1},
         {3.24, 0.01},
         {1.05, 0.01}},
        {"IPE A 80",
         HSection(7.8, 4.6, 0.33, 0.42, 0.5),
         {19.0, 0.1},
         {4.7, 0.1},
         {3.18, 0.01},
         {1.04, 0.01}},
        {"IPE AA 80",
         HSection(7.8, 4.6, 0.32, 0.42, 0.5),
         {18.9, 0.1},
         {4.7, 0.1},
         {3.19, 0.01},
         {1.04, 0.01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionTable t = TableOf(c.rows, Unit::Centimetre);
        const CompositeProperties s = ComputeComposite(t);
        const ExtendedProperties e = ComputeExtended(t, s);
        ASSERT_EQ(e.plastic, PlasticStatus::Ok);
        ExpectPrinted(*e.Zpx, c.Wply, "Wpl,y");
        ExpectPrinted(*e.Zpy, c.Wplz, "Wpl,z");
        ExpectPrinted(*e.ix, c.iy, "iy");
        ExpectPrinted(*e.iy, c.iz, "iz");
    }
}

// Yamato Steel, "ヤマトスチールの形鋼" (JIS G 3192 H-shapes, wide flange series): H × B × t1 × t2,
// r in mm; radii of gyration in cm as printed.
TEST(SteelTables, RadiiOfRolledHShapesMatchPublishedValues) {
    const struct {
        const char* name;
        std::vector<RowSpec> rows;
        Printed ix, iy;
    } cases[] = {
        {"H-200x200x8x12 r13", HSection(20, 20, 0.8, 1.2, 1.3), {8.62, 0.01}, {5.02, 0.01}},
        {"H-250x250x9x14 r13", HSection(25, 25, 0.9, 1.4, 1.3), {10.8, 0.1}, {6.32, 0.01}},
        {"H-300x300x10x15 r13", HSection(30, 30, 1.0, 1.5, 1.3), {13.1, 0.1}, {7.55, 0.01}},
        {"H-350x350x12x19 r13", HSection(35, 35, 1.2, 1.9, 1.3), {15.2, 0.1}, {8.89, 0.01}},
        {"H-400x400x13x21 r22", HSection(40, 40, 1.3, 2.1, 2.2), {17.5, 0.1}, {10.1, 0.1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionTable t = TableOf(c.rows, Unit::Centimetre);
        const ExtendedProperties e = ComputeExtended(t, ComputeComposite(t));
        ExpectPrinted(*e.ix, c.ix, "ix");
        ExpectPrinted(*e.iy, c.iy, "iy");
    }
}

} // namespace
} // namespace zarnek::core
