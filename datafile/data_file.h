#pragma once
// The .ZRK data file: a header line with the drawing scale and the unit, then one line per table
// row that holds input, in CP932 with CRLF line ends. Opening is two stages: reading checks the
// whole file and yields its records, and only a file read without error is loaded into a table.
// A .zarnek file (zarnek_file.h) is read into the same records, with its materials and title.

#include "core/scales.h"
#include "core/section_table.h"
#include "core/unit.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarnek::datafile {

inline constexpr const char* kFileVersion = "Zarnek_Ver.1.00";
inline constexpr const char* kNullToken = "(null)"; // stands for an empty cell
inline constexpr std::size_t kMaxTokenBytes = 127;

enum class FileStatus { Ok, CannotOpen, ReadError, WriteError };

// The message the program shows for a failed file operation; empty for Ok.
std::string FileStatusMessage(FileStatus status);

// One row line of a file.
struct DataRecord {
    int row = 0;                      // 0 to 49
    std::array<std::string, 6> cells; // columns 1 to 6 as UTF-8, kNullToken for an empty cell
    bool deducted = false;            // the flag is negative; any other number counts the row
    int material = 0;                 // into the file's materials; always 0 in a .ZRK file
};

struct DataFile {
    double scale = 0; // any number; see ScaleIndex
    core::Unit unit = core::Unit::Metre;
    std::vector<DataRecord> records; // in file order
    bool looksLikeUtf8 = false; // see LooksLikeUtf8: the likely cause of names that do not read
    std::vector<core::Material> materials{core::Steel()}; // a .ZRK file has steel alone
    std::string title;
};

// Why a file could not be read, in kinds that a window can say in its own words.
enum class ReadFailure {
    None,
    CannotRead,
    NotRegularFile,
    TooLarge,
    // The content is not a data file:
    TokenTooLong,
    NoHeader,
    ScaleNotNumber,
    UnitNotNumber,
    RecordCut,
    RowNumber,
    NotCp932,
    FlagNotInteger,
    // The content is not a .zarnek file:
    NotUtf8,
    NotJson,
    Member, // see MemberProblem
};

// What is wrong with a member of a .zarnek file.
enum class MemberFault {
    Unknown,
    Duplicate,
    Missing,
    WrongType, // see JsonType
    Format,
    Version,
    Unit,
    NotFinite,
    NotPositive,
    EmptyName,
    NoMaterial,
    RowNumber,
    DuplicateRow,
    Shape,
    MaterialNumber,
};

enum class JsonType { Number, Text, TrueOrFalse, List, Object };

// The member of a .zarnek file that is wrong, where it stands and why.
struct MemberProblem {
    enum class Place { File, Material, RowEntry, Row };
    Place place = Place::File;
    // The material's number from 1, the entry's position in "rows" from 1 while its row number
    // is not known, or the row number.
    int number = 0;
    std::string member;
    MemberFault fault = MemberFault::Unknown;
    JsonType expected = JsonType::Number; // for WrongType
    int materials = 0;                    // how many there are, for MaterialNumber
};

struct ReadResult {
    FileStatus status = FileStatus::Ok;
    std::string problem; // what is wrong and where, in plain English; empty when status is Ok
    DataFile data;       // meaningful only when status is Ok, but for looksLikeUtf8
    ReadFailure failure = ReadFailure::None;
    int record = 0;    // the record the problem lies in, from 1; 0 for the header
    int item = 0;      // the item of that record, from 1; for a cut record, how many it has
    std::string token; // the item in question as it can be shown, bytes that are no text in hex
    int line = 0, column = 0; // where a .zarnek file stops being JSON, both from 1
    MemberProblem member;     // for ReadFailure::Member
};

// What is wrong with a file that could not be read, in the window's Japanese and without the
// path; empty when nothing is.
std::string ReadProblemText(const ReadResult& read);

// Reads a whole .ZRK file's bytes. Any failure is a ReadError and yields no records.
ReadResult ParseDataFile(std::string_view bytes);
// CannotOpen when the file cannot be opened; otherwise as ParseZarnekFile for bytes that are a
// .zarnek file by their content (IsZarnekContent) and as ParseDataFile for any others, the
// problem naming the file.
ReadResult ReadDataFile(const std::string& path);

// The bytes of the file for the table at the given scale; nothing when a cell's text has no
// CP932 form.
std::optional<std::string> FormatDataFile(const core::SectionTable& table, double scale);

struct WriteResult {
    FileStatus status = FileStatus::Ok;
    std::string reason; // the system's reason for a failure
};

// Writes the bytes through a temporary file in the target's folder that replaces the target only
// once every byte is on disk, so that a failed write leaves the earlier file as it was. An existing
// target must be a regular file that may be written. CannotOpen when the target cannot be written
// at all, WriteError when writing fails.
WriteResult ReplaceFileContents(const std::string& path, std::string_view bytes);

// Writes the file through a temporary file in the target's folder that replaces the target only
// once every byte is on disk, so that a failed save leaves the earlier file as it was.
// CannotOpen when the target cannot be written at all, WriteError when writing fails.
FileStatus SaveDataFile(const std::string& path, const core::SectionTable& table, double scale);

// The hint added to what is said of a file that looks like UTF-8, in plain English and for the
// window.
inline constexpr const char* kUtf8Hint = "the file looks like UTF-8 text; data files are CP932";
inline constexpr const char* kUtf8HintJapanese =
    "このファイルは UTF-8 で書かれているようです。データファイルはシフトJISで保存してください";

// A text from outside (a data file's cell, a path, a command-line word) as it may be shown on a
// terminal or put into JSON: control characters (C0, DEL and C1), which could move the cursor or
// cut a message short, and bytes that are not UTF-8 are written as \xHH.
std::string PrintableText(std::string_view text);

// A cell text that the calculation could not read: a number cell that is not a number, or a shape
// cell that names none of the three shapes.
struct UnreadableCell {
    int row = 0;
    std::string text;
    bool isShape = false;
};

// Empties the table, puts every record into the row it names (later records overwrite earlier ones
// with their non-null cells), takes over the unit, the materials and the title and computes every
// complete row. A row with a
// cell that does not read as a number stays uncomputed and is listed; a row whose shape is none of
// the three is listed as well; both in row order.
std::vector<UnreadableCell> LoadRecords(const DataFile& data, core::SectionTable& table);

// The window's one message for the rows whose shape is none of the three, naming them.
std::string UnknownShapeMessage(const std::vector<UnreadableCell>& cells, bool looksLikeUtf8);

} // namespace zarnek::datafile
