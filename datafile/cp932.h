#pragma once
// Data files hold code page 932 bytes; the section table holds UTF-8. The conversion goes through
// iconv's "CP932", which maps 0x5C to the backslash and 0x8160 to the wave dash the way Windows
// programs wrote them ("SHIFT_JIS" does not).

#include <optional>
#include <string>
#include <string_view>

namespace zarnek {

// Both return nothing when the text holds a byte sequence or character the other side lacks.
std::optional<std::string> Cp932ToUtf8(std::string_view bytes);
std::optional<std::string> Utf8ToCp932(std::string_view text);

} // namespace zarnek
