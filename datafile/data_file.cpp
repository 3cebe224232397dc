#include "data_file.h"

#include "core/number_text.h"
#include "cp932.h"
#include "zarnek_file.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>

namespace zarnek::datafile {

namespace {

constexpr std::size_t kRecordItems = 8;
constexpr std::array<std::size_t, 7> kFieldWidths = {2, 6, 10, 10, 10, 10, 10};

bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::vector<std::string_view> SplitTokens(std::string_view bytes) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (IsSeparator(bytes[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < bytes.size() && !IsSeparator(bytes[i]))
            ++i;
        tokens.push_back(bytes.substr(start, i - start));
    }
    return tokens;
}

// The bytes of the character at i when it may be shown as it is: a well-formed UTF-8 character
// that is no control character (C0, DEL or C1). 0 when the byte at i is to be escaped.
std::size_t ShownLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) {
        return k < text.size() ? static_cast<unsigned char>(text[k]) : 0u;
    };
    const unsigned lead = byte(i);
    if (lead < 0x20 || lead == 0x7F)
        return 0;
    if (lead < 0x80)
        return 1;
    // The second byte's range excludes overlong forms, surrogates and code points beyond U+10FFFF.
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        low = lead == 0xC2 ? 0xA0 : low; // C2 80 to C2 9F are the C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

bool IsPrintable(std::string_view text) {
    for (std::size_t i = 0, length = 0; i < text.size(); i += length)
        if ((length = ShownLength(text, i)) == 0)
            return false;
    return true;
}

void AppendHex(std::string& shown, unsigned char c) {
    constexpr const char* kHex = "0123456789ABCDEF";
    shown += {'\\', 'x', kHex[c >> 4], kHex[c & 0xF]};
}

// A token as it can be shown in a problem description: its text when it is CP932 text, its
// bytes in hexadecimal otherwise.
std::string Shown(std::string_view token) {
    constexpr std::size_t kShown = 40;
    const std::string_view shown = token.substr(0, kShown);
    const std::string ellipsis = token.size() > kShown ? "..." : "";
    if (const auto text = Cp932ToUtf8(shown); text && IsPrintable(*text))
        return *text + ellipsis;
    std::string bytes;
    for (unsigned char c : shown)
        AppendHex(bytes, c);
    return bytes + ellipsis;
}

std::string Quoted(std::string_view token) {
    return "\"" + Shown(token) + "\"";
}

ReadResult Failure(std::string problem, ReadFailure failure, int record = 0, int item = 0,
                   std::string_view token = {}) {
    return {FileStatus::ReadError,
            std::move(problem),
            {},
            failure,
            record,
            item,
            Shown(token),
            0,
            0,
            {}};
}

// The record, from 1, of the token at `index`; 0 for the header.
int RecordOf(std::size_t index) {
    return index < 3 ? 0 : static_cast<int>((index - 3) / kRecordItems + 1);
}

// Where the token at `index` stands: in the header or in which record.
std::string Location(std::size_t index) {
    const int record = RecordOf(index);
    return record == 0 ? "header" : "record " + std::to_string(record);
}

// A row number within 1 to 50 as the row index it selects: minus 1, truncated toward zero.
std::optional<int> RowIndex(std::string_view token) {
    const auto number = core::ParseNumber(token);
    if (!number || *number < 1 || *number > core::kRows)
        return std::nullopt;
    return static_cast<int>(*number - 1);
}

// A decimal integer with an optional sign.
std::optional<int> Integer(std::string_view token) {
    if (token.size() > 1 && token[0] == '+' && token[1] != '-')
        token.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size())
        return std::nullopt;
    return value;
}

