/*
 * Turns table rows into tab-separated text and back, and an evaluation into copied result lines,
 * and checks each text whole, messages included. TwoRows supplies a computed table to the tests
 * that write text. ReadRowsText yields a RowsReading with rows or a problem, and PasteRows puts
 * such rows into a table. Row arguments count from 0, while the lines and columns named in
 * messages count from 1.
 */
#include "document/row_text.h"

#include "core/element.h"
#include "core/number_text.h"

#include <gtest/gtest.h>

namespace zarnek::document {
namespace {

// The plate's area is 0.3 × 0.0075 = 0.00225 and the deducted circle's about 0.00785, so the sum
// is negative. The results test relies on that for a value that needs a positive area.
core::SectionTable TwoRows() {
    core::SectionTable table;
    // Texts in column order from ColShape to ColRadius. A circle has its start and end angles, 0
    // and 360, where a rectangle has its width and height.
    const std::array<std::array<const char*, 6>, 2> rows = {{
        {core::kRectangle, "0", "0", "0.3", "0.0075", ""},
        {core::kCircle, "0.1", "0.1", "0", "360", "0.05"},
    }};
    for (int row = 0; row < 2; ++row) {
        for (int column = core::ColShape; column <= core::ColRadius; ++column)
            core::SetInputText(table, column, row, rows[row][column - core::ColShape]);
        core::ComputeRow(table, row);
    }
    // The flag is set directly on the row, so the row is computed again for its computed columns
    // to count as a deduction.
    table.rows[1].deducted = true;
    core::ComputeRow(table, 1);
    return table;
}

TEST(RowsAsText, WritesWholeNumbersTheDeductionAndTheComputedColumns) {
    const core::SectionTable table = TwoRows();
    const std::string text = RowsAsText(table, {0, 1});
    // Ten fields a line. The rectangle has neither radius nor deduction, hence the three tabs in a
    // row after 0.0075.
    EXPECT_EQ(text, "四角形\t0\t0\t0.3\t0.0075\t\t\t" + table.Cell(core::ColArea, 0) + "\t" +
                        table.Cell(core::ColInx, 0) + "\t" + table.Cell(core::ColIny, 0) +
                        "\n円　形\t0.1\t0.1\t0\t360\t0.05\t控除\t" + table.Cell(core::ColArea, 1) +
                        "\t" + table.Cell(core::ColInx, 1) + "\t" + table.Cell(core::ColIny, 1) +
                        "\n");
}

TEST(PasteRows, RowsCopiedAndPastedAreTheRowsCopied) {
    const core::SectionTable table = TwoRows();
    const RowsReading reading = ReadRowsText(RowsAsText(table, {0, 1}));
    ASSERT_FALSE(reading.problem) << *reading.problem;
    core::SectionTable pasted;
    ASSERT_EQ(PasteRows(pasted, 0, reading.rows), std::nullopt);
    EXPECT_TRUE(pasted == table);
}

TEST(ReadRowsText, ReadsWhatASpreadsheetCopies) {
    // Numbers as the sheet shows them, CR LF line ends, no deduction column, blanks padding.
    const RowsReading reading =
        ReadRowsText("四角形\t1.50\t-2\t3E-1\t 4 \r\n三角形\t0\t0\t1\t1\r\n");
    ASSERT_FALSE(reading.problem) << *reading.problem;
    ASSERT_EQ(reading.rows.size(), 2u);
    const PastedRow& row = reading.rows[0];
    EXPECT_EQ(row.shape, core::ElementShape::Rectangle);
    // Numbers come back rewritten: 1.50 loses its trailing zero and 3E-1 becomes 0.3. The line
    // ends after five fields, so the fifth number, the radius, is empty.
    const std::array<std::string, 5> numbers = {"1.5", "-2", "0.3", "4", ""};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(row.numbers[i].text, numbers[i]) << i;
    EXPECT_FALSE(reading.rows[0].deducted);
}

TEST(ReadRowsText, NamesTheLineThatDoesNotReadAndWhy) {
    // The shape is column 1, which puts abc in column 3. The fifth text has eleven fields, one
    // more than a copied row.
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"四角形\t0\t0\t1\t1\n四角\t0\t0\t1\t1",
         "貼り付ける 2 行目の形状「四角」は「四角形」「三角形」「円　形」のいずれでもありません"},
        {"四角形\t0\tabc\t1\t1", "貼り付ける 1 行目の 3 列目「abc」は数値ではありません"},
        {"四角形\t0\t0\t1\t1\t\tはい",
         "貼り付ける 1 行目の 7 列目「はい」は「控除」でも空でもありません"},
        {"四角形\t0\t0\t1\t1\t\t\t1\t1\t1\t1", "貼り付ける 1 行目は列が 10 を超えています"},
        {" \r\n", "貼り付ける行がありません"},
    };
    for (const auto& c : cases) {
        const RowsReading reading = ReadRowsText(c.text);
        // One bad line discards the good ones too: the first case opens with a line that reads.
        EXPECT_TRUE(reading.rows.empty());
        EXPECT_EQ(reading.problem.value_or(""), c.problem) << c.text;
    }
}

