#include "section/section_values.h"

#include "core/section_rows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace zarnek::section {
namespace {

std::vector<std::string> NotesOf(const std::vector<core::Row>& rows) {
    const core::SectionTable table = core::TableOf(rows, core::Unit::Centimetre);
    return SectionValueNotes(ComputeSectionValues(table), core::ComputeComposite(table),
                             core::Unit::Centimetre);
}

TEST(SectionValueNotes, SayWhatTheSumsCountTwiceOrDeductFromNothing) {
    EXPECT_TRUE(
        NotesOf({{core::kRectangle, 0, 0, 10, 2}, {core::kRectangle, 0, 2, 2, 10}}).empty());
    // A 2 × 4 strip of a 4 × 4 plate drawn over a 10 × 4 plate.
    EXPECT_EQ(NotesOf({{core::kRectangle, 0, 0, 10, 4}, {core::kRectangle, 8, 0, 4, 4}}),
              std::vector<std::string>{"重なり 8.00 cm² が二重に計算されています"});
    // A 2 × 2 hole half outside its plate.
    EXPECT_EQ(NotesOf({{core::kRectangle, 0, 0, 10, 4}, {core::kRectangle, 9, 1, 2, 2, 0, true}}),
              std::vector<std::string>{"材料のない所で 2.00 cm² が控除されています"});
    EXPECT_EQ(NotesOf({{core::kRectangle, 0, 0, 2, 2}, {core::kRectangle, 5, 0, 2, 2}}),
              std::vector<std::string>{
                  "断面が分かれているため、せん断中心と曲げねじり定数は求められません"
                  "（ねじり定数は各部分の和です）"});
    EXPECT_TRUE(NotesOf({}).empty());
}

TEST(FormatTorsion, PanelFormatsAndBlanks) {
    // A 1 × 1 cm square: J = 0.1406 a⁴, shear centre at its centre (0.5, 0.5).
    const core::SectionTable table =
        core::TableOf({{core::kRectangle, 0, 0, 1, 1}}, core::Unit::Centimetre);
    const core::CompositeProperties section = core::ComputeComposite(table);
    const core::TorsionTexts texts =
        FormatTorsion(ComputeSectionValues(table).torsion, section, core::Unit::Centimetre);
    EXPECT_EQ(texts[0], "        0.14");
    EXPECT_EQ(texts[2], "        0.50");
    EXPECT_EQ(texts[3], "        0.50");
    Torsion separate;
    separate.J = 2;
    separate.status = TorsionStatus::SeparateParts;
    const core::TorsionTexts blanks = FormatTorsion(separate, section, core::Unit::Centimetre);
    EXPECT_EQ(blanks[0], "        2.00");
    EXPECT_EQ(blanks[1], "");
    EXPECT_EQ(FormatTorsion(separate, {}, core::Unit::Centimetre)[0], "")
        << "no values without a section";
}

// Eight thin rings: the booleans take a tenth of a second, the meshes and the solves some tenths
// more.
core::SectionTable ThinRings() {
    std::vector<core::Row> rows;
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
    ASSERT_EQ(computing.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout)
        << "the rings should take longer than this to compute";
    stop = true;
    ASSERT_EQ(computing.wait_for(std::chrono::milliseconds(100)), std::future_status::ready);
    const SectionValues values = computing.get();
    EXPECT_EQ(values.torsion.status, TorsionStatus::Failed);
    EXPECT_EQ(values.torsion.failure, Failure::Stopped);
    EXPECT_FALSE(values.torsion.J);
}

} // namespace
} // namespace zarnek::section
