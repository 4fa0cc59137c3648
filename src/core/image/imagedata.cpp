/*
 * Converts a calibration's reciprocal scale to 1/Å per pixel, and sizes an image's zeroed pixel
 * buffer within MaxImageSide.
 */
#include "core/image/imagedata.hpp"

namespace mirov::image {

std::optional<double> reciprocalScale(const ImageCalibration& c)
{
    // Only scaleX is read, and it must be a positive finite number.
    if (!c.scaleX || !(*c.scaleX > 0) || !std::isfinite(*c.scaleX))
        return std::nullopt;
    // Converting per nm to per Å divides by 10: 0.05 1/nm per pixel gives 0.005 1/Å.
    for (const char* unit : {"1/nm", "nm^-1", "nm-1"})
        if (c.unit == unit)
            return *c.scaleX / 10;
    for (const char* unit : {"1/Å", "1/A", "Å^-1", "A^-1", "1/Angstrom"})
        if (c.unit == unit)
            return *c.scaleX;
    return std::nullopt;
}

std::string allocateImage(ImageData& image, int width, int height, PixelType type)
{
    // On refusal the image is untouched. On success the pixels are zeroed and the empty string
    // means no problem.
    if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide)
        return "The image is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; the program takes "
            + "from 1 to " + std::to_string(MaxImageSide) + " pixels either side.";
    image.width = width;
    image.height = height;
    image.type = type;
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel(type), 0);
    return {};
}

} // namespace mirov::image
