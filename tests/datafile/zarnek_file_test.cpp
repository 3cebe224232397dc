/*
 * Checks the JSON based .zarnek format in both directions, and how reading and saving choose
 * between it and .ZRK. TableOf builds tables that FormatZarnekFile turns into bytes, and Loaded
 * takes such bytes back through ParseZarnekFile and LoadRecords for comparison. File,
 * WithMaterials and WithRows wrap a fragment in an otherwise valid file, so that a test can plant
 * a single fault and check both the English problem and the Japanese window text. Rows and
 * materials count from 0 in memory but from 1 in files and messages, which many expected values
 * here rely on.
 */
#include "datafile/zarnek_file.h"

#include "core/element.h"
#include "core/number_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace zarnek::datafile {

namespace {

// One row of a test table. The row and material are indexes from 0, and the cells stand in the
// order shape, x, y, a, b, r. For example {2, {core::kCircle, "0", "1.50", "0", "360", "2"}, true}
// is written as row 3 with y 1.50, r 2, deducted, of material 1.
struct Cells {
    int row;
    std::array<const char*, 6> cells; // columns 1 to 6, "" for an empty cell
    bool deducted = false;
    int material = 0;
};

// A table as the window holds it: every complete row computed.
core::SectionTable TableOf(const std::vector<Cells>& rows, core::Unit unit = core::Unit::Metre,
                           std::vector<core::Material> materials = {core::Steel()}) {
    core::SectionTable table;
    // Unit and materials are in place before the loop, so ComputeRow works on the table's final
    // settings.
    table.UnitIsCm = unit;
    table.materials = std::move(materials);
    for (const Cells& r : rows) {
        // Subtracting ColShape turns a column number into an index of cells: the shape is cells[0]
        // and the radius cells[5].
        for (int column = core::ColShape; column <= core::ColRadius; ++column)
            core::SetInputText(table, column, r.row, r.cells[column - core::ColShape]);
        // Set before ComputeRow and also for incomplete rows, since a deduction or a material is
        // kept without any numbers.
        table.rows[r.row].deducted = r.deducted;
        table.rows[r.row].material = r.material;
        try {
            if (table.rows[r.row].IsComplete())
                core::ComputeRow(table, r.row);
        } catch (const core::ConversionError&) {
            // left uncomputed, as the window leaves a row it cannot read
        }
    }
    return table;
}

// Parses bytes that are expected to be valid and loads them into a new table. The checks are
// EXPECT because ASSERT needs a function returning void, so after a failure the helper goes on and
// returns whatever was loaded.
core::SectionTable Loaded(const std::string& bytes, double* scale = nullptr) {
    const ReadResult read = ParseZarnekFile(bytes);
    EXPECT_EQ(read.status, FileStatus::Ok) << read.problem;
    core::SectionTable table;
    EXPECT_TRUE(LoadRecords(read.data, table).empty());
    if (scale)
        *scale = read.data.scale;
    return table;
}

// This G is E / 2.4, not the E / 2.6 = 8730.77 that a file without "G" gets. A G lost in writing
// would therefore show after loading, while with steel, whose G is 205000 / 2.6, it would not.
const core::Material kConcrete{"コンクリート", 22700, 9458.333333333334};

TEST(ZarnekFileRoundTrip, SavedTablesComeBackExactlyAsTheyWere) {
    // Texts such as "1.50", "-0", "2E+1" and "1e-3" are valid JSON numbers as typed, so they must
    // come back letter for letter, not just with the same value.
    core::SectionTable titled = TableOf({{0, {core::kRectangle, "1.50", "-0", "2E+1", "0.0", ""}},
                                         {1, {core::kCircle, "0", "0", "0", "360", "1e-3"}}},
                                        core::Unit::Centimetre);
    // The quotes, the backslash and the tab all need escaping in a JSON string.
    titled.title = "柱 C1 \"外周\"\\\t";
    // The tables cover what could get lost: gaps between rows, index 49 as the last of the 50
    // rows, rows holding nothing but a deduction or a material, and materials with values as
    // extreme as 1e-300 and 1e300.
    struct Case {
        const char* name;
        core::SectionTable table;
        double scale;
    } cases[] = {
        {"typed texts, centimetres and a title", titled, 20},
        {"incomplete rows, a deduction and an empty row with a deduction",
         TableOf({{3, {core::kTriangle, "1", "", "3", "", ""}},
                  {7, {"", "", "", "4", "", ""}, true},
                  {9, {"", "", "", "", "", ""}, true},
                  {49, {core::kRectangle, "0", "0", "1", "1", ""}, true}}),
         1.5},
        {"several materials",
         TableOf({{0, {core::kRectangle, "0", "0", "1500", "120", ""}, false, 1},
                  {1, {core::kRectangle, "0", "-400", "200", "13", ""}},
                  {2, {"", "", "", "", "", ""}, false, 1}},
                 core::Unit::Metre, {core::Steel(), kConcrete, {"x", 1e-300, 1e300}}),
         100},
        {"no rows", core::SectionTable{}, 50},
    };
    for (const Case& c : cases) {
        const FormattedFile file = FormatZarnekFile(c.table, c.scale);
        // A refused table has empty bytes, so the test stops here rather than parse them.
        ASSERT_EQ(file.refusal.kind, Unwritable::Kind::None) << c.name;
        double scale = 0;
        const core::SectionTable loaded = Loaded(file.bytes, &scale);
        EXPECT_EQ(loaded, c.table) << c.name << "\n" << file.bytes;
        EXPECT_EQ(scale, c.scale) << c.name;
        // Writing the loaded table again must give the same bytes, so opening and saving a file
        // does not change it.
        EXPECT_EQ(FormatZarnekFile(loaded, scale).bytes, file.bytes) << c.name;
    }
}

TEST(FormatZarnekFile, WritesTheMembersInOrderWithTwoSpaceIndentation) {
    core::SectionTable table = TableOf({{2, {core::kCircle, "0", "1.50", "0", "360", "2"}, true}},
                                       core::Unit::Metre, {core::Steel(), kConcrete});
    table.title = "例";
    // Compares the whole text, so member order, indentation and the final line break are all
    // fixed. Index 2 appears as row 3 and material index 0 as 1, and y keeps its typed 1.50.
    EXPECT_EQ(FormatZarnekFile(table, 50).bytes, R"({
  "format": "zarnek",
  "version": 1,
  "unit": "m",
  "scale": 50,
  "title": "例",
  "materials": [
    {
      "name": "鋼材",
      "E": 205000,
      "G": 78846.15384615384
    },
    {
      "name": "コンクリート",
      "E": 22700,
      "G": 9458.333333333334
    }
  ],
  "rows": [
    {
      "row": 3,
      "shape": "circle",
      "x": 0,
      "y": 1.50,
      "a": 0,
      "b": 360,
      "r": 2,
      "deducted": true,
      "material": 1
    }
  ]
}
)");
}

