// The built-in shape tables decomposed into element rows, against the values the tables print.

#include "core/composite.h"
#include "core/dimensioned_shapes.h"
#include "core/extended.h"
#include "core/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>

namespace zarnek::core {
namespace {

SectionTable TableOfShape(const Shape& shape, const ShapePlacement& placement = {},
                          Unit unit = Unit::Centimetre) {
    SectionTable table;
    table.UnitIsCm = unit;
    PutElements(table, 0, ShapeElements(shape, placement, unit));
    return table;
}

const Shape& BuiltIn(const char* name) {
    const Shape* shape = FindShape(name);
    if (!shape)
        throw std::runtime_error(std::string("no built-in shape ") + name);
    return *shape;
}

// The unit of the last digit a table prints: its decimals, or for a whole number the tables'
// three significant figures (20200 is 20,200 to the hundred, 808 to the unit). A source that has
// lost trailing zeros says how many figures count; "3692.0" then counts to the unit, "6.0" to
// the tenth.
double LastDigit(const std::string& printed, int significantFigures) {
    const std::size_t point = printed.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    const double written = std::pow(10.0, -decimals);
    if (significantFigures == 0)
        return decimals ? written
                        : std::pow(10.0, std::max(0, static_cast<int>(printed.size()) - 3));
    const int leading = static_cast<int>(std::floor(std::log10(std::fabs(std::stod(printed)))));
    return std::max(written, std::pow(10.0, leading + 1 - significantFigures));
}

int FiguresOf(const ShapeSeries& series, const std::string& column) {
    const auto figures = series.columnFigures.find(column);
    return figures == series.columnFigures.end() ? series.significantFigures : figures->second;
}

// The computed values a printed column stands for. A pipe's I, Z and i hold about both axes; the
// tables print the smaller elastic modulus, that of the farther edge; an angle's Cx and Cy run
// from the backs of its legs to the centroid, and tanα is the slope of the axis of Iu.
// A tee's Cx runs from the back of its flange, on top.
std::vector<double> ComputedValues(const std::string& column, ShapeKind kind,
                                   const CompositeProperties& s, const ExtendedProperties& e) {
    const double zx = std::min(*s.Zx1, *s.Zx2), zy = std::min(*s.Zy1, *s.Zy2);
    if (column == "A")
        return {s.A};
    if (column == "Ix")
        return {s.Inx};
    if (column == "Iy")
        return {s.Iny};
    if (column == "I")
        return {s.Inx, s.Iny};
    if (column == "Zx")
        return {zx};
    if (column == "Zy")
        return {zy};
    if (column == "Z")
        return {zx, zy};
    if (column == "Zpx")
        return {*e.Zpx};
    if (column == "Zpy")
        return {*e.Zpy};
    if (column == "Zp")
        return {*e.Zpx, *e.Zpy};
    if (column == "ix")
        return {*e.ix};
    if (column == "iy")
        return {*e.iy};
    if (column == "i")
        return {*e.ix, *e.iy};
    if (column == "Cx")
        return {kind == ShapeKind::Tee ? s.extents.ymax - s.Yo : s.Yo - s.extents.ymin};
    if (column == "Cy")
        return {s.Xo - s.extents.xmin};
    if (column == "Iu")
        return {*e.I1};
    if (column == "Iv")
        return {*e.I2};
    if (column == "iu")
        return {*e.i1};
    if (column == "iv")
        return {*e.i2};
    if (column == "tan\u03B1")
        return {std::tan(*e.theta * std::numbers::pi / 180)};
    if (column == "It" || column == "Iw")
        return {}; // torsion and warping come from the finite elements: the section tests
    ADD_FAILURE() << "no computed value for the column " << column;
    return {};
}

// Printed values that disagree with the same table's own other values, left as printed.
bool IsMisprint(const std::string& shape, const std::string& column) {
    // i printed 2.58; the row's own I and A give √(59.5 / 9.085) = 2.559, as the rows
    // around it agree.
    return shape == "P-76.3x4.0" && column == "i";
}

// Every shape of every table: the printed values sit within one unit of their last digit from
// the exact ones, the tables rounding by their own rule.
TEST(Shapes, EveryTableRowMatchesItsPrintedValues) {
    ASSERT_FALSE(BuiltInShapeSeries().empty());
    for (const ShapeSeries& series : BuiltInShapeSeries()) {
        EXPECT_FALSE(series.source.empty()) << series.id;
        for (const Shape& shape : series.shapes) {
            SCOPED_TRACE(shape.name);
            SectionTable table = TableOfShape(shape);
            const CompositeProperties s = ComputeComposite(table);
            const ExtendedProperties e = ComputeExtended(table, s);
            ASSERT_TRUE(HasMeaningfulValues(s));
            ASSERT_EQ(e.plastic, PlasticStatus::Ok);
            EXPECT_FALSE(shape.published.empty());
            for (const auto& [column, printed] : shape.published) {
                if (IsMisprint(shape.name, column))
                    continue;
                for (const double computed : ComputedValues(column, shape.kind, s, e))
                    EXPECT_LE(std::fabs(computed - std::stod(printed)),
                              LastDigit(printed, FiguresOf(series, column)))
                        << column << ": computed " << computed << ", printed " << printed;
            }
        }
    }
}

TEST(Shapes, SeriesAreTheTablesInTheirOrder) {
    std::vector<std::string> ids;
    for (const ShapeSeries& series : BuiltInShapeSeries())
        ids.push_back(series.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"jis-h", "jis-hm", "jis-hn", "jis-ct", "jis-l",
                                             "jis-lu", "jis-pipe", "jis-tube", "jis-bcr", "jis-bcp",
                                             "jis-bx", "en-i", "en-chs", "en-rhs", "en-shs"}));
    EXPECT_EQ(BuiltIn("H-200x200x8x12").size.radius, 13);
    EXPECT_EQ(BuiltIn("P-165.2x5.0").size.web, 5.0);
    EXPECT_EQ(BuiltIn("L-100x75x7").size.toeRadius, 5);
}

