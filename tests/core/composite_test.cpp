#include "core/composite.h"

#include "core/element.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "core/result_texts.h"
#include "near.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace zarnek::core {
namespace {

// Fills a row as the grid would and computes it.
void AddElement(SectionTable& t, int row, const char* shape, double x, double y, double w, double h,
                double r = 0, bool deducted = false) {
    core::SetInputText(t, ColShape, row, shape);
    core::SetInputText(t, ColX, row, NumberText(x));
    core::SetInputText(t, ColY, row, NumberText(y));
    core::SetInputText(t, ColWidth, row, NumberText(w));
    core::SetInputText(t, ColHeight, row, NumberText(h));
    if (shape == std::string(kCircle))
        core::SetInputText(t, ColRadius, row, NumberText(r));
    t.rows[row].deducted = deducted;
    ComputeRow(t, row);
}

void ExpectExtents(const CompositeProperties& c, double xmin, double xmax, double ymin,
                   double ymax) {
    EXPECT_EQ(c.extents.xmin, xmin);
    EXPECT_EQ(c.extents.xmax, xmax);
    EXPECT_EQ(c.extents.ymin, ymin);
    EXPECT_EQ(c.extents.ymax, ymax);
}

TEST(ComputeComposite, OneRectangleFillsThePanel) {
    SectionTable t;
    AddElement(t, 0, kRectangle, 0, 0, 1, 2);
    const CompositeProperties c = ComputeComposite(t);
    ExpectExtents(c, 0, 1, 0, 2);
    const PanelTexts expected = {"    2.000000", "    0.666667", "    0.166667", "    2.666667",
                                 "    0.666667", "    0.500000", "    1.000000", "    0.666667",
                                 "    0.666667", "    0.333333", "    0.333333"};
    EXPECT_EQ(FormatPanel(c, Unit::Metre), expected);
}

TEST(ComputeComposite, NoAreaEmptiesThePanelAndTheExtents) {
    SectionTable empty;
    SectionTable cancelling;
    AddElement(cancelling, 0, kRectangle, 0, 0, 1, 2);
    AddElement(cancelling, 5, kRectangle, 0, 0, 1, 2, 0, true);
    for (SectionTable* t : {&empty, &cancelling}) {
        const CompositeProperties c = ComputeComposite(*t);
        EXPECT_FALSE(c.hasArea);
        ExpectExtents(c, 0, 0, 0, 0);
        EXPECT_EQ(FormatPanel(c, Unit::Metre), PanelTexts{});
        EXPECT_EQ(FormatPanel(c, Unit::Centimetre), PanelTexts{});
    }
}

TEST(ComputeComposite, RowsWithoutAreaCountNowhere) {
    SectionTable t;
    AddElement(t, 2, kRectangle, 0, 0, 1, 2);
    AddElement(t, 3, kCircle, 100, -100, 90, 90, 5); // equal angles: area 0
    AddElement(t, 4, kRectangle, -50, 50, 0, 3);     // no width: area 0
    core::SetInputText(t, ColShape, 6, kRectangle);  // incomplete: no values
    const CompositeProperties c = ComputeComposite(t);
    ExpectExtents(c, 0, 1, 0, 2);
    EXPECT_EQ(c.A, 2);
    EXPECT_EQ(c.Xo, 0.5);
    EXPECT_EQ(c.Yo, 1);
}

// The sums take the area and moments as their cells show them, rounded to 15 digits; Ix and Iy
// their whole values.
TEST(ComputeComposite, SumsTakeTheAreaAndMomentsAsTheirCellsShowThem) {
    SectionTable t;
    AddElement(t, 0, kRectangle, 0, 0, 0.1, 0.7); // A 0.06999999999999999
    const CompositeProperties c = ComputeComposite(t);
    EXPECT_EQ(t.Cell(ColArea, 0), "0.07");
    EXPECT_EQ(c.A, 0.07);
    EXPECT_EQ(c.Inx, CellValue(t.Elem(0).Inx));
    EXPECT_EQ(c.Ix, t.Elem(0).Ix);
    EXPECT_NE(c.A, t.Elem(0).A);
}

TEST(ComputeComposite, HolesOutsideTheMaterialGiveSignedModuli) {
    // A unit square on [0,1]² and a deducted 1 × 0.5 strip below it at y = −1 … −0.5:
    // ΣA = 0.5, Yo = (1·0.5 + 0.5·0.75) / 0.5 = 1.75, above the top fibre y = 1.
    SectionTable t;
    AddElement(t, 0, kRectangle, 0, 0, 1, 1);
    AddElement(t, 1, kRectangle, 0, -1, 1, 0.5, 0, true);
    const CompositeProperties c = ComputeComposite(t);
    ExpectExtents(c, 0, 1, -1, 1);
    EXPECT_TRUE(Near(c.Yo, 1.75, 1e-15));
    // ΣInx = 1/12 + 1·1.25² − (0.5³/12 + 0.5·2.5²)
    const double inx = 1.0 / 12 + 1.5625 - (0.125 / 12 + 3.125);
    EXPECT_TRUE(Near(c.Inx, inx, 1e-14));
    EXPECT_TRUE(Near(*c.Zx1, inx / (1 - 1.75), 1e-14));
    EXPECT_TRUE(Near(*c.Zx2, inx / (1.75 + 1), 1e-14));
}

TEST(ComputeComposite, FibreOnTheCentroidKeepsTheMarker) {
    // A deducted quarter-unit strip centred at y = −1 pulls the centroid of the unit square
    // exactly onto its top fibre: Yo = (0.5 + 0.25) / 0.75 = 1.
    SectionTable t;
    AddElement(t, 0, kRectangle, 0, 0, 1, 1);
    AddElement(t, 1, kRectangle, 0, -1.125, 1, 0.25, 0, true);
    const CompositeProperties c = ComputeComposite(t);
    ASSERT_EQ(c.Yo, 1);
    EXPECT_FALSE(c.Zx1.has_value());
    EXPECT_TRUE(c.Zx2.has_value());
    EXPECT_EQ(FormatPanel(c, Unit::Metre)[7], "      3.4E38");
    EXPECT_EQ(FormatPanel(c, Unit::Centimetre)[7], "      3.4E38");
}

TEST(ComputeComposite, AllDeductedGivesNegativeArea) {
    SectionTable t;
    AddElement(t, 0, kRectangle, 0, 0, 1, 2, 0, true);
    const CompositeProperties c = ComputeComposite(t);
    const PanelTexts expected = {"   -2.000000", "   -0.666667", "   -0.166667", "   -2.666667",
                                 "   -0.666667", "    0.500000", "    1.000000", "   -0.666667",
                                 "   -0.666667", "   -0.333333", "   -0.333333"};
    EXPECT_EQ(FormatPanel(c, Unit::Metre), expected);
}

TEST(ComputeComposite, CentimetreSectionSwitchesEveryBoxToExponentForm) {
    // A 100 × 200 cm rectangle with its corner at the origin: ΣIx = 200³·100/3 ≈ 2.67E+08;
    // moved up by 150 cm, ΣIx = 20000·250² + 200³·100/12 ≈ 1.32E+09.
    const struct {
        double y;
        const char* area;
        const char* yo;
    } cases[] = {{0, "    20000.00", "      100.00"}, {150, "2.000000E+04", "2.500000E+02"}};
    for (const auto& c : cases) {
        SectionTable t;
        t.UnitIsCm = Unit::Centimetre;
        AddElement(t, 0, kRectangle, 0, c.y, 100, 200);
        const PanelTexts texts = FormatPanel(ComputeComposite(t), t.UnitIsCm);
        EXPECT_EQ(texts[0], c.area);
        EXPECT_EQ(texts[6], c.yo);
    }
}

TEST(ComputeComposite, OverflowedMomentIsNotTakenForANumber) {
    // Inx = 1E400 / 12 overflows; its cell holds "INF", which reads as no number.
    SectionTable t;
    AddElement(t, 0, kRectangle, 0, 0, 1e100, 1e100);
    ASSERT_EQ(t.Cell(ColInx, 0), "INF");
    const CompositeProperties c = ComputeComposite(t);
    EXPECT_TRUE(c.hasArea);
    EXPECT_TRUE(std::isnan(c.Inx));
    EXPECT_EQ(FormatPanel(c, Unit::Metre)[1], "         NAN");
}

TEST(ComputeComposite, AnOverflowedAreaLeavesTheSectionWithoutAComposite) {
    // A = 1E400 overflows; the element is not dropped but faults the whole section.
    SectionTable t;
    AddElement(t, 0, kRectangle, 0, 0, 1, 2);
    AddElement(t, 1, kRectangle, 0, 0, 1e200, 1e200);
    ASSERT_EQ(t.Cell(ColArea, 1), "INF");
    EXPECT_TRUE(t.rows[1].IsCounted());
    const CompositeProperties c = ComputeComposite(t);
    EXPECT_FALSE(HasMeaningfulValues(c));
    EXPECT_EQ(OverflowedRows(t), std::vector<int>{1});
    const PanelTexts panel = FormatPanel(c, Unit::Metre);
    EXPECT_EQ(panel[0], "         NAN");
    EXPECT_EQ(panel[5], "         NAN");

    EmptyRow(t, 1);
    const CompositeProperties sound = ComputeComposite(t);
    EXPECT_TRUE(HasMeaningfulValues(sound));
    EXPECT_TRUE(OverflowedRows(t).empty());
}

TEST(ComputeComposite, FarSectionsKeepTheirCentroidalValues) {
    // Squares 1 × 1 and 3 × 3 sharing their lower left corner; every coordinate below is a
    // whole or half number, which a double holds exactly at these distances.
    const auto squares = [](double x, double y) {
        SectionTable t;
        AddElement(t, 0, kRectangle, x, y, 1, 1);
        AddElement(t, 1, kRectangle, x, y, 3, 3);
        return t;
    };
    const CompositeProperties home = ComputeComposite(squares(0, 0));
    ASSERT_TRUE(Near(home.Inx, 7.7333333333333333, 1e-15)); // 1/12 + 0.9² + 27/4 + 9·0.1²
    for (const auto& [x, y] : {std::pair{2.5e7, 0.0}, {0.0, -2.5e7}, {-1.5e7, 2e7}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        const CompositeProperties c = ComputeComposite(squares(x, y));
        ASSERT_TRUE(HasMeaningfulValues(c));
        for (const auto& [far, near] : {std::pair{c.Inx, home.Inx},
                                        {c.Iny, home.Iny},
                                        {*c.Zx1, *home.Zx1},
                                        {*c.Zx2, *home.Zx2},
                                        {*c.Zy1, *home.Zy1},
                                        {*c.Zy2, *home.Zy2}})
            EXPECT_TRUE(Near(far, near, 1e-13));
        EXPECT_TRUE(Near(c.Xo, x + 1.4, 1e-16));
    }
}

TEST(ComputeComposite, SectionsBeyondTheReachOfTheirCoordinatesHaveNoValues) {
    // The reach is 1E7 times the section's size: 3E7 for the squares, 2E7 for a 1 × 2 rectangle.
    const struct {
        double x, y, w, h;
        bool tooFar;
    } cases[] = {
        {2.9e7, 0, 3, 3, false},  {3.1e7, 0, 3, 3, true},   {-3e15, 3e15, 3, 3, true},
        {1e16, 1e16, 3, 3, true}, {1e20, 1e20, 1, 2, true}, {0, -1.9e7, 1, 2, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << ", " << k.y);
        SectionTable t;
        AddElement(t, 0, kRectangle, k.x, k.y, k.w, k.h);
        const CompositeProperties c = ComputeComposite(t);
        EXPECT_EQ(c.tooFar, k.tooFar);
        EXPECT_EQ(HasMeaningfulValues(c), !k.tooFar);
        EXPECT_EQ(FormatPanel(c, Unit::Centimetre)[1].empty(), k.tooFar);
        ExpectExtents(c, k.x, k.x + k.w, k.y, k.y + k.h); // the figure still has its box
    }
}

} // namespace
} // namespace zarnek::core

