#pragma once
// The tag tree of a DigitalMicrograph file (DM3 and DM4): nested groups of named entries,
// each a group or a typed value. Both versions store the tree's structure big-endian (DM3
// with 4-byte counts, DM4 with 8-byte counts and a size before each entry); the values are in
// the byte order the header names. Parsing checks every count, size and offset against the
// bytes left; values stay views into the file, decoded on demand.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirov::image::dm {

// How a value's parts are stored (the file's codes of the simple types).
enum class Type : uint8_t {
    Int16 = 2,
    Int32 = 3,
    UInt16 = 4,
    UInt32 = 5,
    Float32 = 6,
    Float64 = 7,
    Bool = 8,
    Int8 = 9,
    UInt8 = 10,
    Int64 = 11,
    UInt64 = 12,
};

std::size_t sizeOf(Type type);

struct Tag {
    std::string name; // empty for the entries of a list
    bool group = false;
    std::vector<Tag> entries; // a group's, in file order

    // A value: `count` elements of the `fields` (one for a simple value or an array of them,
    // several for a struct or an array of structs), stored in `data`. Strings are arrays of
    // UTF-16 units. No fields: an encoding this reader does not decode (skipped by its size).
    std::vector<Type> fields;
    uint64_t count = 0;
    bool array = false;
    std::string_view data;

    // The entry reached by the names in turn (the first entry of each name), or null.
    const Tag* find(std::initializer_list<std::string_view> path) const;
};

struct TagFile {
    int version = 0; // 3 or 4
    bool littleEndian = true;
    Tag root;
};

struct TagParse {
    std::optional<TagFile> file;
    std::string problem; // why there is no tree: a clause to follow "is not a DigitalMicrograph file: "
};

// The header's version and byte order, if the bytes begin with a DM3 or DM4 header.
std::optional<TagFile> readHeader(std::string_view bytes);

TagParse parseTags(std::string_view bytes);

// A simple value as a number.
std::optional<double> numberOf(const Tag& tag, bool littleEndian);

// A text stored as a string or as an array of UTF-16 units or of bytes, in UTF-8 without
// trailing zeros.
std::optional<std::string> textOf(const Tag& tag, bool littleEndian);

} // namespace mirov::image::dm