TEST(FormatZarnekFile, NumbersTypedInOtherFormsAreWrittenAsTheShortestNumberOfTheirValue) {
    const core::SectionTable table =
        TableOf({{0, {core::kRectangle, ".5", "+1", " 2 ", "1.25e0 ", "1."}}});
    const core::SectionTable loaded = Loaded(FormatZarnekFile(table, 50).bytes);
    const char* expected[] = {"0.5", "1", "2", "1.25", "1"};
    for (int column = core::ColX; column <= core::ColRadius; ++column)
        EXPECT_EQ(loaded.Cell(column, 0), expected[column - core::ColX]) << column;
}

TEST(FormatZarnekFile, RefusesCellsThatHoldNoNumberOrNoShapeNamingTheCell) {
    core::SectionTable notNumber = TableOf({{4, {core::kRectangle, "0", "abc", "1", "1", ""}}});
    core::SectionTable unknownShape = TableOf({{6, {"箱", "0", "0", "1", "1", ""}}});
    // The table is held by reference, which works because both tables outlive the array.
    struct Case {
        const core::SectionTable& table;
        Unwritable::Kind kind;
        int row, column;
        const char* text;
    } cases[] = {
        {notNumber, Unwritable::Kind::NotNumber, 4, core::ColY,
         "5 行目のＹ座標が数ではないため、.zarnek 形式では保存できません"},
        {unknownShape, Unwritable::Kind::UnknownShape, 6, core::ColShape,
         "7 行目の形状が「四角形」「三角形」「円　形」のいずれでもないため、.zarnek "
         "形式では保存できません"},
    };
    for (const Case& c : cases) {
        const FormattedFile file = FormatZarnekFile(c.table, 50);
        // A refusal comes without any bytes, so there is no partial file to write.
        EXPECT_EQ(file.bytes, "");
        EXPECT_EQ(file.refusal.kind, c.kind);
        // The refusal keeps the index from 0, while the messages add one: index 4 is named as row
        // 5.
        EXPECT_EQ(file.refusal.row, c.row);
        EXPECT_EQ(file.refusal.column, c.column);
        EXPECT_EQ(UnwritableText(file.refusal), c.text);
    }
    // The English problem names the column by its member name in the file, "y", where the window
    // text uses the column's heading.
    EXPECT_EQ(UnwritableProblem(FormatZarnekFile(notNumber, 50).refusal),
              "row 5, column \"y\" is not a number; a .zarnek file holds numbers only");
}

