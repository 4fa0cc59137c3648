// The list-form reader that the parameter and cell files go through. The first four
// bytes choose sixteen steps (two bits each: number, text, end test, number); the rest
// is the file. A refused read must consume nothing, a number must be the whole item
// that a text read would take, and what the list-line writer writes must read back.

#include "fuzzcheck.hpp"

#include "core/common/listfile.hpp"
#include "core/common/numberscan.hpp"
#include "core/common/numtext.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using namespace mirov;

namespace {

// Two readers are at the same place when the next item and the end test agree.
bool samePlace(ListReader a, ListReader b)
{
    return a.atEnd() == b.atEnd() && a.text() == b.text() && a.atEnd() == b.atEnd();
}

void checkNumber(ListReader& reader)
{
    const ListReader before = reader;
    ListReader asText = reader;
    const std::optional<double> number = reader.number();
    const std::optional<std::string> item = asText.text();
    if (!number) {
        FUZZ_CHECK(samePlace(reader, before));
        return;
    }
    FUZZ_CHECK(std::isfinite(*number));
    FUZZ_CHECK(item.has_value());
    const auto scanned = scanLeadingNumber(*item);
    FUZZ_CHECK(scanned && scanned->length == item->size() && scanned->value == *number);
    FUZZ_CHECK(samePlace(reader, asText));
}

// A text read fails exactly at the end.
void checkText(ListReader& reader)
{
    const bool atEnd = reader.atEnd();
    FUZZ_CHECK(reader.text().has_value() != atEnd);
}

void checkEnd(const ListReader& reader)
{
    ListReader copy = reader;
    checkText(copy);
}

void readAll(const std::string& contents, uint32_t choices)
{
    ListReader reader(contents);
    for (int i = 0; i < 16; ++i, choices >>= 2) {
        if ((choices & 3) == 1)
            checkText(reader);
        else if ((choices & 3) == 2)
            checkEnd(reader);
        else
            checkNumber(reader);
    }
    // Every text read takes at least one character.
    std::size_t left = contents.size() + 1;
    while (reader.text())
        FUZZ_CHECK(--left > 0);
    FUZZ_CHECK(reader.atEnd());
}

// Two written lines: a number, the contents as a text (its quotes become apostrophes),
// a Single and an Integer, then the number alone.
void checkWritten(const std::string& contents)
{
    const double v = valueOf(contents);
    const double number = std::isfinite(v) ? v : 0.0;
    const float single = toSingle(number).value_or(0.0f);
    const int integer = static_cast<int>(toInt16(number).value_or(0));
    ListReader reader(ListLine().num(number).text(contents).num(single).num(integer).str() +
                      ListLine().num(number).str());
    std::string expectedText = contents;
    std::replace(expectedText.begin(), expectedText.end(), '"', '\'');

    FUZZ_CHECK(reader.number() == valueOf(plainText(number)));
    FUZZ_CHECK(reader.text() == expectedText);
    FUZZ_CHECK(reader.number() == valueOf(plainText(single)));
    FUZZ_CHECK(reader.number() == integer);
    FUZZ_CHECK(reader.number() == valueOf(plainText(number)));
    FUZZ_CHECK(reader.atEnd() && !reader.text());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    uint32_t choices = 0;
    std::size_t used = 0;
    for (; used < 4 && used < size; ++used)
        choices |= static_cast<uint32_t>(data[used]) << (8 * used);
    const std::string contents(reinterpret_cast<const char*>(data) + used, size - used);
    readAll(contents, choices);
    checkWritten(contents);
    return 0;
}
