/*
 * Follows section data through saving, reading and loading into a table. ParseDataFile or
 * ReadDataFile first yields records, and LoadRecords then replaces the table's content with them,
 * computes the complete rows and returns a list of the cells it could not use. The tests build
 * input either directly with TableOf or as file text, which must be turned into CP932 before
 * parsing. A row number counts from 1 in the file and in messages but from 0 in the table and in
 * the returned list.
 */
#include "datafile/data_file.h"

#include "core/element.h"
#include "datafile/cp932.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace zarnek::datafile {

namespace {

using Input = std::array<std::string, 6>; // columns 1 to 6

// One row of test input. The row is a zero-based index, and deducted follows the file's rule that
// a negative value deducts.
struct Row {
    int row;
    Input cells;
    int deducted = 0;
};

// Enters texts, unit and flags but computes nothing. A test that needs computed values in the
// table calls core::ComputeRow afterwards.
core::SectionTable TableOf(const std::vector<Row>& rows, core::Unit unit = core::Unit::Metre) {
    core::SectionTable table;
    table.UnitIsCm = unit;
    for (const Row& r : rows) {
        for (int column = core::ColShape; column <= core::ColRadius; ++column)
            core::SetInputText(table, column, r.row, r.cells[column - core::ColShape]);
        table.rows[r.row].deducted = r.deducted < 0;
    }
    return table;
}

// Compares the unit, the six input columns and the flag. Computed columns are left out on purpose:
// a loaded table has values for its complete rows, while one from TableOf has just its input.
void ExpectSameInput(const core::SectionTable& actual, const core::SectionTable& expected) {
    EXPECT_EQ(actual.UnitIsCm, expected.UnitIsCm);
    for (int row = 0; row < core::kRows; ++row) {
        for (int column = core::ColShape; column <= core::ColRadius; ++column)
            EXPECT_EQ(actual.Cell(column, row), expected.Cell(column, row))
                << "row " << row + 1 << " column " << column;
        EXPECT_EQ(actual.IsDeducted(row), expected.IsDeducted(row)) << "row " << row + 1;
    }
}

// Reads a file written here in UTF-8 for legibility.
ReadResult Parsed(const std::string& text) {
    // If the text has no CP932 form, value() throws and the test fails here instead of parsing
    // something else.
    return ParseDataFile(Utf8ToCp932(text).value());
}

// For files that should load without complaint: an item reported by LoadRecords counts as a
// failure. Tests that expect such reports call Parsed and LoadRecords themselves.
core::SectionTable Loaded(const std::string& text) {
    const ReadResult result = Parsed(text);
    EXPECT_EQ(result.status, FileStatus::Ok) << result.problem;
    core::SectionTable table;
    EXPECT_TRUE(LoadRecords(result.data, table).empty());
    return table;
}

TEST(DataFileRoundTrip, SavedTablesComeBackAsTheyWere) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        core::Unit unit = core::Unit::Metre;
        double scale = 50;
    };
    // The inputs are ones a round trip could easily damage: a name with a blank in it, rows with
    // gaps between them, rows holding a single cell, and numbers whose spelling, such as "+2." or
    // "1E-5", must come back unchanged and not be reformatted. The scales have no more than one
    // decimal, which is what the header stores.
    const Case cases[] = {
        {"empty table", {}, core::Unit::Centimetre, 200},
        {"row-3 rectangle", {{2, {core::kRectangle, "0", "0", "2", "3", ""}}}},
        {"circle name holds an ideographic space",
         {{0, {core::kCircle, "5", "5", "300", "60", "2"}}}},
        {"gaps between rows",
         {{0, {core::kRectangle, "0", "0", "1", "1", ""}},
          {1, {core::kTriangle, "1", "0", "-1", "2", ""}},
          {4, {core::kCircle, "0", "0", "0", "360", "1"}}},
         core::Unit::Metre,
         10},
        {"deducted rows", {{7, {core::kRectangle, "0", "0", "1", "1", ""}, -1}}},
        {"a row with only a shape", {{3, {core::kTriangle, "", "", "", "", ""}}}},
        {"a row with only a radius", {{49, {"", "", "", "", "", "0.25"}}}},
        {"number texts longer than 10 characters",
         {{5, {core::kRectangle, "-12345.678901234", "1E-5", ".5", "+2.", ""}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::TempFolder folder;
        const std::string path = folder.File("section.ZRK");
        const core::SectionTable saved = TableOf(c.rows, c.unit);
        ASSERT_EQ(SaveDataFile(path, saved, c.scale), FileStatus::Ok);

        const ReadResult read = ReadDataFile(path);
        ASSERT_EQ(read.status, FileStatus::Ok) << read.problem;
        EXPECT_EQ(read.data.scale, c.scale);
        // The target starts with a deducted circle in row 1, so anything LoadRecords fails to
        // clear shows up. The empty table case depends on this, since its file names no row at
        // all.
        core::SectionTable loaded = TableOf({{0, {core::kCircle, "9", "9", "9", "9", "9"}, -1}});
        EXPECT_TRUE(LoadRecords(read.data, loaded).empty());
        ExpectSameInput(loaded, saved);
    }
}

TEST(LoadRecords, ComputesCompleteRowsOnly) {
    const core::SectionTable table =
        Loaded("Zarnek_Ver.1.00 50.0 0\r\n 3 四角形 1 1 2 3 (null) 0\r\n"
               " 4 円　形 0 0 0 360 (null) 0\r\n 5 三角形 0 0 3 6 (null) -1\r\n");
    // Rectangle 2 × 3: A = 6, Inx = 2·3³/12 = 4.5, Iny = 3·2³/12 = 2.
    EXPECT_EQ(table.Cell(core::ColArea, 2), "6");
    EXPECT_EQ(table.Cell(core::ColInx, 2), "4.5");
    EXPECT_EQ(table.Cell(core::ColIny, 2), "2");
    // The rectangle starts at y = 1 and is 3 high, so its centroid lies at 1 + 1.5 = 2.5.
    EXPECT_EQ(table.Elem(2).y0, 2.5);
    // A circle without its radius is incomplete and stays uncomputed.
    EXPECT_EQ(table.Cell(core::ColArea, 3), "");
    // Deducted triangle 3 × 6: A = -9.
    EXPECT_EQ(table.Cell(core::ColArea, 4), "-9");
    EXPECT_EQ(table.Cell(core::ColArea, 0), "");
}

TEST(LoadRecords, ANegativeFlagDeductsAndAnyOtherCounts) {
    // The flag becomes one yes or no on loading; a save writes it as " 0" or "-1".
    const core::SectionTable table = Loaded("Zarnek_Ver.1.00 50.0 0\r\n"
                                            " 1 四角形 0 0 1 2 (null) 1\r\n"
                                            " 2 四角形 0 0 1 2 (null) 0\r\n"
                                            " 3 四角形 0 0 1 2 (null) -1\r\n"
                                            " 4 四角形 0 0 1 2 (null) -5\r\n"
                                            " 5 四角形 0 0 1 2 (null) +7\r\n");
    // Each rectangle is 1 × 2, so the area is 2 when counted and -2 when deducted. The size of the
    // flag does not matter: -5 deducts once, just like -1.
    const std::pair<int, const char*> rows[] = {
        {0, "2"}, {0, "2"}, {-1, "-2"}, {-1, "-2"}, {0, "2"}};
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(table.IsDeducted(row), rows[row].first < 0) << "row " << row + 1;
        EXPECT_EQ(table.Cell(core::ColArea, row), rows[row].second) << "row " << row + 1;
    }
    const std::string saved = Cp932ToUtf8(FormatDataFile(table, 50).value()).value();
    // Row 1 was read with flag 1 and row 4 with -5. They are written back as " 0" and "-1", so the
    // original numbers do not survive a save.
    EXPECT_NE(saved.find(" 1 四角形          0          0          1          2     (null)  0\r\n"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find(" 4 四角形          0          0          1          2     (null) -1\r\n"),
              std::string::npos)
        << saved;
}

TEST(LoadRecords, LaterRecordsOverwriteWithTheirNonNullCells) {
    // The second record changes x to 5 and the radius to 7, and its "(null)" cells leave the
    // earlier shape, y and sizes alone. The flag has no such blank form, so its 0 replaces the
    // earlier -1 and the area turns from -6 to 6.
    const core::SectionTable table = Loaded("Zarnek_Ver.1.00 50.0 0\r\n"
                                            " 2 四角形 0 0 2 3 (null) -1\r\n"
                                            " 2 (null) 5 (null) (null) (null) 7 0\r\n");
    EXPECT_EQ(table.Cell(core::ColShape, 1), core::kRectangle);
    EXPECT_EQ(table.Cell(core::ColX, 1), "5");
    EXPECT_EQ(table.Cell(core::ColY, 1), "0");
    EXPECT_EQ(table.Cell(core::ColRadius, 1), "7");
    EXPECT_EQ(table.IsDeducted(1), false);
    EXPECT_EQ(table.Cell(core::ColArea, 1), "6");
    // The row is computed from the merged cells: x = 5 plus half the width of 2 gives 6.
    EXPECT_EQ(table.Elem(1).x0, 6);
}

TEST(LoadRecords, ReplacesWhatTheTableHeld) {
    core::SectionTable table = TableOf({{0, {core::kRectangle, "0", "0", "1", "1", ""}, -1}});
    // Row 1 gets computed values as well, so the test can show that they vanish together with the
    // input. The file names just row 2, so row 1 can become empty only by being cleared.
    core::ComputeRow(table, 0);
    const ReadResult read = Parsed("V 50 1 2 三角形 0 0 1 1 (null) 0");
    ASSERT_EQ(read.status, FileStatus::Ok) << read.problem;
    LoadRecords(read.data, table);
    EXPECT_EQ(table.UnitIsCm, core::Unit::Centimetre);
    EXPECT_EQ(table.Cell(core::ColShape, 0), "");
    EXPECT_EQ(table.Cell(core::ColArea, 0), "");
    EXPECT_EQ(table.Elem(0).x0, 0);
    EXPECT_EQ(table.IsDeducted(0), false);
    EXPECT_EQ(table.Cell(core::ColArea, 1), "0.5");
}

TEST(LoadRecords, LeavesRowsWithUnreadableNumbersUncomputedAndNamesThem) {
    const ReadResult read = Parsed("Zarnek_Ver.1.00 50.0 0\r\n"
                                   " 1 四角形 0 0 2 3 (null) 0\r\n"
                                   " 7 四角形 0 1..5 2 3 (null) 0\r\n"
                                   " 9 円　形 0 0 0 360 r 0\r\n");
    ASSERT_EQ(read.status, FileStatus::Ok) << read.problem;
    core::SectionTable table;
    const auto unreadable = LoadRecords(read.data, table);
    // This must stop the test on a mismatch, because the lines below index both entries.
    ASSERT_EQ(unreadable.size(), 2u);
    EXPECT_EQ(unreadable[0].row, 6);
    EXPECT_EQ(unreadable[0].text, "1..5");
    EXPECT_EQ(unreadable[1].row, 8);
    // A circle needs its radius, so the text "r" there is reported like a bad coordinate.
    EXPECT_EQ(unreadable[1].text, "r");
    EXPECT_EQ(table.Cell(core::ColY, 6), "1..5") << "the text stays for the user to mend";
    EXPECT_EQ(table.Cell(core::ColArea, 6), "");
    EXPECT_EQ(table.Cell(core::ColArea, 8), "");
    EXPECT_EQ(table.Cell(core::ColArea, 0), "6");
}

TEST(LoadRecords, NamesShapesThatAreNoneOfTheThree) {
    const ReadResult read = Parsed("Zarnek_Ver.1.00 50.0 0\r\n"
                                   " 2 四角形 0 0 2 3 (null) 0\r\n"
                                   " 3 ｼｶｸ 0 0 2 3 (null) 0\r\n"
                                   " 5 円 0 (null) (null) (null) (null) 0\r\n");
    ASSERT_EQ(read.status, FileStatus::Ok) << read.problem;
    EXPECT_FALSE(read.data.looksLikeUtf8);
    core::SectionTable table;
    const auto unreadable = LoadRecords(read.data, table);
    ASSERT_EQ(unreadable.size(), 2u);
    EXPECT_EQ(unreadable[0].row, 2);
    EXPECT_EQ(unreadable[0].text, "ｼｶｸ");
    EXPECT_TRUE(unreadable[0].isShape);
    EXPECT_EQ(unreadable[1].row, 4);
    EXPECT_EQ(table.Cell(core::ColArea, 2), "0") << "the row is computed as before, with no area";
    // The list holds the indices 2 and 4, and the message names them as rows 3 and 5.
    EXPECT_EQ(UnknownShapeMessage(unreadable, false),
              "3、5 行目の形状が「四角形」「三角形」「円　形」のいずれでもありません");
}

TEST(ParseDataFile, FilesWrittenInUtf8GetAHint) {
    // The rectangle's name in UTF-8 reads as other CP932 characters; the circle's does not read.
    const std::string rectangle = "Zarnek_Ver.1.00 50.0 0\r\n 1 四角形 0 0 2 3 (null) 0\r\n";
    const std::string circle = "Zarnek_Ver.1.00 50.0 0\r\n 1 円　形 0 0 0 90 1 0\r\n";
    // These bytes are passed to the parser without conversion, as Parsed would turn them into
    // CP932. The file is read without error, so the hint has to travel as a flag in the data and
    // reach the user through the message about unknown shapes.
    const ReadResult readable = ParseDataFile(rectangle);
    ASSERT_EQ(readable.status, FileStatus::Ok);
    EXPECT_TRUE(readable.data.looksLikeUtf8);
    core::SectionTable table;
    const auto unreadable = LoadRecords(readable.data, table);
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_TRUE(unreadable[0].isShape);
    EXPECT_NE(UnknownShapeMessage(unreadable, true).find("\nこのファイルは UTF-8"),
              std::string::npos);

    // Here parsing already fails, so no records reach LoadRecords and the hint stands in the
    // problem text itself.
    const ReadResult unreadableFile = ParseDataFile(circle);
    EXPECT_EQ(unreadableFile.status, FileStatus::ReadError);
    EXPECT_NE(unreadableFile.problem.find("looks like UTF-8"), std::string::npos)
        << unreadableFile.problem;
    // The same text converted to CP932 must not raise the hint, which shows that it depends on the
    // encoding and not on the content.
    EXPECT_FALSE(ParseDataFile(Utf8ToCp932(circle).value()).data.looksLikeUtf8);
}

} // namespace
} // namespace zarnek::datafile