TEST(ParseZarnekFile, AbsentMembersTakeTheirDefaults) {
    // The text starts with a UTF-8 byte order mark and a blank, and both must be skipped.
    const ReadResult read = ParseZarnekFile(
        "\xEF\xBB\xBF {\"format\": \"zarnek\", \"version\": 1, \"unit\": \"cm\", \"scale\": 7.5,"
        " \"rows\": [{\"row\": 2, \"x\": 1}]}");
    ASSERT_EQ(read.status, FileStatus::Ok) << read.problem;
    EXPECT_EQ(read.data.unit, core::Unit::Centimetre);
    EXPECT_EQ(read.data.scale, 7.5);
    EXPECT_EQ(read.data.title, "");
    EXPECT_EQ(read.data.materials, std::vector<core::Material>{core::Steel()});
    ASSERT_EQ(read.data.records.size(), 1u);
    const DataRecord& record = read.data.records[0];
    EXPECT_EQ(record.row, 1);
    // Absent cells arrive as kNullToken, and the number 1 arrives as text. Row 2 of the file has
    // become index 1 above.
    EXPECT_EQ(record.cells, (std::array<std::string, 6>{kNullToken, "1", kNullToken, kNullToken,
                                                        kNullToken, kNullToken}));
    EXPECT_FALSE(record.deducted);
    EXPECT_EQ(record.material, 0);

    const ReadResult withoutG = ParseZarnekFile(
        R"({"format": "zarnek", "version": 1, "unit": "m", "scale": 50, "rows": [],
            "materials": [{"name": "SUS", "E": 193000}]})");
    ASSERT_EQ(withoutG.status, FileStatus::Ok) << withoutG.problem;
    // Without "G" the reader takes E / 2.6, here about 74230.77. The comparison is exact, so the
    // reader's arithmetic must give the very same double.
    EXPECT_EQ(withoutG.data.materials[0].G, 193000 / 2.6);
}

// The members are appended after "scale" and so must begin with a comma. File("") is a file whose
// only fault is that "rows" is missing.
std::string File(const std::string& members) {
    return R"({"format": "zarnek", "version": 1, "unit": "m", "scale": 50)" + members + "}";
}

std::string WithMaterials(const std::string& materials) {
    return File(R"(, "rows": [], "materials": [)" + materials + "]");
}

