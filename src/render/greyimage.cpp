/*
 * Maps each camera-image value linearly from the range low..high onto grey 0..255, writing the
 * RGB32 picture one scan line at a time.
 */
#include "render/greyimage.hpp"

#include <algorithm>
#include <cmath>

namespace mirov::render {

QImage greyImage(const image::ImageData& image, const image::Levels& levels)
{
    QImage grey(image.width, image.height, QImage::Format_RGB32);
    const double scale = 255 / (levels.high - levels.low);
    for (int y = 0; y < image.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < image.width; ++x) {
            const double v = image.value(x, y);
            // Non-finite values draw black. For example, low 0 and high 51 give scale 5, so value
            // 10 becomes grey 50 and value 60 clamps to 255.
            const int g = std::isfinite(v) ? static_cast<int>(std::lround(std::clamp((v - levels.low) * scale, 0.0, 255.0))) : 0;
            line[x] = qRgb(g, g, g);
        }
    }
    return grey;
}

} // namespace mirov::render
