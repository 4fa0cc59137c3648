/*
 * Parses the tag tree of a DM3 or DM4 file into nested Tag values, and turns single values into
 * numbers or UTF-8 text. parseTags checks the header, then one Parser walks the root group. group
 * reads an entry count; entry reads each entry's kind and name, and in DM4 a size that bounds a
 * cursor of its own. content passes each entry to group or value, and value decodes the encoding
 * words. Every read goes through Cursor, which yields nothing rather than pass the end. Tag data
 * are views into the bytes given to parseTags, so those bytes must outlive the tree.
 */
#include "core/image/dmtags.hpp"

#include <algorithm>
#include <bit>

namespace mirov::image::dm {

namespace {

// Bounds the recursion of group through content. The root is depth 0 and each nested group adds 1,
// so a group 65 levels down fails.
constexpr int MaxDepth = 64;          // real files nest a handful of groups
// Counted over the whole tree by Parser::tags_, not per group.
constexpr uint64_t MaxTags = 200'000; // real files hold a few thousand tags

constexpr char GroupEntry = 20, ValueEntry = 21;
// First encoding words that mark a struct, a string and an array; simple types use codes 2 to 12.
constexpr uint64_t StructCode = 15, StringCode = 18, ArrayCode = 20;

const std::string EndsEarly = "it ends inside its tags";

// Reads forward through bytes, refusing to go past their end.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

    std::size_t left() const { return bytes_.size(); }

    // Hands back the next n bytes as a view and moves past them. When fewer than n remain it
    // returns nothing and the cursor stays where it was.
    std::optional<std::string_view> take(uint64_t n)
    {
        if (n > bytes_.size())
            return std::nullopt;
        const std::string_view part = bytes_.substr(0, n);
        bytes_.remove_prefix(n);
        return part;
    }