// Lists two materials, which makes 1 and 2 the valid material numbers; 3 is then just out of
// range.
std::string WithRows(const std::string& rows) {
    return File(R"(, "materials": [{"name": "鋼材", "E": 205000}, {"name": "木", "E": 8000}],)"
                R"( "rows": [)" +
                rows + "]");
}

TEST(ParseZarnekFile, MalformedFilesNameTheMemberAndTheReason) {
    using P = MemberProblem::Place;
    // A row is named by its own number once that is known, as in "row 3". If "row" is missing or
    // out of range, its place in the list is used: 51 in the second entry gives "entry 2 of
    // "rows"". Numbers count by value, so 3.0 repeats row 3, but a number in quotes is a text and
    // is refused.
    struct Case {
        std::string bytes;
        std::string problem;
        std::string text; // in the window's words, within the common frame
    } cases[] = {
        {File(R"(, "rows": [], "colour": 1)"), "unknown member \"colour\"",
         "「colour」は .zarnek ファイルにない項目です"},
        {File(R"(, "rows": [], "rows": [])"), "\"rows\" is given more than once",
         "「rows」が二つ以上あります"},
        {File(""), "\"rows\" is missing", "「rows」がありません"},
        {R"({"format": "zrk", "version": 1, "unit": "m", "scale": 50, "rows": []})",
         "\"format\" must be \"zarnek\"", "「format」が \"zarnek\" ではありません"},
        {R"({"format": "zarnek", "version": 2, "unit": "m", "scale": 50, "rows": []})",
         "\"version\" must be 1, the version this program reads",
         "「version」が 1 ではありません（この版が読めるのは 1 です）"},
        {R"({"format": "zarnek", "version": 1, "unit": "mm", "scale": 50, "rows": []})",
         "\"unit\" must be \"m\" or \"cm\"", "「unit」が \"m\" でも \"cm\" でもありません"},
        {R"({"format": "zarnek", "version": 1, "unit": "m", "scale": "50", "rows": []})",
         "\"scale\" must be a number", "「scale」が数ではありません"},
        {File(R"(, "rows": {})"), "\"rows\" must be a list", "「rows」がリストではありません"},
        {File(R"(, "rows": [], "title": 3)"), "\"title\" must be a text",
         "「title」が文字列ではありません"},
        {"[1]", "the file must be an object", "ファイル全体がオブジェクトではありません"},
        {WithMaterials(""), "\"materials\" lists no material; the first is the reference",
         "「materials」に材料がありません"},
        {WithMaterials(R"({"name": "鋼材", "E": 205000}, {"name": "", "E": 1})"),
         "material 2: \"name\" is empty", "材料 2 の「name」が空です"},
        {WithMaterials(R"({"name": "a", "E": 0})"),
         "material 1: \"E\" must be a positive finite number",
         "材料 1 の「E」が正の有限の数ではありません"},
        {WithMaterials(R"({"name": "a", "E": 1, "G": -1})"),
         "material 1: \"G\" must be a positive finite number",
         "材料 1 の「G」が正の有限の数ではありません"},
        {WithMaterials(R"({"name": "a", "E": 1, "nu": 0.3})"), "material 1: unknown member \"nu\"",
         "材料 1 の「nu」は .zarnek ファイルにない項目です"},
        {WithMaterials(R"("steel")"), "material 1: the entry must be an object",
         "材料 1 がオブジェクトではありません"},
        {WithRows(R"({"row": 3, "shape": "box"})"),
         "row 3: \"shape\" must be \"rectangle\", \"triangle\" or \"circle\"",
         "3 行目の「shape」が \"rectangle\"、\"triangle\"、\"circle\" のいずれでもありません"},
        {WithRows(R"({"row": 3, "x": "1"})"), "row 3: \"x\" must be a number",
         "3 行目の「x」が数ではありません"},
        {WithRows(R"({"row": 3, "deducted": 1})"), "row 3: \"deducted\" must be true or false",
         "3 行目の「deducted」が true か false ではありません"},
        {WithRows(R"({"row": 3, "material": 3})"),
         "row 3: \"material\" must be a whole number from 1 to 2, the number of a material",
         "3 行目の「material」が 1 から 2 の整数（材料の番号）ではありません"},
        {WithRows(R"({"row": 3}, {"row": 3.0})"), "row 3: the row is given more than once",
         "3 行目が二つ以上あります"},
        {WithRows(R"({"row": 1}, {"row": 51})"),
         "entry 2 of \"rows\": \"row\" must be a whole number from 1 to 50",
         "rows の 2 番目の「row」が 1 から 50 の整数ではありません"},
        {WithRows(R"({"x": 1})"), "entry 1 of \"rows\": \"row\" is missing",
         "rows の 1 番目の「row」がありません"},
        {WithRows(R"({"row": 4, "y": [[[[1]]]]})"), "row 4: \"y\" must be a number",
         "4 行目の「y」が数ではありません"},
    };
    for (const Case& c : cases) {
        const ReadResult read = ParseZarnekFile(c.bytes);
        EXPECT_EQ(read.status, FileStatus::ReadError) << c.bytes;
        EXPECT_EQ(read.failure, ReadFailure::Member) << c.bytes;
        EXPECT_EQ(read.problem, c.problem) << c.bytes;
        // The window text puts the same frame around every reason, so the cases list only the part
        // in brackets.
        EXPECT_EQ(ReadProblemText(read), "データファイルの形式ではありません（" + c.text + "）")
            << c.bytes;
    }
    // The place tells the two ways of naming a row apart: RowEntry stands for a position in the
    // list, not a row number.
    EXPECT_EQ(ParseZarnekFile(WithRows(R"({"row": 1}, {"row": 51})")).member.place, P::RowEntry);
}

