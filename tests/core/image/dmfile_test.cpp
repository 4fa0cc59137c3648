/*
 * Tests the DigitalMicrograph reader against files built in memory by a small writer. Trees of
 * Node groups and typed values become DM3 or DM4 bytes through tagBytes and fileBytes, in either
 * byte order, and are read back with readDigitalMicrograph. Each test runs over the four formats
 * and checks the pixel values, calibration and page count, or else the exact sentence given for a
 * refused file. Further tests cut, patch or nest the bytes, showing that truncated files, absurd
 * counts and over-deep or over-large tag trees are refused with a sentence.
 */
#include "core/image/dmfile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>

using namespace mirov::image;

namespace {

// A small DM3/DM4 writer: a tag tree whose values keep each number's bytes little-endian,
// turned round when the file is big-endian.
struct Node {
    std::string name;
    // A group holds entries; any other node is a value described by encoding and items.
    bool group = false;
    std::vector<Node> entries;
    std::vector<uint64_t> encoding; // the words after %%%%
    std::vector<std::string> items; // each number's bytes, little-endian
};

// Maps a C++ type to its code in an encoding; any type not listed gets the last code, 12.
template <class T> constexpr uint64_t typeCode()
{
    if constexpr (std::is_same_v<T, int16_t>) return 2;
    else if constexpr (std::is_same_v<T, int32_t>) return 3;
    else if constexpr (std::is_same_v<T, uint16_t>) return 4;
    else if constexpr (std::is_same_v<T, uint32_t>) return 5;
    else if constexpr (std::is_same_v<T, float>) return 6;
    else if constexpr (std::is_same_v<T, double>) return 7;
    else if constexpr (std::is_same_v<T, int8_t>) return 9;
    else if constexpr (std::is_same_v<T, uint8_t>) return 10;
    else if constexpr (std::is_same_v<T, int64_t>) return 11;
    else return 12;
}

// Items are kept little-endian whatever the host, so tagBytes only has to reverse each item for a
// big-endian file.
template <class T> std::string littleEndianBytes(T v)
{
    std::string s(sizeof v, '\0');
    std::memcpy(s.data(), &v, sizeof v);
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(s.begin(), s.end());
    return s;
}

// Groups carry no encoding or items.
Node group(std::string name, std::vector<Node> entries)
{
    return {std::move(name), true, std::move(entries), {}, {}};
}

template <class T> Node value(std::string name, T v)
{
    return {std::move(name), false, {}, {typeCode<T>()}, {littleEndianBytes(v)}};
}

// An array's encoding is 20, the element code and the count. Each double is cast to T before its
// bytes are taken, so pixel cases can list every type as doubles.
template <class T> Node array(std::string name, const std::vector<double>& values)
{
    Node n{std::move(name), false, {}, {20, typeCode<T>(), values.size()}, {}};
    for (const double v : values)
        n.items.push_back(littleEndianBytes(static_cast<T>(v)));
    return n;
}

// Pixel data is an unnamed array; imageEntry renames it Data.
template <class T> Node pixels(const std::vector<double>& values)
{
    return array<T>("", values);
}

// Text as DigitalMicrograph stores it: an array of UTF-16 units.
Node text(std::string name, std::u16string_view units)
{
    // Code 4 is the 16-bit unsigned code from typeCode, one item per UTF-16 unit.
    Node n{std::move(name), false, {}, {20, 4, units.size()}, {}};
    for (const char16_t u : units)
        n.items.push_back(littleEndianBytes(static_cast<uint16_t>(u)));
    return n;
}

// A struct of a 16-bit and a 64-bit real (arrays of it when count > 0).
Node structValue(std::string name, int count)
{
    // Encoding 15 opens the struct: a 0, two fields, then each field as a 0 and its code, 2 for
    // int16 and 7 for double.
    Node n{std::move(name), false, {}, {15, 0, 2, 0, 2, 0, 7}, {}};
    // An array of structs wraps the same struct encoding between 20 and the count.
    if (count > 0)
        n.encoding = {20, 15, 0, 2, 0, 2, 0, 7, static_cast<uint64_t>(count)};
    // Even a lone struct writes one element; element i holds -i and 0.5 × i.
    for (int i = 0; i < std::max(count, 1); ++i) {
        n.items.push_back(littleEndianBytes(static_cast<int16_t>(-i)));
        n.items.push_back(littleEndianBytes(0.5 * i));
    }
    return n;
}

// Writes the low `width` bytes of v, most significant first. The header and the tag structure are
// big-endian in both byte orders.
void putBigEndian(std::string& out, uint64_t v, int width)
{
    for (int i = width - 1; i >= 0; --i)
        out += static_cast<char>(v >> (8 * i) & 0xFF);
}

struct Format {
    int version;
    bool littleEndian;
};

std::string tagBytes(const Node& node, Format f)
{
    // DM3 writes counts and encoding words in 4 bytes, DM4 in 8.
    const int width = f.version == 3 ? 4 : 8;
    std::string out;
    if (node.group) {
        // A group begins with two zero bytes and then its entry count.
        out += std::string(2, '\0');
        putBigEndian(out, node.entries.size(), width);
        for (const Node& entry : node.entries) {
            const std::string content = tagBytes(entry, f);
            // Each entry starts with 20 for a group or 21 for a value, then a 2-byte name length
            // and the name.
            out += static_cast<char>(entry.group ? 20 : 21);
            putBigEndian(out, entry.name.size(), 2);
            out += entry.name;
            // Only DM4 puts the entry's byte size before its content. The content is built first
            // so that size is known.
            if (f.version == 4)
                putBigEndian(out, content.size(), 8);
            out += content;
        }
        return out;
    }
    // A value is %%%%, the number of encoding words, the words themselves, then the items.
    out += "%%%%";
    putBigEndian(out, node.encoding.size(), width);
    for (const uint64_t word : node.encoding)
        putBigEndian(out, word, width);
    for (std::string item : node.items) {
        // Only the items follow the file's byte order; everything before them stays big-endian.
        if (!f.littleEndian)
            std::reverse(item.begin(), item.end());
        out += item;
    }
    return out;
}

// Header: version in 4 bytes, tag-data size in 4 (DM3) or 8 (DM4) bytes, then the byte-order word,
// 1 for little-endian. That makes 12 bytes for DM3 and 16 for DM4, the offsets absurdSizesRefused
// relies on.
std::string fileBytes(const Node& root, Format f)
{
    const std::string tags = tagBytes(root, f);
    std::string out;
    putBigEndian(out, static_cast<uint64_t>(f.version), 4);
    putBigEndian(out, tags.size(), f.version == 3 ? 4 : 8);
    putBigEndian(out, f.littleEndian ? 1 : 0, 4);
    return out + tags;
}

// An ImageList entry of the given size (width, height[, depth]) and DataType.
Node imageEntry(std::vector<uint32_t> dimensions, int32_t dataType, Node data, std::vector<Node> microscope = {},
                std::vector<Node> axes = {})
{
    // Pixels go under ImageData as Data, next to DataType and Dimensions. Calibrations go under
    // Calibrations/Dimension as one unnamed group per axis.
    data.name = "Data";
    std::vector<Node> sizes;
    for (const uint32_t d : dimensions)
        sizes.push_back(value("", d));
    return group("", {group("ImageData", {group("Calibrations", {group("Dimension", std::move(axes))}),
                                          std::move(data), value("DataType", dataType),
                                          group("Dimensions", std::move(sizes))}),
                      group("ImageTags", {group("Microscope Info", std::move(microscope))})});
}

// A root holding other tags first (a struct, an array of structs, a 64-bit value), so a
// misjudged size would misplace the image.
Node fileOf(std::vector<Node> images)
{
    return group("", {structValue("Struct", 0), structValue("Structs", 3), value("Big", int64_t{-5}),
                      text("Name", u"x"), group("ImageList", std::move(images))});
}

// A 2 x 2 entry with DataType 23; refusesImagesItCannotTake shows the reader calls it a colour
// (RGB) image.
Node thumbnail() { return imageEntry({2, 2}, 23, array<uint32_t>("", {1, 2, 3, 4})); }

const Format Formats[] = {{3, true}, {3, false}, {4, true}, {4, false}};

std::string label(Format f) { return "DM" + std::to_string(f.version) + (f.littleEndian ? " little" : " big"); }

// Every read names the file a.dm3 whatever the format, so all expected sentences start that way.
ImageRead read(std::string_view bytes, int page = 0)
{
    return readDigitalMicrograph(bytes, page, "a.dm3");
}

// Pixels row by row as doubles, so whole images compare at once.
std::vector<double> values(const ImageData& image)
{
    std::vector<double> v;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            v.push_back(image.value(x, y));
    return v;
}

} // namespace