namespace zarnek::core {
namespace {

// A steel plate 1 × 0.1 on a "concrete" block 1 × 1 of a tenth of its E: the block counts as a
// block of a tenth of its width. ΣA = 0.1 + 0.1; Yo = (0.1·1.05 + 0.1·0.5) / 0.2 = 0.775;
// ΣInx = 0.1·0.1²/12 + 0.1·0.275² + 0.1·1/12 + 0.1·0.275².
TEST(ComputeComposite, ElementsOfAnotherMaterialCountByTheirModularRatio) {
    SectionTable t;
    t.materials.push_back({"コンクリート", 20500, 20500 / 2.4});
    AddElement(t, 0, kRectangle, 0, 1, 1, 0.1);
    AddElement(t, 1, kRectangle, 0, 0, 1, 1);
    t.rows[1].material = 1;
    const CompositeProperties c = ComputeComposite(t);
    EXPECT_TRUE(Near(c.A, 0.2, 1e-14));
    EXPECT_TRUE(Near(c.Yo, 0.775, 1e-14));
    EXPECT_TRUE(Near(c.Inx, 0.1 * 0.01 / 12 + 0.1 / 12 + 2 * 0.1 * 0.275 * 0.275, 1e-14));
    EXPECT_TRUE(Near(c.Ix, (1.1 * 1.1 * 1.1 - 1) / 3 + 0.1 / 3, 1e-14)); // ∫y² dA
    EXPECT_TRUE(Near(c.extents.ymin, 0, 0)) << "the box is the figure's, unweighted";
    const ExtendedProperties e = ComputeExtended(t, c);
    EXPECT_EQ(e.plastic, PlasticStatus::SeveralMaterials);
    EXPECT_FALSE(e.Zpx);
    // The part above Yo: the plate (0.1 at 0.275) and the block's top 0.225 weighted by 0.1.
    ASSERT_TRUE(e.Sx);
    EXPECT_TRUE(Near(*e.Sx, 0.1 * 0.275 + 0.1 * 0.225 * 0.225 / 2, 1e-12));

    t.rows[1].material = 0; // one material again: the plain sums
    EXPECT_FALSE(UsesSeveralMaterials(t));
    EXPECT_EQ(ComputeExtended(t, ComputeComposite(t)).plastic, PlasticStatus::Ok);
}

} // namespace
} // namespace zarnek::core
