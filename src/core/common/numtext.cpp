/*
 * Converts between numbers and the program's number texts. Reading goes through scanLeadingNumber
 * and writing through std::to_chars, so neither follows the user's locale. formatPattern writes
 * the value in scientific form at 7 significant digits for a float or 15 for a double. It then
 * rounds those decimal digits half away from zero to the pattern's decimals and pads or trims them
 * as the '0' and '#' places say. plainText uses the %G-like general form at the same digit counts,
 * and the to* helpers narrow a double, returning nullopt when it does not fit.
 */
#include "core/common/numtext.hpp"

#include "core/common/numberscan.hpp"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>

namespace mirov {
namespace {

// Like printf "%.<digits>G" in the C locale: to_chars never uses the user's decimal comma.
std::string generalText(double v, int digits)
{
    if (v == 0)
        return "0"; // also for -0
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    // Upper-casing makes the exponent read like %G output, so 1e+20 reads 1E+20.
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

template <typename T>
std::string spaced(T v, const std::string& plain)
{
    // Values not below zero get a leading space where the minus sign would stand; NaN compares
    // false and gets none.
    return v >= 0 ? " " + plain : plain;
}

// The value's magnitude as decimal digits with the point after pointPos of them.
struct DecimalDigits {
    std::string digits;
    long pointPos = 0;
};

// The decimal text of v at `significant` digits, as printf "%.<n>e" would give it.
DecimalDigits decimalDigits(double v, int significant)
{
    char buffer[64];
    // A precision of significant − 1 after the point gives exactly `significant` digits in all.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific,
                                      significant - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    DecimalDigits d;
    std::size_t i = text[0] == '-' ? 1 : 0; // the sign is the caller's
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    long exponent = 0;
    // from_chars refuses a '+' sign, so it is stepped over. Example: 0.000123 at 7 digits is
    // "1.230000e-04", giving digits "1230000" and pointPos −3.
    std::from_chars(text.data() + i + 1 + (text[i + 1] == '+'), text.data() + text.size(), exponent);
    d.pointPos = exponent + 1;
    return d;
}

// Rounds half away from zero to `decimals` places, keeping digits before the point >= 0.
void roundDigits(DecimalDigits& d, long decimals)
{
    if (d.pointPos < 0) {
        // Continuing the example, pointPos −3 becomes "0001230000" with pointPos 0, so the digits
        // start at the point.
        d.digits.insert(0, static_cast<std::size_t>(-d.pointPos), '0');
        d.pointPos = 0;
    }
    const long keep = d.pointPos + decimals;
    if (keep >= static_cast<long>(d.digits.size())) {
        d.digits.append(static_cast<std::size_t>(keep) - d.digits.size(), '0');
        return;
    }
    // Only the first dropped digit decides. Example: 0.000123 with three decimals gives keep = 3;
    // digit '1' is below 5, so the result is "000".
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (!up)
        return;
    // The carry runs left through nines; "999" rounded up becomes "1000" with pointPos one larger.
    for (std::size_t i = d.digits.size(); i-- > 0;) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            return;
        }
        d.digits[i] = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.pointPos;
}

struct PatternParts {
    std::string_view prefix, suffix;
    int integerZeros = 0;    // minimum number of integer digits
    std::string decimals;    // the '0'/'#' placeholders after the point
    bool hasPoint = false;
};

bool isPlaceholder(char c) { return c == '0' || c == '#' || c == '.'; }

// Characters before the first and after the last placeholder are copied; other
// characters between placeholders are left out.
PatternParts splitPattern(std::string_view pattern)
{
    PatternParts p;
    std::size_t first = 0;
    while (first < pattern.size() && !isPlaceholder(pattern[first]))
        ++first;
    std::size_t last = pattern.size();
    while (last > first && !isPlaceholder(pattern[last - 1]))
        --last;
    p.prefix = pattern.substr(0, first);
    p.suffix = pattern.substr(last);
    for (char c : pattern.substr(first, last - first)) {
        // Only the first '.' counts, and only '0' before it sets the minimum integer digits.
        // Example: "##0.###" gives integerZeros 1 and decimals "###".
        if (c == '.' && !p.hasPoint)
            p.hasPoint = true;
        else if (c == '0' && !p.hasPoint)
            ++p.integerZeros;
        else if ((c == '0' || c == '#') && p.hasPoint)
            p.decimals += c;
    }
    return p;
}

std::string formatDigits(double v, int significant, std::string_view pattern)
{
    const PatternParts p = splitPattern(pattern);
    if (!std::isfinite(v))
        return std::string(p.prefix) + generalText(v, significant) + std::string(p.suffix);

    DecimalDigits d = decimalDigits(v, significant);
    roundDigits(d, static_cast<long>(p.decimals.size()));
    std::string integer = d.digits.substr(0, static_cast<std::size_t>(d.pointPos));
    std::string fraction = d.digits.substr(static_cast<std::size_t>(d.pointPos));

    // Leading zeros are removed, then the '0' places pad them back. This turns an empty integer
    // part into "0" for "#0.####".
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.size() < static_cast<std::size_t>(p.integerZeros))
        integer.insert(0, static_cast<std::size_t>(p.integerZeros) - integer.size(), '0');
    // '#' places drop trailing zeros up to the last '0' place
    std::size_t shown = fraction.size();
    // Example: 2.5 in "##0.###" rounds to "2500", so the fraction "500" trims to "5", giving
    // "2.5". A value of 3 gives "3.", because the point stays whenever the pattern has one.
    while (shown > 0 && p.decimals[shown - 1] == '#' && fraction[shown - 1] == '0')
        --shown;
    fraction.resize(shown);

