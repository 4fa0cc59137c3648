/*
 * Tests the list-file format in both directions. ListLine builds one line of comma-separated items
 * ended by CR LF, with numbers in plain text and strings in double quotes, and ListReader walks
 * such text item by item. number() and text() each consume one item on success. A refused number()
 * leaves the item for text(), which these tests rely on to read the same item a second time.
 * Random bytes and very large inputs check that reading always advances and ends.
 */
#include "core/common/listfile.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace mirov {
namespace {

TEST(ListLineTest, writesCommaSeparatedItemsEndedByCrLf)
{
    const std::string line = ListLine()
                                 .num(4.05)
                                 .num(4.05)
                                 .num(4.05)
                                 .num(90.0)
                                 .num(90.0)
                                 .num(90.0)
                                 .text("F")
                                 .num(225)
                                 .text("abc")
                                 .str();
    // Whole numbers lose their decimal point: 90.0 is written as 90.
    EXPECT_EQ(line, "4.05,4.05,4.05,90,90,90,\"F\",225,\"abc\"\r\n");
}

TEST(ListLineTest, numbersKeepTheirWidthAndQuotesBecomeApostrophes)
{
    // A float keeps seven significant digits and a double fifteen, so 0.1f widened to double
    // prints its float error.
    EXPECT_EQ(ListLine().num(0.1f).num(static_cast<double>(0.1f)).num(-3).str(),
              "0.1,0.100000001490116,-3\r\n");
    // Double quotes inside text become apostrophes, so the quote that closes the item stays
    // unique; commas inside the quotes are kept.
    EXPECT_EQ(ListLine().text("say \"hi\", then go").num(2.5e-7).str(), "\"say 'hi', then go\",2.5E-07\r\n");
    EXPECT_EQ(ListLine().str(), "\r\n");
}

TEST(ListReaderTest, readsBackWhatListLineWrote)
{
    // -90.0f and 4.294963E+09f are floats, but the reader gives doubles back, so 4.294963E+09
    // comes back as 4294963000.
    const std::string data = ListLine().num(4.05).num(-90.0f).text("P, centred").num(225).str() +
                             ListLine().text("").num(4.294963E+09f).str();
    ListReader reader(data);
    EXPECT_EQ(reader.number(), 4.05);
    EXPECT_EQ(reader.number(), -90.0);
    EXPECT_EQ(reader.text(), "P, centred");
    EXPECT_EQ(reader.number(), 225.0);
    EXPECT_EQ(reader.text(), "");
    EXPECT_EQ(reader.number(), 4294963000.0);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.number(), std::nullopt);
    EXPECT_EQ(reader.text(), std::nullopt);
}

TEST(ListReaderTest, separatesItemsByCommasAndAnyLineEnd)
{
    // Spaces and tabs around items are skipped, and CR LF, a lone CR, a lone LF and blank lines
    // all separate items just as commas do.
    ListReader reader(" 1 ,\t2  \r\n\r\n\n3\r4\n  , 6 \r\n  \r\n");
    for (double expected : {1.0, 2.0, 3.0, 4.0}) {
        EXPECT_FALSE(reader.atEnd());
        EXPECT_EQ(reader.number(), expected);
    }
    EXPECT_EQ(reader.number(), std::nullopt); // the empty item before ", 6"
    // The refused number left the empty item in place, and text() now reads it as an empty string.
    EXPECT_EQ(reader.text(), "");
    EXPECT_EQ(reader.number(), 6.0);
    EXPECT_TRUE(reader.atEnd());
}

TEST(ListReaderTest, refusedReadsConsumeNothing)
{
    // Each case holds an item that number() must refuse and the text that text() then returns for
    // it. After a closing quote, anything up to the comma is dropped, so "a"junk reads as a.
    const struct {
        const char* data;
        const char* asText;
    } cases[] = {
        {"\"5\",1", "5"},         {"12abc,1", "12abc"}, {"abc,1", "abc"},
        {",1", ""},               {"1e999,1", "1e999"}, {"1.5.2,1", "1.5.2"},
        {"- 1,1", "- 1"},         {"\"a\"junk,1", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        ListReader reader(c.data);
        EXPECT_EQ(reader.number(), std::nullopt);
        EXPECT_EQ(reader.text(), c.asText);
        // Reading the 1 after the refused item shows that the comma was consumed along with it.
        EXPECT_EQ(reader.number(), 1.0);
        EXPECT_TRUE(reader.atEnd());
    }
}

TEST(ListReaderTest, missingClosingQuoteTakesTheRest)
{
    ListReader reader("1,\"abc,def\r\n2,3");
    EXPECT_EQ(reader.number(), 1.0);
    // An unmatched quote swallows commas and line ends up to the end of the data.
    EXPECT_EQ(reader.text(), "abc,def\r\n2,3");
    EXPECT_TRUE(reader.atEnd());
}

// Whatever the bytes, every read either consumes an item or reports the end, and
// text() finds no item exactly when atEnd() says so.
TEST(ListReaderTest, garbageAlwaysMakesProgress)
{
    // The alphabet mixes separators, quotes, number characters, a NUL and a high byte, so random
    // strings exercise quoting, splitting and number parsing together.
    const char alphabet[] = {',', '"', '\r', '\n', ' ', '\t', '1', '.', 'e', '-', 'a', '\0', '\xff'};
    // A fixed seed makes any failure repeatable.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
    for (int round = 0; round < 300; ++round) {
        std::string data(random() % 60, ' ');
        for (char& c : data)
            c = alphabet[pick(random)];
        SCOPED_TRACE(testing::PrintToString(data));
        ListReader reader(data);
        std::size_t reads = 0;
        for (;;) {
            const bool atEnd = reader.atEnd();
            // If a number consumed the item, go on; otherwise text() is asked for the same item.
            if (reader.number())
                continue;
            const auto text = reader.text();
            // text() must fail exactly when atEnd() was true before the read.
            ASSERT_EQ(!text.has_value(), atEnd);
            if (!text)
                break;
            // There can be at most one item more than there are bytes (for example "," holds two),
            // so a read that consumed nothing would sooner or later break this bound.
            ASSERT_LE(++reads, data.size() + 1);
        }
    }
}

TEST(ListReaderTest, readsLargeInputsWhole)
{
    std::string data;
    const int count = 200000;
    for (int i = 0; i < count; ++i)
        data += ListLine().num(i).text("x").str();
    // A million nines overflow to infinity, which number() refuses, yet text() must still return
    // the item whole.
    data += std::string(1 << 20, '9'); // one number far beyond any double
    ListReader reader(std::move(data));
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        // A refused number adds -1e12, which would throw the sum far off its expected value.
        sum += reader.number().value_or(-1e12);
        ASSERT_EQ(reader.text(), "x");
    }
    // The sum of 0 to 199999 is 200000 * 199999 / 2 = 19999900000, which a double holds exactly.
    EXPECT_EQ(sum, count * (count - 1.0) / 2);
    EXPECT_EQ(reader.number(), std::nullopt);
    EXPECT_EQ(reader.text()->size(), 1u << 20);
    EXPECT_TRUE(reader.atEnd());
}

} // namespace
} // namespace mirov