// Reads the eight items of record number `number` into `record`; returns what is wrong with
// them, if anything.
std::optional<ReadResult> ParseRecord(std::span<const std::string_view> items, int number,
                                      DataRecord& record) {
    const std::string where = "record " + std::to_string(number) + ": ";
    const auto row = RowIndex(items[0]);
    if (!row)
        return Failure(where + "the row number " + Quoted(items[0]) +
                           " is not a number from 1 to 50",
                       ReadFailure::RowNumber, number, 1, items[0]);
    record.row = *row;
    for (std::size_t i = 0; i < record.cells.size(); ++i) {
        auto text = Cp932ToUtf8(items[i + 1]);
        if (!text)
            return Failure(where + "item " + std::to_string(i + 2) + ", " + Quoted(items[i + 1]) +
                               ", is not CP932 text",
                           ReadFailure::NotCp932, number, static_cast<int>(i + 2), items[i + 1]);
        record.cells[i] = std::move(*text);
    }
    const auto flag = Integer(items[7]);
    if (!flag)
        return Failure(where + "the deduction flag " + Quoted(items[7]) + " is not an integer",
                       ReadFailure::FlagNotInteger, number, 8, items[7]);
    record.deducted = *flag < 0;
    return std::nullopt;
}

std::string RightAligned(std::string text, std::size_t width) {
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

// The scale as "%6.1f" writes it, but never with the decimal comma of a user locale.
std::string ScaleText(double scale) {
    char buffer[400];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, scale, std::chars_format::fixed, 1).ptr;
    return RightAligned(std::string(buffer, end), 6);
}

// The unit menu reads every value that does not truncate to 0 as centimetres.
core::Unit UnitOfFileNumber(double number) {
    return std::trunc(number) != 0 ? core::Unit::Centimetre : core::Unit::Metre;
}

// The header's unit: 0 for metres, 1 for centimetres, as a 32-bit integer.
std::string UnitFileNumber(core::Unit unit) {
    return std::to_string(static_cast<std::int32_t>(unit));
}

std::optional<std::string> RowLine(const core::SectionTable& table, int row) {
    std::string line;
    for (int column = core::ColNumber; column <= core::ColRadius; ++column) {
        const std::string text = table.Cell(column, row);
        auto bytes = text.empty() ? std::optional<std::string>(kNullToken) : Utf8ToCp932(text);
        if (!bytes)
            return std::nullopt;
        line += RightAligned(std::move(*bytes), kFieldWidths[column]) + " ";
    }
    return line + RightAligned(table.IsDeducted(row) ? "-1" : "0", 2) + "\r\n";
}

} // namespace

std::string PrintableText(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = ShownLength(text, i); length > 0) {
            shown += text.substr(i, length);
            i += length;
        } else {
            AppendHex(shown, static_cast<unsigned char>(text[i++]));
        }
    }
    return shown;
}

std::string FileStatusMessage(FileStatus status) {
    switch (status) {
    case FileStatus::Ok:
        return "";
    case FileStatus::CannotOpen:
        return "ファイルを開くときにエラーになりました";
    case FileStatus::ReadError:
        return "読み込みエラーです";
    case FileStatus::WriteError:
        return "書き込みエラーです";
    }
    return "";
}

