/*
 * Checks the display-contrast chain. A histogram of pixel values yields percentiles, and
 * DisplayContrast turns them, a manual range or the full range passed in into a DisplayCurve. The
 * curve maps a value to a level in 0..1, and mapColour turns that level into an opaque ARGB colour
 * for the grey, inverted grey or viridis map. toneTable applies the same chain to an evenly spaced
 * grid of values.
 */
#include "core/image/contrast.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

using namespace mirov::image;

namespace {

// Channel extraction from 0xAARRGGBB, the layout that the colour checks assume.
int red(uint32_t c) { return static_cast<int>(c >> 16 & 0xFF); }
int green(uint32_t c) { return static_cast<int>(c >> 8 & 0xFF); }
int blue(uint32_t c) { return static_cast<int>(c & 0xFF); }

// Views the vector as a raster of the given width with height size / width. The vector must
// outlive the raster, which keeps its data pointer.
template <class T> Raster<T> raster(const std::vector<T>& v, int width)
{
    return {v.data(), width, width, static_cast<int>(v.size()) / width};
}

} // namespace

// Viridis at 0, 1/4, 1/2, 3/4 and 1: #440154, #3B528B, #21908C, #5DC863, #FDE725, the
// five-colour palette of the published map; the polynomial keeps within 5/255.
TEST(ContrastTest, coloursOfTheMaps)
{
    const struct {
        double level;
        uint32_t rgb;
    } viridis[] = {{0, 0x440154}, {0.25, 0x3B528B}, {0.5, 0x21908C}, {0.75, 0x5DC863}, {1, 0xFDE725}};
    for (const auto& c : viridis) {
        const uint32_t v = mapColour(ColourMap::Viridis, c.level);
        EXPECT_NEAR(red(v), red(c.rgb), 5) << c.level;
        EXPECT_NEAR(green(v), green(c.rgb), 5) << c.level;
        EXPECT_NEAR(blue(v), blue(c.rgb), 5) << c.level;
        // The top byte is alpha, and it is opaque at every level.
        EXPECT_EQ(v >> 24, 0xFFu);
    }
    EXPECT_EQ(mapColour(ColourMap::Grey, 0), 0xFF000000u);
    EXPECT_EQ(mapColour(ColourMap::Grey, 0.5), 0xFF808080u);
    EXPECT_EQ(mapColour(ColourMap::Grey, 1), 0xFFFFFFFFu);
    EXPECT_EQ(mapColour(ColourMap::InvertedGrey, 0), 0xFFFFFFFFu);
    EXPECT_EQ(mapColour(ColourMap::InvertedGrey, 1), 0xFF000000u);
    // Levels beyond the map take its ends.
    EXPECT_EQ(mapColour(ColourMap::Viridis, -3), mapColour(ColourMap::Viridis, 0));
    EXPECT_EQ(mapColour(ColourMap::Viridis, 7), mapColour(ColourMap::Viridis, 1));
    // NaN falls to the low end of the map, black for grey.
    EXPECT_EQ(mapColour(ColourMap::Grey, std::nan("")), 0xFF000000u);
}

TEST(ContrastTest, curves)
{
    const struct {
        DisplayCurve curve;
        double value, level;
    } cases[] = {
        {{100, 200, 1, false}, 150, 0.5},
        {{100, 200, 1, false}, 50, 0},
        {{100, 200, 1, false}, 250, 1},
        {{100, 200, 2, false}, 150, 0.25},
        {{100, 200, 0.5, false}, 125, 0.5},
        {{0, 99, 1, true}, 9, 0.5}, // log 10 / log 100
        {{0, 99, 2, true}, 9, 0.25},
        {{0, 99, 1, true}, -5, 0},
        {{10, 10, 1, false}, 9, 0}, // no range: a step at 10
        {{10, 10, 1, false}, 10, 1},
    };
    // Worked values: with low 100 and high 200, 150 sits at 0.5, and gamma 2 squares that to 0.25.
    // Gamma 0.5 takes 125 (0.25) up to 0.5. The logarithmic 0..99 curve puts 9 at log 10 / log 100
    // = 0.5.
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve.level(c.value), c.level, 1e-12) << c.curve.low << " " << c.curve.high << " " << c.value;
}

