/*
 * Renders the visible part of an image raster into an RGB32 picture by nearest neighbour. Each
 * drawView overload turns a pixel value into a colour through its own lookup rule and hands it to
 * drawRaster. drawRaster maps picture columns and rows to image pixels once, then fills each
 * picture row with the background outside the image and with looked-up colours inside it.
 * replaceUnmarked then lets a redrawn picture replace an old one while keeping any marks drawn
 * over it.
 */
#include "render/viewdrawing.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mirov::render {

namespace {

// The image pixel under each picture pixel from `first` on along one axis, -1 off the
// image; increasing, so the pixels on the image form one run.
std::vector<int> pixelMap(int first, int count, double shift, double k, double ratio, int size)
{
    // A negative count gives an empty map instead of a huge allocation.
    std::vector<int> map(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        // The centre of picture pixel first+i, scaled back to image pixels. For example, shift 10,
        // k 2, ratio 4 and first+i = 3 give floor(10 + 3.5/4*2) = floor(11.75) = 11.
        const double v = std::floor(shift + (first + i + 0.5) / ratio * k);
        map[static_cast<size_t>(i)] = v >= 0 && v < size ? static_cast<int>(v) : -1;
    }
    return map;
}

// The run of a map's entries on the image: [begin, end).
std::pair<int, int> onImage(const std::vector<int>& map)
{
    const auto begin = std::find_if(map.begin(), map.end(), [](int c) { return c >= 0; });
    // The search for the end starts at begin. With no entry on the image, both are the map's size
    // and the run is empty.
    const auto end = std::find_if(begin, map.end(), [](int c) { return c < 0; });
    return {static_cast<int>(begin - map.begin()), static_cast<int>(end - map.begin())};
}

// colour(row, column) gives the picture colour of an image pixel.
template <class T, class Colour>
void drawRaster(const image::Raster<T>& source, Colour colour, const image::ImageView& view, const ViewTarget& t)
{
    // Clipping to the picture's rectangle keeps every scan-line write inside the image.
    const QRect part = t.part & t.out.rect();
    // The negated test also refuses a NaN ratio, which compares false either way.
    if (part.isEmpty() || t.out.format() != QImage::Format_RGB32 || !(t.ratio > 0))
        return;
    const std::vector<int> columns =
        pixelMap(part.left(), part.width(), view.shiftX, view.kx, t.ratio, source.width);
    const std::vector<int> rows = pixelMap(part.top(), part.height(), view.shiftY, view.ky, t.ratio, source.height);
    const auto [begin, end] = onImage(columns);
    for (int j = 0; j < part.height(); ++j) {
        // The line pointer starts at part.left(), so begin, end and i index within the part.
        QRgb* line = reinterpret_cast<QRgb*>(t.out.scanLine(part.top() + j)) + part.left();
        const int r = rows[static_cast<size_t>(j)];
        // Rows off the image, or a part whose columns all miss the image, show only the
        // background.
        if (r < 0 || begin == end) {
            std::fill(line, line + part.width(), t.background);
            continue;
        }
        const T* row = source.row(r);
        std::fill(line, line + begin, t.background);
        for (int i = begin; i < end; ++i)
            line[i] = colour(row[columns[static_cast<size_t>(i)]]);
        std::fill(line + end, line + part.width(), t.background);
    }
}

} // namespace

void drawView(const image::Raster<uint32_t>& bitmap, const image::ToneTable* blues, const image::ImageView& view,
              const ViewTarget& target)
{
    if (blues && blues->colours.size() == 256) {
        const uint32_t* table = blues->colours.data();
        // Only the blue byte (the lowest 8 bits of 0xAARRGGBB) picks the table entry, so the index
        // is always 0..255.
        drawRaster(bitmap, [table](uint32_t p) { return table[p & 0xFF]; }, view, target);
    } else {
        // Alpha is forced to opaque so the RGB32 picture gets the pixel's own colour.
        drawRaster(bitmap, [](uint32_t p) { return p | 0xFF000000u; }, view, target);
    }
}

void drawView(const image::Raster<int16_t>& data, const image::ToneTable& tones, const image::ImageView& view,
              const ViewTarget& target)
{
    // The direct indexing below is valid only for a table with one entry per int16 value, starting
    // at -32768 in steps of 1.
    if (tones.colours.size() != 65536 || tones.first != -32768 || tones.step != 1)
        return;
    // The pointer is moved to the entry for value 0, so table[v] works for negative v. For
    // example, v = -32768 reaches colours[0].
    const uint32_t* table = tones.colours.data() + 32768;
    drawRaster(data, [table](int16_t v) { return table[v]; }, view, target);
}

void drawView(const image::Raster<int32_t>& data, const image::ToneTable& tones, const image::ImageView& view,
              const ViewTarget& target)
{
    if (tones.colours.empty() || !(tones.step > 0))
        return;
    const uint32_t* table = tones.colours.data();
    const double first = tones.first, perValue = 1 / tones.step;
    const double last = static_cast<double>(tones.colours.size() - 1);
    drawRaster(data,
               [=](int32_t v) {
                   // Adding 0.5 before truncating rounds to the nearest entry, and the clamp keeps
                   // the index within the table. For example, first 100 and step 10 send 114 to
                   // entry 1.9 → 1 and 115 to entry 2.0 → 2.
                   const double i = std::clamp((v - first) * perValue + 0.5, 0.0, last);
                   return table[static_cast<size_t>(i)];
               },
               view, target);
}

void replaceUnmarked(QImage& picture, const QImage& before, const QImage& after)
{
    const auto rgb32 = [](const QImage& i) { return i.format() == QImage::Format_RGB32; };
    // All three images must match in size and be RGB32 for the per-pixel comparison below;
    // otherwise the picture is left as it is.
    if (before.size() != picture.size() || after.size() != picture.size() || !rgb32(picture) || !rgb32(before)
        || !rgb32(after))
        return;
    for (int y = 0; y < picture.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* a = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (p[x] == b[x])
                p[x] = a[x];
    }
}

} // namespace mirov::render
