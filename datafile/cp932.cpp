#include "cp932.h"

#include <algorithm>

#include <iconv.h>

namespace zarnek::datafile {
namespace {

// An iconv converter for one direction, opened once per thread: opening one costs far more than
// converting a line, and a converter must not be shared between threads.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (Opened())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::optional<std::string> operator()(std::string_view input) {
        if (!Opened())
            return std::nullopt;
        // A conversion that failed half-way may have left a shift state behind.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        // No character of either side grows beyond four bytes on the other.
        std::string output(input.size() * 4, '\0');
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        const bool ok =
            iconv(cd_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
            iconv(cd_, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
        if (!ok || inLeft != 0)
            return std::nullopt;
        output.resize(output.size() - outLeft);
        return output;
    }

  private:
    bool Opened() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t cd_;
};

} // namespace

std::optional<std::string> Cp932ToUtf8(std::string_view bytes) {
    thread_local Converter convert("UTF-8", "CP932");
    return convert(bytes);
}

std::optional<std::string> Utf8ToCp932(std::string_view text) {
    thread_local Converter convert("CP932", "UTF-8");
    return convert(text);
}

bool IsUtf8(std::string_view bytes) {
    thread_local Converter convert("UTF-32LE", "UTF-8");
    return convert(bytes).has_value();
}

bool LooksLikeUtf8(std::string_view bytes) {
    const bool beyondAscii = std::any_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return beyondAscii && IsUtf8(bytes);
}

} // namespace zarnek::datafile
