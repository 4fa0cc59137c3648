// TIFF and MRC images: every pixel type, layout and byte order read as written; the
// refusals in one sentence.

#include "core/image/mrcfile.hpp"
#include "core/image/tifffile.hpp"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace mirov::image;

namespace {

// Pixel (x, y) of the test pictures: distinct, signed where the type is, fractional in floats.
double pattern(int x, int y, PixelType t)
{
    // Every pixel gets a different base value v = 7x + 31y + 1, so (2, 3) gives 108. Signed types
    // negate it so negative samples are tested. F32 adds 0.25 so fractions must survive. U32 adds
    // 3e9, which is above the int32 maximum of 2147483647, so a reader that treated the samples as
    // signed would fail.
    const double v = x * 7 + y * 31 + 1;
    switch (t) {
    case PixelType::I8:
    case PixelType::I16:
    case PixelType::I32:
        return -v;
    case PixelType::F32:
        return v + 0.25;
    case PixelType::U32:
        return v + 3e9;
    default:
        return v;
    }
}

// One TIFF variant to write and read back. `bits` and `format` go into the BITSPERSAMPLE and
// SAMPLEFORMAT tags, and `expected` is both the pixel type the reader must report and the key
// `pattern` uses. Unless set, a case is stripped and uncompressed.
struct TiffCase {
    const char* what;
    uint16_t bits, format;
    PixelType expected;
    bool tiled = false;
    uint16_t compression = COMPRESSION_NONE;
};

// Casts v to T and copies its bytes, in native order, into sample slot x. `row` must hold at least
// (x + 1) * sizeof(T) bytes.
template <class T> void fill(std::vector<unsigned char>& row, int x, double v)
{
    const T t = static_cast<T>(v);
    std::memcpy(row.data() + x * sizeof(T), &t, sizeof t);
}

// Writes a width × height grey TIFF of `pages` pages through libtiff; returns its bytes.
std::string writeTiff(const QString& path, const TiffCase& c, int width, int height, int pages = 1,
                      const std::function<void(TIFF*)>& extra = {})
{
    // Each pass of the loop below fills in the tags and data of one page, and `TIFFWriteDirectory`
    // closes that page.
    TIFF* tif = TIFFOpen(path.toLocal8Bit().constData(), "w");
    for (int p = 0; p < pages; ++p) {
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, c.bits);
        TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, c.format);
        TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
        TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tif, TIFFTAG_COMPRESSION, c.compression);
        // `extra` runs after the default tags, so it can replace one of them, as the MINISWHITE
        // test does with PHOTOMETRIC.
        if (extra)
            extra(tif);
        // Bytes per sample: 1 for 8 bits, up to 8 for the 64-bit float case.
        const int bytes = c.bits / 8;
        auto rowOf = [&](int y) {
            std::vector<unsigned char> row(std::size_t(width) * bytes);
            for (int x = 0; x < width; ++x) {
                // Page p adds p * 1000, so a reader that returned the wrong page would show values
                // that are off by 1000.
                const double v = pattern(x, y, c.expected) + p * 1000;
                // The 64-bit test comes first, so float64 is written as double and other IEEEFP
                // cases as float. The 8-bit cases are reduced with fmod to stay in range; for int8
                // a negative v keeps its sign, so -200 becomes -72.
                if (c.bits == 64)
                    fill<double>(row, x, v);
                else if (c.format == SAMPLEFORMAT_IEEEFP)
                    fill<float>(row, x, v);
                else if (c.bits == 8)
                    c.format == SAMPLEFORMAT_INT ? fill<int8_t>(row, x, std::fmod(v, 128)) : fill<uint8_t>(row, x, std::fmod(v, 256));
                else if (c.bits == 16)
                    c.format == SAMPLEFORMAT_INT ? fill<int16_t>(row, x, v) : fill<uint16_t>(row, x, v);
                else
                    c.format == SAMPLEFORMAT_INT ? fill<int32_t>(row, x, v) : fill<uint32_t>(row, x, v);
            }
            return row;
        };
        // The image is cut into 16 × 16 tiles. With a width of 37, the last tile column holds only
        // 5 real pixels.
        if (c.tiled) {
            const int tile = 16;
            TIFFSetField(tif, TIFFTAG_TILEWIDTH, tile);
            TIFFSetField(tif, TIFFTAG_TILELENGTH, tile);
            std::vector<unsigned char> buffer(std::size_t(tile) * tile * bytes);
            for (int ty = 0; ty < height; ty += tile)
                for (int tx = 0; tx < width; tx += tile) {
                    // Each tile is cleared first, so the padding beyond the right and bottom edges
                    // is zero rather than data left over from the previous tile.
                    std::fill(buffer.begin(), buffer.end(), 0);
                    for (int y = ty; y < std::min(height, ty + tile); ++y) {
                        const std::vector<unsigned char> row = rowOf(y);
                        // n is the number of real columns in this tile: 16, or 37 - 32 = 5 in the
                        // last column.
                        const int n = std::min(width - tx, tile);
                        std::memcpy(buffer.data() + std::size_t(y - ty) * tile * bytes, row.data() + tx * bytes, n * bytes);
                    }
                    TIFFWriteTile(tif, buffer.data(), tx, ty, 0, 0);
                }
        } else {
            // Strips are three rows each, and scanlines are written top to bottom, in the order
            // libtiff needs for a stripped image.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 3);
            for (int y = 0; y < height; ++y) {
                std::vector<unsigned char> row = rowOf(y);
                TIFFWriteScanline(tif, row.data(), y, 0);
            }
        }
        TIFFWriteDirectory(tif);
    }
    TIFFClose(tif);
    // The file is read back into memory because `looksLikeTiff` and `readTiff` take bytes, not a
    // path.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll().toStdString();
}

} // namespace