// 0 to 999 once each: 0.5 % of them (5 values) lie at or below 4, 99.5 % at or below 994.
TEST(ContrastTest, percentilesOfWholeValues)
{
    std::vector<int16_t> v(1000);
    std::iota(v.begin(), v.end(), int16_t{0});
    // A 40-wide raster of 1000 values, 25 rows, holding each value once.
    const ValueHistogram h = ValueHistogram::of(raster(v, 40));
    // The results fit the smallest value with at least p percent of pixels at or below it. 0.5 %
    // of 1000 is 5 values, namely 0 to 4.
    EXPECT_EQ(h.percentile(0.5), 4);
    EXPECT_EQ(h.percentile(99.5), 994);
    EXPECT_EQ(h.percentile(50), 499);
    EXPECT_EQ(h.percentile(0), 0);
    EXPECT_EQ(h.percentile(100), 999);

    // The full int16 range still yields its exact ends, and the middle of four values is the
    // repeated -5.
    std::vector<int16_t> negative = {-32768, -5, -5, 32767};
    const ValueHistogram n = ValueHistogram::of(raster(negative, 2));
    EXPECT_EQ(n.minimum(), -32768);
    EXPECT_EQ(n.percentile(50), -5);
    EXPECT_EQ(n.maximum(), 32767);

    // The blue of each pixel counts, not its red or green.
    std::vector<uint32_t> pixels = {0xFFFF0010, 0xFF00FF20, 0xFF000030, 0xFFFFFF40};
    // ofBlue takes the low byte of each pixel, 0x10 to 0x40 here, whatever the other channels
    // hold.
    const ValueHistogram b = ValueHistogram::ofBlue(raster(pixels, 4));
    EXPECT_EQ(b.minimum(), 0x10);
    EXPECT_EQ(b.percentile(50), 0x20);
    EXPECT_EQ(b.maximum(), 0x40);

    // An empty raster gives an empty histogram whose percentile is 0.
    EXPECT_TRUE(ValueHistogram::of(Raster<int16_t>{}).empty());
    EXPECT_EQ(ValueHistogram::of(Raster<int32_t>{}).percentile(50), 0);
}

// A range wider than the bins: percentiles to within a bin, the ends exact.
TEST(ContrastTest, percentilesOfAWideRange)
{
    std::vector<int32_t> v(1001);
    for (int i = 0; i <= 1000; ++i)
        v[static_cast<size_t>(i)] = -500000000 + i * 1000000;
    // 1001 values spread over 1e9 with bins of 1e9 / 65536 ≈ 15259. Inner percentiles may be off
    // by up to one bin, but the minimum, the maximum and the 100th percentile are exact.
    const ValueHistogram h = ValueHistogram::of(raster(v, 7));
    const double bin = 1e9 / 65536;
    EXPECT_EQ(h.minimum(), -500000000);
    EXPECT_EQ(h.maximum(), 500000000);
    EXPECT_NEAR(h.percentile(50), 0, bin);
    EXPECT_NEAR(h.percentile(10), -400000000, bin);
    EXPECT_EQ(h.percentile(100), 500000000);
}

TEST(ContrastTest, rangesAndTables)
{
    std::vector<int16_t> v(1000);
    std::iota(v.begin(), v.end(), int16_t{0});
    const ValueHistogram h = ValueHistogram::of(raster(v, 40));
    DisplayContrast c;
    // A default DisplayContrast is plain and uses the full range it is given, here -7 to 3000.
    EXPECT_TRUE(c.plain());
    DisplayCurve full = c.curve(h, -7, 3000);
    EXPECT_EQ(full.low, -7);
    EXPECT_EQ(full.high, 3000);
    c.range = ContrastRange::Automatic;
    c.gamma = 0.5;
    EXPECT_FALSE(c.plain());
    const DisplayCurve automatic = c.curve(h, -7, 3000);
    // Automatic takes the 0.5 and 99.5 percentiles, 4 and 994, and ignores the range passed in.
    EXPECT_EQ(automatic.low, 4);
    EXPECT_EQ(automatic.high, 994);
    EXPECT_EQ(automatic.gamma, 0.5);
    c.range = ContrastRange::Manual;
    c.minimum = 20;
    c.maximum = 40;
    c.logarithmic = true;
    const DisplayCurve manual = c.curve(h, -7, 3000);
    EXPECT_EQ(manual.low, 20);
    EXPECT_EQ(manual.high, 40);
    EXPECT_TRUE(manual.logarithmic);

    // Entry i holds the colour of first + i * step.
    const ToneTable t = toneTable(manual, ColourMap::Viridis, 10, 2.5, 20);
    ASSERT_EQ(t.colours.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(t.colours[static_cast<size_t>(i)], mapColour(ColourMap::Viridis, manual.level(10 + i * 2.5))) << i;
}
