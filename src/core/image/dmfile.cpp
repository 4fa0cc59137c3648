/*
 * Reads one 2-D image out of a DigitalMicrograph file through its parsed tag tree.
 * readDigitalMicrograph parses the tags and lists the ImageList entries with two or three
 * dimensions as pages. For the chosen page, readPixels checks the pixel type and the size against
 * the stored data. It then copies the bytes, swapping their order when the file's byte order
 * differs from the machine's. readCalibration fills in scale, origin, unit, beam energy and camera
 * length where the tags give them. Every refusal is returned as a sentence that starts with the
 * file name.
 */
#include "core/image/dmfile.hpp"

#include "core/image/dmtags.hpp"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <variant>

namespace mirov::image {

namespace {

using dm::Tag;

// The ImageList entries that hold 2-D images (or stacks of them), the thumbnail left out.
std::vector<const Tag*> dataImages(const Tag& root)
{
    std::vector<const Tag*> images;
    const Tag* list = root.find({"ImageList"});
    if (!list)
        return images;
    // Entry 0 is skipped only when more entries follow; a list with a single entry keeps it.
    for (std::size_t i = list->entries.size() > 1 ? 1 : 0; i < list->entries.size(); ++i) {
        const Tag* dimensions = list->entries[i].find({"ImageData", "Dimensions"});
        // Two dimensions make a single image; three make a stack whose third dimension is its
        // depth.
        if (dimensions && (dimensions->entries.size() == 2 || dimensions->entries.size() == 3))
            images.push_back(&list->entries[i]);
    }
    return images;
}

// How the file stores the pixels of a DataType and what they become here.
struct Stored {
    PixelType type;
    std::size_t bytes; // per pixel in the file
};

// The pixels of a DataType code, or the sentence's end saying why they are refused.
std::variant<Stored, std::string> storedPixels(double dataType)
{
    // Codes outside 0..1000, and NaN, which fails both tests, become -1. This keeps the cast to
    // int defined and makes the message say "out of range".
    const int code = dataType >= 0 && dataType <= 1000 ? static_cast<int>(dataType) : -1;
    switch (code) {
    case 1:
        return Stored{PixelType::I16, 2};
    case 2:
        return Stored{PixelType::F32, 4};
    case 6:
    case 14: // binary: 0 or 1 in a byte
        return Stored{PixelType::U8, 1};
    case 7:
        return Stored{PixelType::I32, 4};
    case 9:
        return Stored{PixelType::I8, 1};
    case 10:
        return Stored{PixelType::U16, 2};
    case 11:
        return Stored{PixelType::U32, 4};
    // Eight-byte reals become F32: copyPixels narrows each one to a float.
    case 12:
        return Stored{PixelType::F32, 8};
    case 3:
    case 5:
    case 13:
        return std::string("a complex image");
    case 8:
    case 23:
        return std::string("a colour (RGB) image");
    }
    // Any unlisted code, e.g. 4, gives "pixels of DigitalMicrograph data type 4".
    return "pixels of DigitalMicrograph data type " + (code < 0 ? std::string("out of range") : std::to_string(code));
}

std::optional<double> finiteNumber(const Tag* tag, bool littleEndian)
{
    // A missing tag and a non-finite number both give nothing.
    const auto v = tag ? dm::numberOf(*tag, littleEndian) : std::nullopt;
    return v && std::isfinite(*v) ? v : std::nullopt;
}

std::optional<uint64_t> wholeNumber(const Tag& tag, bool littleEndian)
{
    const auto v = finiteNumber(&tag, littleEndian);
    // Refuses negatives, fractions and values above 2^53, beyond which a double no longer holds
    // every integer.
    if (!v || *v < 0 || *v > 0x1p53 || *v != std::floor(*v))
        return std::nullopt;
    return static_cast<uint64_t>(*v);
}

// The product, or nothing when it would exceed `limit`.
std::optional<uint64_t> product(std::initializer_list<uint64_t> factors, uint64_t limit)
{
    uint64_t p = 1;
    for (const uint64_t f : factors) {
        // Checked before multiplying, so the product never wraps: with limit 1000, factors 10, 20
        // and 8 fail at 8 because 200 > 1000 / 8. A zero factor makes the product 0.
        if (f != 0 && p > limit / f)
            return std::nullopt;
        p *= f;
    }
    return p;
}

float narrowed(double v)
{
    constexpr double largest = std::numeric_limits<float>::max();
    // Finite doubles beyond float range are clamped to ±float max instead of becoming infinities;
    // infinities and NaN pass through unchanged.
    return static_cast<float>(std::isfinite(v) ? std::clamp(v, -largest, largest) : v);
}

void copyPixels(std::string_view data, bool littleEndian, std::size_t storedBytes, ImageData& image)
{
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    const bool swap = littleEndian != (std::endian::native == std::endian::little);
    unsigned char* out = image.pixels.data();
    if (storedBytes == 8) {
        for (std::size_t i = 0; i < count; ++i) {
            unsigned char b[8];
            // Copying through a byte buffer keeps the unaligned read defined, and the bytes are
            // reversed before they are taken as a double.
            std::memcpy(b, data.data() + i * 8, 8);
            if (swap)
                std::reverse(b, b + 8);
            double v;
            std::memcpy(&v, b, 8);
            const float f = narrowed(v);
            std::memcpy(out + i * 4, &f, 4);
        }
        return;
    }
    // Only width x height pixels are copied, so a stack yields its first plane; readPixels has
    // checked that the data holds at least that many bytes.
    std::memcpy(out, data.data(), count * storedBytes);
    if (swap && storedBytes > 1)
        for (std::size_t i = 0; i < count; ++i)
            std::reverse(out + i * storedBytes, out + (i + 1) * storedBytes);
}

// The pixels of an ImageList entry, or a sentence saying why not.
std::string readPixels(const Tag& entry, bool littleEndian, const std::string& name, ImageData& image)
{
    const Tag* data = entry.find({"ImageData", "Data"});
    const Tag* dataType = entry.find({"ImageData", "DataType"});
    // Dereferenced without a check because dataImages lists only entries whose Dimensions tag
    // exists with two or three entries.
    const Tag& dimensions = *entry.find({"ImageData", "Dimensions"});
    if (!data || !data->array || data->fields.size() != 1)
        return name + " holds an image without pixel data.";
    // 64-bit integer arrays are refused by their field type before the DataType tag is read.
    if (data->fields[0] == dm::Type::Int64 || data->fields[0] == dm::Type::UInt64)
        return name + " holds 64-bit integer pixels, which the program does not read.";
    const auto code = finiteNumber(dataType, littleEndian);
    if (!code)
        return name + " holds an image without its data type.";
    const auto stored = storedPixels(*code);
    if (const auto* refused = std::get_if<std::string>(&stored))
        return name + " holds " + *refused + ", which the program does not read.";
    const auto [type, storedBytes] = std::get<Stored>(stored);

    const auto width = wholeNumber(dimensions.entries[0], littleEndian);
    const auto height = wholeNumber(dimensions.entries[1], littleEndian);
    const auto depth = dimensions.entries.size() == 3 ? wholeNumber(dimensions.entries[2], littleEndian)
                                                      : std::optional<uint64_t>{1};
    if (!width || !height || !depth)
        return name + " holds an image whose size is not a whole number of pixels.";
    // Checked before allocating, so the pixels never take more memory than the file.
    const auto needed = product({*width, *height, *depth, storedBytes}, data->data.size());
    if (needed != data->data.size())
        return name + " holds an image of " + std::to_string(*width) + " x " + std::to_string(*height) +
               (*depth != 1 ? " x " + std::to_string(*depth) : "") + " pixels whose data has another size.";
    // Clamped to INT_MAX so the conversion to int stays defined.
    const auto side = [](uint64_t v) { return static_cast<int>(std::min<uint64_t>(v, INT_MAX)); };
    // allocateImage's non-empty result is its refusal, returned with the file name in front.
    if (const std::string problem = allocateImage(image, side(*width), side(*height), type); !problem.empty())
        return name + ": " + problem;
    copyPixels(data->data, littleEndian, storedBytes, image);
    return {};
}

void readCalibration(const Tag& entry, bool littleEndian, ImageCalibration& calibration)
{
    if (const Tag* axes = entry.find({"ImageData", "Calibrations", "Dimension"})) {
        std::string units[2];
        std::optional<double>* scales[2] = {&calibration.scaleX, &calibration.scaleY};
        std::optional<double>* origins[2] = {&calibration.originX, &calibration.originY};
        for (std::size_t i = 0; i < 2 && i < axes->entries.size(); ++i) {
            const Tag& axis = axes->entries[i];
            const auto scale = finiteNumber(axis.find({"Scale"}), littleEndian);
            // A zero scale is not stored, leaving scaleX or scaleY as they were.
            if (scale && *scale != 0)
                *scales[i] = scale;
            *origins[i] = finiteNumber(axis.find({"Origin"}), littleEndian);
            if (const Tag* unit = axis.find({"Units"}))
                units[i] = dm::textOf(*unit, littleEndian).value_or("");
        }
        // The x unit wins; the y unit is used only when x has none.
        calibration.unit = units[0].empty() ? units[1] : units[0];
    }
    const Tag* microscope = entry.find({"ImageTags", "Microscope Info"});
    if (!microscope)
        return;
    const auto positive = [&](std::string_view key) {
        const auto v = finiteNumber(microscope->find({key}), littleEndian);
        return v && *v > 0 ? v : std::nullopt;
    };
    if (const auto volts = positive("Voltage"))
        calibration.beamEnergy = *volts / 1000;
    // STEM Camera Length comes first; Camera Length is tried only when that is absent or not
    // positive.
    calibration.cameraLength = positive("STEM Camera Length");
    if (!calibration.cameraLength)
        calibration.cameraLength = positive("Camera Length");
}

} // namespace

bool looksLikeDigitalMicrograph(std::string_view bytes)
{
    return dm::readHeader(bytes).has_value();
}

ImageRead readDigitalMicrograph(std::string_view bytes, int page, const std::string& name)
{
    ImageRead read;
    const dm::TagParse parse = dm::parseTags(bytes);
    if (!parse.file) {
        read.problem = name + " is not a DigitalMicrograph file: " + parse.problem + ".";
        return read;
    }
    const bool littleEndian = parse.file->littleEndian;
    const std::vector<const Tag*> images = dataImages(parse.file->root);
    // Set before the page check, so a refusal still tells the caller how many images exist.
    read.pages = static_cast<int>(images.size());
    if (images.empty()) {
        read.problem = name + " holds no 2-D image.";
        return read;
    }
    if (page < 0 || page >= read.pages) {
        read.problem = name + " holds " + std::to_string(read.pages) + (read.pages == 1 ? " image" : " images") +
                       "; there is no image " + std::to_string(static_cast<int64_t>(page) + 1) + ".";
        return read;
    }
    ImageData image;
    read.problem = readPixels(*images[page], littleEndian, name, image);
    if (!read.problem.empty())
        return read;
    // Calibration is read only once the pixels are in; on any failure read.image stays empty.
    readCalibration(*images[page], littleEndian, image.calibration);
    read.image = std::move(image);
    return read;
}

} // namespace mirov::image
