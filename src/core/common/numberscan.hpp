#pragma once
// Finding the leading decimal number of a text, shared by the value of a text and the
// list-file reader (which needs to know how much of an item was a number).

#include <cstddef>
#include <optional>
#include <string_view>

namespace mirov {

struct ScannedNumber {
    double value;
    std::size_t length; // characters used, leading blanks included
};

// Leading blanks (spaces, tabs), optional sign, digits with an optional '.', an optional
// exponent that counts only when a digit follows its E and sign. nullopt without a
// mantissa digit. Out-of-range values give +-inf or +-0.
std::optional<ScannedNumber> scanLeadingNumber(std::string_view text);

} // namespace mirov
