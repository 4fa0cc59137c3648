/*
 * Tests the helpers that turn numbers into text and text into numbers for files and screen.
 * leadingNumber reads the number at the start of a string, valueOf gives 0 where there is none,
 * and decimalCommaRest finds the part that a decimal comma cut off. plainText prints floats with
 * seven and doubles with fifteen significant digits, spacedText adds a blank before non-negative
 * values, and formatPattern fills #, 0 and point patterns. Rounding and range-checked conversions
 * to int16 and float are covered too. A German-locale check shows that output keeps the point
 * whatever LC_NUMERIC says.
 */
#include "core/common/numtext.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace mirov {
namespace {

TEST(NumTextTest, valueOfTakesTheLeadingNumber)
{
    const std::string tinyWithBigExponent = "0." + std::string(400, '0') + "1e10"; // 1e-391
    const std::string bigWithSmallExponent = "1" + std::string(400, '0') + "e-10"; // 1e390
    // mantissas of 200000 digits against exponents of seven: still inf and 0
    const std::string tinyMantissaHugeExponent = std::string("0.").append(200000, '0').append("1e1100000"); // 1e899999
    const std::string hugeMantissaTinyExponent = std::string("1").append(200000, '0').append("e-1100000"); // 1e-900000
    // Each text comes with its expected leading number, or none; valueOf must give the same value,
    // or 0 where there is none.
    const struct {
        std::string text;
        std::optional<double> expected;
    } cases[] = {
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"- 5", std::nullopt},
        {"\n5", std::nullopt}, // only spaces and tabs are leading blanks
        {".5", 0.5},
        {"5.", 5.0},
        {"+7", 7.0},
        {" \t-3", -3.0},
        {"12.5abc", 12.5},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"2E3", 2000.0},
        {"1.5e-2x", 0.015},
        {"4.294963E+09", 4294963000.0},
        {"1,5", 1.0}, // the point is the only decimal separator
        {"0.1", 0.1},
        {"1e999", std::numeric_limits<double>::infinity()},
        {"-1e999", -std::numeric_limits<double>::infinity()},
        {"1e-999", 0.0},
        {"1e99999999999999999999999", std::numeric_limits<double>::infinity()},
        {tinyWithBigExponent, 0.0},
        {bigWithSmallExponent, std::numeric_limits<double>::infinity()},
        {tinyMantissaHugeExponent, std::numeric_limits<double>::infinity()},
        {hugeMantissaTinyExponent, 0.0},
        {"0." + std::string(399, '0') + "1e400", 1.0},
    };
    // The last case writes 1e-400 and scales it by e400: neither part alone fits a double, yet the
    // result must be exactly 1.
    for (const auto& c : cases) {
        // Only the first 40 characters are traced, since some texts run to 200000 digits.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(leadingNumber(c.text), c.expected);
        EXPECT_EQ(valueOf(c.text), c.expected.value_or(0.0));
    }
}

TEST(NumTextTest, decimalCommaRestIsWhatTheValueLeavesOut)
{
    // A rest is found only where a digit comes before the comma and another follows it, so "4,",
    // "4, 5", ",5" and "a,5" give none. After a point, as in 2.5,7, the rest starts at the comma.
    const std::pair<const char*, std::optional<std::string_view>> cases[] = {
        {"4,05", ",05"},      {" -1,5e3", ",5e3"}, {"2.5,7", ",7"}, {"4,05,1", ",05,1"},
        {"4.05", std::nullopt}, {"4,", std::nullopt}, {"4, 5", std::nullopt}, {",5", std::nullopt},
        {"a,5", std::nullopt},  {"", std::nullopt},
    };
    for (auto [text, rest] : cases) {
        EXPECT_EQ(decimalCommaRest(text), rest) << text;
        if (rest) { // the value stops at the comma
            // The number is the text without its rest: "4,05" without ",05" is "4".
            const std::string number(text, std::string_view(text).size() - rest->size());
            // The value must equal the value of the part before the comma, whatever the comma cuts
            // off.
            EXPECT_EQ(valueOf(text), valueOf(number)) << text;
        }
    }
}

