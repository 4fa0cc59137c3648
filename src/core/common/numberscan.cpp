#include "core/common/numberscan.hpp"

#include <charconv>
#include <limits>

namespace mirov {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view s, std::size_t i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// Decimal order of magnitude of digits[.digits]e<exp>, enough to tell an overflow from
// an underflow when from_chars reports the value out of range.
long long orderOfMagnitude(std::string_view mantissa, long long exponent)
{
    const std::size_t point = mantissa.find('.');
    const long long intDigits = static_cast<long long>(point == std::string_view::npos ? mantissa.size() : point);
    long long firstNonZero = 0;
    for (char c : mantissa) {
        if (c == '.')
            continue;
        if (c != '0')
            break;
        ++firstNonZero;
    }
    return intDigits - firstNonZero - 1 + exponent;
}

// Saturates beyond the digit count of any text in memory, so that a mantissa of many
// zeros cannot outweigh it in the sum below, which stays within long long.
long long saturatedExponent(std::string_view digits, bool negative)
{
    long long e = 0;
    for (char c : digits) {
        e = e * 10 + (c - '0');
        if (e > 100'000'000'000'000'000)
            break;
    }
    return negative ? -e : e;
}

} // namespace

std::optional<ScannedNumber> scanLeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    i = skipDigits(text, i);
    std::size_t digitCount = i - mantissaStart;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionStart = i + 1;
        i = skipDigits(text, fractionStart);
        digitCount += i - fractionStart;
    }
    if (digitCount == 0)
        return std::nullopt;
    const std::string_view mantissa = text.substr(mantissaStart, i - mantissaStart);

    std::string_view exponentDigits;
    bool exponentNegative = false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponentNegative = text[j] == '-';
            ++j;
        }
        const std::size_t end = skipDigits(text, j);
        if (end > j) {
            exponentDigits = text.substr(j, end - j);
            i = end;
        }
    }

    // the sign stays outside: from_chars takes no '+'
    const std::string_view number = text.substr(mantissaStart, i - mantissaStart);
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        const long long order = orderOfMagnitude(mantissa, saturatedExponent(exponentDigits, exponentNegative));
        value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return ScannedNumber{negative ? -value : value, i};
}

} // namespace mirov
