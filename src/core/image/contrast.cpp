/*
 * Turns raw pixel values into display colours. A ValueHistogram counts a picture's values.
 * DisplayContrast::curve picks the low and high ends: the whole range, histogram percentiles or
 * typed values. DisplayCurve::level maps a value to 0..1 through a linear or logarithmic ramp and
 * a gamma, and mapColour turns that level into an opaque 0xFFRRGGBB colour. toneTable precomputes
 * those colours for an evenly spaced run of values, so a picture can be coloured by lookup.
 */
#include "core/image/contrast.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mirov::image {

namespace {

// No histogram holds more bins than this; wider ranges put several values in each bin.
constexpr int MaxBins = 65536;

uint8_t channel(double c)
{
    // The level is clamped to 0..1 and rounded to the nearest of 0..255, e.g. 0.5 gives 127.5,
    // which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255));
}

uint32_t rgb(double r, double g, double b)
{
    // Alpha is forced to FF, with red in bits 16-23, green in 8-15 and blue in 0-7.
    return 0xFF000000u | uint32_t{channel(r)} << 16 | uint32_t{channel(g)} << 8 | channel(b);
}

// Viridis (van der Walt and Smith, matplotlib 2015) as a polynomial of degree 6 in the
// level, fitted to the published table.
uint32_t viridis(double t)
{
    static constexpr std::array<std::array<double, 3>, 7> c = {{
        {0.2777273272234177, 0.005407344544966578, 0.3340998053353061},
        {0.1050930431085774, 1.404613529898575, 1.384590162594685},
        {-0.3308618287255563, 0.214847559468213, 0.09509516302823659},
        {-4.634230498983486, -5.799100973351585, -19.33244095627987},
        {6.228269936347081, 14.17993336680509, 56.69055260068105},
        {4.776384997670288, -13.74514537774601, -65.35303263337234},
        {-5.435455855934631, 4.645852612178535, 26.3124352495832},
    }};
    std::array<double, 3> v{};
    // Horner's rule from the highest coefficient down, evaluating the three channels together; a
    // result outside 0..1 is clamped by channel().
    for (int k = 6; k >= 0; --k)
        for (int i = 0; i < 3; ++i)
            v[i] = v[i] * t + c[k][i];
    return rgb(v[0], v[1], v[2]);
}

} // namespace

uint32_t mapColour(ColourMap map, double level)
{
    // NaN becomes level 0, so it shows as the low end of the map.
    const double t = std::isnan(level) ? 0 : std::clamp(level, 0.0, 1.0);
    switch (map) {
    case ColourMap::InvertedGrey:
        return rgb(1 - t, 1 - t, 1 - t);
    case ColourMap::Viridis:
        return viridis(t);
    default:
        return rgb(t, t, t);
    }
}

double DisplayCurve::level(double v) const
{
    // When high is not above low, or either is NaN, a ramp would divide by zero or by a negative
    // span. It becomes a threshold instead: a NaN high gives 0 for every value.
    if (!(high > low)) // no range: a step at high
        return v >= high ? 1 : 0;
    // In the logarithmic case, values below low count as low and give log1p(0) = 0. E.g. low 0,
    // high 255 and v 15 give log 16 / log 256 = 0.5.
    double t = logarithmic ? std::log1p(std::max(v - low, 0.0)) / std::log1p(high - low) : (v - low) / (high - low);
    t = std::clamp(t, 0.0, 1.0);
    // A gamma of 1 skips pow; otherwise, e.g. t 0.25 with gamma 0.5 becomes 0.5.
    return gamma == 1 ? t : std::pow(t, gamma);
}

// ---- histogram

void ValueHistogram::spread(int64_t lowest, int64_t highest)
{
    // span counts the values inclusively, and the width is span divided by MaxBins, rounded up. So
    // 0..255 gives width 1 and 256 bins, and the full int32 range gives width 65536 and 65536
    // bins.
    const int64_t span = highest - lowest + 1;
    lowest_ = lowest;
    width_ = std::max<int64_t>(1, (span + MaxBins - 1) / MaxBins);
    counts_.assign(static_cast<size_t>((span + width_ - 1) / width_), 0);
}