TEST(TiffFile, everySampleTypeAndLayout)
{
    const QTemporaryDir dir;
    const TiffCase cases[] = {
        {"uint8", 8, SAMPLEFORMAT_UINT, PixelType::U8},
        {"int8", 8, SAMPLEFORMAT_INT, PixelType::I8},
        {"uint16", 16, SAMPLEFORMAT_UINT, PixelType::U16},
        {"int16", 16, SAMPLEFORMAT_INT, PixelType::I16},
        {"uint32", 32, SAMPLEFORMAT_UINT, PixelType::U32},
        {"int32", 32, SAMPLEFORMAT_INT, PixelType::I32},
        {"float32", 32, SAMPLEFORMAT_IEEEFP, PixelType::F32},
        {"float64", 64, SAMPLEFORMAT_IEEEFP, PixelType::F32},
        {"uint16 tiled", 16, SAMPLEFORMAT_UINT, PixelType::U16, true},
        {"uint16 LZW", 16, SAMPLEFORMAT_UINT, PixelType::U16, false, COMPRESSION_LZW},
        {"float32 deflate tiled", 32, SAMPLEFORMAT_IEEEFP, PixelType::F32, true, COMPRESSION_ADOBE_DEFLATE},
    };
    for (const TiffCase& c : cases) {
        // Neither 37 nor 21 is a multiple of the 16-pixel tile.
        const int width = 37, height = 21; // not whole tiles or strips
        const std::string bytes = writeTiff(dir.filePath("t.tif"), c, width, height);
        ASSERT_TRUE(looksLikeTiff(bytes)) << c.what;
        // Page index 0 is the first page.
        const ImageRead read = readTiff(bytes, 0, "t.tif");
        ASSERT_TRUE(read.image) << c.what << ": " << read.problem;
        const ImageData& im = *read.image;
        EXPECT_EQ(im.type, c.expected) << c.what;
        ASSERT_EQ(im.width, width);
        ASSERT_EQ(im.height, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The float64 case expects F32 pixels, and its quarter-fraction values are exact
                // in a float. The 8-bit cases use the same fmod as the writer.
                double expected = pattern(x, y, c.expected);
                if (c.bits == 8)
                    expected = std::fmod(expected, c.format == SAMPLEFORMAT_INT ? 128 : 256);
                // Exact equality is sound here: every value is an integer or a quarter fraction
                // well inside float precision.
                ASSERT_EQ(im.value(x, y), expected) << c.what << " at " << x << ", " << y;
            }
    }
}

