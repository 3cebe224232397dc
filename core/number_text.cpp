/*
 * Converts between doubles and cell text. On the way out, NumberText rounds to a Decimal and lays
 * its digits out in fixed or exponent form. On the way in, ParseNumber checks the whole text
 * against its own grammar before from_chars computes the value, and NumberValue turns a refusal
 * into an exception. SixDigitText goes through both directions to round a value.
 */
#include "number_text.h"

#include "printf_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zarnek::core {
namespace {

struct Decimal {
    std::string digits; // significant digits without trailing zeros, first one not zero
    int exponent = 0;   // value = d.ddd × 10^exponent
};

// Rounds |value| to 15 significant digits.
Decimal ToDecimal(double value) {
    // Precision 14 plus the leading digit makes 15, so 0.1 + 0.2 comes out as
    // 3.00000000000000e-01. The value must be finite and not zero: zero would lose all its digits
    // when the trailing zeros are erased.
    char buf[64];
    auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    std::string text(buf, end); // "d.dddddddddddddde±xx"
    const auto e = text.find('e');
    Decimal d;
    d.digits = text.substr(0, 1) + text.substr(2, e - 2);
    d.exponent = std::atoi(text.c_str() + e + 1);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

std::string FixedText(const Decimal& d) {
    // Digits 15 with exponent -3 give 0.0015: two zeros after the point, then the digits.
    if (d.exponent < 0)
        return "0." + std::string(-d.exponent - 1, '0') + d.digits;
    const auto whole = static_cast<std::size_t>(d.exponent) + 1;
    // Digits 12 with exponent 3 need four whole places and become 1200; 125 with exponent 1 is
    // split into 12.5.
    if (d.digits.size() <= whole)
        return d.digits + std::string(whole - d.digits.size(), '0');
    return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

std::string ExponentText(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1)
        text += "." + d.digits.substr(1);
    text += "E";
    if (d.exponent < 0)
        text += "-";
    return text + std::to_string(std::abs(d.exponent));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits from position i; returns how many there were.
std::size_t SkipDigits(std::string_view s, std::size_t& i) {
    const auto start = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    return i - start;
}

} // namespace

std::string ShortestNumberText(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {buffer, end};
}

std::string NumberText(double value) {
    // Negative zero also ends here, so it is written without a sign.
    if (value == 0)
        return "0";
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    const Decimal d = ToDecimal(value);
    // The exponent is the one after rounding, so 999999999999999.9 becomes 1E15 rather than a
    // 16-digit fixed number.
    const bool fixed = d.exponent >= -4 && d.exponent <= 14;
    return (value < 0 ? "-" : "") + (fixed ? FixedText(d) : ExponentText(d));
}

std::optional<double> ParseNumber(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    std::string_view s = text.substr(first, last - first);

    std::size_t i = 0;
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a leading plus.
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const auto numberStart = i;
    std::size_t digits = SkipDigits(s, i);
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits += SkipDigits(s, i);
    }
    // Digits on both sides of the point count together: "5." and ".5" pass, while "." and "INF"
    // are refused.
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (SkipDigits(s, i) == 0)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;

    double value = 0;
    const char* begin = s.data() + numberStart;
    auto [ptr, ec] = std::from_chars(begin, s.data() + s.size(), value);
    // Well-formed text can still be out of range for a double, such as 1E400, and is then refused.
    if (ec != std::errc() || ptr != s.data() + s.size())
        return std::nullopt;
    return negative ? -value : value;
}

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' は浮動小数点数ではありません"), text_(text) {}

double NumberValue(std::string_view text) {
    if (auto value = ParseNumber(text))
        return *value;
    throw ConversionError(std::string(text));
}

std::string SixDigitText(double value) {
    const std::string scientific = ScientificDecimals(value, 5);
    // One third becomes 3.33333E-01 and then 0.333333; infinity and NaN do not parse, so their
    // scientific text is returned as it is.
    const std::optional<double> rounded = ParseNumber(scientific);
    return rounded ? NumberText(*rounded) : scientific;
}

} // namespace zarnek::core
