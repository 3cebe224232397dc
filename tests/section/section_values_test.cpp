#include "section/section_values.h"

#include "core/section_rows.h"
#include "material_rows.h"

#include "tests/stop_latency.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace zarnek::section {
namespace {

// The torsion's last note on a section it meets its target on.
const std::string kAccurate = "ねじり定数などの誤差 0.01% 以下";

// The region's notes, then the torsion's.
std::vector<std::string> NotesOf(const core::SectionTable& table) {
    const core::CompositeProperties section = core::ComputeComposite(table);
    const SectionValues values = ComputeSectionValues(table);
    std::vector<std::string> notes = RegionNotes(values.region, section, core::Unit::Centimetre);
    for (std::string& note : TorsionNotes(*values.torsion, section))
        notes.push_back(std::move(note));
    return notes;
}

std::vector<std::string> NotesOf(const std::vector<core::RowSpec>& rows) {
    return NotesOf(core::TableOf(rows, core::Unit::Centimetre));
}

TEST(RegionAndTorsionNotes, SayWhatTheSumsCountTwiceOrDeductFromNothing) {
    EXPECT_EQ(NotesOf({{core::kRectangle, 0, 0, 10, 2}, {core::kRectangle, 0, 2, 2, 10}}),
              std::vector<std::string>{kAccurate});
    // A 2 × 4 strip of a 4 × 4 plate drawn over a 10 × 4 plate.
    EXPECT_EQ(NotesOf({{core::kRectangle, 0, 0, 10, 4}, {core::kRectangle, 8, 0, 4, 4}}),
              (std::vector<std::string>{"重なり 8.00 cm² が二重に計算されています", kAccurate}));
    // A 2 × 2 hole half outside its plate.
    EXPECT_EQ(NotesOf({{core::kRectangle, 0, 0, 10, 4}, {core::kRectangle, 9, 1, 2, 2, 0, true}}),
              (std::vector<std::string>{"材料のない所で 2.00 cm² が控除されています", kAccurate}));
    EXPECT_EQ(NotesOf({{core::kRectangle, 0, 0, 2, 2}, {core::kRectangle, 5, 0, 2, 2}}),
              (std::vector<std::string>{
                  "断面が分かれているため、せん断中心と曲げねじり定数は求められません"
                  "（ねじり定数は各部分の和です）",
                  "ねじり定数の誤差 0.01% 以下"}));
    EXPECT_TRUE(NotesOf(std::vector<core::RowSpec>{}).empty());
}

TEST(RegionAndTorsionNotes, NameTheMaterialsThatOverlap) {
    const core::Material steel = core::Steel();
    // The bar's polygon is within a hundredth of its circle's area in a section of this size.
    const core::RowSpec beam = {core::kRectangle, 0, 0, 10, 10};
    const core::RowSpec bar = {core::kCircle, 5, 5, 0, 360, 2};
    const core::RowSpec hole = {core::kCircle, 5, 5, 0, 360, 2, true};
    auto notes = [](const std::vector<core::RowSpec>& rows, const std::vector<int>& materialOf,
                    const std::vector<core::Material>& materials) {
        return NotesOf(MaterialTable(rows, materialOf, materials, core::Unit::Centimetre));
    };
    EXPECT_EQ(notes({beam, bar}, {1, 0}, {steel, kConcrete}),
              (std::vector<std::string>{
                  "鋼材とコンクリートの重なり 12.57 cm² は両方で数えられています", kAccurate}));
    EXPECT_EQ(notes({beam, bar}, {0, 1}, {kConcrete, steel}),
              (std::vector<std::string>{
                  "コンクリートと鋼材の重なり 12.57 cm² は両方で数えられています", kAccurate}));
    // The concrete under the bar deducted: nothing counted twice.
    EXPECT_EQ(notes({beam, hole, bar}, {1, 1, 0}, {steel, kConcrete}),
              std::vector<std::string>{kAccurate});
    // Steel over steel is said as in a section of one material, before the pairs.
    EXPECT_EQ(notes({beam, bar, {core::kRectangle, 4.5, 4.5, 1, 1}}, {1, 0, 0}, {steel, kConcrete}),
              (std::vector<std::string>{
                  "重なり 1.00 cm² が二重に計算されています",
                  "鋼材とコンクリートの重なり 12.57 cm² は両方で数えられています", kAccurate}));
    // Steel deducted where concrete is counted twice leaves no stiffness there.
    const std::vector<std::string> weak = notes({{core::kRectangle, 0, 0, 4, 2},
                                                 {core::kRectangle, 2, 0, 4, 2},
                                                 {core::kRectangle, 2.5, 0.5, 1, 1, 0, true}},
                                                {1, 1, 0}, {steel, kConcrete});
    ASSERT_FALSE(weak.empty());
    EXPECT_EQ(weak.back(), "弾性係数の和が正でない部分があるため、ねじり定数などは求められません");
}

// The accuracy in words: the largest estimate rounded up to a power of ten per cent; a coarse
// mesh's note states the estimate itself instead.
TEST(RegionAndTorsionNotes, SayHowAccurateTheTorsionIs) {
    const core::CompositeProperties section = core::ComputeComposite(
        core::TableOf({{core::kRectangle, 0, 0, 1, 1}}, core::Unit::Centimetre));
    struct Case {
        TorsionStatus status;
        double JError, IwError;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {TorsionStatus::Ok, 3e-6, 9.9e-5, {"ねじり定数などの誤差 0.01% 以下"}},
        {TorsionStatus::Ok, 1.2e-4, 3e-5, {"ねじり定数などの誤差 0.1% 以下"}},
        {TorsionStatus::Ok, 2e-5, 1e-3, {"ねじり定数などの誤差 0.1% 以下"}},
        {TorsionStatus::SeparateParts,
         0.004,
         -1,
         {"断面が分かれているため、せん断中心と曲げねじり定数は求められません"
          "（ねじり定数は各部分の和です）",
          "ねじり定数の誤差 1% 以下"}},
        {TorsionStatus::Coarsened,
         5.2e-3,
         1e-3,
         {"要素分割が上限に達したため、ねじり定数などは粗い分割で計算しています（推定誤差 "
          "0.52%）"}},
    };
    for (const Case& c : cases) {
        Torsion t;
        t.status = c.status;
        t.J = 1, t.JError = c.JError;
        if (c.IwError >= 0)
            t.Iw = 1, t.IwError = c.IwError;
        EXPECT_EQ(TorsionNotes(t, section), c.notes) << c.JError << " " << c.IwError;
    }
}

TEST(FormatTorsion, PanelFormatsAndBlanks) {
    // A 1 × 1 cm square: J = 0.1406 a⁴, shear centre at its centre (0.5, 0.5); J in the
    // exponent form, where two decimals would show fewer than four digits.
    const core::SectionTable table =
        core::TableOf({{core::kRectangle, 0, 0, 1, 1}}, core::Unit::Centimetre);
    const core::CompositeProperties section = core::ComputeComposite(table);
    const core::TorsionTexts texts =
        FormatTorsion(*ComputeSectionValues(table).torsion, section, core::Unit::Centimetre);
    EXPECT_EQ(texts[0].substr(0, 4), "1.40");
    EXPECT_EQ(texts[0].substr(8), "E-01");
    EXPECT_EQ(texts[2], "        0.50");
    EXPECT_EQ(texts[3], "        0.50");
    Torsion separate;
    separate.J = 20;
    separate.status = TorsionStatus::SeparateParts;
    const core::TorsionTexts blanks = FormatTorsion(separate, section, core::Unit::Centimetre);
    EXPECT_EQ(blanks[0], "       20.00");
    EXPECT_EQ(blanks[1], "");
    EXPECT_EQ(FormatTorsion(separate, {}, core::Unit::Centimetre)[0], "")
        << "no values without a section";
}

// The notes on the sums need the region alone; the mesh is made only when the torsion is asked for.
TEST(ComputeSectionValues, TheRegionAloneMakesNoMesh) {
    const core::SectionTable table = core::TableOf(
        {{core::kRectangle, 0, 0, 4, 2}, {core::kRectangle, 2, 0, 4, 2}}, core::Unit::Centimetre);
    const SectionValues region = ComputeSectionValues(table, {.torsion = false});
    EXPECT_FALSE(region.torsion);
    EXPECT_NEAR(region.region.overlapArea, 4, 1e-9);
    const SectionValues both = ComputeSectionValues(table);
    ASSERT_TRUE(both.torsion);
    EXPECT_GT(both.torsion->elements, 0);
}

// Eight thin rings: some tenths of a second for the booleans, the meshes and the solves.
core::SectionTable ThinRings() {
    std::vector<core::RowSpec> rows;
    for (int i = 0; i < 8; ++i) {
        rows.push_back({core::kCircle, 0, 0, 0, 360, 10.0 + i});
        rows.push_back({core::kCircle, 0, 0, 0, 360, 9.95 + i, true});
    }
    return core::TableOf(rows);
}

TEST(ComputeSectionValues, AStopEndsItWithinATenthOfASecond) {
    const core::SectionTable table = ThinRings();
    std::atomic<bool> stop = false;
    auto computing = std::async(std::launch::async,
                                [&] { return ComputeSectionValues(table, {.stop = &stop}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // well before it would end
    stop = true;
    const auto stopped = std::chrono::steady_clock::now();
    computing.wait();
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, testing::kStopLatency);
    const SectionValues values = computing.get();
    ASSERT_TRUE(values.torsion);
    EXPECT_EQ(values.torsion->status, TorsionStatus::Failed);
    EXPECT_EQ(values.torsion->failure, Failure::Stopped);
    EXPECT_FALSE(values.torsion->J);
}

} // namespace
} // namespace zarnek::section