TEST(DmFileTest, looksLikeDigitalMicrograph)
{
    // Empty root groups in DM3 little-endian and DM4 big-endian; a header with an empty tree is
    // enough to be recognised.
    const std::string dm3 = fileBytes(group("", {}), {3, true});
    const std::string dm4 = fileBytes(group("", {}), {4, false});
    EXPECT_TRUE(looksLikeDigitalMicrograph(dm3));
    EXPECT_TRUE(looksLikeDigitalMicrograph(dm4));
    // 11 and 15 bytes are one short of each header.
    EXPECT_FALSE(looksLikeDigitalMicrograph(dm3.substr(0, 11)));
    EXPECT_FALSE(looksLikeDigitalMicrograph(dm4.substr(0, 15)));
    std::string version5 = dm3, order2 = dm3;
    // Byte 3 is the low byte of the version word and byte 11 the low byte of the byte-order word,
    // so these make version 5 and order 2.
    version5[3] = 5;
    order2[11] = 2;
    EXPECT_FALSE(looksLikeDigitalMicrograph(version5));
    EXPECT_FALSE(looksLikeDigitalMicrograph(order2));
    // A 16-byte little-endian TIFF header is not taken.
    EXPECT_FALSE(looksLikeDigitalMicrograph(std::string("II*\0\x08\0\0\0\0\0\0\0\0\0\0\0", 16)));
}

