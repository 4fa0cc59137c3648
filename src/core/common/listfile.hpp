#pragma once
// The list-writing text form of the parameter, cell and intensity files: one write a
// line ending in CR LF, items separated by commas, texts in double quotes, numbers as
// plain number text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirov {

// Builds one line item by item: ListLine().num(4.05).text("F").str() == "4.05,\"F\"\r\n".
class ListLine {
public:
    ListLine& num(double v);
    ListLine& num(float v);
    ListLine& num(int v);
    ListLine& text(std::string_view s);
    std::string str() const; // with the CR LF

private:
    std::vector<std::string> items_;
};

// Reads items separated by commas or line ends; quoted texts lose their quotes and
// may hold commas. Every read returns nullopt (and consumes nothing) when no item is
// left or the item is not of the asked kind, so the caller's variable stays unchanged.
class ListReader {
public:
    explicit ListReader(std::string contents);

    bool atEnd() const; // only blanks and line ends left
    std::optional<double> number();
    std::optional<std::string> text();

private:
    std::optional<std::string> peekItem(size_t& next, bool& quoted) const;

    std::string data_;
    size_t pos_ = 0;
};

} // namespace mirov
