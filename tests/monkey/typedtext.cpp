#include "typedtext.hpp"

#include "screencheck.hpp"

#include <array>

namespace mirov::test {

namespace {

// Edges of number reading: signed zeros, the 32-bit and 64-bit float limits and beyond,
// 16- and 32-bit integer limits, forms a reader may or may not take.
constexpr std::array edgeNumbers{
    "0", "-0", "+0", "0.0", "-0.0", "1e39", "-1e39", "1e-39", "-1e-39", "1e-45", "1e-46",
    "3.4e38", "3.5e38", "-3.5e38", "1e308", "1e309", "-1e309", "1e-320", "4.9e-324",
    "1.7976931348623157e308", "340282356779733661637539395458142568448",
    "99999999999999999999999", "32767", "32768", "-32768", "-32769", "65536", "2147483647",
    "2147483648", "-2147483649", "4294967296", ".5", "-.5", "5.", "1E+5", "1e+05", "1d5", "1D-5",
    "&H10", "&HFFFF", "&O17", "0x10", "1,5", "1.2.3", "--1", "+-1", "1e3e4", "1 2", " 12", "12 ",
    "-", "+", ".", "e", "1e", "1e+", "-1e-", "0.1", "90", "180", "-90", "360", "720", "1", "-1", "2",
};

constexpr std::array words{
    "", " ", "abc", "x", "Al", "hello world", "\t", "'", "\"", "\\", ",", ";", "#", "%", "?",
    "ÄÖü", "日本", "١٢٣", "１２", "½", "∞", "😀", "4.05 Å", "12mm", "E", "D", "(1)", "-x",
};

QString digits(Dice& dice, int count)
{
    QString s;
    for (int i = 0; i < count; ++i)
        s += QChar('0' + dice.below(10));
    return s;
}

QString sign(Dice& dice)
{
    const int s = dice.below(4);
    return s == 0 ? "-" : s == 1 ? "+" : "";
}

QString randomNumber(Dice& dice)
{
    switch (dice.below(5)) {
    case 0: // an integer of up to 20 digits
        return sign(dice) + QString::number(1 + dice.below(9)) + digits(dice, dice.below(20));
    case 1: // a decimal fraction
        return sign(dice) + digits(dice, dice.below(7)) + "." + digits(dice, 1 + dice.below(8));
    case 2: { // scientific, exponents past every float range
        const char* marks[] = {"e", "E", "e+", "E-", "e-"};
        return sign(dice) + digits(dice, 1) + "." + digits(dice, dice.below(6)) + marks[dice.below(5)] +
               QString::number(dice.below(331));
    }
    case 3: // a value of everyday size, as typed for a cell or a distance
        return sign(dice) + QString::number(dice.between(0, 100), 'f', dice.below(5));
    default: // a huge run of digits
        return dice.chance(0.5) ? "9" + QString(300, '9') : "0." + QString(60, '0') + "1";
    }
}

QString randomLetters(Dice& dice)
{
    static const QString alphabet = "abcdefghijklmnopqrstuvwxyzAEIOU0123456789 .,-+#";
    QString s;
    const int n = 1 + dice.below(12);
    for (int i = 0; i < n; ++i)
        s += alphabet[dice.below(static_cast<int>(alphabet.size()))];
    return s;
}

} // namespace

QString typedText(Dice& dice)
{
    for (;;) {
        const int kind = dice.below(10);
        QString text = kind < 6   ? randomNumber(dice)
                       : kind < 8 ? QString(edgeNumbers[static_cast<size_t>(dice.below(edgeNumbers.size()))])
                       : kind < 9 ? QString(words[static_cast<size_t>(dice.below(words.size()))])
                                  : randomLetters(dice);
        if (!holdsNonNumber(text))
            return text;
    }
}

} // namespace mirov::test