// Every pixel type in every format and byte order; 8-byte reals arrive as F32, saturated.
TEST(DmFileTest, pixelTypesRoundTrip)
{
    struct Case {
        int32_t dataType;
        std::function<Node(const std::vector<double>&)> data;
        PixelType type;
        std::vector<double> stored, expected;
    };
    // Each case pairs the DataType number in the tag with the pixel encoding written and the
    // PixelType the reader must report. An empty expected list means the stored values come back
    // unchanged.
    const std::vector<Case> cases = {
        {1, pixels<int16_t>, PixelType::I16, {-32768, -1, 0, 1, 300, 32767}, {}},
        {10, pixels<uint16_t>, PixelType::U16, {0, 1, 255, 256, 40000, 65535}, {}},
        {7, pixels<int32_t>, PixelType::I32, {INT_MIN, -1, 0, 70000, -70000, INT_MAX}, {}},
        {11, pixels<uint32_t>, PixelType::U32, {0, 1, 65536, 3e9, 7, UINT_MAX}, {}},
        {2, pixels<float>, PixelType::F32, {-1.5, 0, 3.25, 0x1p100, -0x1p-100, 7}, {}},
        {6, pixels<uint8_t>, PixelType::U8, {0, 1, 127, 128, 200, 255}, {}},
        {9, pixels<int8_t>, PixelType::I8, {-128, -1, 0, 1, 100, 127}, {}},
        {12, pixels<double>, PixelType::F32, {1.5, -2.25, 0.1, 1e300, -1e300, 0},
         {1.5, -2.25, 0.1f, FLT_MAX, -FLT_MAX, 0}},
    };
    for (const Format f : Formats)
        for (const Case& c : cases) {
            // The thumbnail comes first, so the 3 x 2 entry is page 0 and the only page.
            const ImageRead r = read(fileBytes(fileOf({thumbnail(), imageEntry({3, 2}, c.dataType, c.data(c.stored))}), f));
            SCOPED_TRACE(label(f) + " data type " + std::to_string(c.dataType));
            ASSERT_TRUE(r.image) << r.problem;
            EXPECT_EQ(r.problem, "");
            EXPECT_EQ(r.pages, 1);
            EXPECT_EQ(r.image->width, 3);
            EXPECT_EQ(r.image->height, 2);
            EXPECT_EQ(r.image->type, c.type);
            EXPECT_EQ(values(*r.image), c.expected.empty() ? c.stored : c.expected);
        }
}

