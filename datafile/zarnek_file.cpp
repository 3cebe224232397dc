/*
 * Reads and writes the JSON form of a section. Reading scans the text for its number literals,
 * lets the JSON parser drive a builder that pairs them with a small tree, then checks the tree
 * member by member and fills the records; the first wrong member ends it by an exception that
 * ParseZarnekFile turns into a result. Writing builds the text from the table and stops in the
 * same way at the first cell or name that cannot be written, so that a refused save reaches no
 * file. Both directions share the tables of shape words and number members.
 */
#include "zarnek_file.h"

#include "core/number_text.h"
#include "cp932.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>

namespace zarnek::datafile {

namespace {

// ---- The JSON text as a tree whose numbers keep their text ----

struct Member;

// One node of the tree. Which fields count depends on the type: text for Number and Text, items
// for List, members for Object. A container below the depth limit has its type and nothing else.
struct Value {
    enum class Type { Null, Boolean, Number, Text, List, Object };
    Type type = Type::Null;
    bool boolean = false;
    std::string text; // a number's literal or a string's text
    std::vector<Value> items;
    std::vector<Member> members; // in file order, a name given twice as often
};

struct Member {
    std::string name;
    Value value;
};

Value ValueOf(Value::Type type, std::string text = {}, bool boolean = false) {
    Value value;
    value.type = type;
    value.text = std::move(text);
    value.boolean = boolean;
    return value;
}

// A .zarnek file nests three deep: the file, a list, an entry. Anything deeper is kept as its
// type alone, so that no input builds a tree deeper than that.
constexpr std::size_t kMaxDepth = 3;

// The number literals of a text that reads as JSON, in order: outside strings, only numbers
// hold a digit or a minus.
std::vector<std::string> NumberLiterals(std::string_view json) {
    // Runs before the parser, so the text may be broken: an unclosed string or a number at the
    // very end just ends the loop. From {"x": 1.50, "y": -2e3} it takes 1.50 and -2e3, spelled as
    // in the file.
    std::vector<std::string> literals;
    for (std::size_t i = 0; i < json.size();) {
        const char c = json[i];
        if (c == '"') {
            // A backslash takes the next byte with it, so that an escaped quote does not end the
            // string and digits after it are not taken for a number.
            for (++i; i < json.size() && json[i] != '"'; ++i)
                i += json[i] == '\\' ? 1 : 0;
            ++i;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t end = json.find_first_not_of("+-0123456789.eE", i);
            literals.emplace_back(json.substr(i, end - i));
            i = end;
        } else {
            ++i;
        }
    }
    return literals;
}

using Json = nlohmann::json;

// Receives the parser's events and builds the tree. The parser's own number values are dropped:
// each number event takes the next literal instead, so the events must come in the order
// NumberLiterals found them. It holds pointers into its own root_ and must stay where it is while
// parsing runs.
class TreeBuilder : public nlohmann::json_sax<Json> {
  public:
    explicit TreeBuilder(std::vector<std::string> literals) : literals_(std::move(literals)) {}

    bool null() override { return Put({}); }
    bool boolean(bool b) override { return Put(ValueOf(Value::Type::Boolean, {}, b)); }
    bool number_integer(number_integer_t) override { return PutNumber(); }
    bool number_unsigned(number_unsigned_t) override { return PutNumber(); }
    bool number_float(number_float_t, const string_t&) override { return PutNumber(); }
    bool string(string_t& text) override { return Put(ValueOf(Value::Type::Text, text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Value::Type::Object); }
    bool key(string_t& name) override {
        // Kept for the value's event that follows; a container takes its name when it opens,
        // before a key inside it overwrites this.
        key_ = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Value::Type::List); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t byte, const std::string&,
                     const nlohmann::detail::exception& error) override {
        errorByte_ = byte;
        // "[json.exception.parse_error.101] parse error at ..." without its bracket
        const std::string what = error.what();
        error_ = what.substr(what.find(']') + 2);
        return false;
    }

    Value& Root() { return root_; }
    std::size_t ErrorByte() const { return errorByte_; }
    const std::string& Error() const { return error_; }

  private:
    bool PutNumber() {
        if (nextLiteral_ == literals_.size())
            return false; // cannot be: the parser reads no number that NumberLiterals misses
        // The literal is used up even where Put then drops the value below the depth limit;
        // otherwise the numbers after a skipped container would get the wrong texts.
        return Put(ValueOf(Value::Type::Number, literals_[nextLiteral_++]));
    }

