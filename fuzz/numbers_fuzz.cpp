// Numbers typed into boxes: the input up to its first line end is the typed text, the
// rest a number pattern. The scanner must read what strtod reads, the conversions to
// the program's Integer and Single must refuse exactly what does not fit, and number
// texts must read back as their values.

#include "fuzzcheck.hpp"

#include "core/common/numberscan.hpp"
#include "core/common/numtext.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

using namespace mirov;

namespace {

bool same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

// strtod in the C locale takes the characters the scanner took, to the same value.
void checkScan(std::string_view text)
{
    const auto scanned = scanLeadingNumber(text);
    FUZZ_CHECK(leadingNumber(text).has_value() == scanned.has_value());
    FUZZ_CHECK(same(valueOf(text), scanned ? scanned->value : 0.0));
    if (!scanned)
        return;
    FUZZ_CHECK(scanned->length > 0 && scanned->length <= text.size());
    const std::string taken(text.substr(0, scanned->length));
    char* end = nullptr;
    const double expected = std::strtod(taken.c_str(), &end);
    FUZZ_CHECK(end == taken.c_str() + taken.size());
    FUZZ_CHECK(same(scanned->value, expected));
}

// Integer: halves to even, refused from 32767.5 up and below -32768.5.
void checkInt16(double v)
{
    const std::optional<int16_t> i = toInt16(v);
    const bool fits = std::isfinite(v) && v < 32767.5 && v >= -32768.5;
    FUZZ_CHECK(i.has_value() == fits);
    if (!i)
        return;
    const double off = std::abs(*i - v);
    FUZZ_CHECK(off < 0.5 || (off == 0.5 && *i % 2 == 0));
}

// Single: refused where the nearest float is infinite, that is from FLT_MAX plus half
// its spacing up.
void checkSingle(double v)
{
    const std::optional<float> f = toSingle(v);
    FUZZ_CHECK(f.has_value() == (std::abs(v) < 0x1.ffffffp127));
    if (f)
        FUZZ_CHECK(std::abs(*f - v) <= std::abs(v) * 0x1p-24 + FLT_TRUE_MIN);
}

// Plain text of a finite value is one whole number text within its digits of the value.
template <typename T>
void checkPlainText(T v, double relative)
{
    const std::string text = plainText(v);
    const auto scanned = scanLeadingNumber(text);
    FUZZ_CHECK(scanned && scanned->length == text.size());
    FUZZ_CHECK(std::abs(scanned->value - v) <= std::abs(v) * relative + std::numeric_limits<T>::denorm_min());
    FUZZ_CHECK(spacedText(v) == (v >= 0 ? " " + text : text));
}

// A pattern of only '0', '#' and '.' gives a number text within half a unit of its last
// place (after the rounding to the type's digits) of the value.
template <typename T>
void checkPattern(T v, std::string_view pattern, int digits)
{
    const std::string text = formatPattern(v, pattern); // any pattern: must not fail
    if (!std::isfinite(v) || pattern.find_first_not_of("0#.") != std::string_view::npos)
        return;
    const std::size_t point = pattern.find('.');
    const std::size_t decimals =
        point == std::string_view::npos ? 0 : pattern.size() - point - 1 - std::count(pattern.begin() + point + 1, pattern.end(), '.');
    FUZZ_CHECK(text.find_first_not_of("-0123456789.") == std::string::npos);
    FUZZ_CHECK((text[0] == '-') == (v < 0));
    const double shown = leadingNumber(text).value_or(0.0);
    const double tolerance = 0.5 * std::pow(10.0, -static_cast<double>(decimals)) +
                             std::abs(double(v)) * (0.5 * std::pow(10.0, 1 - digits) + 1e-15);
    FUZZ_CHECK(std::abs(shown - v) <= tolerance);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lineEnd = input.find('\n');
    const std::string_view typed = input.substr(0, lineEnd);
    const std::string_view pattern = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

    checkScan(typed);
    const double v = valueOf(typed);
    checkInt16(v);
    checkSingle(v);
    if (std::isfinite(v)) {
        checkPlainText(v, 5e-15);
        checkPattern(v, pattern, 15);
    }
    if (const std::optional<float> f = toSingle(v)) {
        checkPlainText(*f, 5e-7);
        checkPattern(*f, pattern, 7);
        FUZZ_CHECK(promptWithValue(*f, "] x") == "[" + spacedText(*f) + "] x");
    }
    return 0;
}