TEST(DmFileTest, calibrationAndMicroscope)
{
    struct Case {
        Node units;
        std::string unit;
    };
    // Units stored as encoding 18 with 2, followed by the UTF-16 units n and m.
    Node stringUnits{"Units", false, {}, {18, 2}, {littleEndianBytes(uint16_t{'n'}), littleEndianBytes(uint16_t{'m'})}};
    const std::vector<Case> cases = {
        {text("Units", u"1/nm"), "1/nm"},
        {text("Units", u"\u00B5m"), "µm"},
        {text("Units", u"\u00C5"), "Å"},
        {text("Units", std::u16string(u"nm\0\0", 4)), "nm"},
        {stringUnits, "nm"},
    };
    for (const Format f : Formats)
        for (const Case& c : cases) {
            const auto axis = [&](float origin, float scale) {
                return group("", {value("Origin", origin), value("Scale", scale), c.units});
            };
            // Voltage 200000 must come back as beamEnergy 200, and the STEM camera length 250 as
            // cameraLength. Each axis group gives origin, scale and units in that order.
            const Node image = imageEntry({2, 2}, 6, array<uint8_t>("", {1, 2, 3, 4}),
                                          {value("Voltage", 200000.0f), value("STEM Camera Length", 250.0f)},
                                          {axis(256, 0.0125f), axis(-3.5f, 0.025f)});
            const ImageRead r = read(fileBytes(fileOf({image}), f));
            SCOPED_TRACE(label(f) + " " + c.unit);
            ASSERT_TRUE(r.image) << r.problem;
            const ImageCalibration& cal = r.image->calibration;
            EXPECT_EQ(cal.scaleX, 0.0125f);
            EXPECT_EQ(cal.scaleY, 0.025f);
            EXPECT_EQ(cal.originX, 256);
            EXPECT_EQ(cal.originY, -3.5);
            EXPECT_EQ(cal.unit, c.unit);
            EXPECT_EQ(cal.beamEnergy, 200);
            EXPECT_EQ(cal.cameraLength, 250);
        }
    // Without the STEM camera length the plain one is taken; nothing is made up when absent.
    const ImageRead plain = read(fileBytes(
        fileOf({imageEntry({1, 1}, 6, array<uint8_t>("", {9}), {value("Camera Length", 80.0)})}), {3, true}));
    // A camera length stored as a double, 80.0, is still read. With no Voltage and no axes,
    // beamEnergy and scaleX test false.
    ASSERT_TRUE(plain.image) << plain.problem;
    EXPECT_EQ(plain.image->calibration.cameraLength, 80);
    EXPECT_FALSE(plain.image->calibration.beamEnergy);
    EXPECT_FALSE(plain.image->calibration.scaleX);
    EXPECT_EQ(plain.image->calibration.unit, "");
}

