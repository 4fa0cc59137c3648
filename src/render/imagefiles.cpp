/*
 * Opens an image file as ImageData. The core camera readers are tried first, and only files they
 * do not claim go to Qt's QImageReader. A Qt picture is refused when either side exceeds
 * MaxImageSide, when the requested page is missing, or when it does not decode; each refusal
 * carries a message naming the file. A picture deeper than 32 bits per pixel, or 16-bit grey, is
 * stored as 16-bit pixels, and any other as 8-bit. Grey pictures are copied row by row, while
 * colour ones are reduced to luminance pixel by pixel.
 */
#include "render/imagefiles.hpp"

#include "core/image/camerafiles.hpp"

#include <QImage>
#include <QImageReader>

#include <cmath>
#include <cstring>

namespace mirov::image {

namespace {

// The weights the TIFF reader gives colour too.
double luminance(double r, double g, double b)
{
    // Rounded to the nearest whole value so the later integer cast does not truncate. For example,
    // pure red 255 gives 76.245 and is stored as 76.
    return std::nearbyint(0.299 * r + 0.587 * g + 0.114 * b);
}

template <class T> void put(ImageData& image, int x, int y, T v)
{
    // The buffer offset counts bytes: pixel (x, y) of a row-major image with no padding starts at
    // (y * width + x) * sizeof(T). memcpy writes it without needing T's alignment.
    std::memcpy(image.pixels.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * sizeof(T), &v,
                sizeof v);
}

ImageRead readPicture(const QString& path, int page)
{
    const std::string name = path.toStdString();
    QImageReader reader(path);
    // The size comes from the file header before decoding, so an oversized picture is refused
    // without being read into memory. A reader that cannot tell the size reports -1 and passes
    // this check.
    const QSize size = reader.size();
    if (size.width() > MaxImageSide || size.height() > MaxImageSide)
        return {std::nullopt, name + " is " + std::to_string(size.width()) + " x " + std::to_string(size.height())
                    + " pixels; the program takes up to " + std::to_string(MaxImageSide) + " either side.", 1};
    // Pages count from 0 and the reader starts on the first image, so page 0 needs no jump. The
    // message counts pages from 1.
    if (page > 0 && !reader.jumpToImage(page))
        return {std::nullopt, name + " has no image " + std::to_string(page + 1) + ".", 1};
    const QImage picture = reader.read();
    if (picture.isNull())
        return {std::nullopt, name + " is not an image the program reads (TIFF, MRC, DM3, DM4, PNG, JPEG, BMP).", 1};
    const bool deep = picture.depth() > 32 || picture.format() == QImage::Format_Grayscale16;
    ImageData image;
    if (const std::string why = allocateImage(image, picture.width(), picture.height(),
                                              deep ? PixelType::U16 : PixelType::U8);
        !why.empty())
        return {std::nullopt, name + ": " + why, 1};
    if (picture.isGrayscale()) {
        // Converting to the grey format of the chosen depth makes each scan line start with
        // exactly width bytes, or width * 2 bytes. Rows are copied one by one because QImage pads
        // its scan lines to 32-bit boundaries.
        const QImage grey = picture.convertToFormat(deep ? QImage::Format_Grayscale16 : QImage::Format_Grayscale8);
        const std::size_t row = std::size_t(grey.width()) * (deep ? 2 : 1);
        for (int y = 0; y < grey.height(); ++y)
            std::memcpy(image.pixels.data() + std::size_t(y) * row, grey.constScanLine(y), row);
    } else if (deep) {
        // RGBX64 gives 16-bit channels, so the luminance stays within 0..65535 and fits uint16_t.
        const QImage colour = picture.convertToFormat(QImage::Format_RGBX64);
        for (int y = 0; y < colour.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgba64*>(colour.constScanLine(y));
            for (int x = 0; x < colour.width(); ++x)
                put<uint16_t>(image, x, y, uint16_t(luminance(line[x].red(), line[x].green(), line[x].blue())));
        }
    } else {
        const QImage colour = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < colour.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(colour.constScanLine(y));
            for (int x = 0; x < colour.width(); ++x)
                put<uint8_t>(image, x, y, uint8_t(luminance(qRed(line[x]), qGreen(line[x]), qBlue(line[x]))));
        }
    }
    ImageRead read;
    read.image = std::move(image);
    // Formats without several images may report a count of 0, so at least one page is reported.
    read.pages = std::max(1, reader.imageCount());
    return read;
}

} // namespace

ImageRead readImageFile(const QString& path, int page)
{
    // The camera readers return nothing for a file that is not theirs, and only then does Qt try
    // it.
    if (std::optional<ImageRead> camera = readCameraImageFile(path, page))
        return std::move(*camera);
    return readPicture(path, page);
}

} // namespace mirov::image