std::string ReadProblemText(const ReadResult& read) {
    const std::string token = "「" + read.token + "」";
    const std::string record = std::to_string(read.record) + "件目のデータ";
    const auto content = [](const std::string& what) {
        return "データファイルの形式ではありません（" + what + "）";
    };
    switch (read.failure) {
    case ReadFailure::None:
        break;
    case ReadFailure::CannotRead:
        return "ファイルを読み取れません";
    case ReadFailure::NotRegularFile:
        return "パイプやデバイスはデータファイルとして読めません";
    case ReadFailure::TooLarge:
        return "ファイルが大きすぎます（データファイルは 1 MiB までです）";
    case ReadFailure::TokenTooLong:
        return content((read.record == 0 ? std::string("見出し") : record) + "の" + token + "が " +
                       std::to_string(kMaxTokenBytes) + " バイトを超えています");
    case ReadFailure::NoHeader:
        return content("見出しの版、縮尺、単位がそろっていません");
    case ReadFailure::ScaleNotNumber:
        return content("見出しの縮尺" + token + "が数ではありません");
    case ReadFailure::UnitNotNumber:
        return content("見出しの単位" + token + "が数ではありません");
    case ReadFailure::RecordCut:
        return content(record + "が 8 項目のうち " + std::to_string(read.item) +
                       " 項目で終わっています");
    case ReadFailure::RowNumber:
        return content(record + "の行番号" + token + "が 1 から 50 の数ではありません");
    case ReadFailure::NotCp932:
        return content(record + "の " + std::to_string(read.item) + " 番目の項目" + token +
                       "がシフトJISの文字ではありません");
    case ReadFailure::FlagNotInteger:
        return content(record + "の控除フラグ" + token + "が整数ではありません");
    case ReadFailure::NotUtf8:
        return content("UTF-8 の文字ではありません");
    case ReadFailure::NotJson:
        return content("JSON として読めません（" + std::to_string(read.line) + " 行 " +
                       std::to_string(read.column) + " 桁目）");
    case ReadFailure::Member:
        return content(MemberProblemText(read.member));
    }
    return "";
}

namespace {

ReadResult ParseRecords(std::string_view bytes) {
    const auto tokens = SplitTokens(bytes);
    for (std::size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].size() > kMaxTokenBytes)
            return Failure(Location(i) + ": " + Quoted(tokens[i]) + " is longer than " +
                               std::to_string(kMaxTokenBytes) + " bytes",
                           ReadFailure::TokenTooLong, RecordOf(i), 0, tokens[i]);
    if (tokens.size() < 3)
        return Failure("the file ends before the header's version, scale and unit",
                       ReadFailure::NoHeader);

    ReadResult result;
    const auto scale = core::ParseNumber(tokens[1]);
    if (!scale)
        return Failure("the header's scale " + Quoted(tokens[1]) + " is not a number",
                       ReadFailure::ScaleNotNumber, 0, 2, tokens[1]);
    const auto unit = core::ParseNumber(tokens[2]);
    if (!unit)
        return Failure("the header's unit " + Quoted(tokens[2]) + " is not a number",
                       ReadFailure::UnitNotNumber, 0, 3, tokens[2]);
    result.data.scale = *scale;
    result.data.unit = UnitOfFileNumber(*unit);

    const std::span<const std::string_view> rest(tokens.begin() + 3, tokens.end());
    for (std::size_t first = 0; first < rest.size(); first += kRecordItems) {
        const int number = RecordOf(first + 3);
        if (const std::size_t items = rest.size() - first; items < kRecordItems)
            return Failure(Location(first + 3) + ": the file ends after " + std::to_string(items) +
                               " of its 8 items",
                           ReadFailure::RecordCut, number, static_cast<int>(items));
        DataRecord record;
        if (auto failure = ParseRecord(rest.subspan(first, kRecordItems), number, record))
            return std::move(*failure);
        result.data.records.push_back(std::move(record));
    }
    return result;
}

} // namespace

ReadResult ParseDataFile(std::string_view bytes) {
    ReadResult result = ParseRecords(bytes);
    result.data.looksLikeUtf8 = LooksLikeUtf8(bytes);
    if (result.status != FileStatus::Ok && result.data.looksLikeUtf8)
        result.problem += std::string("; ") + kUtf8Hint;
    return result;
}

std::optional<std::string> FormatDataFile(const core::SectionTable& table, double scale) {
    if (core::IsTransformed(table))
        return std::nullopt; // the file has no place for a material
    std::string bytes = RightAligned(kFileVersion, 15) + " " + ScaleText(scale) + " " +
                        RightAligned(UnitFileNumber(table.UnitIsCm), 2) + "\r\n";
    for (int row = 0; row < core::kRows; ++row) {
        if (!table.rows[row].HasInput())
            continue;
        auto line = RowLine(table, row);
        if (!line)
            return std::nullopt;
        bytes += *line;
    }
    return bytes;
}

} // namespace zarnek::datafile
