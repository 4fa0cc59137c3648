/*
 * Finds display levels from a histogram spanning the image's finite pixel values, found in a first
 * pass.
 */
#include "core/image/imagelevels.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mirov::image {

Levels percentileLevels(const ImageData& image, double lowPercent, double highPercent)
{
    double min = INFINITY, max = -INFINITY;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (const double v = image.value(x, y); std::isfinite(v)) {
                min = std::min(min, v);
                max = std::max(max, v);
            }
    // With no finite value min stays infinite, giving the default 0 to 1; a single value v gives v
    // - 0.5 to v + 0.5.
    if (!(min < max))
        return std::isfinite(min) ? Levels{min - 0.5, min + 0.5} : Levels{};
    constexpr std::size_t Bins = 65536;
    const bool whole = image.type != PixelType::F32;
    // Integer types use whole bin widths of at least 1: values 0 to 199999 give ceil(200000 /
    // 65536) = 4.
    const double width = whole ? std::max(1.0, std::ceil((max - min + 1) / Bins)) : (max - min) / Bins;
    std::vector<uint64_t> counts(Bins);
    uint64_t total = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (const double v = image.value(x, y); std::isfinite(v)) {
                // For floats the max falls at index Bins and is clamped into the last bin.
                ++counts[std::min(Bins - 1, static_cast<std::size_t>((v - min) / width))];
                ++total;
            }
    // Returns the lower edge of the first bin whose running count reaches the percentile; below >
    // 0 skips leading empty bins at 0%.
    auto at = [&](double percent) {
        const double wanted = percent / 100 * double(total);
        uint64_t below = 0;
        for (std::size_t i = 0; i < Bins; ++i) {
            below += counts[i];
            if (double(below) >= wanted && below > 0)
                return min + double(i) * width;
        }
        return max;
    };
    Levels levels{at(lowPercent), at(highPercent)};
    // Equal percentiles are widened by one value, or by one bin for floats.
    if (!(levels.low < levels.high))
        levels.high = levels.low + (whole ? 1 : width);
    return levels;
}

} // namespace mirov::image
