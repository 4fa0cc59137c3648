#pragma once
// A recorded image as a camera file holds it: its size, the pixel type the file stores (kept,
// so the full dynamic range reaches the measurement) and what the file says of its scale.
// The readers of the camera formats return one; nothing is converted on reading except
// byte order.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mirov::image {

enum class PixelType { U8, I8, U16, I16, U32, I32, F32 };

inline constexpr std::size_t bytesPerPixel(PixelType t)
{
    switch (t) {
    case PixelType::U8:
    case PixelType::I8:
        return 1;
    case PixelType::U16:
    case PixelType::I16:
        return 2;
    default:
        return 4;
    }
}

// The largest image taken, either side.
inline constexpr int MaxImageSide = 8192;

// What a file says of its scale and the microscope; each only when the file holds it.
struct ImageCalibration {
    std::optional<double> scaleX, scaleY;   // units per pixel
    std::optional<double> originX, originY; // pixels
    std::string unit;                       // as the file names it: "nm", "1/nm", "Å", ...
    std::optional<double> beamEnergy;       // keV
    std::optional<double> cameraLength;     // mm
};

struct ImageData {
    int width = 0, height = 0;
    PixelType type = PixelType::U8;
    std::vector<unsigned char> pixels; // row by row from the top, native byte order
    ImageCalibration calibration;

    // The value at (x, y), inside the image.
    double value(int x, int y) const
    {
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        switch (type) {
        case PixelType::U8:
            return pixels[i];
        case PixelType::I8:
            return static_cast<signed char>(pixels[i]);
        case PixelType::U16:
            return read<uint16_t>(i);
        case PixelType::I16:
            return read<int16_t>(i);
        case PixelType::U32:
            return read<uint32_t>(i);
        case PixelType::I32:
            return read<int32_t>(i);
        case PixelType::F32:
            return read<float>(i);
        }
        return 0;
    }

private:
    template <class T> T read(std::size_t i) const
    {
        T v;
        std::memcpy(&v, pixels.data() + i * sizeof(T), sizeof(T));
        return v;
    }
};

// The values the measurement reads: 0 outside the image, as for data files, and 0 for
// pixels that are not finite numbers (gaps some detectors mark with NaN).
struct DataPixels {
    const ImageData& image;
    double operator()(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height)
            return 0;
        const double v = image.value(x, y);
        return std::isfinite(v) ? v : 0;
    }
};

// A reader's answer: the image, or one sentence saying why there is none.
struct ImageRead {
    std::optional<ImageData> image;
    std::string problem;
    int pages = 1; // images (pages, sections) the file holds
};

// The scale of a diffraction pattern's calibration in 1/Å a pixel, when its unit is a
// reciprocal length (1/nm, 1/Å).
std::optional<double> reciprocalScale(const ImageCalibration& c);

// Allocates the pixels of a width × height image of the type, or says why it may not
// (a side of 0 or above MaxImageSide).
std::string allocateImage(ImageData& image, int width, int height, PixelType type);

} // namespace mirov::image
