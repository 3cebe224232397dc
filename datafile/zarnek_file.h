#pragma once
// The .zarnek data file: UTF-8 JSON that holds what a .ZRK file cannot, the section's materials
// and the material of each row, and a title. It reads into the records of data_file.h, so that
// a table is loaded from either format the same way. A number keeps the text it was typed as: a
// cell whose text is a JSON number is written as that very text and read back as it.

#include "data_file.h"

#include <string>
#include <string_view>

namespace zarnek::datafile {

inline constexpr const char* kZarnekExtension = "zarnek";

// Whether bytes read are a .zarnek file: the first byte after blanks (and a UTF-8 byte order
// mark) is "{". Any other bytes are read as a .ZRK file.
bool IsZarnekContent(std::string_view bytes);

// Whether a file of this name is saved as a .zarnek file: its extension is .zarnek, in any case.
bool HasZarnekExtension(std::string_view path);

// Reads a whole .zarnek file's bytes. Any failure is a ReadError that names the member at fault;
// a row's absent number is an empty cell.
ReadResult ParseZarnekFile(std::string_view bytes);

// What is wrong with a member of a .zarnek file, in the window's Japanese.
std::string MemberProblemText(const MemberProblem& problem);

// Why a table cannot be saved in the format asked for; nothing is written then.
struct Unwritable {
    enum class Kind {
        None,
        SeveralMaterials, // a .ZRK file holds one material
        NotNumber,        // a number cell whose text is no number
        UnknownShape,     // a shape cell read from a file that names none of the three
        NotUtf8,          // a title or a material's name that is no UTF-8 text
    };
    Kind kind = Kind::None;
    int row = 0;    // from 0, for a cell
    int column = 0; // a core::Column, for a cell
};

// The refusal in the window's Japanese, and in plain English for zarnek-cli.
std::string UnwritableText(const Unwritable& refusal);
std::string UnwritableProblem(const Unwritable& refusal);

struct FormattedFile {
    std::string bytes; // empty when refused
    Unwritable refusal;
};

// The bytes of the .zarnek file for the table at the given scale: 2-space indentation, the
// members in a fixed order, a final newline.
FormattedFile FormatZarnekFile(const core::SectionTable& table, double scale);

// Why the format a file's name asks for cannot hold the table; Kind::None when it can.
Unwritable SaveRefusal(const std::string& path, const core::SectionTable& table);

struct SaveResult {
    FileStatus status = FileStatus::Ok;
    Unwritable refusal; // why nothing was written, when the table cannot take the format
};

// Saves the table as SaveDataFile does, in the format the name asks for: a .zarnek file for the
// extension .zarnek, a .ZRK file for any other. A table of several materials is no .ZRK file.
SaveResult SaveSectionFile(const std::string& path, const core::SectionTable& table, double scale);

} // namespace zarnek::datafile
