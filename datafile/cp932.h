#pragma once
// Data files hold code page 932 bytes; the section table holds UTF-8. The conversion goes through
// iconv's "CP932", which maps 0x5C to the backslash and 0x8160 to the wave dash the way Windows
// programs wrote them ("SHIFT_JIS" does not).

#include <optional>
#include <string>
#include <string_view>

namespace zarnek::datafile {

// Both return nothing when the text holds a byte sequence or character the other side lacks.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);
std::optional<std::string> Utf8ToCp932(std::string_view text);

// Whether the bytes are well-formed UTF-8.
bool IsUtf8(std::string_view bytes);

// Whether the bytes are UTF-8 text beyond ASCII: a file written by an editor in UTF-8 instead of
// CP932 reads as such.
bool LooksLikeUtf8(std::string_view bytes);

} // namespace zarnek::datafile