TEST(TiffFile, pagesColourAndWhiteIsZero)
{
    const QTemporaryDir dir;
    const TiffCase u16{"uint16", 16, SAMPLEFORMAT_UINT, PixelType::U16};
    const std::string threePages = writeTiff(dir.filePath("p.tif"), u16, 8, 4, 3);
    // Index 1 is the second page, so (2, 3) is expected to read 108 + 1000 = 1108.
    const ImageRead second = readTiff(threePages, 1, "p.tif");
    ASSERT_TRUE(second.image) << second.problem;
    EXPECT_EQ(second.pages, 3);
    EXPECT_EQ(second.image->value(2, 3), pattern(2, 3, PixelType::U16) + 1000);
    // Page indices start at 0, but the message counts pages from 1.
    EXPECT_EQ(readTiff(threePages, 3, "p.tif").problem, "p.tif cannot be read as a TIFF image: it has 3 pages, not a page 4.");

    const TiffCase u8{"uint8", 8, SAMPLEFORMAT_UINT, PixelType::U8};
    // MINISWHITE says 0 is white, so the reader is expected to invert the samples: (1, 1) is
    // written as 39 and must read 255 - 39 = 216.
    const std::string white = writeTiff(dir.filePath("w.tif"), u8, 4, 2, 1, [](TIFF* t) {
        TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
    });
    EXPECT_EQ(readTiff(white, 0, "w.tif").image->value(1, 1), 255 - pattern(1, 1, PixelType::U8));

    // RGB, interleaved: luminance 0.299 R + 0.587 G + 0.114 B, rounded.
    const QString rgbPath = dir.filePath("rgb.tif");
    // This is a 2 × 1 image with three 16-bit samples per pixel. No SAMPLEFORMAT tag is set.
    TIFF* tif = TIFFOpen(rgbPath.toLocal8Bit().constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Pixel 0 is (1000, 2000, 3000) and pixel 1 is pure red at full scale.
    uint16_t row[6] = {1000, 2000, 3000, 65535, 0, 0};
    TIFFWriteScanline(tif, row, 0, 0);
    TIFFClose(tif);
    QFile f(rgbPath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const ImageRead rgb = readTiff(f.readAll().toStdString(), 0, "rgb.tif");
    ASSERT_TRUE(rgb.image) << rgb.problem;
    EXPECT_EQ(rgb.image->type, PixelType::U16);
    // 299 + 1174 + 342 = 1815 exactly. Pixel 1 is 0.299 × 65535 = 19594.965, which rounds to
    // 19595.
    EXPECT_EQ(rgb.image->value(0, 0), std::nearbyint(0.299 * 1000 + 0.587 * 2000 + 0.114 * 3000));
    EXPECT_EQ(rgb.image->value(1, 0), std::nearbyint(0.299 * 65535));
}

TEST(TiffFile, refusals)
{
    const QTemporaryDir dir;
    const TiffCase u16{"uint16", 16, SAMPLEFORMAT_UINT, PixelType::U16};
    const std::string good = writeTiff(dir.filePath("g.tif"), u16, 40, 30);
    // Cut anywhere, the file is refused or read whole; never more.
    for (std::size_t n = 0; n < good.size(); n += 7) {
        const ImageRead r = readTiff(std::string_view(good).substr(0, n), 0, "cut.tif");
        EXPECT_NE(r.image.has_value(), !r.problem.empty()) << n;
    }
    EXPECT_FALSE(readTiff("not a tiff at all", 0, "x.tif").image);
    const TiffCase wide{"wide", 8, SAMPLEFORMAT_UINT, PixelType::U8};
    // A width of 9000 is over the 8192 limit quoted in the message.
    const ImageRead tooWide = readTiff(writeTiff(dir.filePath("wide.tif"), wide, 9000, 1), 0, "wide.tif");
    EXPECT_EQ(tooWide.problem, "wide.tif cannot be read as a TIFF image: it is 9000 x 1 pixels; the program takes up "
                               "to 8192 either side.");
    // A 1-bit bilevel image with two pixels, which both fit in one byte.
    TIFF* tif = TIFFOpen(dir.filePath("b.tif").toLocal8Bit().constData(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 2);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    unsigned char bit = 0x80;
    TIFFWriteScanline(tif, &bit, 0, 0);
    TIFFClose(tif);
    QFile f(dir.filePath("b.tif"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(readTiff(f.readAll().toStdString(), 0, "b.tif").problem,
              "b.tif cannot be read as a TIFF image: 1-bit samples of this kind are not measurable.");
}

namespace {

// An MRC file: the header with the fields the reader uses, then nz sections.
std::string mrc(int nx, int ny, int nz, int mode, bool little, bool stamp,
                const std::function<std::vector<unsigned char>(int x, int y, int z)>& pixel, int extended = 0)
{
    // The header is 1024 zero bytes plus `extended` more. The pixel bytes are appended after it.
    std::string h(1024 + extended, '\0');
    // Stores a 32-bit word at `at` in the chosen byte order. With v = 0x0102, little order gives
    // h[at] = 0x02, h[at+1] = 0x01, and big order gives h[at+3] = 0x02, h[at+2] = 0x01.
    auto word = [&h, little](std::size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h[at + (little ? i : 3 - i)] = char((v >> (8 * i)) & 0xff);
    };
    // Offsets 0, 4 and 8 hold the sizes, 12 holds the mode, 28 to 36 repeat the sizes as sample
    // counts, and 92 holds the length of the extended header.
    word(0, nx);
    word(4, ny);
    word(8, nz);
    word(12, mode);
    word(28, nx);
    word(32, ny);
    word(36, nz);
    // The cell length is nx × 1.5, so dividing by nx gives 1.5 per pixel. For nx = 5 the cell is
    // 7.5.
    word(40, std::bit_cast<uint32_t>(float(nx * 1.5f))); // 1.5 Å a pixel
    word(44, std::bit_cast<uint32_t>(float(ny * 1.5f)));
    word(92, extended);
    if (stamp) {
        std::memcpy(&h[208], "MAP ", 4);
        // The two stamp bytes differ between the orders, so a reader can tell the byte order from
        // them.
        h[212] = little ? 0x44 : 0x11;
        h[213] = little ? 0x44 : 0x11;
    }
    // Pixels are written with x varying fastest, then y, then z, each as the bytes `pixel` has
    // already encoded.
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                for (unsigned char b : pixel(x, y, z))
                    h.push_back(char(b));
    return h;
}

// Copies v's native bytes and reverses them when the requested order differs from the host's. A
// uint16 of 0x3c05 in little order is therefore 05 3c on any host.
template <class T> std::vector<unsigned char> bytesOf(T v, bool little)
{
    std::vector<unsigned char> b(sizeof v);
    std::memcpy(b.data(), &v, sizeof v);
    if (little != (std::endian::native == std::endian::little))
        std::reverse(b.begin(), b.end());
    return b;
}

} // namespace

TEST(MrcFile, modesByteOrdersAndSections)
{
    // Each row gives a mode number, the pixel type the reader must report, and an encoder taking a
    // pattern value and a byte order.
    const struct {
        int mode;
        PixelType type;
        std::function<std::vector<unsigned char>(double, bool)> encode;
    } modes[] = {
        {0, PixelType::I8, [](double v, bool) { return std::vector<unsigned char>{static_cast<unsigned char>(int8_t(-v / 8))}; }},
        {1, PixelType::I16, [](double v, bool l) { return bytesOf<int16_t>(int16_t(-v), l); }},
        {2, PixelType::F32, [](double v, bool l) { return bytesOf<float>(float(v + 0.25), l); }},
        {6, PixelType::U16, [](double v, bool l) { return bytesOf<uint16_t>(uint16_t(v + 40000), l); }},
        {12, PixelType::F32, [](double v, bool l) { return bytesOf<uint16_t>(uint16_t(0x3c00 + int(v) % 512), l); }},
    };
    auto expected = [](int mode, double v) {
        switch (mode) {
        case 0: return double(int8_t(-v / 8));
        case 1: return -v;
        case 2: return v + 0.25;
        case 6: return v + 40000;
        default: return 1 + (int(v) % 512) / 1024.0; // 1.0 + mantissa steps of 2^-10
        }
    };
    for (const auto& m : modes)
        for (bool little : {true, false}) {
            const int nx = 5, ny = 4, nz = 3;
            // z * 100 makes each section different from the others.
            auto value = [](int x, int y, int z) { return double(x * 7 + y * 31 + z * 100 + 1); };
            const std::string file = mrc(nx, ny, nz, m.mode, little, true,
                                         [&](int x, int y, int z) { return m.encode(value(x, y, z), little); }, 80);
            ASSERT_TRUE(looksLikeMrc(file));
            // Index 2 is the last of the three sections.
            const ImageRead r = readMrc(file, 2, "s.mrcs");
            ASSERT_TRUE(r.image) << m.mode << ": " << r.problem;
            EXPECT_EQ(r.pages, nz);
            EXPECT_EQ(r.image->type, m.type);
            // The file's first row is the bottom one.
            for (int y = 0; y < ny; ++y)
                for (int x = 0; x < nx; ++x)
                    ASSERT_EQ(r.image->value(x, ny - 1 - y), expected(m.mode, value(x, y, 2)))
                        << "mode " << m.mode << (little ? " little" : " big") << " at " << x << ", " << y;
            EXPECT_DOUBLE_EQ(*r.image->calibration.scaleX, 1.5);
            EXPECT_EQ(r.image->calibration.unit, "Å");
        }
}

TEST(MrcFile, detectionAndRefusals)
{
    // Two bytes per pixel match mode 1, the 16-bit mode used below.
    auto zero = [](int, int, int) { return std::vector<unsigned char>{0, 0}; };
    // Without the stamp: known by its sizes.
    const std::string plain = mrc(6, 4, 2, 1, true, false, zero);
    EXPECT_TRUE(looksLikeMrc(plain));
    // One extra byte breaks that size match, so the data is no longer recognised.
    EXPECT_FALSE(looksLikeMrc(plain + "x"));
    EXPECT_TRUE(readMrc(plain, 1, "p.mrc").image);

    // One section of 6 × 4 × 2 = 48 bytes, 1072 bytes in all.
    const std::string good = mrc(6, 4, 1, 1, true, true, zero);
    const struct {
        std::string bytes;
        int page;
        std::string said;
    } refused[] = {
        {good.substr(0, 1000), 0, "it is shorter than its header."},
        {good.substr(0, good.size() - 1), 0, "it is shorter than its header says."},
        {good, 1, "it has 1 section, not a section 2."},
        {mrc(6, 4, 1, 4, true, true, zero), 0, "mode 4 is not an image mode the program measures."},
        {mrc(9000, 1, 1, 1, true, true, zero), 0, "its header gives no image of 1 to 8192 pixels either side."},
    };
    for (const auto& r : refused) {
        const ImageRead read = readMrc(r.bytes, r.page, "r.mrc");
        EXPECT_FALSE(read.image);
        // Every refusal carries the same prefix, followed by its reason.
        EXPECT_EQ(read.problem, "r.mrc cannot be read as an MRC file: " + r.said);
    }
}
