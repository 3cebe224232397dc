#include "core/number_text.h"

#include "german_numbers.h"

#include <gtest/gtest.h>

namespace zarnek::core {
namespace {

TEST(NumberText, WritesShortestTextOfFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.5, "0.5"},
        {-12.25, "-12.25"},
        {1.5, "1.5"},
        {100.0, "100"},
        {0.0001, "0.0001"}, // the smallest magnitude in fixed notation
        {0.00001, "1E-5"},
        {0.0000015, "1.5E-6"},
        {-0.00041666666666666669, "-0.000416666666666667"},
        {8.333333333333333e-6, "8.33333333333333E-6"},
        {2e20, "2E20"},
        {999999999999999.0, "999999999999999"}, // 15 digits before the point stay fixed
        {1e15, "1E15"},
        {0.1 + 0.2, "0.3"}, // rounded to 15 digits
        {2.0 / 3.0, "0.666666666666667"},
        {3.4e38, "3.4E38"},
        {-1.25e-10, "-1.25E-10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, RoundingCanCarryIntoTheNextDecade) {
    // 0.00009999999999999999 rounds to 0.0001 and so is written in fixed notation.
    EXPECT_EQ(NumberText(0.00009999999999999999), "0.0001");
    EXPECT_EQ(NumberText(999999999999999.9), "1E15");
}

TEST(ParseNumber, AcceptsTheNumberGrammarOnly) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"2.5", 2.5},
        {"  -3 ", -3.0},
        {"+4", 4.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E3", 1000.0},
        {"1e-3", 0.001},
        {"-1.5E+2", -150.0},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1E", std::nullopt},
        {"E5", std::nullopt},
        {"1,5", std::nullopt},
        {"+-1", std::nullopt},
        {"1 2", std::nullopt},
        {"abc", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1E999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseNumber, IgnoresTheProcessLocale) {
    const GermanNumbers german;
    if (!german.Active())
        GTEST_SKIP() << GermanNumbers::kMissing;
    EXPECT_EQ(ParseNumber("2.5"), 2.5);
    EXPECT_EQ(NumberText(2.5), "2.5");
}

TEST(ParseNumber, RoundTripsNumberText) {
    for (double v : {1.0 / 3.0, -7.125e-9, 12345.678, 6.02e23})
        EXPECT_EQ(NumberText(*ParseNumber(NumberText(v))), NumberText(v));
}

TEST(NumberValue, ThrowsTheConversionError) {
    try {
        NumberValue("1.2.3");
        FAIL();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'1.2.3' は浮動小数点数ではありません");
        EXPECT_EQ(e.Text(), "1.2.3");
    }
}

} // namespace
} // namespace zarnek::core
