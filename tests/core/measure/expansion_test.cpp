#include "core/measure/expansion.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace mirov::measure;

namespace {

// A picture of Gaussian spots on a square lattice of the given step, background 100.
struct SpotPicture {
    int size = 400;
    double step = 19, x0 = 200.3, y0 = 199.6;
    std::vector<int32_t> pixels;

    SpotPicture()
    {
        pixels.resize(static_cast<size_t>(size) * size);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double dx = std::remainder(x - x0, step), dy = std::remainder(y - y0, step);
                pixels[static_cast<size_t>(y) * size + x] =
                    static_cast<int32_t>(100 + 2000 * std::exp(-(dx * dx + dy * dy) / 6));
            }
    }
    int32_t operator()(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= size || y >= size)
            return 0;
        return pixels[static_cast<size_t>(y) * size + x];
    }
};

// A lattice marked on the picture: centre, one step along x and one along y.
void mark(ReflectionLattice& L, const SpotPicture& p)
{
    L.SpotX(0, 0) = static_cast<float>(p.x0);
    L.SpotY(0, 0) = static_cast<float>(p.y0);
    L.SpotX(1, 0) = static_cast<float>(p.x0 + p.step);
    L.SpotY(1, 0) = static_cast<float>(p.y0);
    L.SpotX(0, 1) = static_cast<float>(p.x0);
    L.SpotY(0, 1) = static_cast<float>(p.y0 + p.step);
}

ExpandSettings settings(const SpotPicture& p, int range)
{
    ExpandSettings s;
    s.HMin = s.KMin = -range;
    s.HMax = s.KMax = range;
    s.Imax = 1e9f;
    s.LsmRange = 1;
    s.centreX1 = static_cast<float>(p.x0 - 7);
    s.centreY1 = static_cast<float>(p.y0 - 7);
    s.centreX2 = static_cast<float>(p.x0 + 7);
    s.centreY2 = static_cast<float>(p.y0 + 7);
    s.width = s.height = p.size;
    s.M = 0.1f;
    return s;
}

} // namespace

TEST(IntegrationTest, backgroundSumCountAndPeak)
{
    auto corners = [](int x, int y) { return (x == 0 || x == 2) && y == 0 ? 10 : (y == 2 && (x == 0 || x == 2) ? 20 : 15); };
    EXPECT_EQ(IntegrateBox({0, 0, 2, 2}, corners).B, 15);

    const BoxIntegral flat = IntegrateBox({5, 5, 7, 7}, [](int, int) { return 20; });
    EXPECT_EQ(flat.S, 0);
    EXPECT_EQ(flat.N, 9);
    EXPECT_EQ(flat.P, 20);

    // Large boxes count past 16 bits.
    EXPECT_EQ(IntegrateBox({0, 0, 199, 199}, [](int, int) { return 1; }).N, 40000);
}