// The first of several entries is the thumbnail; entries that are not 2-D images are not pages.
TEST(DmFileTest, pagesSkipThumbnailAndSpectra)
{
    // Besides the thumbnail: a 1-D spectrum, which is no page, and a 2 x 1 x 3 stack, whose first
    // 2 x 1 slice is a page.
    const Node first = imageEntry({3, 1}, 1, array<int16_t>("", {1, 2, 3}));
    const Node spectrum = imageEntry({4}, 2, array<float>("", {1, 2, 3, 4}));
    const Node stack = imageEntry({2, 1, 3}, 2, array<float>("", {5, 6, 7, 8, 9, 10}));
    for (const Format f : Formats) {
        SCOPED_TRACE(label(f));
        const std::string bytes = fileBytes(fileOf({thumbnail(), first, spectrum, stack}), f);
        // Pages count from 0 while the sentence numbers images from 1. Page 2 is reported as image
        // 3, and page -1 as image 0.
        const ImageRead r0 = read(bytes, 0), r1 = read(bytes, 1), r2 = read(bytes, 2);
        ASSERT_TRUE(r0.image && r1.image) << r0.problem << r1.problem;
        EXPECT_EQ(r0.pages, 2);
        EXPECT_EQ(values(*r0.image), (std::vector<double>{1, 2, 3}));
        EXPECT_EQ(values(*r1.image), (std::vector<double>{5, 6})); // a stack's first slice
        EXPECT_FALSE(r2.image);
        EXPECT_EQ(r2.problem, "a.dm3 holds 2 images; there is no image 3.");
        EXPECT_EQ(read(bytes, -1).problem, "a.dm3 holds 2 images; there is no image 0.");

        // A lone entry is the image.
        const ImageRead lone = read(fileBytes(fileOf({first}), f));
        ASSERT_TRUE(lone.image) << lone.problem;
        EXPECT_EQ(values(*lone.image), (std::vector<double>{1, 2, 3}));
    }
}

TEST(DmFileTest, refusesImagesItCannotTake)
{
    // Sizes are compared with the data before the 8192 limit is applied. A 4294967295-square image
    // with one byte reports a size mismatch, while 8193 x 1 with matching data reports the limit.
    const std::vector<std::pair<Node, std::string>> cases = {
        {group("", {}), "a.dm3 holds no 2-D image."},
        {fileOf({thumbnail(), imageEntry({4}, 2, array<float>("", {1, 2, 3, 4}))}), "a.dm3 holds no 2-D image."},
        {fileOf({thumbnail()}), "a.dm3 holds a colour (RGB) image, which the program does not read."},
        {fileOf({imageEntry({1, 1}, 3, array<float>("", {1, 2}))}),
         "a.dm3 holds a complex image, which the program does not read."},
        {fileOf({imageEntry({1, 1}, 7, array<int64_t>("", {1}))}),
         "a.dm3 holds 64-bit integer pixels, which the program does not read."},
        {fileOf({imageEntry({1, 1}, 99, array<uint8_t>("", {1}))}),
         "a.dm3 holds pixels of DigitalMicrograph data type 99, which the program does not read."},
        {fileOf({imageEntry({2, 2}, 10, array<uint16_t>("", {1, 2, 3}))}),
         "a.dm3 holds an image of 2 x 2 pixels whose data has another size."},
        {fileOf({imageEntry({2, 2, 2}, 10, array<uint16_t>("", {1, 2, 3, 4}))}),
         "a.dm3 holds an image of 2 x 2 x 2 pixels whose data has another size."},
        {fileOf({imageEntry({UINT32_MAX, UINT32_MAX}, 6, array<uint8_t>("", {1}))}),
         "a.dm3 holds an image of 4294967295 x 4294967295 pixels whose data has another size."},
        {fileOf({imageEntry({8193, 1}, 6, array<uint8_t>("", std::vector<double>(8193)))}),
         "a.dm3: The image is 8193 x 1 pixels; the program takes from 1 to 8192 pixels either side."},
        {fileOf({imageEntry({0, 5}, 6, array<uint8_t>("", {}))}),
         "a.dm3: The image is 0 x 5 pixels; the program takes from 1 to 8192 pixels either side."},
        {fileOf({imageEntry({1, 1}, 6, value("", uint8_t{1}))}), "a.dm3 holds an image without pixel data."},
    };
    for (const Format f : Formats)
        for (const auto& [root, problem] : cases) {
            const ImageRead r = read(fileBytes(root, f));
            EXPECT_FALSE(r.image) << label(f) << " " << problem;
            EXPECT_EQ(r.problem, problem) << label(f);
        }
    // Six bytes are too short for any header, and the sentence says so.
    EXPECT_EQ(read("GIF89a").problem,
              "a.dm3 is not a DigitalMicrograph file: it does not begin with a DM3 or DM4 header.");
}