ValueHistogram ValueHistogram::of(const Raster<int16_t>& values)
{
    ValueHistogram h;
    // The int16 range fills exactly 65536 bins of width 1, so the bin index is value + 32768 and
    // no first pass over the values is needed.
    h.spread(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    int16_t lo = std::numeric_limits<int16_t>::max(), hi = std::numeric_limits<int16_t>::min();
    for (int y = 0; y < values.height; ++y) {
        const int16_t* row = values.row(y);
        for (int x = 0; x < values.width; ++x) {
            ++h.counts_[static_cast<size_t>(row[x] + 32768)];
            lo = std::min(lo, row[x]);
            hi = std::max(hi, row[x]);
        }
    }
    // The total comes from the dimensions, with negative sizes counted as zero. An empty raster
    // therefore reports minimum and maximum 0, not the starting sentinels.
    h.total_ = static_cast<uint64_t>(std::max(values.width, 0)) * static_cast<uint64_t>(std::max(values.height, 0));
    h.min_ = h.total_ ? lo : 0;
    h.max_ = h.total_ ? hi : 0;
    return h;
}

ValueHistogram ValueHistogram::of(const Raster<int32_t>& values)
{
    ValueHistogram h;
    // An empty raster keeps the default histogram, whose total of 0 makes percentile return 0.
    if (values.width <= 0 || values.height <= 0)
        return h;
    int32_t lo = std::numeric_limits<int32_t>::max(), hi = std::numeric_limits<int32_t>::min();
    for (int y = 0; y < values.height; ++y) {
        const auto [a, b] = std::minmax_element(values.row(y), values.row(y) + values.width);
        lo = std::min(lo, *a);
        hi = std::max(hi, *b);
    }
    // Two passes: the first finds the range so the bins fit the values present, e.g. values
    // 100..199 get 100 bins of width 1.
    h.spread(lo, hi);
    for (int y = 0; y < values.height; ++y)
        for (const int32_t* v = values.row(y); v != values.row(y) + values.width; ++v)
            h.count(*v);
    h.total_ = static_cast<uint64_t>(values.width) * static_cast<uint64_t>(values.height);
    h.min_ = lo;
    h.max_ = hi;
    return h;
}

ValueHistogram ValueHistogram::ofBlue(const Raster<uint32_t>& pixels)
{
    ValueHistogram h;
    h.spread(0, 255);
    int lo = 255, hi = 0;
    for (int y = 0; y < pixels.height; ++y) {
        const uint32_t* row = pixels.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            // The low byte of 0xAARRGGBB is blue; its 256 values take one bin each.
            const int b = static_cast<int>(row[x] & 0xFF);
            ++h.counts_[static_cast<size_t>(b)];
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
    }
    h.total_ = static_cast<uint64_t>(std::max(pixels.width, 0)) * static_cast<uint64_t>(std::max(pixels.height, 0));
    h.min_ = h.total_ ? lo : 0;
    h.max_ = h.total_ ? hi : 0;
    return h;
}

double ValueHistogram::percentile(double percent) const
{
    if (total_ == 0)
        return 0;
    if (!(percent > 0))
        return minimum();
    if (percent >= 100)
        return maximum();
    // The first bin whose running count reaches the share (at least one value).
    const double share = percent / 100 * static_cast<double>(total_);
    // The count the running sum must reach, rounded up with a small tolerance against
    // floating-point error. E.g. 1000 values at 99.5 percent need 995. It is at least 1, so a tiny
    // percent still lands on an occupied bin.
    const uint64_t reach = std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(share - 1e-9)));
    uint64_t running = 0;
    for (size_t i = 0; i < counts_.size(); ++i) {
        running += counts_[i];
        if (running >= reach)
            return std::clamp(static_cast<double>(lowest_ + static_cast<int64_t>(i) * width_), minimum(), maximum());
    }
    return maximum();
}

// ---- the curve in use and its table

DisplayCurve DisplayContrast::curve(const ValueHistogram& values, double fullLow, double fullHigh) const
{
    DisplayCurve c;
    switch (range) {
    case ContrastRange::Automatic:
        // An empty histogram gives 0 for both ends, which level() treats as a step at 0.
        c.low = values.percentile(AutoLowPercent);
        c.high = values.percentile(AutoHighPercent);
        break;
    case ContrastRange::Manual:
        c.low = minimum;
        c.high = maximum;
        break;
    // Full, and any other value, takes the ends the caller supplies.
    default:
        c.low = fullLow;
        c.high = fullHigh;
        break;
    }
    c.gamma = gamma;
    c.logarithmic = logarithmic;
    return c;
}

ToneTable toneTable(const DisplayCurve& curve, ColourMap map, double first, double step, int count)
{
    ToneTable t{first, step, {}};
    // A negative count gives an empty table instead of a huge resize.
    t.colours.resize(static_cast<size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        t.colours[static_cast<size_t>(i)] = mapColour(map, curve.level(first + i * step));
    return t;
}

} // namespace mirov::image