TEST(NumTextTest, roundHalfEvenGoesToTheEvenNeighbour)
{
    // Exact halves go to the even integer (2.5 to 2, 3.5 to 4, -2.5 to -2); anything off the half
    // goes to the nearer integer.
    const struct {
        double v, expected;
    } cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4},
        {2.4999999, 2}, {2.5000001, 3}, {-0.7, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfEven(c.v), c.expected) << c.v;
}

TEST(NumTextTest, toInt16RefusesWhatLeavesTheRange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding comes before the range check. 32767.5 rounds to 32768 and is refused, while 32766.5
    // and -32768.5 round to the even 32766 and -32768 and fit. NaN and the infinities are refused.
    const struct {
        double v;
        std::optional<int16_t> expected;
    } cases[] = {
        {32767.4, 32767},   {32767.5, std::nullopt}, {32766.5, 32766},
        {-32768.5, -32768}, {-32769, std::nullopt},  {-0.4, 0},
        {nan, std::nullopt}, {inf, std::nullopt},    {-inf, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toInt16(c.v), c.expected) << c.v;
}

TEST(NumTextTest, plainTextOfFloatHasSevenDigits)
{
    // The expected texts follow the style of printf's %.7G with trailing zeros removed, except
    // that -0 prints as 0. Values of 1E+07 and up, or below 0.0001, take the exponent form, for
    // example 12345678 becomes 1.234568E+07.
    const struct {
        float v;
        const char* expected;
    } cases[] = {
        {4294963000.0f, "4.294963E+09"}, {0.1f, "0.1"}, {1.0f / 3, "0.3333333"},
        {90.0f, "90"}, {-0.5f, "-0.5"}, {0.5f, "0.5"}, {-0.0f, "0"},
        {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"}, {1.5e-5f, "1.5E-05"},
        {0.0001f, "0.0001"}, // 9.99999974e-05 at 7 digits is 1.000000e-04
        {90.00029f, "90.00029"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainText(c.v), c.expected) << c.expected;
}

TEST(NumTextTest, plainTextOfDoubleHasFifteenDigits)
{
    // The same style with fifteen digits: 123456789012345 still fits, but 1e15 would need sixteen
    // digits and becomes 1E+15.
    const struct {
        double v;
        const char* expected;
    } cases[] = {
        {0.1, "0.1"}, {static_cast<double>(0.1f), "0.100000001490116"}, {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {-2.0, "-2"},
        {-1.25e-7, "-1.25E-07"}, {1e100, "1E+100"}, {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainText(c.v), c.expected) << c.expected;
    // Integers print without a point or an exponent.
    EXPECT_EQ(plainText(-42), "-42");
    EXPECT_EQ(plainText(0), "0");
}

TEST(NumTextTest, spacedTextPutsABlankBeforeNonNegativeValues)
{
    // The blank takes the place of a minus sign, so columns line up; -0.0 counts as non-negative.
    EXPECT_EQ(spacedText(5), " 5");
    EXPECT_EQ(spacedText(-5), "-5");
    EXPECT_EQ(spacedText(0.0f), " 0");
    EXPECT_EQ(spacedText(-0.0), " 0");
    EXPECT_EQ(spacedText(2.5f), " 2.5");
    EXPECT_EQ(spacedText(-0.25), "-0.25");
}

TEST(NumTextTest, promptShowsTheSpacedValue)
{
    // The prompt text brings its own closing bracket; an added [ and the spaced value go in front
    // of it.
    EXPECT_EQ(promptWithValue(1.5f, "] Image Magnification"), "[ 1.5] Image Magnification");
    EXPECT_EQ(promptWithValue(-2.0f, "] Rotation"), "[-2] Rotation");
}

// One formatPattern case: the value, whether to narrow it to float first, the pattern and the
// expected text.
struct PatternCase {
    double v;
    bool single; // format as float
    const char* pattern;
    const char* expected;
};

class FormatPatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(FormatPatternTest, formats)
{
    const PatternCase& c = GetParam();
    // Narrowing changes the value that gets formatted: 1.0000001 as a float is 1 and prints
    // 1.0000000, while the double keeps 1.0000001.
    const std::string text = c.single ? formatPattern(static_cast<float>(c.v), c.pattern)
                                      : formatPattern(c.v, c.pattern);
    EXPECT_EQ(text, c.expected) << c.v << " in \"" << c.pattern << '"';
}

// # is an optional digit and 0 a forced one, so 0.998 in #.### loses its leading zero and 5 in 000
// becomes 005. Text around the pattern, such as leading blanks or " mm", is copied. A negative
// value keeps its minus sign even when it rounds to zero, but -0 does not, and 0 in #.## leaves
// only the point.
INSTANTIATE_TEST_SUITE_P(
    NumText, FormatPatternTest,
    testing::Values(
        PatternCase{90, false, "####.###", "90."},
        PatternCase{90.00008, true, "####.###", "90."},
        PatternCase{60.00026, true, "####.###", "60."},
        PatternCase{0.18416, true, "##0.####", "0.1842"},
        PatternCase{0.2, true, "##0.####", "0.2"},
        PatternCase{0.998, false, "#.###", ".998"},
        // 30.084f is 30.0839996 and 20.056f is 20.0559998: rounded from 7 digits
        PatternCase{30.084, true, "###.##", "30.08"},
        PatternCase{20.056, true, "###.##", "20.06"},
        PatternCase{25.07, true, "###.##", "25.07"},
        PatternCase{0.5, false, "##.000", ".500"},
        PatternCase{3, false, "#0.#", "3."},
        PatternCase{12.3456, false, "   ##0.##", "   12.35"},
        PatternCase{-1.5, false, "##0.0", "-1.5"},
        PatternCase{-12.3456, true, "  ##0.##", "  -12.35"},
        PatternCase{0.00004, false, "##0.###", "0."},
        PatternCase{-0.0004, false, "##0.###", "-0."}, // negative, though it rounds to 0
        PatternCase{-0.001, false, "##0.00", "-0.00"},
        PatternCase{-0.001, true, "##0.00", "-0.00"},
        PatternCase{-0.0, false, "##0.00", "0.00"},     // -0 is not negative
        PatternCase{1234.5, false, "#0.0", "1234.5"},
        PatternCase{9.995, false, "#0.00", "10.00"}, // 9.99499999999999957 at 15 digits
        PatternCase{0.9996, false, "#.###", "1."},
        PatternCase{1.0000001, false, "0.0000000", "1.0000001"},
        PatternCase{1.0000001, true, "0.0000000", "1.0000000"},
        PatternCase{0.5, false, "0", "1"}, // patterns without a point round half away from zero
        PatternCase{2.5, false, "##0", "3"},
        PatternCase{-2.5, false, "##0", "-3"},
        PatternCase{-0.4, false, "0", "-0"},
        PatternCase{0, false, "#.##", "."},
        PatternCase{0, false, "0.00", "0.00"},
        PatternCase{5, false, "000", "005"},
        PatternCase{0.1, false, "0.0#", "0.1"},
        PatternCase{0.15, false, "0.0#", "0.15"},
        PatternCase{12.34, false, "##0.0 mm", "12.3 mm"},
        PatternCase{1e20, false, "0.0", "100000000000000000000.0"},
        PatternCase{1.5e-20, false, "0.###", "0."}));

TEST(NumTextTest, numbersIgnoreTheUserDecimalComma)
{
    // The previous setting is copied into a std::string, because the next setlocale call may
    // overwrite the text its returned pointer points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    // Results are taken while the German locale is active, and the locale is restored before any
    // check, so a failure cannot leave it set.
    const std::string plain = plainText(1.5);
    const std::string pattern = formatPattern(1.5, "0.0");
    const double value = valueOf("2.5");
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(plain, "1.5");
    EXPECT_EQ(pattern, "1.5");
    EXPECT_EQ(value, 2.5);
}

} // namespace
} // namespace mirov

// toSingle keeps values a float can hold, such as 3e38, and refuses larger magnitudes and NaN.
TEST(NumTextTest, toSingleRefusesWhatAFloatCannotHold)
{
    EXPECT_EQ(mirov::toSingle(3e38), 3e38f);
    EXPECT_EQ(mirov::toSingle(-1.5), -1.5f);
    EXPECT_FALSE(mirov::toSingle(1e39));
    EXPECT_FALSE(mirov::toSingle(-1e39));
    EXPECT_FALSE(mirov::toSingle(std::nan("")));
}