// DM4 gives each tag's size, so a value stored in an unknown way is skipped; DM3 cannot.
TEST(DmFileTest, unknownEncodingSkippedOnlyInDm4)
{
    // Encoding 20, 20, as the name has it an array of arrays, which the reader does not know; its
    // lone item is two bytes.
    const Node arrayOfArrays{"Odd", false, {}, {20, 20, 4, 1, 1}, {littleEndianBytes(uint16_t{1})}};
    Node root = fileOf({imageEntry({1, 1}, 6, array<uint8_t>("", {7}))});
    // Placed first in the root, so DM3 meets it before the image and fails, while DM4 steps over
    // it by its stored size.
    root.entries.insert(root.entries.begin(), arrayOfArrays);
    const ImageRead dm4 = read(fileBytes(root, {4, true}));
    ASSERT_TRUE(dm4.image) << dm4.problem;
    EXPECT_EQ(dm4.image->value(0, 0), 7);
    EXPECT_EQ(read(fileBytes(root, {3, true})).problem,
              "a.dm3 is not a DigitalMicrograph file: a tag value is stored in a way this reader does not know.");
}

// Every cut of a file is refused with a sentence, never read past its end.
TEST(DmFileTest, everyTruncationRefused)
{
    const Node root = fileOf({thumbnail(), imageEntry({2, 2}, 1, array<int16_t>("", {1, 2, 3, 4}),
                                                      {value("Voltage", 3e5)},
                                                      {group("", {value("Scale", 1.0f), text("Units", u"nm")})})});
    for (const Format f : Formats) {
        const std::string bytes = fileBytes(root, f);
        ASSERT_TRUE(read(bytes).image) << label(f);
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            // A copy of exactly n bytes, so the address sanitizer sees any read beyond.
            const std::unique_ptr<char[]> cut(new char[std::max<std::size_t>(n, 1)]);
            std::memcpy(cut.get(), bytes.data(), n);
            const ImageRead r = read(std::string_view(cut.get(), n));
            ASSERT_FALSE(r.image) << label(f) << " " << n;
            // Every cut, even at 0 bytes or mid-header, gives the not-a-file sentence rather than
            // any other refusal.
            ASSERT_TRUE(r.problem.starts_with("a.dm3 is not a DigitalMicrograph file: ")) << r.problem;
        }
    }
}

