/*
 * Checks how a section table becomes the bytes of a data file and how such bytes are read back
 * into records. The first tests cover the pieces beneath that: shape names converted between UTF-8
 * and CP932, and text escaped for display. The writer is then compared byte for byte, while the
 * parser is fed both loose and malformed input. A failed parse carries a status and an English
 * problem text, which ReadProblemText turns into the Japanese sentence for the window.
 */
#include "datafile/data_file.h"

#include "datafile/cp932.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace zarnek::datafile {

namespace {

// The scale is right-aligned in 6 after one space, so 50.0 has three spaces before it. The blanks
// count here, because FormatDataFile's result is compared whole.
const std::string kHeader = "Zarnek_Ver.1.00   50.0  0\r\n";
const std::string kRectangleBytes = "\x8E\x6C\x8A\x70\x8C\x60";
const std::string kTriangleBytes = "\x8E\x4F\x8A\x70\x8C\x60";
// The middle character is an ideographic space. Neither of its two bytes is an ASCII blank, so the
// name stays one item when the file is split at white space.
const std::string kCircleBytes = "\x89\x7E\x81\x40\x8C\x60";

// Fills columns ColShape to ColRadius from cells, with the shape at index 0. An empty string
// stands for a cell without input. As in a file, a negative deducted marks the row as deducted,
// and 0 or more counts it.
void SetInput(core::SectionTable& table, int row, std::array<std::string, 6> cells,
              int deducted = 0) {
    for (int column = core::ColShape; column <= core::ColRadius; ++column)
        core::SetInputText(table, column, row, cells[column - core::ColShape]);
    table.rows[row].deducted = deducted < 0;
}

TEST(Cp932, ShapeNamesAreSixBytesEach) {
    const std::pair<const char*, std::string> cases[] = {{core::kRectangle, kRectangleBytes},
                                                         {core::kTriangle, kTriangleBytes},
                                                         {core::kCircle, kCircleBytes}};
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(Utf8ToCp932(name), bytes);
        EXPECT_EQ(Cp932ToUtf8(bytes), name);
    }
    EXPECT_EQ(Cp932ToUtf8("\x81"), std::nullopt) << "a lead byte without its trail byte";
    EXPECT_EQ(Cp932ToUtf8("\xFF"), std::nullopt);
    EXPECT_EQ(Utf8ToCp932("\xF0\x9F\x99\x82"), std::nullopt) << "a character CP932 lacks";
}