    // Adds the value where the text stands; the container added when `opens`.
    bool Put(Value value, bool opens = false) {
        if (skipped_ > 0)
            return true;
        Value* added = &root_;
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (Value& parent = *open_.back(); parent.type == Value::Type::List) {
            added = &parent.items.emplace_back(std::move(value));
        } else {
            added = &parent.members.emplace_back(Member{key_, std::move(value)}).value;
        }
        if (opens)
            open_.push_back(added);
        return true;
    }

    bool Open(Value::Type type) {
        // At the limit the container itself is still added, then skipped_ counts how deep the
        // events are within it. In {"rows":[{"x":[1]}]} the list under x is the fourth level: it
        // is stored as an empty List, so that ReadRow can report its wrong type.
        if (skipped_ > 0 || open_.size() == kMaxDepth) {
            Put(ValueOf(type));
            ++skipped_;
            return true;
        }
        return Put(ValueOf(type), true);
    }

    bool Close() {
        if (skipped_ > 0)
            --skipped_;
        else
            open_.pop_back();
        return true;
    }

    std::vector<std::string> literals_;
    std::size_t nextLiteral_ = 0;
    Value root_;
    // These point into the items and members vectors, whose growth may move the elements; a
    // container grows again only once its open child is popped.
    std::vector<Value*> open_; // the containers being filled; a child's parent gets no sibling
    std::size_t skipped_ = 0;  // the depth within a container kept as its type alone
    std::string key_;
    std::size_t errorByte_ = 0;
    std::string error_;
};

// ---- Reading the tree ----

// Thrown where a member is found wrong; ParseZarnekFile turns it into a ReadResult.
struct Invalid {
    MemberProblem problem;
};

using Place = MemberProblem::Place;

struct Where {
    Place place = Place::File;
    int number = 0;

    [[noreturn]] void Fail(std::string member, MemberFault fault,
                           JsonType expected = JsonType::Number, int materials = 0) const {
        throw Invalid{{place, number, std::move(member), fault, expected, materials}};
    }
};

// A whole number from 1 to `last`.
std::optional<int> OrdinalOf(const std::string& text, int last) {
    const auto number = core::ParseNumber(text);
    // NaN passes both range tests and is caught by the last, being unequal to itself; 2.5 fails
    // there too, as it differs from 2. The range is settled before the cast, which is undefined
    // for a value no int can hold.
    if (!number || *number < 1 || *number > last || std::trunc(*number) != *number)
        return std::nullopt;
    return static_cast<int>(*number);
}

// How a type is named to whoever wrote the file.
JsonType Expected(Value::Type type) {
    switch (type) {
    case Value::Type::Boolean:
        return JsonType::TrueOrFalse;
    case Value::Type::Text:
        return JsonType::Text;
    case Value::Type::List:
        return JsonType::List;
    case Value::Type::Object:
        return JsonType::Object;
    case Value::Type::Null:
    case Value::Type::Number:
        break;
    }
    return JsonType::Number;
}

// An object's members by name, each name known and given once.
class Members {
  public:
    // Goes through all names before any value is looked at, so an unknown or repeated name is
    // reported ahead of a missing or wrong member of the same object. Keeps a pointer to the
    // object, which must outlive this.
    Members(const Value& object, const Where& where, std::initializer_list<std::string_view> known)
        : where_(where) {
        std::set<std::string_view> seen;
        for (const Member& member : object.members) {
            if (std::find(known.begin(), known.end(), member.name) == known.end())
                where.Fail(member.name, MemberFault::Unknown);
            if (!seen.insert(member.name).second)
                where.Fail(member.name, MemberFault::Duplicate);
        }
        object_ = &object;
    }

    const Where& At() const { return where_; }

    // The member's value when it has the type; nothing when it is absent.
    const Value* Find(std::string_view name, Value::Type type) const {
        // The constructor let no name through twice, so the first match is the only one. A null
        // value counts as given and of the wrong type, not as absent.
        for (const Member& member : object_->members)
            if (member.name == name) {
                if (member.value.type != type)
                    where_.Fail(member.name, MemberFault::WrongType, Expected(type));
                return &member.value;
            }
        return nullptr;
    }
    const Value& Get(std::string_view name, Value::Type type) const {
        const Value* value = Find(name, type);
        if (!value)
            where_.Fail(std::string(name), MemberFault::Missing);
        return *value;
    }

