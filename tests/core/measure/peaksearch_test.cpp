#include "core/measure/peaksearch.hpp"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace mirov::measure;

namespace {

struct FindCase {
    std::string name;
    std::vector<float> P;
    int low;
    int peak;
    float ProfMax, ProfMin, ProfWidth;
};

// Half widths by hand: the last sign change of P(c) - ProfMax/2 between c and c + 1 for c up
// to the peak. A peak whose right neighbour is already below half maximum crosses at the
// peak itself, which gives 0 and so (high - low) / 4.
const FindCase findCases[] = {
    {"equalMaximaTakeTheLowerCoordinate", {1, 5, 2, 5, 1}, 10, 11, 5, 1, 1},
    {"crossingBeforeThePeak", {0, 1, 2, 6, 10, 8, 3, 0, 0}, 0, 4, 10, 0, 2},
    {"nothingAboveZeroKeepsTheMiddle", {0, 0, 0, 0, 0, 0}, 3, 5, 0, 0, 1.25f},
    {"negativeValuesKeepTheMiddle", {-3, -1, -2}, 0, 1, 0, -3, 0.5f},
    {"flatPositiveTakesTheFirst", {4, 4, 4}, 7, 7, 4, 4, 0.5f},
    // Beyond `high` the profile counts as 0: the peak on the edge crosses there.
    {"peakOnTheUpperEdge", {1, 2, 3, 9}, 0, 3, 9, 1, 0.75f},
    {"onePixel", {7}, 12, 12, 7, 7, 0},
    {"middleOfNegativeCoordinatesRoundsDown", {0, 0}, -3, -3, 0, 0, 0.25f},
    {"largeSumsKeepTheStartMinimum", {400000, 500000, 450000}, 0, 1, 500000, 350000, 0.5f},
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindPeakTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindPeakTest, peakExtremesAndHalfWidth)
{
    const FindCase& c = GetParam();
    const ProfilePeak r = findPeak(c.P, c.low);
    EXPECT_EQ(r.peak, c.peak);
    EXPECT_EQ(r.ProfMax, c.ProfMax);
    EXPECT_EQ(r.ProfMin, c.ProfMin);
    EXPECT_EQ(r.ProfWidth, c.ProfWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindPeakTest, testing::ValuesIn(findCases),
                         [](const auto& info) { return info.param.name; });

// A 2048 x 2048 image held as int32 values, read through an accessor like the image store's.
struct Image {
    int width = 0, height = 0;
    std::vector<int32_t> pixels;
    int32_t operator()(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A round Gaussian spot on a flat background with a little deterministic noise.
Image gaussianSpot(int width, int height, double x0, double y0, double sigma, double height0,
                   double background, double base = 0)
{
    Image im{width, height, std::vector<int32_t>(static_cast<std::size_t>(width) * height)};
    std::mt19937 noise(12345);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double r2 = (x - x0) * (x - x0) + (y - y0) * (y - y0);
            const double v = base + background + height0 * std::exp(-r2 / (2 * sigma * sigma)) +
                             static_cast<int>(noise() % 7) - 3;
            im.pixels[static_cast<std::size_t>(y) * width + x] = static_cast<int32_t>(std::lround(v));
        }
    return im;
}

TEST(SumBoxTest, columnAndRowSums)
{
    const Image im{4, 3, {1, 2, 3, 4, 10, 20, 30, 40, 100, 200, 300, 400}};
    BoxProfiles b;
    ASSERT_TRUE(sumBox(1, 0, 2, 2, 1000, 1000, im, b));
    EXPECT_EQ(b.columns, (std::vector<float>{222, 333}));
    EXPECT_EQ(b.rows, (std::vector<float>{5, 50, 500}));
}

// 2^24 + 1 is not a single: each partial sum rounds back to 2^24, where the exact sum
// 2^24 + 2 would be representable.
TEST(SumBoxTest, largeValuesRoundEveryPartialSum)
{
    const Image im{3, 3, {1 << 24, 1, 1, 1, 1, 1, 1, 1, 1}};
    BoxProfiles b;
    ASSERT_TRUE(sumBox(0, 0, 2, 2, 1000, 1000, im, b));
    EXPECT_EQ(b.columns, (std::vector<float>{1 << 24, 3, 3}));
    EXPECT_EQ(b.rows, (std::vector<float>{1 << 24, 3, 3}));
}

TEST(SumBoxTest, clipsToTheMeasurableArea)
{
    auto I = [](int x, int y) { return x + 2000 * y; };
    BoxProfiles b;
    ASSERT_TRUE(sumBox(-2, 998, 1, 1003, 1000, 1000, I, b));
    EXPECT_EQ(b.x1, 0);
    EXPECT_EQ(b.x2, 1);
    EXPECT_EQ(b.y1, 998);
    EXPECT_EQ(b.y2, 1000);
    EXPECT_EQ(b.columns, (std::vector<float>{2000 * (998 + 999 + 1000), 2000 * (998 + 999 + 1000) + 3}));
    EXPECT_EQ(b.rows, (std::vector<float>{1 + 4000 * 998, 1 + 4000 * 999, 1 + 4000 * 1000}));
    EXPECT_FALSE(sumBox(1001, 0, 1010, 5, 1000, 1000, I, b));
    EXPECT_FALSE(sumBox(0, -9, 5, -1, 1000, 1000, I, b));
}

struct SpotCase {
    double x0, y0, sigma;
};

// Centres on, between and off whole pixels in the 41 x 41 box 300..340 by 500..540. The
// fit keeps the width found from half the summed maximum, background included, so a narrow
// spot far from the box middle drifts towards a tenth of a pixel (sigma 1.5 at 2.9 px
// off: 0.09); the table stays within what the method holds.
const SpotCase spotCases[] = {
    {320.0, 520.0, 2.0}, {320.25, 519.6, 1.5}, {320.5, 520.5, 2.5},
    {320.73, 521.1, 3.0}, {318.4, 522.9, 2.0}, {322.9, 517.35, 2.0},
};

void PrintTo(const SpotCase& c, std::ostream* os)
{
    *os << "centre " << c.x0 << ", " << c.y0 << " sigma " << c.sigma;
}

class RefinedSpotTest : public testing::TestWithParam<SpotCase> {};

TEST_P(RefinedSpotTest, findsTheCentreWithinATenthOfAPixel)
{
    const SpotCase& c = GetParam();
    const Image im = gaussianSpot(400, 600, c.x0, c.y0, c.sigma, 1000, 100);
    BoxProfiles b;
    ASSERT_TRUE(sumBox(300, 500, 340, 540, 1000, 1000, im, b));
    ProfileFit fit;
    const AxisPeak px = searchAxis(b.columns, b.x1, 1, fit);
    EXPECT_TRUE(px.fitted);
    EXPECT_EQ(fit.LsmOk, 1);
    const AxisPeak py = searchAxis(b.rows, b.y1, 1, fit);
    EXPECT_EQ(fit.LsmOk, 1);
    EXPECT_NEAR(px.peak, c.x0, 0.1);
    EXPECT_NEAR(py.peak, c.y0, 0.1);
    // Without refinement the peaks are the whole-pixel maxima.
    const AxisPeak wx = searchAxis(b.columns, b.x1, 0, fit);
    EXPECT_FALSE(wx.fitted);
    EXPECT_EQ(wx.peak, static_cast<float>(px.found.peak));
    EXPECT_NEAR(wx.peak, c.x0, 0.5 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefinedSpotTest, testing::ValuesIn(spotCases));

// Data sums above the ProfMin start: the fit works on values less 350000 and still
// finds the centre.
TEST(SearchAxisTest, largeSumsRefineAboveTheStartMinimum)
{
    const Image im = gaussianSpot(60, 60, 30.3, 29.8, 2.0, 20000, 0, 10000);
    BoxProfiles b;
    ASSERT_TRUE(sumBox(10, 10, 50, 50, 1000, 1000, im, b));
    ProfileFit fit;
    const AxisPeak px = searchAxis(b.columns, b.x1, 1, fit);
    EXPECT_EQ(px.found.ProfMin, 350000);
    EXPECT_EQ(fit.LsmY[0], b.columns[0] - 350000);
    EXPECT_NEAR(px.peak, 30.3, 0.1);
}

TEST(SearchAxisTest, onePixelBoxIsThatCoordinateWithoutFit)
{
    ProfileFit fit;
    fit.LsmPeak = -5;
    const std::vector<float> P = {123};
    const AxisPeak r = searchAxis(P, 17, 1, fit);
    EXPECT_EQ(r.peak, 17);
    EXPECT_FALSE(r.fitted);
    EXPECT_EQ(fit.LsmPeak, -5);
    EXPECT_TRUE(fit.LsmX.empty());
}

// A profile still rising at the box edge: the fit moves past `high`, so the whole-pixel
// peak stays.
TEST(SearchAxisTest, refinedPeakOutsideTheBoxIsDropped)
{
    const std::vector<float> P = {10, 12, 15, 20, 28, 40, 60, 90};
    ProfileFit fit;
    const AxisPeak r = searchAxis(P, 100, 1, fit);
    ASSERT_TRUE(r.fitted);
    EXPECT_FALSE(refinePeak(P, 100, r.found, fit));
    EXPECT_GE(fit.LsmPeak, 107);
    EXPECT_EQ(r.peak, 107);
}

struct EdgeCase {
    float peak;
    int low, high, EdgeAvoid;
    bool clear;
};

const EdgeCase edgeCases[] = {
    {10, 10, 20, 0, false},   {20, 10, 20, 0, false}, {10.5f, 10, 20, 0, true},
    {12, 10, 20, 2, false},   {12.5f, 10, 20, 2, true}, {18, 10, 20, 2, false},
    {17.5f, 10, 20, 2, true}, {15, 15, 15, 0, false},
};

TEST(ClearOfEdgesTest, strictBoundsInsideTheMargin)
{
    for (const EdgeCase& c : edgeCases)
        EXPECT_EQ(clearOfEdges(c.peak, c.low, c.high, c.EdgeAvoid), c.clear)
            << c.peak << " in " << c.low << ".." << c.high << " avoiding " << c.EdgeAvoid;
}

TEST(ProfileScaleTest, tenthOfTheRangeAroundTheProfile)
{
    ProfilePeak found;
    found.ProfMax = 300;
    found.ProfMin = 100;
    const ProfileScale s = profileScale(found, 5, 25);
    EXPECT_EQ(s.left, 5);
    EXPECT_EQ(s.right, 25);
    EXPECT_FLOAT_EQ(s.top, 320);
    EXPECT_FLOAT_EQ(s.bottom, 80);

    found.ProfMin = 300;
    const ProfileScale flat = profileScale(found, 5, 25);
    EXPECT_GT(flat.top, flat.bottom);
}

} // namespace