// The box corner or the centroid lands on the point in every rotation; a quarter turn swaps the
// moments about the centroidal axes and the box's sides, a half turn keeps them. The tube is 10 by
// 5 cm; the angle has no axis of symmetry.
TEST(Shapes, PlacementAndRotation) {
    for (const char* name : {"H-200x200x8x12", "RHS 100x50x5", "L-100x75x7"}) {
        SCOPED_TRACE(name);
        const Shape& shape = BuiltIn(name);
        SectionTable upright = TableOfShape(shape);
        const CompositeProperties reference = ComputeComposite(upright);
        const double width = reference.extents.xmax - reference.extents.xmin;
        const double height = reference.extents.ymax - reference.extents.ymin;
        for (const int rotation : {0, 90, 180, 270}) {
            SCOPED_TRACE(rotation);
            const bool quarter = rotation % 180 != 0;

            SectionTable centred = TableOfShape(shape, {12.5, -7, true, rotation});
            const CompositeProperties c = ComputeComposite(centred);
            EXPECT_NEAR(c.Xo, 12.5, 1e-9);
            EXPECT_NEAR(c.Yo, -7, 1e-9);
            EXPECT_NEAR(c.A, reference.A, 1e-9);
            EXPECT_NEAR(c.Inx, quarter ? reference.Iny : reference.Inx, 1e-6);
            EXPECT_NEAR(c.Iny, quarter ? reference.Inx : reference.Iny, 1e-6);

            const SectionExtents box =
                ComputeComposite(TableOfShape(shape, {3, 4, false, rotation})).extents;
            EXPECT_NEAR(box.xmin, 3, 1e-9);
            EXPECT_NEAR(box.ymin, 4, 1e-9);
            EXPECT_NEAR(box.xmax - 3, quarter ? height : width, 1e-9);
            EXPECT_NEAR(box.ymax - 4, quarter ? width : height, 1e-9);
        }
    }
}

// Turned a quarter, the H's web lies across.
TEST(Shapes, QuarterTurnPutsTheWebAcross) {
    SectionTable table = TableOfShape(BuiltIn("H-200x200x8x12"), {0, 0, false, 90});
    // Rows: bottom flange, top flange, web; turned, the web spans x from 1.2 to 18.8.
    EXPECT_EQ(table.Cell(ColShape, 2), kRectangle);
    EXPECT_NEAR(table.Elem(2).xmin, 1.2, 1e-9);
    EXPECT_NEAR(table.Elem(2).xmax, 18.8, 1e-9);
    EXPECT_NEAR(table.Elem(2).ymax - table.Elem(2).ymin, 0.8, 1e-9);
}