// Each thread keeps its converters, and one that failed half-way converts the next text whole.
TEST(Cp932, ConvertsAfterAFailureAndInEveryThread) {
    // Each failing text ends in the middle of a character: 0x81 is a CP932 lead byte and 0xE3
    // opens a three-byte UTF-8 sequence. If a converter kept that half character, the good text
    // converted right after it would come out wrong, so failures and successes alternate.
    const auto convertAll = [] {
        for (int i = 0; i < 100; ++i) {
            EXPECT_EQ(Cp932ToUtf8(kCircleBytes + "\x81"), std::nullopt);
            EXPECT_EQ(Cp932ToUtf8(kCircleBytes), core::kCircle);
            EXPECT_EQ(Utf8ToCp932(std::string(core::kRectangle) + "\xE3"), std::nullopt);
            EXPECT_EQ(Utf8ToCp932(core::kRectangle), kRectangleBytes);
            EXPECT_FALSE(LooksLikeUtf8(kTriangleBytes));
            EXPECT_TRUE(LooksLikeUtf8(core::kTriangle));
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(convertAll);
    // The calling thread runs the same loop while the four others may still be busy, so five sets
    // of converters can be in use at once.
    convertAll();
    // Joining is required before the vector goes away, since destroying a thread that is still
    // joinable ends the program.
    for (std::thread& thread : threads)
        thread.join();
}

// Each offending byte becomes \xNN with upper-case digits, while printable ASCII and well-formed
// UTF-8 pass through. In the CP932 case 0x8E and 0x8A are escaped, but 0x6C and 0x70 are plain "l"
// and "p" and stay as they are. The text with a NUL is built with an explicit length of 5, as it
// would otherwise end after "nul".
TEST(PrintableText, EscapesControlsAndBytesThatAreNotUtf8) {
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/断面 1.ZRK", "/tmp/断面 1.ZRK"},
        {"a\x1B[2Jb\x07\x7F", "a\\x1B[2Jb\\x07\\x7F"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\xC2\x85 \xC2\xA0", "\\xC2\\x85 \xC2\xA0"}, // C1 NEL is a control, NBSP is not
        {"\xFF\xFE.out", "\\xFF\\xFE.out"},
        {"\x8E\x6C\x8A\x70", "\\x8El\\x8Ap"}, // CP932 bytes as a Linux name holds them
        {"\xE6\x96", "\\xE6\\x96"},           // a character cut short
        {"\xC0\xAF \xED\xA0\x80", "\\xC0\\xAF \\xED\\xA0\\x80"}, // overlong, surrogate
        {"\xF0\x9F\x99\x82", "\xF0\x9F\x99\x82"},
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // beyond U+10FFFF
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(PrintableText(text), shown) << shown;
}

TEST(FormatDataFile, WritesTheRowThreeRectangle) {
    core::SectionTable table;
    // Row index 2 is written as " 3": labels in the file count from 1 and are right-aligned in two
    // characters.
    SetInput(table, 2, {core::kRectangle, "0", "0", "2", "3", ""});
    // Row label, shape, four numbers right-aligned in 10, "(null)" for the radius, the flag.
    const std::string row =
        " 3 " + kRectangleBytes + "          0          0          2          3     (null)  0\r\n";
    EXPECT_EQ(FormatDataFile(table, 50), kHeader + row);
}

TEST(FormatDataFile, HeaderCarriesScaleAndUnit) {
    struct Case {
        double scale;
        core::Unit unit;
        std::string header;
    };
    const Case cases[] = {
        {50, core::Unit::Metre, kHeader},
        {2, core::Unit::Centimetre, "Zarnek_Ver.1.00    2.0  1\r\n"},
        {200, core::Unit::Metre, "Zarnek_Ver.1.00  200.0  0\r\n"},
        {12345.67, core::Unit::Metre,
         "Zarnek_Ver.1.00 12345.7  0\r\n"}, // wider than 6: written whole
    };
    // The table has no input, so the whole output is the header line.
    for (const Case& c : cases) {
        core::SectionTable table;
        table.UnitIsCm = c.unit;
        EXPECT_EQ(FormatDataFile(table, c.scale), c.header) << c.scale;
    }
}

TEST(FormatDataFile, WritesRowsWithAnyInputAndNeverCutsAText) {
    core::SectionTable table;
    SetInput(table, 0, {core::kCircle, "1", "2", "270", "90", "0.5"});
    SetInput(table, 9, {core::kTriangle, "", "", "", "", ""}, -1);
    // A single coordinate is enough to get row 50 written. Its 16 characters overflow the column
    // of 10 and push the rest of the line to the right. The reader splits at blanks, so the lost
    // alignment does no harm.
    SetInput(table, 49, {"", "", "12345.6789012345", "", "", ""});
    table.rows[30].computed = core::ComputedElement{{}, {.A = 6}}; // values alone make no line
    const std::string expected =
        kHeader + " 1 " + kCircleBytes +
        "          1          2        270         90        0.5  0\r\n" + "10 " + kTriangleBytes +
        "     (null)     (null)     (null)     (null)     (null) -1\r\n" +
        "50 (null)     (null) 12345.6789012345     (null)     (null)     (null)  0\r\n";
    EXPECT_EQ(FormatDataFile(table, 50), expected);
}

TEST(FormatDataFile, RefusesTextWithoutCp932Form) {
    core::SectionTable table;
    core::SetInputText(table, core::ColShape, 0, "\xF0\x9F\x99\x82");
    // The result is nullopt for the whole file, not a file with the cell left out or replaced.
    EXPECT_EQ(FormatDataFile(table, 50), std::nullopt);
}

TEST(ParseDataFile, ReadsHeaderAndRecordsRegardlessOfLines) {
    // White space of any kind separates items, and line ends have no meaning of their own. The
    // first three items are the header, then each group of eight is a record: row number, six
    // cells, flag. Here the first record spans three lines, the second starts in the middle of a
    // line, and the file has no final line end.
    const std::string bytes = "Other_Ver.9 \t20 1\n 3 " + kRectangleBytes +
                              " 0 0\r\n2 3 (null)\n0 12 (null) +1 -2 (null) (null) (null) -1";
    const ReadResult result = ParseDataFile(bytes);
    ASSERT_EQ(result.status, FileStatus::Ok) << result.problem;
    EXPECT_EQ(result.data.scale, 20);
    EXPECT_EQ(result.data.unit, core::Unit::Centimetre);
    ASSERT_EQ(result.data.records.size(), 2u);
    const DataRecord& first = result.data.records[0];
    EXPECT_EQ(first.row, 2);
    // The parser hands "(null)" on as plain text. Treating it as an empty cell is left to
    // LoadRecords.
    EXPECT_EQ(first.cells,
              (std::array<std::string, 6>{core::kRectangle, "0", "0", "2", "3", "(null)"}));
    EXPECT_FALSE(first.deducted);
    EXPECT_EQ(result.data.records[1].row, 11);
    EXPECT_TRUE(result.data.records[1].deducted);
}

TEST(ParseDataFile, RowNumberAndUnitConversions) {
    struct Case {
        std::string row, unit;
        int rowIndex;
        core::Unit unitRead;
    };
    // Numbers are read as decimals and then truncated: row "1.9" gives 1, so index 0, and unit
    // "-0.5" gives 0, so metres. "1e1" is 10, so index 9.
    const Case cases[] = {
        {"1", "0", 0, core::Unit::Metre},        {"50", "1", 49, core::Unit::Centimetre},
        {"1.9", "0.9", 0, core::Unit::Metre},    // truncated toward zero
        {"50.0", "-0.5", 49, core::Unit::Metre}, // truncated toward zero
        {"1e1", "2", 9, core::Unit::Centimetre}, // any other unit is cm
        {"+7", "-1", 6, core::Unit::Centimetre}, // any other unit is cm
    };
    for (const Case& c : cases) {
        const ReadResult result =
            ParseDataFile("Zarnek_Ver.1.00 50.0 " + c.unit + "\r\n" + c.row + " a b c d e f 0\r\n");
        ASSERT_EQ(result.status, FileStatus::Ok) << c.row << ": " << result.problem;
        EXPECT_EQ(result.data.records.at(0).row, c.rowIndex) << c.row;
        EXPECT_EQ(result.data.unit, c.unitRead) << c.unit;
    }
}

TEST(ParseDataFile, MalformedFilesGiveReadErrorSayingWhere) {
    const std::string header = "Zarnek_Ver.1.00 50.0 0\r\n";
    // An item may have at most 127 bytes, so 128 is the shortest that is refused.
    const std::string longToken(128, '1');
    struct Case {
        std::string bytes, problem;
    };
    // The range check comes after truncation, so row "0.5" fails as 0 although "1.9" would pass as
    // 1. The deduction flag is stricter: "-1.0" is refused because it must be written as an
    // integer. Items are counted from the row number, which makes the shape item 2.
    const Case cases[] = {
        {"", "ends before the header"},
        {"Zarnek_Ver.1.00 50.0", "ends before the header"},
        {"Zarnek_Ver.1.00 fifty 0", "scale \"fifty\" is not a number"},
        {"Zarnek_Ver.1.00 50,0 0", "scale \"50,0\" is not a number"},
        {"Zarnek_Ver.1.00 50.0 cm", "unit \"cm\" is not a number"},
        {header + " 1 a b c d e f 0\r\n 2 a b c", "record 2: the file ends after 4 of its 8 items"},
        {header + "x a b c d e f 0", "record 1: the row number \"x\" is not a number from 1 to 50"},
        {header + "(null) a b c d e f 0", "row number \"(null)\""},
        {header + "0 a b c d e f 0", "row number \"0\""},
        {header + "0.5 a b c d e f 0", "row number \"0.5\""},
        {header + "51 a b c d e f 0", "row number \"51\""},
        {header + "-3 a b c d e f 0", "row number \"-3\""},
        {header + "\x8E\x6C a b c d e f 0", "row number \"四\""}, // shown as text
        {header + "1 a b c d e f x", "deduction flag \"x\" is not an integer"},
        {header + "1 a b c d e f -1.0", "deduction flag \"-1.0\""},
        {header + "1 a b c d e f +-1", "deduction flag \"+-1\""},
        {header + "1 a b c d e f 99999999999", "deduction flag \"99999999999\""},
        {header + "1 a b " + longToken + " d e f 0", "record 1: \"1111"},
        {longToken + " 50.0 0", "header: \"1111"},
        {header + "1 \x82\xA0\xFF b c d e f 0",
         "record 1: item 2, \"\\x82\\xA0\\xFF\", is not CP932"},
    };
    for (const Case& c : cases) {
        const ReadResult result = ParseDataFile(c.bytes);
        EXPECT_EQ(result.status, FileStatus::ReadError) << c.bytes;
        EXPECT_NE(result.problem.find(c.problem), std::string::npos)
            << c.bytes << "\n  gave: " << result.problem;
        // Nothing is kept from a file that fails, even when its first record was complete, as in
        // the case cut short in record 2.
        EXPECT_TRUE(result.data.records.empty());
    }
}

// The window says each kind of failure in Japanese, with the record and the item it quotes.
TEST(ReadProblemText, SaysEveryFailureInTheWindowsWords) {
    const std::string header = "Zarnek_Ver.1.00 50.0 0\r\n";
    const std::string longToken(128, '1');
    // A quoted item that is too long is shown as its first 40 characters and three dots, so the
    // message stays readable.
    const std::string shortened = std::string(40, '1') + "...";
    struct Case {
        std::string bytes, text;
    };
    const Case cases[] = {
        {"Zarnek_Ver.1.00 50.0", "見出しの版、縮尺、単位がそろっていません"},
        {"Zarnek_Ver.1.00 fifty 0", "見出しの縮尺「fifty」が数ではありません"},
        {"Zarnek_Ver.1.00 50.0 cm", "見出しの単位「cm」が数ではありません"},
        {header + " 1 a b c d e f 0\r\n 2 a b c",
         "2件目のデータが 8 項目のうち 4 項目で終わっています"},
        {header + "51 a b c d e f 0", "1件目のデータの行番号「51」が 1 から 50 の数ではありません"},
        {header + "1 a b c d e f x", "1件目のデータの控除フラグ「x」が整数ではありません"},
        {header + "1 a b " + longToken + " d e f 0",
         "1件目のデータの「" + shortened + "」が 127 バイトを超えています"},
        {longToken + " 50.0 0", "見出しの「" + shortened + "」が 127 バイトを超えています"},
        {header + "1 \x82\xA0\xFF b c d e f 0",
         "1件目のデータの 2 番目の項目「\\x82\\xA0\\xFF」がシフトJISの文字ではありません"},
    };
    for (const Case& c : cases) {
        const ReadResult result = ParseDataFile(c.bytes);
        ASSERT_EQ(result.status, FileStatus::ReadError) << c.bytes;
        // The sentence is compared whole, unlike the English problem above, where a matching part
        // is enough.
        EXPECT_EQ(ReadProblemText(result), "データファイルの形式ではありません（" + c.text + "）")
            << c.bytes;
    }
    // A header without records is a valid file, and a successful read gives an empty text.
    EXPECT_EQ(ReadProblemText(ParseDataFile(header)), "");
}

TEST(ParseDataFile, AcceptsMoreThanFiftyRecordsNamingValidRows) {
    // Later records overwrite earlier ones, so such a file still loads without loss.
    std::string bytes = "Zarnek_Ver.1.00 50.0 0\r\n";
    // The numbers run from 1 to 50 and then from 1 to 10 again, so ten rows are named twice. The
    // parser keeps all 60 records in file order and merges none.
    for (int i = 0; i < 60; ++i)
        bytes += std::to_string(i % 50 + 1) + " a b c d e f 0\r\n";
    const ReadResult result = ParseDataFile(bytes);
    EXPECT_EQ(result.status, FileStatus::Ok) << result.problem;
    EXPECT_EQ(result.data.records.size(), 60u);
}

} // namespace
} // namespace zarnek::datafile
