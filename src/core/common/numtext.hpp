#pragma once
// Number and text rules shared by every window: how a typed text becomes a value,
// how values are rounded to integers and how they are written back as text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mirov {

// The value of a text: its leading decimal number after leading blanks ("." as the
// decimal point, optional sign and exponent). Empty or non-numeric text gives 0.
// "12.5abc" gives 12.5, "  -3" gives -3, "4.294963E+09" gives 4294963000.
double valueOf(std::string_view text);

// Like valueOf, but tells whether the text starts with a number at all.
std::optional<double> leadingNumber(std::string_view text);

// A decimal comma typed by habit ("4,05"): the number ends at the comma, so what follows
// is not part of the value. Gives that ignored rest (",05"), or nullopt when the number is
// not followed by a comma and a digit.
std::optional<std::string_view> decimalCommaRest(std::string_view text);

// Rounds halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double roundHalfEven(double v);

// Half-to-even rounding into a 16-bit integer; nullopt when the result leaves the
// 16-bit range (or v is not finite), so callers can refuse instead of wrapping.
std::optional<int16_t> toInt16(double v);

// A value as a 32-bit float; nullopt when it is not finite there (beyond about 3.4e38),
// so callers can refuse a typed value instead of carrying an infinity.
std::optional<float> toSingle(double v);

// A distance on the recording (mm) the program can carry: finite and below 1e18, so that
// its square and sums of three squares stay within single precision.
bool usableDistance(double mm);

// Plain number text: up to 7 (float) or 15 (double) significant digits, no trailing
// zeros, no point for whole numbers, "0.5" for halves, exponent form outside
// 1e-4 <= |v| < 10^digits, e.g. "4.294963E+09".
std::string plainText(float v);
std::string plainText(double v);
std::string plainText(int v);

// Spaced number text: plain text with one blank in front of a value that is not
// negative (" 5", "-5").
std::string spacedText(float v);
std::string spacedText(double v);
std::string spacedText(int v);

// Number pattern: '0' a required digit, '#' an optional digit, '.' the decimal point
// (always printed), blanks and other characters before the first or after the last of
// these copied as they stand, a minus sign in front of the digits of a negative value
// (also one that rounds to zero; -0 is not negative). The value is rounded half away
// from zero at the pattern's decimal places, from its decimal text at the type's
// precision (7 digits for float, 15 for double).
// formatPattern(90.0, "####.###") == "90.", formatPattern(.998, "#.###") == ".998".
std::string formatPattern(float v, std::string_view pattern);
std::string formatPattern(double v, std::string_view pattern);
// v × factor in a pattern: the 32-bit product as always, the 64-bit one where the 32-bit
// one would overflow.
std::string formatProduct(float v, float factor, std::string_view pattern);

// Prompt of an input box that shows the current value: "[" + spaced text + tail,
// where tail begins with "]".
std::string promptWithValue(float current, std::string_view tail);

} // namespace mirov