TEST(Shapes, RowsGoIntoTheEmptyRowsFromTheFirstDownAllOrNothing) {
    const std::vector<ElementInput> rows =
        ShapeElements(BuiltIn("RHS 100x50x5"), {}, Unit::Centimetre);
    ASSERT_EQ(rows.size(), 18u);
    SectionTable table;
    core::SetInputText(table, ColY, kRows - 10, "5"); // a row with input in the way is passed over
    const std::vector<int> written = PutElements(table, kRows - 19, rows);
    ASSERT_EQ(written.size(), 18u);
    EXPECT_EQ(written.front(), kRows - 19);
    EXPECT_EQ(written.back(), kRows - 1);
    EXPECT_EQ(table.Cell(ColShape, kRows - 10), "");
    EXPECT_EQ(table.Cell(ColY, kRows - 10), "5");
    EXPECT_EQ(table.Cell(ColShape, kRows - 1), kCircle);

    SectionTable untouched;
    core::SetInputText(untouched, ColShape, kRows - 5, kRectangle);
    try {
        PutElements(untouched, kRows - 18, rows);
        ADD_FAILURE() << "18 rows written into 17 empty ones";
    } catch (const NotEnoughRows& refusal) {
        EXPECT_EQ(refusal.needed, 18);
        EXPECT_EQ(refusal.available, 17);
    }
    EXPECT_TRUE(ComputedRows(untouched).empty());
    EXPECT_FALSE(untouched.rows[kRows - 18].HasInput());
}

TEST(Shapes, OnlyCirclesFillTheRadiusCell) {
    // As typed rows are: a rectangle or a triangle has no radius, and its cell stays empty.
    const SectionTable table = TableOfShape(BuiltIn("H-300x300x10x15"));
    const std::vector<int> rows = ComputedRows(table);
    ASSERT_EQ(rows.size(), 11u);
    for (const int row : rows) {
        const bool circle = table.Cell(ColShape, row) == kCircle;
        EXPECT_EQ(table.Cell(ColRadius, row).empty(), !circle) << "row " << row + 1;
    }
}

TEST(Shapes, UnitDividesMillimetresToMetresOrCentimetres) {
    const Shape& pipe = BuiltIn("P-165.2x5.0");
    SectionTable cm = TableOfShape(pipe, {}, Unit::Centimetre);
    SectionTable m = TableOfShape(pipe, {}, Unit::Metre);
    EXPECT_EQ(cm.Cell(ColRadius, 0), "8.26");
    EXPECT_EQ(m.Cell(ColRadius, 0), "0.0826");
    EXPECT_NEAR(ComputeComposite(m).A, ComputeComposite(cm).A * 1e-4, 1e-12);
    EXPECT_TRUE(m.IsDeducted(1));
}

TEST(Shapes, NamesMatchIgnoringCaseBlanksHyphensAndTimesSign) {
    const struct {
        const char* typed;
        const char* found;
    } cases[] = {
        {"H-200x200x8x12", "H-200x200x8x12"},
        {"h-200 × 200 × 8 × 12", "H-200x200x8x12"},
        {"H-200X200X8X12", "H-200x200x8x12"},
        {" p-165.2x5.0 ", "P-165.2x5.0"},
        {"he300a", "HE 300 A"},
        {"IPE300", "IPE 300"},
        {"HEA300", "HE 300 A"},
        {"heb 1000", "HE 1000 B"},
        {"rhs 100 × 50 × 5", "RHS 100x50x5"},
        {"\u25A1-100x100x5", "SHS 100x100x5"},
        {"\u25A1100\u00D7100\u00D75", "SHS 100x100x5"},
        {"\u25A1-200x100x10", "RHS 200x100x10"},
        {"l-100 \u00D7 75 \u00D7 7", "L-100x75x7"},
        {"L100x75x7", "L-100x75x7"},
        {"h300x300x10x15", "H-300x300x10x15"},
        {"\u25A1100\u00D7100\u00D76", "\u25A1-100x100x6"}, // the JIS tube before the EN one
        {"SHS 100x100x6", "SHS 100x100x6"},
    };
    for (const auto& c : cases) {
        const Shape* shape = FindShape(c.typed);
        ASSERT_NE(shape, nullptr) << c.typed;
        EXPECT_EQ(shape->name, c.found);
    }
    std::set<std::string> names;
    for (const ShapeSeries& series : BuiltInShapeSeries())
        for (const Shape& shape : series.shapes)
            EXPECT_TRUE(names.insert(ComparableShapeName(shape.name)).second)
                << shape.name << " is not told apart from another name";
    EXPECT_EQ(FindShape("H-200x200x8x13"), nullptr);
    EXPECT_EQ(FindShape("P-165.2x5"), nullptr);         // the thickness as the table prints it
    EXPECT_EQ(FindShape("\u25A1-100x200x10"), nullptr); // RHS are named with the depth first
    EXPECT_EQ(ClosestShapeNames("h-200x200x8x13", 2),
              (std::vector<std::string>{"H-200x200x8x12", "H-400x200x8x13"}));
    EXPECT_EQ(ClosestShapeNames("\u25A1-200x100x11", 1),
              (std::vector<std::string>{"RHS 200x100x10"}));
}

