#pragma once
// The one rule for writing a computed number into a cell or file, and the one rule for reading
// a cell as a number. Both ignore the process locale.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zarnek::core {

// At most 15 significant digits, no trailing zeros; fixed notation from 0.0001 to below 1E15,
// otherwise "1.5E-6" / "2E20"; zero is "0".
std::string NumberText(double value);

// The value rounded to six significant digits, as its number text: moduli and modular ratios
// as tables give them.
std::string SixDigitText(double value);

// The shortest text that reads back as the same double, as JSON writes numbers: "0.1", "1e+300".
// Infinity and NaN, which JSON cannot write, are "inf" and "nan".
std::string ShortestNumberText(double value);

// Optional blanks, optional sign, digits with an optional point and exponent, optional blanks.
std::optional<double> ParseNumber(std::string_view text);

// The conversion error the program reports for a text that is not a number.
class ConversionError : public std::runtime_error {
  public:
    explicit ConversionError(const std::string& text);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// ParseNumber, throwing ConversionError for a text that is not a number.
double NumberValue(std::string_view text);

} // namespace zarnek::core
