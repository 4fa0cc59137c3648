/*
 * Decodes one page of a TIFF held in memory through libtiff's client interface. Memory and the
 * callbacks around it give libtiff read, seek and map access to the bytes and catch its last error
 * message; readTiff opens the file, selects the page, reads the layout tags into a Layout and
 * checks them. readPixels then walks strips or tiles and hands each decoded block to takeBlock,
 * which copies grey samples directly or converts them through sample and store, folding RGB into
 * one luminance value.
 */
#include "core/image/tifffile.hpp"

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace mirov::image {

namespace {

// The file's bytes as libtiff reads them.
struct Memory {
    std::string_view bytes;
    toff_t at = 0;
    std::string error; // libtiff's last complaint
};

tmsize_t readProc(thandle_t h, void* buffer, tmsize_t size)
{
    auto* m = static_cast<Memory*>(h);
    // Reads stop at the end of the bytes and report how many were copied, so a short file gives
    // short reads rather than overruns.
    if (size < 0 || m->at >= m->bytes.size())
        return 0;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), m->bytes.size() - m->at);
    std::memcpy(buffer, m->bytes.data() + m->at, n);
    m->at += n;
    return static_cast<tmsize_t>(n);
}

// The file is opened for reading only; any write reports 0 bytes.
tmsize_t writeProc(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekProc(thandle_t h, toff_t offset, int whence)
{
    auto* m = static_cast<Memory*>(h);
    const toff_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->bytes.size() : 0;
    m->at = base + offset; // reading beyond the end reads nothing
    return m->at;
}

int closeProc(thandle_t) { return 0; }
toff_t sizeProc(thandle_t h) { return static_cast<Memory*>(h)->bytes.size(); }

int mapProc(thandle_t h, void** base, toff_t* size)
{
    // Maps the buffer in place instead of copying it; returning 1 reports success.
    auto* m = static_cast<Memory*>(h);
    *base = const_cast<char*>(m->bytes.data());
    *size = m->bytes.size();
    return 1;
}

void unmapProc(thandle_t, void*, toff_t) {}

int errorProc(TIFF*, void* user, const char*, const char* format, va_list args)
{
    char text[512];
    // Messages longer than the buffer are cut to 511 characters; only the last error is kept.
    std::vsnprintf(text, sizeof text, format, args);
    static_cast<Memory*>(user)->error = text;
    return 1;
}

// Warnings are dropped.
int warningProc(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct Closer {
    void operator()(TIFF* t) const { TIFFClose(t); }
};

// The pixel type of the samples, or nullopt when the program does not measure it.
std::optional<PixelType> typeOf(uint16_t bits, uint16_t format)
{
    // Any sample format other than unsigned, signed or IEEE float is refused.
    const bool isInt = format == SAMPLEFORMAT_INT, isFloat = format == SAMPLEFORMAT_IEEEFP;
    if (format != SAMPLEFORMAT_UINT && !isInt && !isFloat)
        return std::nullopt;
    switch (bits) {
    case 8:
        // 8- and 16-bit samples must be integers; 32-bit may be any of the three; 64-bit only
        // float, narrowed to F32.
        return isFloat ? std::nullopt : std::optional(isInt ? PixelType::I8 : PixelType::U8);
    case 16:
        return isFloat ? std::nullopt : std::optional(isInt ? PixelType::I16 : PixelType::U16);
    case 32:
        return isFloat ? PixelType::F32 : isInt ? PixelType::I32 : PixelType::U32;
    case 64:
        return isFloat ? std::optional(PixelType::F32) : std::nullopt; // doubles kept as singles
    default:
        return std::nullopt;
    }
}

template <class T> double sampleAt(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return static_cast<double>(v);
}

double sample(const unsigned char* p, uint16_t bits, uint16_t format)
{
    const bool isInt = format == SAMPLEFORMAT_INT, isFloat = format == SAMPLEFORMAT_IEEEFP;
    switch (bits) {
    case 8:
        return isInt ? sampleAt<int8_t>(p) : sampleAt<uint8_t>(p);
    case 16:
        return isInt ? sampleAt<int16_t>(p) : sampleAt<uint16_t>(p);
    case 32:
        return isFloat ? sampleAt<float>(p) : isInt ? sampleAt<int32_t>(p) : sampleAt<uint32_t>(p);
    default:
        // Only 64-bit samples reach here, since typeOf refuses the other sizes.
        return sampleAt<double>(p);
    }
}

template <class T> void put(ImageData& image, std::size_t i, double v)
{
    const T t = static_cast<T>(v);
    std::memcpy(image.pixels.data() + i * sizeof(T), &t, sizeof t);
}

// Stores a value of the image's type; luminance is rounded for integer types.
void store(ImageData& image, std::size_t i, double v)
{
    switch (image.type) {
    case PixelType::U8:
        // Integer types round to nearest and clamp to their range: 300.6 stored as U8 becomes 255,
        // and -3.2 becomes 0.
        return put<uint8_t>(image, i, std::clamp(std::nearbyint(v), 0.0, 255.0));
    case PixelType::I8:
        return put<int8_t>(image, i, std::clamp(std::nearbyint(v), -128.0, 127.0));
    case PixelType::U16:
        return put<uint16_t>(image, i, std::clamp(std::nearbyint(v), 0.0, 65535.0));
    case PixelType::I16:
        return put<int16_t>(image, i, std::clamp(std::nearbyint(v), -32768.0, 32767.0));
    case PixelType::U32:
        return put<uint32_t>(image, i, std::clamp(std::nearbyint(v), 0.0, 4294967295.0));
    case PixelType::I32:
        return put<int32_t>(image, i, std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
    case PixelType::F32:
        // Finite values beyond float range clamp to ±3.4e38; NaN and infinities pass through
        // unchanged.
        return put<float>(image, i, std::isfinite(v) && std::fabs(v) > 3.4e38 ? std::copysign(3.4e38, v) : v);
    }
}

struct Layout {
    uint32_t width = 0, height = 0;
    uint16_t bits = 8, format = SAMPLEFORMAT_UINT, samples = 1, planar = PLANARCONFIG_CONTIG, photometric = 0;
    // RGB needs three or more samples and the RGB photometric tag; readTiff refuses any file where
    // the two disagree.
    bool rgb() const { return samples >= 3 && photometric == PHOTOMETRIC_RGB; }
    // Whole bytes only; with the sizes typeOf accepts this is 1, 2, 4 or 8.
    std::size_t sampleBytes() const { return bits / 8; }
};

// One decoded block (a strip or a tile) of plane `plane`: `columns` × `rows` samples per row
// group at (x0, y0), written into the image. RGB planes add their weighted part.
void takeBlock(ImageData& image, const Layout& l, const unsigned char* block, uint32_t x0, uint32_t y0,
               uint32_t columns, uint32_t rows, uint16_t plane, std::vector<double>& rgbSum)
{
    static constexpr double weight[3] = {0.299, 0.587, 0.114};
    // With separate planes each block holds one sample a pixel; contiguous blocks interleave all
    // samples.
    const std::size_t perPixel = l.planar == PLANARCONFIG_CONTIG ? l.samples : 1;
    // The fast path needs one sample a pixel, no RGB and a file sample size equal to the image's,
    // which rules out 64-bit floats. Block rows are columns samples apart, but only the part
    // inside the image width is copied, clipping edge tiles.
    if (perPixel == 1 && !l.rgb() && l.sampleBytes() == bytesPerPixel(image.type)) {
        // Grey samples as stored: whole row pieces at once.
        if (plane != 0)
            return;
        const std::size_t n = std::min<std::size_t>(columns, l.width - x0) * l.sampleBytes();
        for (uint32_t r = 0; r < rows && y0 + r < l.height; ++r)
            std::memcpy(image.pixels.data() + (std::size_t(y0 + r) * l.width + x0) * l.sampleBytes(),
                        block + std::size_t(r) * columns * l.sampleBytes(), n);
        return;
    }
    // Rows and columns beyond the image, in the last strip or edge tiles, are skipped.
    for (uint32_t r = 0; r < rows && y0 + r < l.height; ++r)
        for (uint32_t c = 0; c < columns && x0 + c < l.width; ++c) {
            const unsigned char* p = block + ((std::size_t(r) * columns + c) * perPixel) * l.sampleBytes();
            const std::size_t i = std::size_t(y0 + r) * l.width + (x0 + c);
            // Grey pixels with more than one sample take only the first, and only plane 0 is used.
            if (!l.rgb()) {
                if (plane == 0)
                    store(image, i, sample(p, l.bits, l.format));
                continue;
            }
            // Interleaved RGB sums the first three samples with the 0.299, 0.587, 0.114 luminance
            // weights; a fourth is ignored. Example: 8-bit (200, 100, 50) gives 59.8 + 58.7 + 5.7
            // = 124.2, stored as 124 in U8.
            if (l.planar == PLANARCONFIG_CONTIG) {
                double v = 0;
                for (int s = 0; s < 3; ++s)
                    v += weight[s] * sample(p + s * l.sampleBytes(), l.bits, l.format);
                store(image, i, v);
            } else if (plane < 3) {
                rgbSum[i] += weight[plane] * sample(p, l.bits, l.format);
                if (plane == 2)
                    store(image, i, rgbSum[i]);
            }
        }
}

std::string readPixels(TIFF* tif, const Layout& l, ImageData& image)
{
    // At most three planes are read; rgbSum holds one running sum per pixel only for separate RGB
    // planes, otherwise it stays empty.
    const uint16_t planes = l.planar == PLANARCONFIG_SEPARATE ? std::min<uint16_t>(l.samples, 3) : 1;
    std::vector<double> rgbSum(l.rgb() && l.planar == PLANARCONFIG_SEPARATE ? image.pixels.size() / bytesPerPixel(image.type) : 0);
    if (TIFFIsTiled(tif)) {
        uint32_t tw = 0, th = 0;
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &th);
        const tmsize_t size = TIFFTileSize(tif);
        if (tw == 0 || th == 0 || size <= 0)
            return "its tiles are not readable";
        std::vector<unsigned char> tile(static_cast<std::size_t>(size));
        // Tiles are read plane by plane, each at its top-left (x, y); takeBlock clips tiles that
        // overhang the image.
        for (uint16_t plane = 0; plane < planes; ++plane)
            for (uint32_t y = 0; y < l.height; y += th)
                for (uint32_t x = 0; x < l.width; x += tw) {
                    if (TIFFReadTile(tif, tile.data(), x, y, 0, plane) < 0)
                        return "a tile cannot be decoded";
                    takeBlock(image, l, tile.data(), x, y, tw, th, plane, rgbSum);
                }
        return {};
    }
    uint32_t rowsPerStrip = 0;
    if (!TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip) || rowsPerStrip == 0)
        return "its strips are not readable";
    // Example: height 100 and 32 rows a strip give strips at y 0, 32, 64 and 96, the last holding
    // 4 rows inside the image.
    rowsPerStrip = std::min(rowsPerStrip, l.height);
    const tmsize_t size = TIFFStripSize(tif);
    if (size <= 0)
        return "its strips are not readable";
    std::vector<unsigned char> strip(static_cast<std::size_t>(size));
    // Strips are numbered plane after plane, so plane p's strip s has index p × stripsPerPlane +
    // s.
    const uint32_t stripsPerPlane = TIFFNumberOfStrips(tif) / planes;
    for (uint16_t plane = 0; plane < planes; ++plane)
        for (uint32_t s = 0; s < stripsPerPlane; ++s) {
            const uint32_t y = s * rowsPerStrip;
            if (y >= l.height)
                break;
            if (TIFFReadEncodedStrip(tif, plane * stripsPerPlane + s, strip.data(), size) < 0)
                return "a strip cannot be decoded";
            takeBlock(image, l, strip.data(), 0, y, l.width, rowsPerStrip, plane, rgbSum);
        }
    return {};
}

} // namespace

