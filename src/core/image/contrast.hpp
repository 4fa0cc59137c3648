#pragma once
// How a recorded pattern is shown: the values at the two ends of the colour map (typed,
// the whole range, or percentiles of the histogram), a gamma or logarithmic curve between
// them, and the colour map. Only the shown picture goes through it; the values that the
// measurements read are never changed.

#include "core/image/raster.hpp"

#include <cstdint>
#include <vector>

namespace mirov::image {

enum class ColourMap { Grey, InvertedGrey, Viridis };

// The colour of a level from 0 to 1 (clamped), as 0xFFRRGGBB.
uint32_t mapColour(ColourMap map, double level);

// Values to levels: low and below give 0, high and above 1.
struct DisplayCurve {
    double low = 0, high = 255;
    double gamma = 1;         // the level is raised to this power: below 1 lifts faint values
    bool logarithmic = false; // log(1 + v - low) / log(1 + high - low), before the gamma
    double level(double v) const;
};

// Counts of a picture's values: one bin per value where the range allows, else evenly
// wider bins.
class ValueHistogram {
public:
    static ValueHistogram of(const Raster<int16_t>& values);
    static ValueHistogram of(const Raster<int32_t>& values);
    // The blue of each 0xAARRGGBB pixel: what the measurement of a bitmap reads.
    static ValueHistogram ofBlue(const Raster<uint32_t>& pixels);

    bool empty() const { return total_ == 0; }
    double minimum() const { return static_cast<double>(min_); }
    double maximum() const { return static_cast<double>(max_); }
    // The smallest value at or below which `percent` of the values lie (the first value of
    // its bin); the minimum for 0 and the maximum for 100. 0 when empty.
    double percentile(double percent) const;

private:
    void count(int64_t v) { ++counts_[static_cast<size_t>((v - lowest_) / width_)]; }
    void spread(int64_t lowest, int64_t highest); // bins for this range, all empty

    int64_t lowest_ = 0; // first value of bin 0
    int64_t width_ = 1;  // values per bin
    std::vector<uint64_t> counts_;
    uint64_t total_ = 0;
    int64_t min_ = 0, max_ = 0;
};

// Which values span the colour map.
enum class ContrastRange {
    Full,      // a bitmap's 0 to 255, or the data from their smallest to their largest value
    Automatic, // the 0.5 and 99.5 percentiles
    Manual,    // typed
};

struct DisplayContrast {
    static constexpr double AutoLowPercent = 0.5, AutoHighPercent = 99.5;

    ContrastRange range = ContrastRange::Full;
    double minimum = 0, maximum = 255; // the typed range
    double gamma = 1;
    bool logarithmic = false;
    ColourMap colours = ColourMap::Grey;

    // The curve for a picture with these values; `full` gives the ends of the whole range.
    DisplayCurve curve(const ValueHistogram& values, double fullLow, double fullHigh) const;
    // Nothing changes the values' own grey: a bitmap may then show its own colours.
    bool plain() const
    {
        return range == ContrastRange::Full && gamma == 1 && !logarithmic && colours == ColourMap::Grey;
    }
};

// The colours of a run of values: entry i is the colour of value first + i * step; a
// value between takes the nearest entry, a value beyond the run the entry at its end.
struct ToneTable {
    double first = 0, step = 1;
    std::vector<uint32_t> colours;
};
ToneTable toneTable(const DisplayCurve& curve, ColourMap map, double first, double step, int count);

} // namespace mirov::image
