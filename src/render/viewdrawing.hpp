#pragma once
// Draws what an image view shows of a recorded pattern into a picture, by nearest
// neighbour: the picture's pixel (u, v), `ratio` of them to a shown pixel, shows image
// pixel (floor(ShiftX + (u + 0.5) / ratio * kx), floor(ShiftY + (v + 0.5) / ratio * ky)),
// which at ratio 1 is the pixel ImageView::imageX and imageY give. Only the image pixels
// in view are read. Where no image pixel lies the background shows.

#include "core/image/contrast.hpp"
#include "core/image/imageview.hpp"
#include "core/image/raster.hpp"

#include <QImage>

namespace mirov::render {

// The part of `out` (Format_RGB32) to draw; the rest is left as it is.
struct ViewTarget {
    QImage& out;
    QRect part;
    double ratio = 1;
    QRgb background = 0xFFE0E0E0;
};

// A bitmap (0xAARRGGBB pixels): its own colours, or with `blues` (256 entries) the colour
// of each pixel's blue, the value its measurement reads.
void drawView(const image::Raster<uint32_t>& bitmap, const image::ToneTable* blues, const image::ImageView& view,
              const ViewTarget& target);
// 2-byte data: `tones` holds the colour of every value from -32768 on.
void drawView(const image::Raster<int16_t>& data, const image::ToneTable& tones, const image::ImageView& view,
              const ViewTarget& target);
// 4-byte data: each value takes the nearest entry of `tones`.
void drawView(const image::Raster<int32_t>& data, const image::ToneTable& tones, const image::ImageView& view,
              const ViewTarget& target);

// Pixels of `picture` that still show `before` take the colour of `after`; the rest, drawn
// over it since, stay. All three the same size, Format_RGB32.
void replaceUnmarked(QImage& picture, const QImage& before, const QImage& after);

} // namespace mirov::render