TEST(ParseZarnekFile, BytesThatAreNoUtf8JsonSaySo) {
    // 0x8E is a continuation byte in UTF-8 and cannot begin a character, so the encoding is
    // refused before the JSON is looked at.
    const ReadResult notUtf8 = ParseZarnekFile("{\"title\": \"\x8E\x6C\x8A\x70\"}");
    EXPECT_EQ(notUtf8.failure, ReadFailure::NotUtf8);
    EXPECT_EQ(ReadProblemText(notUtf8),
              "データファイルの形式ではありません（UTF-8 の文字ではありません）");

    // The word oops stands on the third line after two blanks. Line and column both count from 1,
    // which gives 3 and 3.
    const ReadResult notJson = ParseZarnekFile("{\n  \"format\": \"zarnek\",\n  oops\n}");
    EXPECT_EQ(notJson.status, FileStatus::ReadError);
    EXPECT_EQ(notJson.failure, ReadFailure::NotJson);
    EXPECT_EQ(notJson.line, 3);
    EXPECT_EQ(notJson.column, 3);
    EXPECT_EQ(notJson.problem.rfind("not JSON: ", 0), 0u) << notJson.problem;
    EXPECT_EQ(ReadProblemText(notJson),
              "データファイルの形式ではありません（JSON として読めません（3 行 3 桁目））");

    // 1e999 follows the JSON grammar but is too large for a double, and it is reported as NotJson
    // rather than as a fault of "x".
    EXPECT_EQ(ParseZarnekFile(File(R"(, "rows": [{"row": 1, "x": 1e999}])")).failure,
              ReadFailure::NotJson);

    // Nesting far beyond any file neither overflows the stack nor reads.
    const std::string deep =
        "{\"rows\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    // Only the status is checked, which leaves open the kind of failure reported.
    EXPECT_EQ(ParseZarnekFile(deep).status, FileStatus::ReadError);
}

