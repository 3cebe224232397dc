#include "document/row_text.h"

#include "core/element.h"

#include <gtest/gtest.h>

namespace zarnek::document {
namespace {

core::SectionTable TwoRows() {
    core::SectionTable table;
    const std::array<std::array<const char*, 6>, 2> rows = {{
        {core::kRectangle, "0", "0", "0.3", "0.0075", ""},
        {core::kCircle, "0.1", "0.1", "0", "360", "0.05"},
    }};
    for (int row = 0; row < 2; ++row) {
        for (int column = core::ColShape; column <= core::ColRadius; ++column)
            table.SetCell(column, row, rows[row][column - core::ColShape]);
        core::CalcElementRow(table, row);
    }
    table.Deducted[1] = -1;
    core::CalcElementRow(table, 1);
    return table;
}

TEST(RowsAsText, WritesWholeNumbersTheDeductionAndTheComputedColumns) {
    const core::SectionTable table = TwoRows();
    const std::string text = RowsAsText(table, {0, 1});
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
    EXPECT_EQ(reading.rows[0].cells,
              (std::array<std::string, 6>{"四角形", "1.5", "-2", "0.3", "4", ""}));
    EXPECT_FALSE(reading.rows[0].deducted);
}

TEST(ReadRowsText, NamesTheLineThatDoesNotReadAndWhy) {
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
        EXPECT_TRUE(reading.rows.empty());
        EXPECT_EQ(reading.problem.value_or(""), c.problem) << c.text;
    }
}

TEST(PasteRows, RefusesRowsPastTheTableOrOverInputAndChangesNothing) {
    const RowsReading reading = ReadRowsText("四角形\t0\t0\t1\t1\n四角形\t1\t0\t1\t1\n");
    core::SectionTable table;
    table.SetCell(core::ColY, 11, "5");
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

TEST(ResultsAsText, GivesNameValueAndUnitWithoutTheAligningBlanks) {
    const Evaluation evaluation = Evaluate(TwoRows());
    const std::string panel = ResultsAsText(evaluation, core::Unit::Metre, false);
    EXPECT_TRUE(panel.starts_with(
        "断面積　ΣＡ\t" +
        std::string(evaluation.panel[0].substr(evaluation.panel[0].find_first_not_of(' '))) +
        "\tm2\n"))
        << panel;
    EXPECT_NE(panel.find("\nΣＩx\t"), std::string::npos) << panel;
    EXPECT_EQ(std::count(panel.begin(), panel.end(), '\n'), core::kPanelLines);
    const std::string further = ResultsAsText(evaluation, core::Unit::Metre, true);
    EXPECT_NE(further.find("主軸の角度　θ\t"), std::string::npos) << further;
    EXPECT_NE(further.find("\t°\n"), std::string::npos);
}

} // namespace
} // namespace zarnek::document
