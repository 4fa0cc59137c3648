#pragma once
// What the monkey types into boxes and input boxes: numbers of every size and sign,
// edge cases of number reading, and text that is no number at all.

#include "dice.hpp"

#include <QString>

namespace mirov::test {

// Never holds a token that the screen check takes for a non-number ("nan", "inf"),
// so that what is flagged on screen came from the program.
QString typedText(Dice& dice);

} // namespace mirov::test
