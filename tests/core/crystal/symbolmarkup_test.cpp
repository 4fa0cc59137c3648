#include "core/crystal/symbolmarkup.hpp"
#include "core/crystal/spacegroups.hpp"

#include <gtest/gtest.h>

#include <regex>

using namespace mirov::crystal;

namespace {

// <b d> stands for the overlined digit d, <s d> for the subscript d.
std::string expand(std::string short_form)
{
    short_form = std::regex_replace(short_form, std::regex("<b (\\d)>"),
                                    "<span style=\"text-decoration:overline\">$1</span>");
    return std::regex_replace(short_form, std::regex("<s (\\d)>"), "<sub>$1</sub>");
}

// Expected symbols from the short Hermann–Mauguin symbols of the International Tables,
// chosen where a digit pair is a screw axis in one group and two positions in another.
TEST(SymbolMarkupTest, screwAxesAndBarsOfTheTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"P1", "P1"},
        {"P-1", "P<b 1>"},
        {"P21", "P2<s 1>"},
        {"P21/c", "P2<s 1>/c"},
        {"P212121", "P2<s 1>2<s 1>2<s 1>"},
        {"P2221", "P222<s 1>"},
        {"Pmc21", "Pmc2<s 1>"},
        {"Pnma", "Pnma"},
        {"P42", "P4<s 2>"},
        {"P422", "P422"},
        {"P4212", "P42<s 1>2"},
        {"P42212", "P4<s 2>2<s 1>2"},
        {"P42/mmc", "P4<s 2>/mmc"},
        {"I41/amd", "I4<s 1>/amd"},
        {"P-421m", "P<b 4>2<s 1>m"},
        {"P-42m", "P<b 4>2m"},
        {"P31", "P3<s 1>"},
        {"P312", "P312"},
        {"P321", "P321"},
        {"P3121", "P3<s 1>21"},
        {"P3212", "P3<s 2>12"},
        {"P31m", "P31m"},
        {"R32", "R32"},
        {"R-3c", "R<b 3>c"},
        {"P622", "P622"},
        {"P6222", "P6<s 2>22"},
        {"P63/mmc", "P6<s 3>/mmc"},
        {"P-62m", "P<b 6>2m"},
        {"P23", "P23"},
        {"P213", "P2<s 1>3"},
        {"Pa3", "Pa<b 3>"},
        {"P432", "P432"},
        {"P4332", "P4<s 3>32"},
        {"P-43m", "P<b 4>3m"},
        {"Fm3m", "Fm<b 3>m"},
        {"Ia3d", "Ia<b 3>d"},
    };
    for (auto [plain, expected] : cases)
        EXPECT_EQ(symbolMarkup(plain), expand(expected)) << plain;
}

// Without its tags the markup reads as the plain symbol, less the minus signs that became bars.
TEST(SymbolMarkupTest, everySymbolOfTheTableHasOneReadingThatKeepsItsCharacters)
{
    for (int n = 1; n <= 230; ++n) {
        const std::string plain(SpaceGroupSymbol(n));
        const std::optional<std::string> markup = symbolMarkup(plain);
        ASSERT_TRUE(markup.has_value()) << n << " " << plain;
        EXPECT_EQ(std::regex_replace(*markup, std::regex("<[^>]*>"), ""), std::regex_replace(plain, std::regex("-"), ""))
            << n;
    }
}

TEST(SymbolMarkupTest, textsThatAreNoSymbol)
{
    for (const char* text : {"", "P", "Q21", "P7", "P2/", "P-", "P2x", "P4321"})
        EXPECT_EQ(symbolMarkup(text), std::nullopt) << text;
}

} // namespace
