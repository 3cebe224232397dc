#pragma once
// The C library's numbers in German, with a decimal comma, for the length of one test: a Qt
// program runs under the user's locale, and our number texts must not follow it.

#include <clocale>

namespace zarnek::core {

class GermanNumbers {
  public:
    GermanNumbers() : active_(std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {}
    ~GermanNumbers() {
        if (active_)
            std::setlocale(LC_NUMERIC, "C");
    }
    GermanNumbers(const GermanNumbers&) = delete;
    GermanNumbers& operator=(const GermanNumbers&) = delete;

    // Whether the locale is in force with its comma; a test skips when it is not installed, so
    // that it does not pass in the "C" locale without having checked anything.
    bool Active() const { return active_ && std::localeconv()->decimal_point[0] == ','; }
    static constexpr const char* kMissing =
        "the locale de_DE.UTF-8 is not installed (tools/install-deps installs it)";

  private:
    bool active_;
};

} // namespace zarnek::core