TEST(ReadDataFile, TellsTheFormatByTheContentNotTheName) {
    const test::TempFolder folder;
    // The names are crossed on purpose: JSON goes into a .ZRK file and the older format into a
    // .zarnek file.
    const std::string json = folder.File("json.ZRK");
    const std::string zrk = folder.File("zrk.zarnek");
    // The line break and blank before the brace show that leading white space must not hide the
    // JSON.
    test::WriteBytes(json, "\r\n " + File(R"(, "rows": [{"row": 1, "x": 2}])"));
    test::WriteBytes(zrk, "Zarnek_Ver.1.00   50.0  0\r\n");
    const ReadResult fromJson = ReadDataFile(json);
    ASSERT_EQ(fromJson.status, FileStatus::Ok) << fromJson.problem;
    EXPECT_EQ(fromJson.data.records.at(0).cells[1], "2");
    EXPECT_EQ(ReadDataFile(zrk).status, FileStatus::Ok);

    test::WriteBytes(json, File(""));
    // ReadDataFile puts the path in front of the problem that ParseZarnekFile gives for the same
    // bytes.
    EXPECT_EQ(ReadDataFile(json).problem, json + ": \"rows\" is missing");
}

TEST(SaveSectionFile, TheNameChoosesTheFormatAndAZrkFileHoldsOneMaterial) {
    const test::TempFolder folder;
    const core::SectionTable steel = TableOf({{0, {core::kRectangle, "0", "0", "1", "2", ""}}});
    core::SectionTable composite = steel;
    // The only row still uses material 0. The second material alone, unused as it is, makes the
    // table unfit for .ZRK.
    composite.materials.push_back(kConcrete);

    const std::string zrk = folder.File("a.ZRK");
    ASSERT_EQ(SaveSectionFile(zrk, steel, 50).status, FileStatus::Ok);
    EXPECT_EQ(test::FileBytes(zrk), FormatDataFile(steel, 50));

    const std::string zarnek = folder.File("a.Zarnek");
    ASSERT_EQ(SaveSectionFile(zarnek, composite, 50).status, FileStatus::Ok);
    EXPECT_EQ(test::FileBytes(zarnek), FormatZarnekFile(composite, 50).bytes);

    // Saves over the file written above with a table that format cannot hold. The status is a
    // plain WriteError, and the refusal tells the window why.
    const SaveResult refused = SaveSectionFile(zrk, composite, 50);
    EXPECT_EQ(refused.status, FileStatus::WriteError);
    EXPECT_EQ(refused.refusal.kind, Unwritable::Kind::SeveralMaterials);
    EXPECT_EQ(test::FileBytes(zrk), FormatDataFile(steel, 50)) << "the earlier file is kept";
    // Formatting itself gives no value for several materials, so there is nothing that could be
    // written.
    EXPECT_EQ(FormatDataFile(composite, 50), std::nullopt);
    EXPECT_EQ(UnwritableText(refused.refusal), "複数の材料を含む断面は .ZRK "
                                               "形式では保存できません。.zarnek "
                                               "形式で保存してください");

    const core::SectionTable broken = TableOf({{0, {core::kRectangle, "0", "x", "1", "2", ""}}});
    const std::string never = folder.File("never.zarnek");
    EXPECT_EQ(SaveSectionFile(never, broken, 50).refusal.kind, Unwritable::Kind::NotNumber);
    // The refusal must come before the target is created, so a new name leaves no empty file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(never));
}

// Only the end of the last path component counts, and it must match in full: a bare "zarnek" has
// no extension, a folder named x.zarnek says nothing about the file b in it, and .zarneks is
// another extension.
TEST(HasZarnekExtension, AnyCaseOfTheExtensionAndNothingElse) {
    EXPECT_TRUE(HasZarnekExtension("a/b.zarnek"));
    EXPECT_TRUE(HasZarnekExtension("B.ZARNEK"));
    EXPECT_FALSE(HasZarnekExtension("b.ZRK"));
    EXPECT_FALSE(HasZarnekExtension("zarnek"));
    EXPECT_FALSE(HasZarnekExtension("x.zarnek/b"));
    EXPECT_FALSE(HasZarnekExtension("b.zarneks"));
}

} // namespace

} // namespace zarnek::datafile
