#include "section/torsion.h"

#include "core/near.h"
#include "core/section_rows.h"
#include "core/shapes.h"
#include "material_rows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zarnek::section {
namespace {

const double pi = std::acos(-1.0);

Torsion TorsionOf(const std::vector<core::RowSpec>& rows, const MeshOptions& options = {}) {
    return ComputeTorsion(BuildRegion(core::TableOf(rows)), options);
}

// Saint-Venant's series for a rectangle a × b, a ≥ b:
// J = a b³ (1/3 − 64 b / (π⁵ a) Σ tanh(nπa / 2b) / n⁵), n = 1, 3, 5, ...
double RectangleJ(double a, double b) {
    double sum = 0;
    for (int n = 1; n < 200; n += 2)
        sum += std::tanh(n * pi * a / (2 * b)) / std::pow(n, 5);
    return a * b * b * b * (1.0 / 3 - 64 * b / (std::pow(pi, 5) * a) * sum);
}

struct ClosedForm {
    const char* name;
    std::vector<core::RowSpec> rows;
    double J;
};

class ClosedForms : public ::testing::TestWithParam<ClosedForm> {};

TEST_P(ClosedForms, TorsionConstantWithinOnePerMille) {
    const Torsion t = TorsionOf(GetParam().rows);
    ASSERT_TRUE(t.J);
    EXPECT_TRUE(core::Near(*t.J, GetParam().J, 1e-3));
}

// On the mesh asked for and on a far coarser one.
TEST_P(ClosedForms, EstimatedErrorIsNeverBelowTheTrueOne) {
    for (const double scale : {1, 4}) {
        SCOPED_TRACE(scale);
        const Torsion t = TorsionOf(GetParam().rows, {.edgeScale = scale});
        ASSERT_TRUE(t.J && t.JError);
        EXPECT_GE(*t.JError, std::fabs(*t.J - GetParam().J) / GetParam().J);
        EXPECT_LT(*t.JError, 1e-2);
    }
}

const double s3 = std::sqrt(3.0);

INSTANTIATE_TEST_SUITE_P(
    Sections, ClosedForms,
    ::testing::Values(
        // A disc does not warp: J = πr⁴/2.
        ClosedForm{"circle", {{core::kCircle, 3, 4, 0, 360, 2}}, pi * 16 / 2},
        ClosedForm{"ring",
                   {{core::kCircle, 0, 0, 0, 360, 2}, {core::kCircle, 0, 0, 0, 360, 1.5, true}},
                   pi*(16 - std::pow(1.5, 4)) / 2},
        // A thin ring, whose error lies mostly in its arcs' chords.
        ClosedForm{
            "thin_ring",
            {{core::kCircle, 0, 0, 0, 360, 13.37}, {core::kCircle, 0, 0, 0, 360, 12.77, true}},
            pi*(std::pow(13.37, 4) - std::pow(12.77, 4)) / 2},
        ClosedForm{"square", {{core::kRectangle, 0, 0, 1, 1}}, RectangleJ(1, 1)},
        ClosedForm{"rectangle_2", {{core::kRectangle, 0, 0, 2, 1}}, RectangleJ(2, 1)},
        ClosedForm{"rectangle_10", {{core::kRectangle, 0, 0, 0.1, 1}}, RectangleJ(1, 0.1)},
        // An equilateral triangle of side 2 from two right triangles: J = √3 a⁴ / 80.
        ClosedForm{"equilateral_triangle",
                   {{core::kTriangle, 0, 0, 1, s3}, {core::kTriangle, 0, 0, -1, s3}},
                   s3 * 16 / 80},
        // Two squares apart twist each on its own: J doubles.
        ClosedForm{"two_separate_squares",
                   {{core::kRectangle, 0, 0, 1, 1}, {core::kRectangle, 2, 0, 1, 1}},
                   2 * RectangleJ(1, 1)},
        // Far from the origin the digits stay.
        ClosedForm{"far_square", {{core::kRectangle, 1e6, -1e6, 1, 1}}, RectangleJ(1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// J takes the change from the chords to the arcs: a thin ring drawn as a polygon has a J 4E-5
// below a ring's, which the change brings to within a few millionths, as its estimate says.
TEST(Torsion, ArcsChangeJFromTheChordsPolygon) {
    const double exact = pi * (std::pow(13.37, 4) - std::pow(12.77, 4)) / 2;
    const Torsion t = TorsionOf(
        {{core::kCircle, 0, 0, 0, 360, 13.37}, {core::kCircle, 0, 0, 0, 360, 12.77, true}});
    ASSERT_TRUE(t.J && t.JError);
    EXPECT_LT(std::fabs(*t.J - exact) / exact, 5e-6);
    EXPECT_LT(*t.JError, 1e-5);
}

TEST(Torsion, SymmetricSectionsTwistAboutTheirCentre) {
    // A disc: no warping, the shear centre at its centre.
    const Torsion disc = TorsionOf({{core::kCircle, 3, 4, 0, 360, 2}});
    EXPECT_EQ(disc.status, TorsionStatus::Ok);
    EXPECT_TRUE(core::Near(*disc.xs, 3, 1e-6, 2));
    EXPECT_TRUE(core::Near(*disc.ys, 4, 1e-6, 2));
    EXPECT_LT(*disc.Iw, 1e-6 * std::pow(4.0, 6));
    // Its Iw is nought: the whole value is error, relative to a millionth of Ip times the size².
    EXPECT_GE(*disc.IwError * 1e-6 * pi * 8 * 16, *disc.Iw);
    // An I-section drawn as three plates: the shear centre at the centroid (5, 10).
    const Torsion beam = TorsionOf({{core::kRectangle, 0, 0, 10, 1},
                                    {core::kRectangle, 4.5, 1, 1, 18},
                                    {core::kRectangle, 0, 19, 10, 1}});
    EXPECT_TRUE(core::Near(*beam.xs, 5, 1e-5, 20));
    EXPECT_TRUE(core::Near(*beam.ys, 10, 1e-5, 20));
    // Iw of two flanges b³t/12 each, h apart (centre lines): If h² / 2.
    EXPECT_TRUE(core::Near(*beam.Iw, 1000.0 / 12 * 19 * 19 / 2, 0.02));
}

TEST(Torsion, SeparatePiecesHaveNoCommonShearCentre) {
    const Torsion t = TorsionOf({{core::kRectangle, 0, 0, 1, 1}, {core::kRectangle, 2, 0, 1, 1}});
    EXPECT_EQ(t.status, TorsionStatus::SeparateParts);
    EXPECT_FALSE(t.xs || t.ys || t.Iw);
}

// Thin-walled theory for a channel of flanges b (from the web's centre line) and a web h
// (between the flanges' centre lines), all of thickness t: J = (2b + h) t³ / 3, the shear centre
// e = 3b² / (6b + h) behind the web's centre line, Iw = t b³ h² (3b + 2h) / (12 (6b + h)).
TEST(Torsion, ChannelAgreesWithThinWalledTheory) {
    const double b = 50, h = 100, t = 1;
    const Torsion c = TorsionOf({{core::kRectangle, -t / 2, -h / 2 - t / 2, t, h + t},
                                 {core::kRectangle, t / 2, h / 2 - t / 2, b - t / 2, t},
                                 {core::kRectangle, t / 2, -h / 2 - t / 2, b - t / 2, t}});
    ASSERT_EQ(c.status, TorsionStatus::Ok);
    EXPECT_TRUE(core::Near(*c.J, (2 * b + h) * t * t * t / 3, 0.03));
    EXPECT_TRUE(core::Near(*c.xs, -3 * b * b / (6 * b + h), 0.01, b));
    EXPECT_TRUE(core::Near(*c.ys, 0, 1e-6, b));
    EXPECT_TRUE(
        core::Near(*c.Iw, t * b * b * b * h * h * (3 * b + 2 * h) / (12 * (6 * b + h)), 0.02));
}

// An angle twists about the meeting of its legs' centre lines and hardly warps:
// J = (b1 + b2) t³ / 3 along the centre lines.
TEST(Torsion, AngleAgreesWithThinWalledTheory) {
    const double b1 = 60, b2 = 40, t = 1;
    const Torsion a =
        TorsionOf({{core::kRectangle, 0, 0, t, b1}, {core::kRectangle, t, 0, b2 - t, t}});
    ASSERT_EQ(a.status, TorsionStatus::Ok);
    EXPECT_TRUE(core::Near(*a.J, (b1 + b2 - t) * t * t * t / 3, 0.03));
    EXPECT_TRUE(core::Near(*a.xs, t / 2, 0.01, b1));
    EXPECT_TRUE(core::Near(*a.ys, t / 2, 0.01, b1));
    // Thin-walled theory: Iw = t³ (b1³ + b2³) / 36, tiny beside a channel's.
    EXPECT_LT(*a.Iw, 2 * t * t * t * (b1 * b1 * b1 + b2 * b2 * b2) / 36);
}

// Iw of a rectangle 2a × 2b about its centre, ∫ω² dA with Saint-Venant's warping
// ω = xy − 32a²/π³ Σ (−1)ⁿ/(2n+1)³ sin(kx) sinh(ky)/cosh(kb), k = (2n+1)π/2a, integrated by
// Gauss–Legendre on a grid of cells: the sum separates into functions of x and of y.
double RectangleIw(double a, double b) {
    constexpr int kTerms = 400, kCells = 40;
    const double nodes[] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290,
                            -0.1834346424956498, 0.1834346424956498,  0.5255324099163290,
                            0.7966664774136267,  0.9602898564975363};
    const double weights[] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873,
                              0.3626837833783620, 0.3626837833783620, 0.3137066458778873,
                              0.2223810344533745, 0.1012285362903763};
    struct Abscissa {
        double at, weight;
    };
    auto points = [&](double half) {
        std::vector<Abscissa> p;
        const double cell = 2 * half / kCells;
        for (int c = 0; c < kCells; ++c)
            for (int g = 0; g < 8; ++g)
                p.push_back({-half + cell * (c + 0.5 + nodes[g] / 2), weights[g] * cell / 2});
        return p;
    };
    const std::vector<Abscissa> xs = points(a), ys = points(b);
    std::vector<std::vector<double>> sx(kTerms), ty(kTerms);
    for (int n = 0; n < kTerms; ++n) {
        const double k = (2 * n + 1) * pi / (2 * a);
        const double c = (n % 2 ? -1 : 1) * 32 * a * a / std::pow(pi, 3) / std::pow(2 * n + 1, 3);
        for (const Abscissa& x : xs)
            sx[n].push_back(c * std::sin(k * x.at));
        for (const Abscissa& y : ys) // sinh(ky)/cosh(kb) without overflow
            ty[n].push_back((std::exp(k * (y.at - b)) - std::exp(-k * (y.at + b))) /
                            (1 + std::exp(-2 * k * b)));
    }
    double iw = 0;
    for (std::size_t i = 0; i < xs.size(); ++i)
        for (std::size_t j = 0; j < ys.size(); ++j) {
            double w = xs[i].at * ys[j].at;
            for (int n = 0; n < kTerms; ++n)
                w -= sx[n][i] * ty[n][j];
            iw += xs[i].weight * ys[j].weight * w * w;
        }
    return iw;
}

// On the mesh asked for and on far coarser ones, refined by the estimate or not.
TEST(Torsion, EstimatedErrorOfIwIsNeverBelowTheTrueOne) {
    for (const auto& [a, b] : {std::pair{1.0, 0.5}, std::pair{2.0, 0.25}}) {
        const double exact = RectangleIw(a, b);
        for (const MeshOptions& options :
             {MeshOptions{}, MeshOptions{.edgeScale = 4}, MeshOptions{.targetError = 1}}) {
            SCOPED_TRACE(testing::Message() << a << " x " << b << ", scale " << options.edgeScale
                                            << ", target " << options.targetError);
            const Torsion t = TorsionOf({{core::kRectangle, 0, 0, 2 * a, 2 * b}}, options);
            ASSERT_TRUE(t.Iw && t.IwError);
            EXPECT_GE(*t.IwError, std::fabs(*t.Iw - exact) / exact);
        }
    }
}

// Built-up thin-walled sections, whose errors lie at re-entrant corners and plate ends, against
// the same refined a hundred times further (the finer values are far closer than the targets):
// on the targets' meshes and on meshes stopped far coarser.
TEST(Torsion, EstimatedErrorsAreNeverBelowThoseOfAFarFinerMesh) {
    using core::kRectangle;
    const std::vector<std::vector<core::RowSpec>> sections = {
        // H-300x300x10x15 without fillets and a 300 × 12 plate on it
        {{kRectangle, 0, 0, 30, 1.5},
         {kRectangle, 14.5, 1.5, 1, 27},
         {kRectangle, 0, 28.5, 30, 1.5},
         {kRectangle, 0, 30, 30, 1.2}},
        // a box 60 × 40 of plates 1 thick, with two flat bars 1 × 6 on its flange
        {{kRectangle, 0, 0, 60, 1},
         {kRectangle, 0, 39, 60, 1},
         {kRectangle, 0, 1, 1, 38},
         {kRectangle, 59, 1, 1, 38},
         {kRectangle, 20, 1, 1, 6},
         {kRectangle, 40, 1, 1, 6}},
        // a channel with lips
        {{kRectangle, 0, 0, 0.6, 20},
         {kRectangle, 0.6, 0, 7.4, 0.6},
         {kRectangle, 0.6, 19.4, 7.4, 0.6},
         {kRectangle, 7.4, 0.6, 0.6, 2},
         {kRectangle, 7.4, 17.4, 0.6, 2}},
    };
    for (std::size_t k = 0; k < sections.size(); ++k) {
        const Region region = BuildRegion(core::TableOf(sections[k]));
        const Torsion fine = ComputeTorsion(region, {.targetError = 1e-6, .maxTriangles = 200000});
        ASSERT_EQ(fine.status, TorsionStatus::Ok);
        for (const MeshOptions& options : {MeshOptions{}, MeshOptions{.targetError = 1e-2},
                                           MeshOptions{.edgeScale = 4, .targetError = 1}}) {
            SCOPED_TRACE(testing::Message() << "section " << k << ", scale " << options.edgeScale
                                            << ", target " << options.targetError);
            const Torsion t = ComputeTorsion(region, options);
            ASSERT_TRUE(t.J && t.Iw && t.JError && t.IwError);
            EXPECT_GE(*t.JError, std::fabs(*t.J - *fine.J) / *fine.J);
            EXPECT_GE(*t.IwError, std::fabs(*t.Iw - *fine.Iw) / *fine.Iw);
        }
    }
}

// Uniform meshes, not refined by the estimate.
TEST(Torsion, ErrorFallsWithTheMesh) {
    const double exact = RectangleJ(2, 1);
    double previous = 1;
    for (double scale : {8, 4, 2, 1}) {
        const Torsion t =
            TorsionOf({{core::kRectangle, 0, 0, 2, 1}}, {.edgeScale = scale, .targetError = 1});
        const double error = std::fabs(*t.J - exact) / exact;
        EXPECT_LT(error, previous) << "edge scale " << scale;
        previous = error;
    }
    EXPECT_LT(previous, 1e-4);
}

// Whatever the input: an answer in bounded time, a bounded mesh, no NaN, a status word.
TEST(Torsion, BadInputGivesAStatus) {
    std::vector<core::RowSpec> sectors;
    for (int i = 0; i < 50; ++i)
        sectors.push_back({core::kCircle, 0.1 * (i % 7), 0.07 * (i % 5), 36.0 * (i % 10),
                           36.0 * (i % 10) + 50 + 7 * i, 1 + 0.03 * i, i % 9 == 8});
    struct Case {
        const char* name;
        std::vector<core::RowSpec> rows;
        TorsionStatus expected;
    } cases[] = {
        {"only_deducted", {{core::kRectangle, 0, 0, 1, 1, 0, true}}, TorsionStatus::NoArea},
        {"hole_over_everything",
         {{core::kRectangle, 0, 0, 1, 1}, {core::kRectangle, -1, -1, 3, 3, 0, true}},
         TorsionStatus::NoArea},
        // Triangles as flat as a sliver leave the equations without the digits to trust.
        {"sliver", {{core::kRectangle, 0, 0, 1, 1e-9}}, TorsionStatus::Failed},
        {"plate_with_sliver",
         {{core::kRectangle, 0, 0, 1, 1}, {core::kRectangle, 1, 0.5, 1, 1e-9}},
         TorsionStatus::Failed},
        {"fifty_sectors", sectors, TorsionStatus::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeshOptions options;
        const Torsion t = TorsionOf(c.rows, options);
        EXPECT_LE(t.elements, options.maxTriangles);
        for (const auto& v : {t.J, t.Iw, t.xs, t.ys})
            EXPECT_TRUE(!v || std::isfinite(*v));
        if (c.expected == TorsionStatus::NoArea || c.expected == TorsionStatus::Failed) {
            EXPECT_FALSE(t.J);
        }
        EXPECT_EQ(t.failure == Failure::Inaccurate, c.expected == TorsionStatus::Failed);
        EXPECT_EQ(TorsionStatusWord(t.status), std::string(TorsionStatusWord(c.expected)));
    }
    EXPECT_EQ(ComputeTorsion(BuildRegion(core::SectionTable{})).status, TorsionStatus::NoArea);
}

// The EN I- and H-sections, flanges, web and fillets, against the torsion and warping constants
// of their table (cm⁴ and cm⁶).
TEST(Torsion, RolledSectionsAgreeWithTheirTable) {
    for (const core::ShapeSeries& series : core::BuiltInShapeSeries()) {
        if (series.id != "en-i")
            continue;
        for (const core::Shape& shape : series.shapes) {
            SCOPED_TRACE(shape.name);
            core::SectionTable table;
            table.UnitIsCm = core::Unit::Centimetre;
            core::PutElements(table, 0, core::ShapeElements(shape, {}, core::Unit::Centimetre));
            const Torsion t = ComputeTorsion(BuildRegion(table));
            ASSERT_EQ(t.status, TorsionStatus::Ok);
            EXPECT_TRUE(core::Near(*t.J, std::stod(shape.published.at("It")), 0.03));
            EXPECT_TRUE(core::Near(*t.Iw, std::stod(shape.published.at("Iw")), 0.03));
        }
    }
}

Torsion TorsionOf(const core::SectionTable& table) {
    return ComputeTorsion(BuildRegion(table));
}

// A disc does not warp whatever its materials: G_ref·J = Σ Gᵢ·Jᵢ, Jᵢ = π (rᵢ⁴ − rᵢ₋₁⁴) / 2.
TEST(SeveralMaterials, ConcentricShaftAddsTheShearStiffnesses) {
    const core::Material steel = core::Steel();
    const double inner = pi / 2, ring = pi * (16 - 1) / 2;
    struct Case {
        const char* name;
        std::vector<core::RowSpec> rows;
        std::vector<int> materialOf;
        std::vector<core::Material> materials;
        double GJ;
    } cases[] = {
        // Steel in an aluminium tube, the tube's hole deducted.
        {"deducted_hole",
         {{core::kCircle, 0, 0, 0, 360, 2},
          {core::kCircle, 0, 0, 0, 360, 1, true},
          {core::kCircle, 0, 0, 0, 360, 1}},
         {1, 1, 0},
         {steel, kAluminium},
         steel.G * inner + kAluminium.G * ring},
        // Steel drawn over concrete counts both.
        {"overlap",
         {{core::kCircle, 0, 0, 0, 360, 2}, {core::kCircle, 0, 0, 0, 360, 1}},
         {1, 0},
         {steel, kConcrete},
         (steel.G + kConcrete.G) * inner + kConcrete.G * ring},
        // Aluminium the reference: the values in its G.
        {"aluminium_reference",
         {{core::kCircle, 0, 0, 0, 360, 2},
          {core::kCircle, 0, 0, 0, 360, 1, true},
          {core::kCircle, 0, 0, 0, 360, 1}},
         {0, 0, 1},
         {kAluminium, steel},
         steel.G * inner + kAluminium.G * ring},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Torsion t = TorsionOf(MaterialTable(c.rows, c.materialOf, c.materials));
        ASSERT_EQ(t.status, TorsionStatus::Ok);
        // The circles between the materials are drawn as chords, whose change J takes.
        const double error = std::fabs(c.materials.front().G * *t.J - c.GJ) / c.GJ;
        EXPECT_LE(error, *t.JError);
        EXPECT_LT(*t.JError, 1e-5);
        EXPECT_TRUE(core::Near(*t.xs, 0, 1e-6, 2));
        EXPECT_TRUE(core::Near(*t.ys, 0, 1e-6, 2));
        EXPECT_LT(*t.Iw, 1e-6 * std::pow(4.0, 6));
    }
}

// A counted and a deducted square far away leave the section as it is but make its size, and
// the chords of its arcs' sagittas, ten times larger: with the change to the arcs taken, J and Iw
// stay within their errors, where Iw without it moved by 3E-3. A bar in concrete (arcs between
// materials) and a plate with a hole (arcs on the outline).
TEST(SeveralMaterials, ValuesDoNotHangOnTheChordsOfTheArcs) {
    const core::Material steel = core::Steel();
    const std::vector<core::RowSpec> beam = {{core::kRectangle, 0, 0, 30, 60},
                                             {core::kCircle, 6, 6, 0, 360, 1.1, true},
                                             {core::kCircle, 6, 6, 0, 360, 1.1}};
    const std::vector<core::RowSpec> plate = {{core::kRectangle, 0, 0, 30, 60},
                                              {core::kCircle, 8, 8, 0, 360, 5, true}};
    const std::vector<core::RowSpec> farAway = {{core::kRectangle, 600, 0, 1, 1},
                                                {core::kRectangle, 600, 0, 1, 1, 0, true}};
    auto beamOf = [&](const std::vector<core::RowSpec>& rows) {
        std::vector<int> materialOf(rows.size(), 0);
        materialOf[2] = 1;
        return TorsionOf(MaterialTable(rows, materialOf, {kConcrete, steel}));
    };
    auto plateOf = [](const std::vector<core::RowSpec>& rows) { return TorsionOf(rows); };
    auto withFarAway = [&](std::vector<core::RowSpec> rows) {
        rows.insert(rows.end(), farAway.begin(), farAway.end());
        return rows;
    };
    for (const auto& [a, b] : {std::pair{beamOf(beam), beamOf(withFarAway(beam))},
                               std::pair{plateOf(plate), plateOf(withFarAway(plate))}}) {
        ASSERT_TRUE(a.J && a.Iw && b.J && b.Iw);
        EXPECT_LE(std::fabs(*a.J - *b.J) / *a.J, *a.JError + *b.JError);
        EXPECT_LE(std::fabs(*a.Iw - *b.Iw) / *a.Iw, *a.IwError + *b.IwError);
        EXPECT_LT(*b.IwError, 1e-3);
    }
}

TEST(SeveralMaterials, HalvesOfOneShearModulusTwistAsOnePiece) {
    const std::vector<core::RowSpec> halves = {{core::kRectangle, 0, 0, 1, 1},
                                               {core::kRectangle, 1, 0, 1, 1}};
    // Equal E and G: the same section, no edge between the halves.
    const core::SectionTable twin =
        MaterialTable(halves, {0, 1}, {core::Steel(), MaterialOf("鋼材２", 1)});
    EXPECT_TRUE(BuildRegion(twin).interfaces.empty());
    const Torsion same = TorsionOf(twin);
    const Torsion one = TorsionOf(core::TableOf(halves));
    ASSERT_EQ(same.status, TorsionStatus::Ok);
    EXPECT_EQ(same.J, one.J);
    EXPECT_EQ(same.Iw, one.Iw);
    EXPECT_EQ(same.xs, one.xs);
    // Only E differs: J is the rectangle's; the stiffer half draws the shear centre to it.
    const Torsion stiffer =
        TorsionOf(MaterialTable(halves, {0, 1}, {core::Steel(), MaterialOf("鋼材２", 3, 1)}));
    ASSERT_EQ(stiffer.status, TorsionStatus::Ok);
    EXPECT_TRUE(core::Near(*stiffer.J, RectangleJ(2, 1), 1e-3));
    EXPECT_GT(*stiffer.xs, 1);
    EXPECT_TRUE(core::Near(*stiffer.ys, 0.5, 1e-6, 2));
}

// A strip of three layers, faces of twice the core's G: away from its ends each unit of its
// width adds 4 ∫g z² dz over the thickness, z from the middle, which the difference of two
// lengths shows free of the ends.
TEST(SeveralMaterials, LaminatedStripAgreesWithTheLayers) {
    const core::Material faces = MaterialOf("面材", 2);
    auto strip = [&](double b) {
        return TorsionOf(MaterialTable({{core::kRectangle, 0, 0, b, 0.25},
                                        {core::kRectangle, 0, 0.25, b, 0.5},
                                        {core::kRectangle, 0, 0.75, b, 0.25}},
                                       {1, 0, 1}, {core::Steel(), faces}));
    };
    const Torsion shorter = strip(10), longer = strip(20);
    ASSERT_EQ(longer.status, TorsionStatus::Ok);
    const double core = std::pow(0.25, 3) / 3,
                 face = 2 * (std::pow(0.5, 3) - std::pow(0.25, 3)) / 3;
    EXPECT_TRUE(core::Near((*longer.J - *shorter.J) / 10, 8 * (core + face), 1e-3));
}

// Thin-walled theory for a channel whose flanges have n times the web's E: the shear centre
// e = 3 n b² / (6 n b + h) behind the web's centre line, on the axis of symmetry.
TEST(SeveralMaterials, ShearCentreTakesTheYoungsModuli) {
    const double b = 50, h = 100, t = 1, n = 3;
    const Torsion c =
        TorsionOf(MaterialTable({{core::kRectangle, -t / 2, -h / 2 - t / 2, t, h + t},
                                 {core::kRectangle, t / 2, h / 2 - t / 2, b - t / 2, t},
                                 {core::kRectangle, t / 2, -h / 2 - t / 2, b - t / 2, t}},
                                {0, 1, 1}, {core::Steel(), MaterialOf("鋼材３", n)}));
    ASSERT_EQ(c.status, TorsionStatus::Ok);
    EXPECT_TRUE(core::Near(*c.xs, -3 * n * b * b / (6 * n * b + h), 0.01, b));
    EXPECT_TRUE(core::Near(*c.ys, 0, 1e-6, b));
}

// Deducting steel where two concrete plates overlap leaves material of negative stiffness.
TEST(SeveralMaterials, MaterialOfNoStiffnessFailsTheTorsion) {
    const Torsion t = TorsionOf(MaterialTable({{core::kRectangle, 0, 0, 4, 2},
                                               {core::kRectangle, 2, 0, 4, 2},
                                               {core::kRectangle, 2.5, 0.5, 1, 1, 0, true}},
                                              {1, 1, 0}, {core::Steel(), kConcrete}));
    EXPECT_EQ(t.status, TorsionStatus::Failed);
    EXPECT_EQ(t.failure, Failure::NonPositiveModulus);
    EXPECT_FALSE(t.J || t.Iw || t.xs);
}

} // namespace
} // namespace zarnek::section