TEST(PasteRows, RefusesRowsPastTheTableOrOverInputAndChangesNothing) {
    const RowsReading reading = ReadRowsText("四角形\t0\t0\t1\t1\n四角形\t1\t0\t1\t1\n");
    core::SectionTable table;
    // A lone Y without a shape is enough to make row 11 count as occupied.
    core::SetInputText(table, core::ColY, 11, "5");
    const core::SectionTable before = table;
    EXPECT_EQ(PasteRows(table, 49, reading.rows).value_or(""),
              "貼り付ける 2 行は 50 行目から 50 行目までに入りません");
    EXPECT_EQ(PasteRows(table, 10, reading.rows).value_or(""),
              "貼り付ける 2 行目が入力のある 12 行目に重なります");
    EXPECT_TRUE(table == before);
    EXPECT_EQ(PasteRows(table, 12, reading.rows), std::nullopt);
    EXPECT_EQ(table.Cell(core::ColArea, 13), "1");
    EXPECT_EQ(table.Cell(core::ColX, 13), "1");
}

TEST(ReadRowsText, ReadsTheShapeNamesWithOrWithoutBlanks) {
    const RowsReading reading = ReadRowsText("円形\t0\t0\t0\t360\t1\n円 形\t0\t0\t0\t360\t1\n"
                                             "円　形\t0\t0\t0\t360\t1\n四 角 形\t0\t0\t1\t1\n"
                                             "三　角形\t0\t0\t1\t1\n四角形\t0\t0\t1\t1\n");
    ASSERT_FALSE(reading.problem) << *reading.problem;
    const std::array<const char*, 6> shapes = {core::kCircle,    core::kCircle,   core::kCircle,
                                               core::kRectangle, core::kTriangle, core::kRectangle};
    ASSERT_EQ(reading.rows.size(), shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i)
        EXPECT_EQ(reading.rows[i].shape, core::ShapeNamed(shapes[i])) << i;
    EXPECT_EQ(
        ReadRowsText("円\t0\t0\t0\t360\t1\n").problem.value_or(""),
        "貼り付ける 1 行目の形状「円」は「四角形」「三角形」「円　形」のいずれでもありません");
}

// One line of the copied results, found by its name.
std::string ResultLine(const std::string& text, const std::string& name) {
    // The tab ends the name and the newline check starts it: "断面係数 Zpx" is first found inside
    // "塑性断面係数 Zpx" and gives an empty string.
    const std::size_t at = text.find(name + "\t");
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n'))
        return "";
    // On a last line without a newline, find returns npos and substr stops at the end of the text.
    return text.substr(at, text.find('\n', at) - at);
}

TEST(ResultsAsText, GivesWholeNamesFullValuesUnitsAndWhyAValueIsBlank) {
    Evaluation evaluation = Evaluate(TwoRows());
    const std::string panel = ResultsAsText(evaluation, core::Unit::Metre, false);
    EXPECT_EQ(ResultLine(panel, "断面積 ΣA"),
              "断面積 ΣA\t" + core::NumberText(evaluation.composite.A) + "\tm2");
    EXPECT_EQ(ResultLine(panel, "断面二次モーメント ΣIny"),
              "断面二次モーメント ΣIny\t" + core::NumberText(evaluation.composite.Iny) + "\tm4");
    EXPECT_EQ(std::count(panel.begin(), panel.end(), '\n'), core::kPanelLines);

    const std::string further = ResultsAsText(evaluation, core::Unit::Metre, true);
    EXPECT_TRUE(ResultLine(further, "主軸の角度 θ").ends_with("\t°")) << further;
    // The deducted circle is larger than the plate: ΣA is negative.
    EXPECT_EQ(ResultLine(further, "塑性断面係数 Zpx"),
              "塑性断面係数 Zpx\t\tm3\t断面積が正でないため求められません");
    EXPECT_EQ(ResultLine(further, "ねじり定数 J"), "ねじり定数 J\t\tm4\t計算中");

    // Without a torsion result the values still read as being computed, so a caller can add the
    // region first and the torsion in a second call.
    section::SectionValues values;
    AddSectionValues(evaluation, values, core::Unit::Metre);
    EXPECT_EQ(ResultLine(ResultsAsText(evaluation, core::Unit::Metre, true), "ねじり定数 J"),
              "ねじり定数 J\t\tm4\t計算中")
        << "the region alone has arrived";
    // Separate parts still have a J, but Iw stays blank and carries the status note as its reason.
    values.torsion = section::Torsion{};
    values.torsion->status = section::TorsionStatus::SeparateParts;
    values.torsion->J = 2.5;
    AddSectionValues(evaluation, values, core::Unit::Metre);
    const std::string withTorsion = ResultsAsText(evaluation, core::Unit::Metre, true);
    EXPECT_EQ(ResultLine(withTorsion, "ねじり定数 J"), "ねじり定数 J\t2.5\tm4");
    EXPECT_EQ(ResultLine(withTorsion, "曲げねじり定数 Iw"),
              "曲げねじり定数 Iw\t\tm6\t" + section::TorsionStatusNote(*values.torsion));

    const std::string empty =
        ResultsAsText(Evaluate(core::SectionTable{}), core::Unit::Metre, false);
    EXPECT_EQ(ResultLine(empty, "断面係数 ΣZy2"), "断面係数 ΣZy2\t\tm3\t断面積がありません");
}

} // namespace
} // namespace zarnek::document