TEST(Shapes, MalformedTablesAreRefused) {
    const char* tables[] = {
        "name,H,B,t1,t2,r,A\nH-1x1x1x1,1,1,1,1,1,1\n",                         // no source line
        "# src\nname,X,Y\nA,1,2\n",                                            // unknown columns
        "# src\nname,D,t,A\nP-1x1,10,1\n",                                     // a cell missing
        "# src\nname,D,t,A\nP-1x1,10,one,3\n",                                 // not a number
        "# src\nname,D,t,A\n",                                                 // no shape
        "# src\nname,H,B,t1,t2,r,A\nH-1,100,100,6,8,0,12\n",                   // zero radius
        "# src\n# significant figures: four\nname,D,t,A\nP-10x1,10,1,0.283\n", // no count
        "# src\n# significant figures A: 3\nname,D,t,A\nP-10x1,10,1,0.283\n",  // no "of"
        "# src\n# significant figures: 1e20\nname,D,t,A\nP-10x1,10,1,0.283\n", // beyond int
        "# src\n# significant figures: 18\nname,D,t,A\nP-10x1,10,1,0.283\n",   // beyond a double
        "# src\n# significant figures of A: 2.5\nname,D,t,A\nP-10x1,10,1,0.283\n", // a fraction
        "# src\n# kind: channel\nname,H,B,t1,t2,r,A\nC-1,100,50,5,7,8,12\n",       // no such kind
    };
    for (const char* text : tables)
        EXPECT_THROW(ParseShapeTable("t", text), ShapeTableError) << text;
    const ShapeSeries good = ParseShapeTable(
        "t", "# src\r\n# significant figures: 4\r\n# significant figures of A: 3\r\nname,D,t,A\r\n"
             "P-10x1,10,1,0.283\r\n");
    ASSERT_EQ(good.shapes.size(), 1u);
    EXPECT_EQ(good.source, "src");
    EXPECT_EQ(good.significantFigures, 4);
    EXPECT_EQ(good.columnFigures, (std::map<std::string, int>{{"A", 3}}));
    EXPECT_EQ(good.shapes[0].kind, ShapeKind::Pipe);
    EXPECT_EQ(good.shapes[0].published.at("A"), "0.283");
    EXPECT_EQ(good.shapes[0].dimensionText, "D=10, t=1");
    EXPECT_EQ(good.title, "t") << "a table without a title is listed by its name";
    EXPECT_EQ(ParseShapeTable("t", "# src\n# title: 鋼管\nname,D,t\nP-10x1,10,1\n").title, "鋼管");
    EXPECT_EQ(ParseShapeTable("t", "# src\n# kind: tee\nname,H,B,t1,t2,r\nCT-1,50,100,6,8,8\n")
                  .shapes[0]
                  .kind,
              ShapeKind::Tee);
}

const Shape& Dimensioned(const char* name) {
    static std::vector<DimensionedShape> kept; // the shapes stay while the tests look at them
    kept.reserve(32);
    kept.push_back(ReadDimensionedShape(name));
    if (kept.back().title.empty() || kept.back().fault != DimensionFault::None)
        throw std::runtime_error(std::string("no shape of dimensions ") + name);
    return kept.back().shape;
}