bool looksLikeTiff(std::string_view b)
{
    // Accepts the little-endian II and big-endian MM markers with version 42 (classic) or 43
    // (BigTIFF), the version word read in the order the marker names.
    return b.size() >= 4 && ((b[0] == 'I' && b[1] == 'I' && (b[2] == 42 || b[2] == 43) && b[3] == 0)
                             || (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && (b[3] == 42 || b[3] == 43)));
}

ImageRead readTiff(std::string_view bytes, int page, const std::string& name)
{
    ImageRead read;
    auto refused = [&read, &name](const std::string& why) {
        read.problem = name + " cannot be read as a TIFF image: " + why + ".";
        // Resetting the image keeps a refused read from returning partial pixels.
        read.image.reset();
        return read;
    };
    Memory memory{bytes, 0, {}};
    std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
    // The error handler writes into memory, so libtiff's message can be appended to a refusal.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), errorProc, &memory);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), warningProc, &memory);
    // No single allocation beyond the largest image of 4-byte samples in three planes.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(MaxImageSide) * MaxImageSide * 4 * 3);
    // Closer runs TIFFClose when tif leaves scope, on whichever path returns.
    std::unique_ptr<TIFF, Closer> tif(TIFFClientOpenExt(name.c_str(), "r", &memory, readProc, writeProc, seekProc,
                                                        closeProc, sizeProc, mapProc, unmapProc, options.get()));
    if (!tif)
        return refused(memory.error.empty() ? "it is not a TIFF file" : memory.error);
    // Set before the page test so a refusal still reports the page count.
    read.pages = TIFFNumberOfDirectories(tif.get());
    if (page < 0 || page >= read.pages || !TIFFSetDirectory(tif.get(), static_cast<tdir_t>(page)))
        return refused("it has " + std::to_string(read.pages) + (read.pages == 1 ? " page" : " pages") + ", not a page "
                       + std::to_string(page + 1));

    Layout l;
    TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &l.width);
    TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &l.height);
    // Absent tags here take libtiff's defaults; width, height and photometric are read without
    // defaults and stay 0 when absent.
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &l.bits);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLEFORMAT, &l.format);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &l.samples);
    TIFFGetFieldDefaulted(tif.get(), TIFFTAG_PLANARCONFIG, &l.planar);
    TIFFGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &l.photometric);
    const std::optional<PixelType> type = typeOf(l.bits, l.format);
    if (!type)
        return refused(std::to_string(l.bits) + "-bit samples of this kind are not measurable");
    // Three or more samples must go with RGB photometric and fewer with anything else but palette.
    if (l.samples < 1 || (l.samples >= 3) != (l.photometric == PHOTOMETRIC_RGB) || l.photometric == PHOTOMETRIC_PALETTE)
        return refused("only grey and RGB images are measurable");
    if (l.samples > 4)
        return refused("it has " + std::to_string(l.samples) + " samples a pixel");
    if (l.width > uint32_t(MaxImageSide) || l.height > uint32_t(MaxImageSide))
        return refused("it is " + std::to_string(l.width) + " x " + std::to_string(l.height)
                       + " pixels; the program takes up to " + std::to_string(MaxImageSide) + " either side");

    ImageData image;
    if (const std::string why = allocateImage(image, int(l.width), int(l.height), *type); !why.empty())
        return refused(why);
    if (const std::string why = readPixels(tif.get(), l, image); !why.empty())
        return refused(memory.error.empty() ? why : why + " (" + memory.error + ")");
    // Min-is-white unsigned images are inverted against the full range of their sample size: 8-bit
    // 10 becomes 245, and 16-bit values are taken from 65535.
    if (l.photometric == PHOTOMETRIC_MINISWHITE && l.format == SAMPLEFORMAT_UINT && l.bits <= 16) {
        const double top = l.bits == 8 ? 255 : 65535;
        for (std::size_t i = 0, n = std::size_t(l.width) * l.height; i < n; ++i)
            store(image, i, top - image.value(int(i % l.width), int(i / l.width)));
    }
    read.image = std::move(image);
    return read;
}

} // namespace mirov::image