    std::string text(p.prefix);
    if (v < 0) // also when it rounds to zero: -0.001 in "##0.00" is "-0.00"
        text += '-';
    text += integer;
    if (p.hasPoint)
        text += '.' + fraction;
    text += p.suffix;
    return text;
}

} // namespace

double valueOf(std::string_view text)
{
    // A text with no leading number counts as 0.
    return leadingNumber(text).value_or(0.0);
}

std::optional<double> leadingNumber(std::string_view text)
{
    const auto scanned = scanLeadingNumber(text);
    if (!scanned)
        return std::nullopt;
    return scanned->value;
}

std::optional<std::string_view> decimalCommaRest(std::string_view text)
{
    const auto scanned = scanLeadingNumber(text);
    if (!scanned)
        return std::nullopt;
    const std::string_view rest = text.substr(scanned->length);
    // Example: "4,05" scans only "4", so the rest ",05" is returned, a number typed with a decimal
    // comma.
    if (rest.size() < 2 || rest[0] != ',' || rest[1] < '0' || rest[1] > '9')
        return std::nullopt;
    return rest;
}

double roundHalfEven(double v)
{
    // nearbyint follows the current rounding mode; make sure it is to-nearest-even.
    const int mode = std::fegetround();
    // nearbyint follows whatever rounding mode is set, so a different mode is swapped out for the
    // call and then restored.
    if (mode == FE_TONEAREST)
        return std::nearbyint(v);
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(mode);
    return r;
}

std::optional<int16_t> toInt16(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    // Halves go to even, as in 2.5 → 2 and 3.5 → 4. The range is checked after rounding, so
    // 32767.4 fits but 32767.5 becomes 32768 and is refused.
    const double r = roundHalfEven(v);
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<float> toSingle(double v)
{
    // A double beyond the float range narrows to infinity and NaN stays NaN; both are refused by
    // the finite check.
    const auto f = static_cast<float>(v);
    if (!std::isfinite(f))
        return std::nullopt;
    return f;
}

bool usableDistance(double mm)
{
    // NaN compares false, so it is never usable.
    return std::fabs(mm) < 1e18;
}

std::string plainText(float v) { return generalText(v, 7); }
std::string plainText(double v) { return generalText(v, 15); }
std::string plainText(int v) { return std::to_string(v); }

std::string spacedText(float v) { return spaced(v, plainText(v)); }
std::string spacedText(double v) { return spaced(v, plainText(v)); }
std::string spacedText(int v) { return spaced(v, plainText(v)); }

std::string formatPattern(float v, std::string_view pattern) { return formatDigits(v, 7, pattern); }
std::string formatPattern(double v, std::string_view pattern) { return formatDigits(v, 15, pattern); }

std::string promptWithValue(float current, std::string_view tail)
{
    // Example: current 4.05 with tail "]? " gives "[ 4.05]? ".
    std::string prompt = "[";
    prompt += spacedText(current);
    prompt += tail;
    return prompt;
}

std::string formatProduct(float v, float factor, std::string_view pattern)
{
    // When the float product overflows it is redone in double. Example: 1e30 × 1e10 is infinite as
    // a float but 1e40 as a double, and is formatted from that.
    const float product = v * factor;
    if (std::isfinite(product))
        return formatPattern(product, pattern);
    return formatPattern(static_cast<double>(v) * factor, pattern);
}

} // namespace mirov