    // Reads width bytes as an unsigned number, most significant first: bytes 00 00 01 02 give 258.
    // Callers pass 2, 4 or 8, so the value fits 64 bits.
    std::optional<uint64_t> bigEndian(std::size_t width)
    {
        const auto bytes = take(width);
        if (!bytes)
            return std::nullopt;
        uint64_t value = 0;
        for (const char c : *bytes)
            value = value << 8 | static_cast<unsigned char>(c);
        return value;
    }

private:
    std::string_view bytes_;
};

// Only codes 2 to 12 name a simple Type; the struct, string and array codes and any other value
// give nothing.
std::optional<Type> simpleType(uint64_t code)
{
    if (code < 2 || code > 12)
        return std::nullopt;
    return static_cast<Type>(code);
}

// One element's layout as fields in order, how many elements follow, and whether the value was
// written as an array or string rather than a single value.
struct Encoding {
    std::vector<Type> fields;
    uint64_t count = 1;
    bool array = false;
};

// The fields of a struct from the encoding words [begin, end): its name length, the field
// count, then a name length and a simple type for each field.
bool readStructFields(const std::vector<uint64_t>& words, std::size_t begin, std::size_t end, Encoding& encoding)
{
    // The words run: name length, field count, then a pair per field. So their number must be even
    // and at least 2, and the count must match the pairs: for [0, 2, 0, 7, 0, 3] the count 2
    // equals (6 - 2) / 2.
    if (end - begin < 2 || (end - begin) % 2 != 0 || words[begin + 1] != (end - begin - 2) / 2)
        return false;
    // Types are the second word of each pair, from begin + 3; in the example they are 7 (Float64)
    // and 3 (Int32). A struct of no fields leaves fields empty.
    for (std::size_t i = begin + 3; i < end; i += 2) {
        const auto type = simpleType(words[i]);
        if (!type)
            return false;
        encoding.fields.push_back(*type);
    }
    return true;
}

// A simple type, a string, a struct of simple types, or an array of simple types or of such
// structs; nothing for any other encoding.
std::optional<Encoding> decodeEncoding(const std::vector<uint64_t>& words)
{
    Encoding e;
    // One word is a single simple value, with count 1 from Encoding's default.
    if (words.size() == 1) {
        const auto type = simpleType(words[0]);
        if (!type)
            return std::nullopt;
        e.fields = {*type};
        return e;
    }
    // A string's second word is its number of UTF-16 units, kept as an array of UInt16 for textOf.
    if (words.size() == 2 && words[0] == StringCode) {
        e.fields = {Type::UInt16};
        e.count = words[1];
        e.array = true;
        return e;
    }
    if (words.size() >= 3 && words[0] == StructCode) {
        if (!readStructFields(words, 1, words.size(), e))
            return std::nullopt;
        return e;
    }
    // An array ends with its element count: [20, 4, 10] is ten UInt16 values.
    if (words.size() >= 3 && words[0] == ArrayCode) {
        e.count = words.back();
        e.array = true;
        if (words.size() == 3) {
            const auto type = simpleType(words[1]);
            if (!type)
                return std::nullopt;
            e.fields = {*type};
            return e;
        }
        // For an array of structs, the struct's words lie between the struct code and the trailing
        // count, so they are read from index 2 up to, not including, the last word.
        if (words[1] != StructCode || !readStructFields(words, 2, words.size() - 1, e))
            return std::nullopt;
        return e;
    }
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(int version) : dm4_(version == 4), width_(dm4_ ? 8 : 4) {}

    const std::string& problem() const { return problem_; }

    // Fills tag as a group: two flag bytes (skipped), an entry count, then the entries in order.
    // depth is this group's level, 0 for the root. It stops at the first failing entry, keeping
    // the entries already read, and problem() says why.
    bool group(Cursor& in, Tag& tag, int depth)
    {
        if (depth > MaxDepth)
            return fail("its tag groups nest more than " + std::to_string(MaxDepth) + " deep");
        tag.group = true;
        const auto flags = in.take(2); // sorted, open
        const auto count = in.bigEndian(width_);
        if (!flags || !count)
            return fail(EndsEarly);
        // Each entry takes bytes, so the count cannot run the loop past the file's end.
        for (uint64_t i = 0; i < *count; ++i) {
            // tags_ runs across every group, so the limit holds for the whole file.
            if (++tags_ > MaxTags)
                return fail("it holds more than " + std::to_string(MaxTags) + " tags");
            tag.entries.emplace_back();
            if (!entry(in, tag.entries.back(), depth))
                return false;
        }
        return true;
    }

private:
    bool fail(std::string why)
    {
        problem_ = std::move(why);
        return false;
    }

    // An entry is a kind byte, a 2-byte big-endian name length and the name; the name is copied
    // into the Tag.
    bool entry(Cursor& in, Tag& tag, int depth)
    {
        const auto kind = in.take(1);
        const auto nameLength = in.bigEndian(2);
        const auto name = nameLength ? in.take(*nameLength) : std::nullopt;
        if (!kind || !name)
            return fail(EndsEarly);
        tag.name = *name;
        // DM3 reads the content from the shared cursor, so where the entry ends is only known by
        // parsing all of it.
        if (!dm4_)
            return content(in, (*kind)[0], tag, depth);
        // DM4 gives each entry's size: parse inside it and go on after it.
        const auto size = in.bigEndian(8);
        const auto body = size ? in.take(*size) : std::nullopt;
        if (!body)
            return fail(EndsEarly);
        // Reads through inside cannot pass the entry's size, and any bytes it leaves unread are
        // skipped with the entry.
        Cursor inside(*body);
        return content(inside, (*kind)[0], tag, depth);
    }

    bool content(Cursor& in, char kind, Tag& tag, int depth)
    {
        if (kind == GroupEntry)
            return group(in, tag, depth + 1);
        if (kind == ValueEntry)
            return value(in, tag);
        return fail("a tag is of unknown kind " + std::to_string(static_cast<unsigned char>(kind)));
    }

    bool value(Cursor& in, Tag& tag)
    {
        // A value is the four-character mark, then the number of encoding words, then the words,
        // each width_ bytes.
        const auto mark = in.take(4);
        const auto wordCount = in.bigEndian(width_);
        // Checked against the bytes left before the vector is sized, so each word read below finds
        // its bytes and a huge count allocates nothing.
        if (!mark || !wordCount || *wordCount > in.left() / width_)
            return fail(EndsEarly);
        if (*mark != "%%%%")
            return fail("a tag value lacks its %%%% mark");
        std::vector<uint64_t> words(*wordCount);
        for (uint64_t& word : words)
            word = *in.bigEndian(width_);
        auto encoding = decodeEncoding(words);
        // Returning true in DM4 leaves the tag with no fields and count 0.
        if (!encoding) // DM4 can skip it by its size; DM3 cannot tell where it ends
            return dm4_ || fail("a tag value is stored in a way this reader does not know");
        // Bytes of one element: a struct of Float64 and Int32 takes 12.
        uint64_t elementSize = 0;
        for (const Type type : encoding->fields)
            elementSize += sizeOf(type);
        // Dividing keeps count * elementSize from overflowing: 2^62 elements of 8 bytes would wrap
        // to 0 if multiplied. With no fields the size is 0 and data stays empty.
        if (elementSize != 0 && encoding->count > in.left() / elementSize)
            return fail(EndsEarly);
        // The check above lets take succeed; data is a view into the file bytes.
        tag.data = *in.take(encoding->count * elementSize);
        tag.fields = std::move(encoding->fields);
        tag.count = encoding->count;
        tag.array = encoding->array;
        return true;
    }

    bool dm4_;
    std::size_t width_; // of counts and encoding words
    // Tags begun so far across the whole tree, compared with MaxTags.
    uint64_t tags_ = 0;
    std::string problem_;
};

// The bits of the value of `size` bytes at the front of `bytes`.
uint64_t bitsAt(std::string_view bytes, std::size_t size, bool littleEndian)
{
    // Little-endian takes the bytes from last to first: bytes 01 02 of size 2 give 0x0201
    // little-endian and 0x0102 otherwise. bytes must hold at least size bytes.
    uint64_t bits = 0;
    for (std::size_t i = 0; i < size; ++i)
        bits = bits << 8 | static_cast<unsigned char>(bytes[littleEndian ? size - 1 - i : i]);
    return bits;
}

// Encodes one code point in one to four bytes chosen by its range; U+00E9 becomes C3 A9. textOf
// handles surrogate halves before calling this.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The two UTF-16 pair halves: D800 to DBFF leads, DC00 to DFFF follows.
bool isHighSurrogate(uint64_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLowSurrogate(uint64_t u) { return u >= 0xDC00 && u < 0xE000; }

} // namespace

std::size_t sizeOf(Type type)
{
    switch (type) {
    case Type::Int16:
    case Type::UInt16:
        return 2;
    case Type::Int32:
    case Type::UInt32:
    case Type::Float32:
        return 4;
    case Type::Float64:
    case Type::Int64:
    case Type::UInt64:
        return 8;
    case Type::Bool:
    case Type::Int8:
    case Type::UInt8:
        return 1;
    }
    return 1;
}

// Takes the first entry with each name, one level per name. An empty path gives this tag, and a
// name below a value finds nothing, since values have no entries.
const Tag* Tag::find(std::initializer_list<std::string_view> path) const
{
    const Tag* at = this;
    for (const std::string_view name : path) {
        const auto& e = at->entries;
        const auto it = std::find_if(e.begin(), e.end(), [&](const Tag& t) { return t.name == name; });
        if (it == e.end())
            return nullptr;
        at = &*it;
    }
    return at;
}

std::optional<TagFile> readHeader(std::string_view bytes)
{
    Cursor in(bytes);
    // The root size after the version is 4 bytes in DM3 and 8 in DM4.
    const auto version = in.bigEndian(4);
    if (!version || (*version != 3 && *version != 4))
        return std::nullopt;
    const auto rootSize = in.bigEndian(*version == 3 ? 4 : 8);
    const auto order = in.bigEndian(4);
    // Flag 1 means the values are little-endian and 0 big-endian; anything else is refused.
    if (!rootSize || !order || *order > 1)
        return std::nullopt;
    TagFile file;
    file.version = static_cast<int>(*version);
    file.littleEndian = *order == 1;
    return file;
}

TagParse parseTags(std::string_view bytes)
{
    TagParse parse;
    auto file = readHeader(bytes);
    if (!file) {
        parse.problem = "it does not begin with a DM3 or DM4 header";
        return parse;
    }
    // Parsing starts after the header, 12 bytes in DM3 and 16 in DM4; readHeader has already found
    // that many.
    Cursor in(bytes.substr(file->version == 3 ? 12 : 16));
    Parser parser(file->version);
    // On failure the partial tree is dropped along with file, and only the problem is returned.
    if (!parser.group(in, file->root, 0))
        parse.problem = parser.problem();
    else
        parse.file = std::move(file);
    return parse;
}

std::optional<double> numberOf(const Tag& tag, bool littleEndian)
{
    // Only a single non-array value of one field passes, and its data then holds exactly that
    // field's bytes.
    if (tag.group || tag.array || tag.fields.size() != 1)
        return std::nullopt;
    const uint64_t bits = bitsAt(tag.data, sizeOf(tag.fields[0]), littleEndian);
    switch (tag.fields[0]) {
    // Signed types go through their own width so the sign extends: Int16 bits 0xFFFE give -2.
    case Type::Int16:
        return static_cast<int16_t>(bits);
    case Type::Int32:
        return static_cast<int32_t>(bits);
    case Type::Int64:
        return static_cast<double>(static_cast<int64_t>(bits));
    case Type::Int8:
        return static_cast<int8_t>(bits);
    case Type::Float32:
        return std::bit_cast<float>(static_cast<uint32_t>(bits));
    case Type::Float64:
        return std::bit_cast<double>(bits);
    // UInt8, UInt16, UInt32, UInt64 and Bool read as unsigned; 64-bit values above 2^53 lose
    // precision in the double.
    default:
        return static_cast<double>(bits);
    }
}

std::optional<std::string> textOf(const Tag& tag, bool littleEndian)
{
    if (tag.group || !tag.array || tag.fields.size() != 1)
        return std::nullopt;
    const Type type = tag.fields[0];
    if (type != Type::UInt16 && type != Type::UInt8 && type != Type::Int8)
        return std::nullopt;
    const std::size_t size = sizeOf(type);
    // unit(i) reads the i-th unit in the file's byte order; i stays below count, so its bytes lie
    // within data.
    const auto unit = [&](uint64_t i) { return bitsAt(tag.data.substr(i * size), size, littleEndian); };
    // Trailing zero units are dropped: units 'A', 0, 0 give "A".
    uint64_t end = tag.count;
    while (end > 0 && unit(end - 1) == 0)
        --end;
    std::string text;
    for (uint64_t i = 0; i < end; ++i) {
        const uint64_t u = unit(i);
        if (size == 1 || !(isHighSurrogate(u) || isLowSurrogate(u))) {
            appendUtf8(text, static_cast<char32_t>(u)); // bytes read as Latin-1
        } else if (isHighSurrogate(u) && i + 1 < end && isLowSurrogate(unit(i + 1))) {
            appendUtf8(text, static_cast<char32_t>(0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00)));
            ++i;
        } else {
            // A trail without a lead, or a lead not followed by a trail, becomes U+FFFD.
            appendUtf8(text, U'\uFFFD');
        }
    }
    return text;
}

} // namespace mirov::image::dm
