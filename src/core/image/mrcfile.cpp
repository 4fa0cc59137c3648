/*
 * Reads one section of an MRC map or stack from bytes held in memory. headerOf settles the byte
 * order, and the Header it returns decodes every header word; modeOf and extentOf turn those words
 * into a pixel type, a section size and a data offset, a chain both looksLikeMrc and readMrc build
 * on. readMrc then copies or converts the section row by row into an ImageData, flipping it
 * vertically, and takes the pixel size from the cell and sampling words.
 */
#include "core/image/mrcfile.hpp"

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

namespace mirov::image {

namespace {

constexpr std::size_t HeaderBytes = 1024;

// The header words in the file's byte order.
class Header {
public:
    Header(std::string_view bytes, bool little) : bytes_(bytes), little_(little) {}

    // Assembles the four bytes at offset, lowest first when little: bytes 01 02 03 04 give
    // 0x04030201 little and 0x01020304 big.
    uint32_t word(std::size_t offset) const
    {
        unsigned char b[4];
        std::memcpy(b, bytes_.data() + offset, 4);
        return little_ ? uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24
                       : uint32_t(b[3]) | uint32_t(b[2]) << 8 | uint32_t(b[1]) << 16 | uint32_t(b[0]) << 24;
    }
    int32_t integer(std::size_t offset) const { return static_cast<int32_t>(word(offset)); }
    // The same bits reinterpreted, so float fields follow the file's byte order too.
    float real(std::size_t offset) const { return std::bit_cast<float>(word(offset)); }
    bool little() const { return little_; }

private:
    std::string_view bytes_;
    bool little_;
};

struct Mode {
    PixelType type;
    std::size_t fileBytes; // per pixel in the file
};

std::optional<Mode> modeOf(int32_t mode, bool unsignedBytes)
{
    switch (mode) {
    case 0:
        return Mode{unsignedBytes ? PixelType::U8 : PixelType::I8, 1};
    case 1:
        return Mode{PixelType::I16, 2};
    case 2:
        return Mode{PixelType::F32, 4};
    case 6:
        return Mode{PixelType::U16, 2};
    case 12:
        // Mode 12 keeps 2 bytes a pixel in the file but widens to a 32-bit float in the image, so
        // file and image row sizes differ for it.
        return Mode{PixelType::F32, 2};
    default:
        return std::nullopt;
    }
}

// IMOD marks unsigned bytes in mode 0 by its stamp and flag bit 0.
bool unsignedBytes(const Header& h)
{
    return h.integer(152) == 1146047817 && (h.integer(156) & 1) != 0;
}

// The byte order the machine stamp names; otherwise the one that gives a known mode.
Header headerOf(std::string_view bytes)
{
    // 0x44 selects little-endian and 0x11 big-endian; any other byte falls back to reading the
    // mode word little-endian, and a file whose mode is unknown that way is read big-endian.
    const auto stamp = static_cast<unsigned char>(bytes[212]);
    if (stamp == 0x44 || stamp == 0x11)
        return Header(bytes, stamp == 0x44);
    const Header little(bytes, true);
    return modeOf(little.integer(12), false) ? little : Header(bytes, false);
}

// Sizes of a section and the whole data, when the header's are sound.
struct Extent {
    int32_t nx = 0, ny = 0, nz = 0;
    std::size_t offset = 0, sectionBytes = 0;
};

std::optional<Extent> extentOf(const Header& h, const Mode& mode)
{
    Extent e{h.integer(0), h.integer(4), h.integer(8), 0, 0};
    const int32_t extended = h.integer(92);
    // Every size must be at least 1 and a negative extended size is refused; nz has no upper limit
    // here.
    if (e.nx < 1 || e.ny < 1 || e.nz < 1 || extended < 0 || e.nx > MaxImageSide || e.ny > MaxImageSide)
        return std::nullopt;
    // The extended header lies between the fixed header and the data, so it shifts the data
    // offset.
    e.offset = HeaderBytes + static_cast<std::size_t>(extended);
    // Example: a 512 × 512 section in mode 1 takes 512 × 512 × 2 = 524288 bytes; sides of at least
    // 1 keep this above 0 for the divisions that use it.
    e.sectionBytes = std::size_t(e.nx) * std::size_t(e.ny) * mode.fileBytes;
    return e;
}

float halfToFloat(uint16_t h)
{
    const int sign = h >> 15, exponent = (h >> 10) & 0x1f, mantissa = h & 0x3ff;
    float v;
    // Exponent 0 gives subnormals, 31 infinity or NaN, anything else the mantissa with its hidden
    // bit, scaled; 0x3C00 has exponent 15 and mantissa 0, giving 1024 × 2^-10 = 1.
    if (exponent == 0)
        v = std::ldexp(float(mantissa), -24);
    else if (exponent == 31)
        v = mantissa ? NAN : INFINITY;
    else
        v = std::ldexp(float(mantissa | 0x400), exponent - 25);
    return sign ? -v : v;
}

} // namespace

bool looksLikeMrc(std::string_view bytes)
{
    if (bytes.size() < HeaderBytes)
        return false;
    // The stamp alone is enough; without it the data after the offset must be exactly nz whole
    // sections, so trailing bytes fail the check.
    if (bytes.substr(208, 4) == "MAP ")
        return true;
    const Header h = headerOf(bytes);
    const std::optional<Mode> mode = modeOf(h.integer(12), unsignedBytes(h));
    const std::optional<Extent> e = mode ? extentOf(h, *mode) : std::nullopt;
    return e && e->offset <= bytes.size() && (bytes.size() - e->offset) / e->sectionBytes == std::size_t(e->nz)
        && (bytes.size() - e->offset) % e->sectionBytes == 0;
}

ImageRead readMrc(std::string_view bytes, int page, const std::string& name)
{
    ImageRead read;
    auto refused = [&read, &name](const std::string& why) {
        read.problem = name + " cannot be read as an MRC file: " + why + ".";
        return read;
    };
    if (bytes.size() < HeaderBytes)
        return refused("it is shorter than its header");
    const Header h = headerOf(bytes);
    const std::optional<Mode> mode = modeOf(h.integer(12), unsignedBytes(h));
    if (!mode)
        return refused("mode " + std::to_string(h.integer(12)) + " is not an image mode the program measures");
    const std::optional<Extent> e = extentOf(h, *mode);
    if (!e)
        return refused("its header gives no image of 1 to " + std::to_string(MaxImageSide) + " pixels either side");
    // Set before the page test so a refusal still reports how many sections there are.
    read.pages = e->nz;
    if (page < 0 || page >= e->nz)
        return refused("it has " + std::to_string(e->nz) + (e->nz == 1 ? " section" : " sections") + ", not a section "
                       + std::to_string(page + 1));
    const std::size_t start = e->offset + std::size_t(page) * e->sectionBytes;
    // At least page + 1 whole sections must follow the offset for the section at start to lie
    // inside the bytes.
    if (e->offset > bytes.size() || (bytes.size() - e->offset) / e->sectionBytes <= std::size_t(page))
        return refused("it is shorter than its header says");

    ImageData image;
    if (const std::string why = allocateImage(image, e->nx, e->ny, mode->type); !why.empty())
        return refused(why);
    const bool swap = h.little() != (std::endian::native == std::endian::little);
    const std::size_t rowBytes = std::size_t(e->nx) * mode->fileBytes;
    const std::size_t outRowBytes = std::size_t(e->nx) * bytesPerPixel(mode->type);
    for (int32_t y = 0; y < e->ny; ++y) {
        const unsigned char* from = reinterpret_cast<const unsigned char*>(bytes.data()) + start + std::size_t(y) * rowBytes;
        // File row y lands at image row ny - 1 - y, putting the file's first row at the bottom.
        unsigned char* to = image.pixels.data() + std::size_t(e->ny - 1 - y) * outRowBytes;
        if (h.integer(12) == 12) {
            for (int32_t x = 0; x < e->nx; ++x) {
                // Each half is assembled in the file's order, widened, and stored at 4 bytes a
                // pixel.
                const uint16_t half = swap ? uint16_t(from[2 * x] << 8 | from[2 * x + 1])
                                           : uint16_t(from[2 * x + 1] << 8 | from[2 * x]);
                const float v = halfToFloat(half);
                std::memcpy(to + 4 * std::size_t(x), &v, 4);
            }
            continue;
        }
        std::memcpy(to, from, rowBytes);
        // Reverses the bytes of each sample in place; single bytes need no swap.
        if (swap && mode->fileBytes > 1)
            for (std::size_t i = 0; i < rowBytes; i += mode->fileBytes)
                for (std::size_t a = 0, b = mode->fileBytes - 1; a < b; ++a, --b)
                    std::swap(to[i + a], to[i + b]);
    }
    // Pixel size is cell length over sampling count: cellX 1000 with mx 500 gives 2 Å a pixel. An
    // unusable Y pair reuses the X scale; an unusable X pair leaves the calibration unset.
    const int32_t mx = h.integer(28);
    const float cellX = h.real(40), cellY = h.real(44);
    const int32_t my = h.integer(32);
    if (mx > 0 && cellX > 0 && std::isfinite(cellX)) {
        image.calibration.scaleX = double(cellX) / mx;
        image.calibration.scaleY = my > 0 && cellY > 0 && std::isfinite(cellY) ? double(cellY) / my : *image.calibration.scaleX;
        image.calibration.unit = "Å";
    }
    read.image = std::move(image);
    return read;
}

} // namespace mirov::image