// Counts and sizes far beyond the file are refused before anything is taken from them.
TEST(DmFileTest, absurdSizesRefused)
{
    const Node root = fileOf({imageEntry({1, 1}, 6, array<uint8_t>("", {7}))});
    for (const Format f : Formats) {
        const int width = f.version == 3 ? 4 : 8;
        const std::size_t header = f.version == 3 ? 12 : 16;
        const std::string bytes = fileBytes(root, f);
        // Fills `size` bytes at `at` with 0xFF, turning a count or size into the largest value its
        // width holds.
        const auto patched = [&](std::size_t at, int size) {
            std::string b = bytes;
            std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(at), size, '\xFF');
            return b;
        };
        // Where the value of the entry whose name ends at `nameEnd` begins (after its size in DM4).
        const auto valueAt = [&](std::size_t nameEnd) { return nameEnd + (f.version == 4 ? 8 : 0); };
        // The root group is the header, two zero bytes and the entry count. The first entry's tag
        // byte follows, then its 2-byte name length and name.
        const std::size_t firstEntry = header + 2 + width;
        const std::size_t firstValue = valueAt(firstEntry + 3 + std::strlen("Struct"));
        // Finds the pixel array by its 2-byte name length 4 and the name Data.
        const std::size_t pixelValue = valueAt(bytes.find(std::string("\0\4Data", 6)) + 6);
        // These guards fail first if the writer's layout moves, before any patch lands in the
        // wrong place.
        ASSERT_EQ(bytes.substr(firstValue, 4), "%%%%");
        ASSERT_EQ(bytes.substr(pixelValue, 4), "%%%%");
        // For the pixel patch, 4 + 3 × width skips %%%%, the word count, 20 and the type code,
        // landing on the element count.
        std::vector<std::string> all = {
            patched(header + 2, width),                     // entries of the root
            patched(firstEntry + 1, 2),                     // length of a name
            patched(firstValue + 4, width),                 // words of an encoding
            patched(pixelValue + 4 + 3 * width, width),     // elements of the pixel array
        };
        // Only DM4 stores entry sizes, eight bytes directly before the value.
        if (f.version == 4)
            all.push_back(patched(firstValue - 8, 8)); // size of an entry
        for (std::size_t i = 0; i < all.size(); ++i) {
            const ImageRead r = read(all[i]);
            EXPECT_FALSE(r.image) << label(f) << " " << i;
            // Each inflated count or size reaches past the end, so all patches give the same
            // sentence.
            EXPECT_EQ(r.problem, "a.dm3 is not a DigitalMicrograph file: it ends inside its tags.") << label(f) << " " << i;
        }
    }
}

TEST(DmFileTest, nestingAndTagCountLimited)
{
    // DM3 groups nested `depth` deep below the root, each an unnamed entry of its parent.
    const auto nested = [](int depth) {
        // Header version 3, a size word of 0 and little-endian order. Each level is then a group
        // holding one entry: tag byte 20 for a group and an empty name.
        std::string b;
        putBigEndian(b, 3, 4);
        putBigEndian(b, 0, 4);
        putBigEndian(b, 1, 4);
        for (int i = 0; i < depth; ++i) {
            b += std::string(2, '\0');
            putBigEndian(b, 1, 4);
            b += std::string("\x14\0\0", 3);
        }
        // The innermost group has no entries.
        b += std::string(2, '\0');
        putBigEndian(b, 0, 4);
        return b;
    };
    const std::string tooDeep = "a.dm3 is not a DigitalMicrograph file: its tag groups nest more than 64 deep.";
    // 64 levels are accepted and simply hold no image; 65 is one level too deep, and a million
    // levels get the same sentence.
    EXPECT_EQ(read(nested(64)).problem, "a.dm3 holds no 2-D image.");
    EXPECT_EQ(read(nested(65)).problem, tooDeep);
    EXPECT_EQ(read(nested(1'000'000)).problem, tooDeep);

    // 200001 empty groups at the root.
    std::string many;
    putBigEndian(many, 3, 4);
    putBigEndian(many, 0, 4);
    putBigEndian(many, 1, 4);
    many += std::string(2, '\0');
    putBigEndian(many, 200'001, 4);
    for (int i = 0; i < 200'001; ++i)
        many += std::string("\x14\0\0\0\0\0\0\0\0", 9);
    // The limit counts tags, so 200001 empty groups fail even though nothing is nested.
    EXPECT_EQ(read(many).problem, "a.dm3 is not a DigitalMicrograph file: it holds more than 200000 tags.");
}
