/*
 * Writes and reads the comma-separated line form. ListLine turns each item into text at once, with
 * numbers through plainText and texts quoted, and joins the items only in str. ListReader holds
 * the whole contents and a read position pos_. peekItem finds the next item from pos_ without
 * moving it, and number or text advance pos_ only when the item fits the call, so a refused read
 * can be retried as the other kind.
 */
#include "core/common/listfile.hpp"

#include "core/common/numberscan.hpp"
#include "core/common/numtext.hpp"

#include <algorithm>
#include <cmath>

namespace mirov {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Past one separator: a comma or a line end (CR, LF or CR LF).
std::size_t skipSeparator(const std::string& s, std::size_t i)
{
    if (i >= s.size())
        return i;
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')
        return i + 2;
    return i + 1;
}

std::size_t findSeparator(const std::string& s, std::size_t i)
{
    while (i < s.size() && s[i] != ',' && !isLineEnd(s[i]))
        ++i;
    return i;
}

} // namespace

ListLine& ListLine::num(double v)
{
    items_.push_back(plainText(v));
    return *this;
}

ListLine& ListLine::num(float v)
{
    items_.push_back(plainText(v));
    return *this;
}

ListLine& ListLine::num(int v)
{
    items_.push_back(plainText(v));
    return *this;
}

ListLine& ListLine::text(std::string_view s)
{
    // The form has no escape for a quote inside a text.
    std::string item(s);
    // Example: text("a\"b") stores "a'b" inside quotes.
    std::replace(item.begin(), item.end(), '"', '\'');
    items_.push_back('"' + item + '"');
    return *this;
}

std::string ListLine::str() const
{
    std::string line;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (i > 0)
            line += ',';
        line += items_[i];
    }
    // Every line ends in CR LF; an empty ListLine gives just CR LF.
    return line + "\r\n";
}

ListReader::ListReader(std::string contents) : data_(std::move(contents)) {}

bool ListReader::atEnd() const
{
    return std::all_of(data_.begin() + static_cast<std::ptrdiff_t>(pos_), data_.end(),
                       [](char c) { return isBlank(c) || isLineEnd(c); });
}

std::optional<std::string> ListReader::peekItem(size_t& next, bool& quoted) const
{
    // Blank lines hold no item; an empty item needs a comma.
    std::size_t i = pos_;
    // Blanks and line ends are skipped, but a comma is not, so "a,,b" reads as "a", an empty item,
    // then "b".
    while (i < data_.size() && (isBlank(data_[i]) || isLineEnd(data_[i])))
        ++i;
    if (i >= data_.size())
        return std::nullopt;

    quoted = data_[i] == '"';
    std::string item;
    std::size_t end;
    if (quoted) {
        // A missing closing quote makes the rest of the data the text.
        const std::size_t close = std::min(data_.find('"', i + 1), data_.size());
        item = data_.substr(i + 1, close - i - 1);
        // Example: "\"F\"x,2" yields the text F, then 2, because x after the quote is skipped.
        end = findSeparator(data_, std::min(close + 1, data_.size())); // anything after the quote is dropped
    } else {
        end = findSeparator(data_, i);
        std::size_t last = end;
        // Trailing blanks are trimmed from an unquoted item; leading blanks were already skipped
        // above.
        while (last > i && isBlank(data_[last - 1]))
            --last;
        item = data_.substr(i, last - i);
    }
    next = skipSeparator(data_, end);
    return item;
}

std::optional<double> ListReader::number()
{
    std::size_t next = 0;
    bool quoted = false;
    const auto item = peekItem(next, quoted);
    if (!item || quoted)
        return std::nullopt;
    const auto scanned = scanLeadingNumber(*item);
    // The whole item must be the number. "4.05x" is refused, and so is "1e", whose scan covers
    // only the "1". An overflowing "1e999" is refused as infinite.
    if (!scanned || scanned->length != item->size() || !std::isfinite(scanned->value))
        return std::nullopt;
    pos_ = next;
    return scanned->value;
}

std::optional<std::string> ListReader::text()
{
    std::size_t next = 0;
    bool quoted = false;
    auto item = peekItem(next, quoted);
    // Any item, quoted or not, is accepted as text, so a number can also be read this way.
    if (item)
        pos_ = next;
    return item;
}

} // namespace mirov