// Plates in centimetres, by hand: a rectangle b × h about its own centre has b·h³/12.
TEST(DimensionedShapes, PlatesGiveTheirHandComputedValues) {
    constexpr double kTeeYo = (13.5 * 9.25 + 8.5 * 4.25) / 22;
    const struct {
        const char* name;
        double A, Ix, Iy, Xo, Yo; // cm2, cm4 and cm, the box's corner at the origin
    } cases[] = {
        // 2·20·1.9 + 0.9·56.2; (20·60³ − 19.1·56.2³)/12; 2·1.9·20³/12 + 56.2·0.9³/12
        {"BH-600x200x9x19", 126.58, 77472.278, 2 * 1.9 * 8000 / 12 + 56.2 * 0.729 / 12, 10, 30},
        // (50·30³ − 47.6·25³)/12 with the webs 1.2 thick, the flanges 2.5
        {"BX-300x500x12x25", 50 * 30 - 47.6 * 25, (50 * 27000 - 47.6 * 15625) / 12.0,
         (2 * 2.5 * 125000 + 2 * 25 * 1.2 * 1.2 * 1.2 + 2 * 25 * 1.2 * 24.4 * 24.4 * 12) / 12.0, 25,
         15},
        {"FB-100x9", 9, 10 * 0.729 / 12, 0.9 * 1000 / 12, 5, 0.45},
        {"PL-1500x120", 1800, 150 * 1728 / 12.0, 12 * 3375000 / 12.0, 75, 6},
        // A tee with no rolled parent: 9·1.5 + 1 · 8.5, square corners; the centroid from the
        // bottom of the stem (13.5·9.25 + 8.5·4.25) / 22
        {"CT-100x90x10x15", 22,
         9 * 3.375 / 12 + 13.5 * (9.25 - kTeeYo) * (9.25 - kTeeYo) + 614.125 / 12 +
             8.5 * (4.25 - kTeeYo) * (4.25 - kTeeYo),
         1.5 * 729 / 12 + 8.5 * 1 / 12.0, 4.5, kTeeYo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SectionTable table = TableOfShape(Dimensioned(c.name));
        const CompositeProperties s = ComputeComposite(table);
        EXPECT_NEAR(s.A, c.A, 1e-9 * c.A);
        EXPECT_NEAR(s.Inx, c.Ix, 1e-9 * c.Ix);
        EXPECT_NEAR(s.Iny, c.Iy, 1e-9 * c.Iy);
        EXPECT_NEAR(s.Xo, c.Xo, 1e-9);
        EXPECT_NEAR(s.Yo, c.Yo, 1e-9);
    }
}

// A tee cut from a rolled H keeps the H's fillets: the same rows as the table's tee; a box of one
// thickness is the table's welded box; a cold-formed tube is only the table's.
TEST(DimensionedShapes, NamesTheTablesHoldGiveTheTablesRows) {
    for (const char* name : {"CT-75x150x7x10", "CT-147x200x8x12", "BX-400x400x19"}) {
        SCOPED_TRACE(name);
        SectionTable mine = TableOfShape(Dimensioned(name));
        SectionTable table = TableOfShape(BuiltIn(name));
        EXPECT_NEAR(ComputeComposite(mine).A, ComputeComposite(table).A, 1e-9);
        EXPECT_NEAR(ComputeComposite(mine).Inx, ComputeComposite(table).Inx, 1e-6);
    }
    EXPECT_EQ(Dimensioned("CT-150x300x10x15").size.radius, BuiltIn("H-300x300x10x15").size.radius);
    DimensionedShape dimensioned;
    EXPECT_EQ(ShapeOfName("bcr 300 × 300 × 12", dimensioned), &BuiltIn("BCR-300x300x12"));
    EXPECT_EQ(ShapeOfName("BCR-301x301x12", dimensioned), nullptr);
    EXPECT_EQ(dimensioned.fault, DimensionFault::NoCornerRule);
    ASSERT_NE(ShapeOfName("bh 600 × 200 × 9 × 19", dimensioned), nullptr);
    EXPECT_EQ(dimensioned.shape.name, "BH-600x200x9x19");
    EXPECT_EQ(dimensioned.shape.dimensionText, "H=600, B=200, tw=9, tf=19");
    EXPECT_EQ(dimensioned.title, "溶接H形鋼");
}

TEST(DimensionedShapes, BadDimensionsAreRefusedAndOtherNamesAreNotRead) {
    const struct {
        const char* name;
        DimensionFault fault;
    } faults[] = {
        {"BH-600x200x0x19", DimensionFault::NotPositive},
        {"BH-600x-200x9x19", DimensionFault::NotPositive},
        {"FB-100x1e6", DimensionFault::OutOfRange},
        {"BH-1e-300x1e-300x1e-301x1e-301", DimensionFault::OutOfRange},
        {"BH-600x200x200x19", DimensionFault::WebTooThick},
        {"BH-600x200x9x300", DimensionFault::FlangesTooThick},
        {"BX-400x400x200", DimensionFault::WebTooThick},
        {"BX-400x500x19x200", DimensionFault::FlangesTooThick},
        {"CT-150x300x300x15", DimensionFault::WebTooThick},
        {"CT-150x300x10x150", DimensionFault::FlangesTooThick},
        {"BCP-450x450x18", DimensionFault::NoCornerRule},
    };
    for (const auto& c : faults) {
        const DimensionedShape read = ReadDimensionedShape(c.name);
        EXPECT_FALSE(read.title.empty()) << c.name;
        EXPECT_EQ(read.fault, c.fault) << c.name;
    }
    for (const char* name : {"BH-600x200x9", "BH-600x200x9x19x3", "BH-600xx9x19", "BH-",
                             "H-300x300x10x15", "FB-100x9mm", "BX-400"})
        EXPECT_TRUE(ReadDimensionedShape(name).title.empty()) << name;
}

} // namespace
} // namespace zarnek::core