    const std::string* Text(std::string_view name) const {
        const Value* value = Find(name, Value::Type::Text);
        return value ? &value->text : nullptr;
    }
    const std::string* Number(std::string_view name) const {
        const Value* value = Find(name, Value::Type::Number);
        return value ? &value->text : nullptr;
    }
    // A number that must be finite.
    double Finite(std::string_view name, MemberFault fault = MemberFault::NotFinite) const {
        // A missing member throws within Get. The fault passed in covers only a number that does
        // not read or is not finite, so that E and G can be reported as not positive instead.
        const std::string& text = Get(name, Value::Type::Number).text;
        const auto number = core::ParseNumber(text);
        if (!number || !std::isfinite(*number))
            where_.Fail(std::string(name), fault);
        return *number;
    }
    // A whole number from 1 to `last`; nothing when absent.
    std::optional<int> Ordinal(std::string_view name, int last, MemberFault fault) const {
        const std::string* text = Number(name);
        if (!text)
            return std::nullopt;
        const auto number = OrdinalOf(*text, last);
        // The limit goes along as the problem's count of materials, which only the wording of
        // MaterialNumber uses.
        if (!number)
            where_.Fail(std::string(name), fault, JsonType::Number, last);
        return number;
    }

  private:
    const Value* object_ = nullptr;
    Where where_;
};

// An entry of a list, or the file itself, which must be an object.
const Value& ObjectOf(const Value& value, const Where& where) {
    if (value.type != Value::Type::Object)
        where.Fail("", MemberFault::WrongType, JsonType::Object);
    return value;
}

// The number counts from 1 and only names the material in a problem. E is read before G because a
// G that is not given is derived from it.
core::Material ReadMaterial(const Value& entry, int number) {
    const Where where{Place::Material, number};
    const Members members(ObjectOf(entry, where), where, {"name", "E", "G"});
    core::Material material;
    material.name = members.Get("name", Value::Type::Text).text;
    if (material.name.empty())
        where.Fail("name", MemberFault::EmptyName);
    material.E = members.Finite("E", MemberFault::NotPositive);
    // Finite has refused what is missing or not finite; zero and negative values are left to this
    // test.
    if (material.E <= 0)
        where.Fail("E", MemberFault::NotPositive);
    // Without G the material is taken to be a metal: ν = 0.3.
    material.G = members.Number("G") ? members.Finite("G", MemberFault::NotPositive)
                                     : core::ShearModulus(material.E, 0.3);
    // Comes after both branches, so that a derived G is held to the same rule as a given one.
    if (material.G <= 0 || !std::isfinite(material.G))
        where.Fail("G", MemberFault::NotPositive);
    return material;
}

std::vector<core::Material> ReadMaterials(const Members& file) {
    // An absent list means steel alone, as in a .ZRK file, while an empty list is an error: a row
    // without a material number takes the first material, so there must be one.
    const Value* list = file.Find("materials", Value::Type::List);
    if (!list)
        return {core::Steel()};
    if (list->items.empty())
        file.At().Fail("materials", MemberFault::NoMaterial);
    std::vector<core::Material> materials;
    for (const Value& entry : list->items)
        materials.push_back(ReadMaterial(entry, static_cast<int>(materials.size()) + 1));
    return materials;
}

struct ShapeWord {
    const char* word;
    const char* name;
};
// Used from word to name in reading, so that a record holds the shape name the grid uses, and from
// name to word in writing.
constexpr std::array<ShapeWord, 3> kShapeWords = {{
    {"rectangle", core::kRectangle},
    {"triangle", core::kTriangle},
    {"circle", core::kCircle},
}};

// The number members of a row in the order of the grid's columns 2 to 6.
constexpr std::array<const char*, 5> kNumberMembers = {"x", "y", "a", "b", "r"};

// A row entry is named by its row number once that reads, by its place in the list before.
Where RowPlace(const Value& entry, int position) {
    // This runs before the entry is checked: one that is not an object has no members and falls
    // through to its position, as does a row number out of range. A third entry with row 51 is
    // thus named as entry 3.
    for (const Member& member : entry.members)
        if (member.name == "row" && member.value.type == Value::Type::Number)
            if (const auto row = OrdinalOf(member.value.text, core::kRows))
                return {Place::Row, *row};
    return {Place::RowEntry, position};
}

DataRecord ReadRow(const Value& entry, int position, int materials, std::set<int>& rows) {
    const Where where = RowPlace(entry, position);
    const Members entryMembers(ObjectOf(entry, where), where,
                               {"row", "shape", "x", "y", "a", "b", "r", "deducted", "material"});
    // Ordinal yields nothing just for an absent member, so this check makes the dereference below
    // valid.
    entryMembers.Get("row", Value::Type::Number);
    const int row = *entryMembers.Ordinal("row", core::kRows, MemberFault::RowNumber);
    if (!rows.insert(row).second)
        where.Fail("row", MemberFault::DuplicateRow);

    DataRecord record;
    record.row = row - 1;
    // A member that is not given thus leaves its cell empty: PutRecord skips this token.
    record.cells.fill(kNullToken);
    if (const std::string* shape = entryMembers.Text("shape")) {
        const auto known = std::find_if(kShapeWords.begin(), kShapeWords.end(),
                                        [&](const ShapeWord& s) { return *shape == s.word; });
        if (known == kShapeWords.end())
            where.Fail("shape", MemberFault::Shape);
        record.cells[0] = known->name;
    }
    // The literal goes into the cell as it is spelled, so that 1.50 stays 1.50 in the record. Cell
    // 0 is the shape, hence the shift by one.
    for (std::size_t i = 0; i < kNumberMembers.size(); ++i)
        if (const std::string* number = entryMembers.Number(kNumberMembers[i]))
            record.cells[i + 1] = *number;
    if (const Value* deducted = entryMembers.Find("deducted", Value::Type::Boolean))
        record.deducted = deducted->boolean;
    // An absent number means the first material: 1 - 1 = 0. Number 3 becomes index 2, and the
    // upper limit keeps the index within the file's materials.
    record.material =
        entryMembers.Ordinal("material", materials, MemberFault::MaterialNumber).value_or(1) - 1;
    return record;
}

void ReadFile(const Value& root, DataFile& data) {
    const Where where;
    const Members file(ObjectOf(root, where), where,
                       {"format", "version", "unit", "scale", "title", "materials", "rows"});
    if (file.Get("format", Value::Type::Text).text != kZarnekExtension)
        where.Fail("format", MemberFault::Format);
    // Compares the literal and not its value, so 1.0 is refused; FileJson writes exactly this
    // text.
    if (file.Get("version", Value::Type::Number).text != "1")
        where.Fail("version", MemberFault::Version);
    const std::string& unit = file.Get("unit", Value::Type::Text).text;
    if (unit != "m" && unit != "cm")
        where.Fail("unit", MemberFault::Unit);
    data.unit = unit == "cm" ? core::Unit::Centimetre : core::Unit::Metre;
    data.scale = file.Finite("scale");
    if (const std::string* title = file.Text("title"))
        data.title = *title;
    // Must come before the rows, whose material numbers are checked against the count read here.
    data.materials = ReadMaterials(file);

    const Value& rows = file.Get("rows", Value::Type::List);
    std::set<int> numbers;
    for (const Value& entry : rows.items)
        data.records.push_back(ReadRow(entry, static_cast<int>(data.records.size()) + 1,
                                       static_cast<int>(data.materials.size()), numbers));
    // Puts the records in table order whatever order the file has. The row numbers are distinct by
    // now, so no two records compare equal.
    std::sort(data.records.begin(), data.records.end(),
              [](const DataRecord& a, const DataRecord& b) { return a.row < b.row; });
}

// Line and column, both from 1, of the byte at `offset` from 0.
std::pair<int, int> LineAndColumn(std::string_view bytes, std::size_t offset) {
    offset = std::min(offset, bytes.size());
    const std::string_view before = bytes.substr(0, offset);
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t lineStart = before.find_last_of('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return {static_cast<int>(line), static_cast<int>(column)};
}

ReadResult Failure(std::string problem, ReadFailure failure) {
    ReadResult result;
    result.status = FileStatus::ReadError;
    result.problem = std::move(problem);
    result.failure = failure;
    return result;
}

std::string ExpectedEnglish(JsonType type) {
    switch (type) {
    case JsonType::Number:
        return "a number";
    case JsonType::Text:
        return "a text";
    case JsonType::TrueOrFalse:
        return "true or false";
    case JsonType::List:
        return "a list";
    case JsonType::Object:
        return "an object";
    }
    return "";
}

std::string ExpectedJapanese(JsonType type) {
    switch (type) {
    case JsonType::Number:
        return "数";
    case JsonType::Text:
        return "文字列";
    case JsonType::TrueOrFalse:
        return " true か false ";
    case JsonType::List:
        return "リスト";
    case JsonType::Object:
        return "オブジェクト";
    }
    return "";
}

// Puts together place, member and fault: row 7, member x and NotFinite give row 7: "x" must be a
// finite number. For a member of the file itself the place is empty.
std::string MemberProblemEnglish(const MemberProblem& p) {
    const std::string n = std::to_string(p.number);
    const std::string place = p.place == Place::Material   ? "material " + n + ": "
                              : p.place == Place::RowEntry ? "entry " + n + " of \"rows\": "
                              : p.place == Place::Row      ? "row " + n + ": "
                                                           : "";
    const std::string whole = p.place == Place::File ? "the file" : "the entry";
    // An unknown member's name comes straight from the file, so control characters in it are
    // written as \xHH before it is shown.
    const std::string member = p.member.empty() ? whole : "\"" + PrintableText(p.member) + "\"";
    switch (p.fault) {
    case MemberFault::Unknown:
        return place + "unknown member " + member;
    case MemberFault::Duplicate:
        return place + member + " is given more than once";
    case MemberFault::Missing:
        return place + member + " is missing";
    case MemberFault::WrongType:
        return place + member + " must be " + ExpectedEnglish(p.expected);
    case MemberFault::Format:
        return place + member + " must be \"zarnek\"";
    case MemberFault::Version:
        return place + member + " must be 1, the version this program reads";
    case MemberFault::Unit:
        return place + member + " must be \"m\" or \"cm\"";
    case MemberFault::NotFinite:
        return place + member + " must be a finite number";
    case MemberFault::NotPositive:
        return place + member + " must be a positive finite number";
    case MemberFault::EmptyName:
        return place + member + " is empty";
    case MemberFault::NoMaterial:
        return place + member + " lists no material; the first is the reference";
    case MemberFault::RowNumber:
        return place + member + " must be a whole number from 1 to 50";
    case MemberFault::DuplicateRow:
        return place + "the row is given more than once";
    case MemberFault::Shape:
        return place + member + " must be \"rectangle\", \"triangle\" or \"circle\"";
    case MemberFault::MaterialNumber:
        return place + member + " must be a whole number from 1 to " + std::to_string(p.materials) +
               ", the number of a material";
    }
    return "";
}

} // namespace

// The Japanese of a .zarnek file's problem, for ReadProblemText.
std::string MemberProblemText(const MemberProblem& p) {
    const std::string n = std::to_string(p.number);
    const std::string entry = p.place == Place::Material   ? "材料 " + n + " "
                              : p.place == Place::RowEntry ? "rows の " + n + " 番目"
                              : p.place == Place::Row      ? n + " 行目"
                                                           : "";
    // A problem of the file itself names just the member, as in 「unit」; row 7 with member x gives
    // 7 行目の「x」. Without a member the entry, or else the whole file, is the subject.
    const std::string subject = p.member.empty() ? (entry.empty() ? "ファイル全体" : entry)
                                : entry.empty()  ? "「" + p.member + "」"
                                                 : entry + "の「" + p.member + "」";
    switch (p.fault) {
    case MemberFault::Unknown:
        return subject + "は .zarnek ファイルにない項目です";
    case MemberFault::Duplicate:
        return subject + "が二つ以上あります";
    case MemberFault::Missing:
        return subject + "がありません";
    case MemberFault::WrongType:
        return subject + "が" + ExpectedJapanese(p.expected) + "ではありません";
    case MemberFault::Format:
        return subject + "が \"zarnek\" ではありません";
    case MemberFault::Version:
        return subject + "が 1 ではありません（この版が読めるのは 1 です）";
    case MemberFault::Unit:
        return subject + "が \"m\" でも \"cm\" でもありません";
    case MemberFault::NotFinite:
        return subject + "が有限の数ではありません";
    case MemberFault::NotPositive:
        return subject + "が正の有限の数ではありません";
    case MemberFault::EmptyName:
        return subject + "が空です";
    case MemberFault::NoMaterial:
        return subject + "に材料がありません";
    case MemberFault::RowNumber:
        return subject + "が 1 から 50 の整数ではありません";
    case MemberFault::DuplicateRow:
        return n + " 行目が二つ以上あります";
    case MemberFault::Shape:
        return subject + "が \"rectangle\"、\"triangle\"、\"circle\" のいずれでもありません";
    case MemberFault::MaterialNumber:
        return subject + "が 1 から " + std::to_string(p.materials) +
               " の整数（材料の番号）ではありません";
    }
    return "";
}

// Judges by the first byte that is not blank, after an optional byte order mark, and not by the
// file's name. An empty or blank file is none, while a broken one that begins with a brace still
// gets the JSON parser's message with line and column.
bool IsZarnekContent(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t first = bytes.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && bytes[first] == '{';
}

bool HasZarnekExtension(std::string_view path) {
    const std::size_t dot = path.find_last_of('.');
    // A slash after the last dot means that the dot belongs to a folder, as in a.b/section, which
    // has no extension.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return false;
    const std::string_view extension = path.substr(dot + 1);
    // Only the path's letters are lowered, so kZarnekExtension must be lower case itself. With
    // both ends given the lengths are compared too, so that a longer or shorter extension does not
    // match.
    return std::equal(
        extension.begin(), extension.end(), std::string_view(kZarnekExtension).begin(),
        std::string_view(kZarnekExtension).end(),
        [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

ReadResult ParseZarnekFile(std::string_view bytes) {
    // Tested ahead of the parser, so that a text in another encoding is reported as such and not
    // as broken JSON at some byte.
    if (!IsUtf8(bytes))
        return Failure("the file is not UTF-8 text", ReadFailure::NotUtf8);
    TreeBuilder builder(NumberLiterals(bytes));
    // The last argument makes the parser go on to the end of the text, so that anything but blanks
    // after the closing brace is an error. The tree is complete only when this returns true.
    if (!Json::sax_parse(bytes, &builder, Json::input_format_t::json, true)) {
        ReadResult result = Failure("not JSON: " + builder.Error(), ReadFailure::NotJson);
        // The parser counts the bytes it read, the one at fault included.
        const std::size_t at = builder.ErrorByte() > 0 ? builder.ErrorByte() - 1 : 0;
        std::tie(result.line, result.column) = LineAndColumn(bytes, at);
        return result;
    }
    ReadResult result;
    try {
        ReadFile(builder.Root(), result.data);
    } catch (const Invalid& invalid) {
        // A new result, because ReadFile fills the data as it goes and leaves it half filled when
        // it throws.
        ReadResult failure = Failure(MemberProblemEnglish(invalid.problem), ReadFailure::Member);
        failure.member = invalid.problem;
        return failure;
    }
    return result;
}

// ---- Writing ----

namespace {

// Whether the text is a number as JSON writes one: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view text) {
    // i moves past each part in turn, and the text is a number only when that brings it to the
    // end. 0.5 and -2e3 pass, while +1, .5 and 1. do not.
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    // A leading zero must stand alone: in 01 this takes the 0, nothing takes the 1 and the final
    // test fails.
    if (i < text.size() && text[i] == '0')
        ++i;
    else if (digits() == 0)
        return false;
    if (i < text.size() && text[i] == '.' && (++i, digits() == 0))
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

// A cell's number as it is written: its text when that is a JSON number, otherwise the shortest
// number that reads back as its value.
std::string NumberJson(const core::NumberEntry& entry) {
    // A cell typed as 2.50 keeps that spelling; for .5 the value is written. The value is
    // dereferenced, so RowJson refuses a cell without one beforehand.
    return IsJsonNumber(entry.text) ? entry.text : core::ShortestNumberText(*entry.value);
}

// Thrown where a text cannot be written.
struct Refused {
    Unwritable refusal;
};

std::string StringJson(const std::string& text) {
    try {
        // dump adds the quotes and the escapes and throws on bytes that are not UTF-8, which
        // becomes a refusal that the window can explain.
        return Json(text).dump();
    } catch (const Json::exception&) {
        throw Refused{{Unwritable::Kind::NotUtf8}};
    }
}

const char* ShapeWordOf(core::ElementShape shape) {
    // Compares by way of the names, so that ShapeNamed alone decides which name belongs to which
    // shape. Null when none matches, which RowJson turns into a refusal.
    for (const ShapeWord& s : kShapeWords)
        if (core::ShapeNamed(s.name) == shape)
            return s.word;
    return nullptr;
}

// The members of a JSON object, each on its own line at the given indentation.
class ObjectWriter {
  public:
    explicit ObjectWriter(std::string indent) : indent_(std::move(indent)) {}
    // The first member brings the opening brace, each later one the comma before it. Nothing is
    // escaped here, so json must be finished JSON. With an indentation of four spaces the members
    // stand at six and the closing brace at four.
    void Add(const char* name, const std::string& json) {
        text_ += (text_.empty() ? "{\n" : ",\n") + indent_ + "  \"" + name + "\": " + json;
    }
    std::string Text() const { return text_.empty() ? "{}" : text_ + "\n" + indent_ + "}"; }

  private:
    std::string indent_;
    std::string text_;
};

std::string ListJson(const std::vector<std::string>& items, const std::string& indent) {
    if (items.empty())
        return "[]";
    std::string text = "[";
    // A length of 1 means that only the bracket is there, so this is the first item. Items stand
    // two spaces further in than the list: materials and rows, listed at two, are built with an
    // indentation of four to match.
    for (const std::string& item : items)
        text += (text.size() == 1 ? "\n" : ",\n") + indent + "  " + item;
    return text + "\n" + indent + "]";
}

std::string MaterialJson(const core::Material& material) {
    ObjectWriter object("    ");
    object.Add("name", StringJson(material.name));
    object.Add("E", core::ShortestNumberText(material.E));
    // G is written even where it was derived on reading, so the next reading takes it as it is.
    object.Add("G", core::ShortestNumberText(material.G));
    return object.Text();
}

// Whether a row holds anything to write: input, a deduction or a material of its own.
bool IsWritten(const core::Row& row) {
    // A row with only a deduction or a material would lose that setting if it were left out.
    return row.HasInput() || row.deducted || row.material != 0;
}

std::string RowJson(const core::Row& row, int number) {
    ObjectWriter object("    ");
    object.Add("row", std::to_string(number + 1));
    // A row without a shape gets no such member and reads back with the null token, as do empty
    // number cells further down.
    if (row.shape != core::ElementShape::None) {
        const char* word = ShapeWordOf(row.shape);
        if (!word)
            throw Refused{{Unwritable::Kind::UnknownShape, number, core::ColShape}};
        object.Add("shape", std::string("\"") + word + "\"");
    }
    for (int column = core::ColX; column <= core::ColRadius; ++column) {
        const core::NumberEntry& entry = row.Number(column);
        if (entry.empty())
            continue;
        // The cell holds a text without a number value. JSON has no number to write for it, and
        // leaving it out would silently drop input.
        if (!entry.value)
            throw Refused{{Unwritable::Kind::NotNumber, number, column}};
        object.Add(kNumberMembers[column - core::ColX], NumberJson(entry));
    }
    object.Add("deducted", row.deducted ? "true" : "false");
    // Counted from 1 in the file; ReadRow takes the 1 off again.
    object.Add("material", std::to_string(row.material + 1));
    return object.Text();
}

std::string FileJson(const core::SectionTable& table, double scale) {
    ObjectWriter file("");
    file.Add("format", StringJson(kZarnekExtension));
    file.Add("version", "1");
    // UnitIsCm holds a core::Unit, not a yes or no, hence the comparison.
    file.Add("unit", table.UnitIsCm == core::Unit::Centimetre ? "\"cm\"" : "\"m\"");
    file.Add("scale", core::ShortestNumberText(scale));
    if (!table.title.empty())
        file.Add("title", StringJson(table.title));
    std::vector<std::string> materials;
    for (const core::Material& material : table.materials)
        materials.push_back(MaterialJson(material));
    file.Add("materials", ListJson(materials, "  "));
    std::vector<std::string> rows;
    // The row's index goes along, because rows that are left out make the position in the list
    // useless as a row number.
    for (int row = 0; row < core::kRows; ++row)
        if (IsWritten(table.rows[row]))
            rows.push_back(RowJson(table.rows[row], row));
    file.Add("rows", ListJson(rows, "  "));
    return file.Text() + "\n";
}

// The column's name as the grid's header shows it.
std::string ColumnName(int column) {
    static constexpr std::array<const char*, 6> kNames = {"形状",      "Ｘ座標",    "Ｙ座標",
                                                          "幅･開始角", "高･終了角", "半径"};
    return kNames.at(column - core::ColShape);
}

const char* ColumnWord(int column) {
    return column == core::ColShape ? "shape" : kNumberMembers.at(column - core::ColX);
}

} // namespace

std::string UnwritableText(const Unwritable& refusal) {
    // The column is looked up for just the two kinds that concern a cell, since ColumnName throws
    // on a column that is none. Table row 4 with column x gives 5 行目のＸ座標.
    const std::string cell = std::to_string(refusal.row + 1) + " 行目の" +
                             (refusal.kind == Unwritable::Kind::NotNumber ||
                                      refusal.kind == Unwritable::Kind::UnknownShape
                                  ? ColumnName(refusal.column)
                                  : "");
    switch (refusal.kind) {
    case Unwritable::Kind::None:
        break;
    case Unwritable::Kind::SeveralMaterials:
        return "複数の材料を含む断面は .ZRK 形式では保存できません。.zarnek 形式で保存してください";
    case Unwritable::Kind::NotNumber:
        return cell + "が数ではないため、.zarnek 形式では保存できません";
    case Unwritable::Kind::UnknownShape:
        return cell + "が「" + core::kRectangle + "」「" + core::kTriangle + "」「" +
               core::kCircle + "」のいずれでもないため、.zarnek 形式では保存できません";
    case Unwritable::Kind::NotUtf8:
        return "題名か材料の名前が UTF-8 の文字ではないため、.zarnek 形式では保存できません";
    }
    return "";
}

std::string UnwritableProblem(const Unwritable& refusal) {
    // Built for every kind, also those without a cell; raising a column below ColShape keeps the
    // lookup in ColumnWord from throwing. The text is used only where a cell is at fault.
    const std::string cell = "row " + std::to_string(refusal.row + 1) + ", column \"" +
                             ColumnWord(std::max<int>(refusal.column, core::ColShape)) + "\"";
    switch (refusal.kind) {
    case Unwritable::Kind::None:
        break;
    case Unwritable::Kind::SeveralMaterials:
        return "a section of several materials cannot be saved as a .ZRK file; save it as a "
               ".zarnek file";
    case Unwritable::Kind::NotNumber:
        return cell + " is not a number; a .zarnek file holds numbers only";
    case Unwritable::Kind::UnknownShape:
        return cell + " names none of the three shapes; a .zarnek file cannot hold it";
    case Unwritable::Kind::NotUtf8:
        return "the title or a material's name is not UTF-8 text";
    }
    return "";
}

FormattedFile FormatZarnekFile(const core::SectionTable& table, double scale) {
    // A refusal does not leave as an exception: the result holds either the bytes or the reason,
    // and callers tell them apart by refusal.kind.
    try {
        return {FileJson(table, scale), {}};
    } catch (const Refused& refused) {
        return {"", refused.refusal};
    }
}

// Tells ahead of a save whether the table fits the format that the path's extension picks, writing
// nothing. The scale of 0 is a filler, since no scale leads to a refusal. A cell without a CP932
// form is not found here; SaveDataFile reports it as a WriteError.
Unwritable SaveRefusal(const std::string& path, const core::SectionTable& table) {
    if (HasZarnekExtension(path))
        return FormatZarnekFile(table, 0).refusal;
    if (core::IsTransformed(table))
        return {Unwritable::Kind::SeveralMaterials};
    return {};
}

SaveResult SaveSectionFile(const std::string& path, const core::SectionTable& table, double scale) {
    if (!HasZarnekExtension(path)) {
        if (const Unwritable refusal = SaveRefusal(path, table);
            refusal.kind != Unwritable::Kind::None)
            return {FileStatus::WriteError, refusal};
        return {SaveDataFile(path, table, scale), {}};
    }
    // Formatted once for both the refusal and the bytes; going through SaveRefusal would build the
    // text twice. A refused table returns before the target is touched.
    const FormattedFile file = FormatZarnekFile(table, scale);
    if (file.refusal.kind != Unwritable::Kind::None)
        return {FileStatus::WriteError, file.refusal};
    return {ReplaceFileContents(path, file.bytes).status, {}};
}

} // namespace zarnek::datafile