TEST(IntegrationTest, printedIntensity)
{
    const struct {
        float v, Izero, N;
        const char* text;
    } cases[] = {
        {0, 0, 0, " 0"}, {20, 0, 0, " 20"}, {123.4f, 10, 1000, " 12340"},
        {123.4f, 0, 1000, " 123"}, {-2.5f, 0, 0, "-3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntensityText(c.v, c.Izero, c.N), c.text) << c.v;
}

TEST(IntegrationTest, boxesTouchingTheEdgeAreSkipped)
{
    const LatticeSteps steps{10, 0, 0, 10};
    // Centre box 0..4: h = 0 starts at x = 0 and is skipped; one step on it is inside.
    EXPECT_FALSE(PlaceBox(0, 0, steps, 0, 5, 4, 9, 100, 100).inside);
    EXPECT_TRUE(PlaceBox(1, 0, steps, 0, 5, 4, 9, 100, 100).inside);
    // Ending at W - 1 is inside, at W is not.
    EXPECT_TRUE(PlaceBox(0, 0, steps, 95, 5, 99, 9, 100, 100).inside);
    EXPECT_FALSE(PlaceBox(0, 0, steps, 96, 5, 100, 9, 100, 100).inside);
    EXPECT_EQ(PlaceBox(2, -1, steps, 10.7f, 20.2f, 14.7f, 24.2f, 100, 100).box.x1, 30);
}

TEST(ExpandTest, latticeSpacingsAndStates)
{
    const SpotPicture p;
    ReflectionLattice L;
    mark(L, p);
    const ExpandResult r = Expand(L, settings(p, 5), p, {});
    EXPECT_EQ(L.SpotState(0, 0), ReflectionLattice::PositionFound);
    EXPECT_EQ(L.SpotState(5, -5), ReflectionLattice::PositionFound);
    EXPECT_EQ(r.d1.n, 10 * 10);
    EXPECT_NEAR(r.d1.mean, 1.9, 0.002); // 19 pixels of 0.1 mm
    EXPECT_NEAR(r.d2.mean, 1.9, 0.002);
    EXPECT_NEAR(r.d3.mean, 1.9 * std::sqrt(2.0), 0.003);
    EXPECT_LT(r.d1.deviation, 0.01);
}

TEST(ExpandTest, singleReflectionAndSinglePair)
{
    const SpotPicture p;
    ReflectionLattice L;
    mark(L, p);
    const ExpandResult none = Expand(L, settings(p, 0), p, {});
    EXPECT_EQ(none.d1.n, 0);
    EXPECT_EQ(none.d1.mean, 0);
    EXPECT_EQ(none.d1.deviation, 0);

    ExpandSettings s = settings(p, 0);
    s.HMax = s.KMax = 1; // the pair loops stop one short: only (0,0) starts pairs
    const ExpandResult one = Expand(L, s, p, {});
    for (const DistanceStats& d : {one.d1, one.d2, one.d3}) {
        EXPECT_EQ(d.n, 1);
        EXPECT_EQ(d.deviation, 0);
        EXPECT_GT(d.mean, 1.8);
    }
}

TEST(ExpandTest, peakOnTheBoxEdgeIsRejected)
{
    SpotPicture p;
    ReflectionLattice L;
    mark(L, p);
    ExpandSettings s = settings(p, 0);
    s.LsmRange = 0;
    s.centreX1 = static_cast<float>(p.x0); // the spot sits on the box's left edge
    s.centreX2 = static_cast<float>(p.x0 + 8);
    Expand(L, s, p, {});
    EXPECT_EQ(L.SpotState(0, 0), ReflectionLattice::IntensityMeasured);
}

TEST(ExpandTest, marksFollowTheRun)
{
    const SpotPicture p;
    ReflectionLattice L;
    mark(L, p);
    int boxes = 0, peaks = 0, lines = 0;
    ExpandMarks marks;
    marks.boxPlaced = [&](const Box&) { ++boxes; };
    marks.peakAccepted = [&](float, float) { ++peaks; };
    marks.neighbours = [&](float, float, float, float) { ++lines; };
    const ExpandResult r = Expand(L, settings(p, 2), p, marks);
    EXPECT_EQ(boxes, 25);
    EXPECT_EQ(peaks, 25);
    EXPECT_EQ(lines, r.d1.n + r.d2.n + r.d3.n);
}

// A box one pixel wide has no half width: no refinement, the whole-pixel peak counts.
TEST(ExpandTest, onePixelWideBoxKeepsTheWholePixelPeak)
{
    const SpotPicture p;
    ReflectionLattice L;
    mark(L, p);
    ExpandSettings s = settings(p, 0);
    s.centreX1 = s.centreX2 = 200; // the spot's column, 200.3 rounded down
    s.EdgeAvoid = -1;              // a one-pixel box has no inside otherwise
    Expand(L, s, p, {});
    EXPECT_EQ(L.SpotState(0, 0), ReflectionLattice::PositionFound);
    EXPECT_EQ(L.SpotX(0, 0), 200);
    EXPECT_EQ(L.SpotY(0, 0), 200); // refined along y, rounded to the whole pixel
}
