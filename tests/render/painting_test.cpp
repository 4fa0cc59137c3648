#include "render/painting.hpp"

#include "render/canvas.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace mirov;
using namespace mirov::pattern;

namespace {

PatternRequest cubic()
{
    PatternRequest q;
    q.W = 1;
    q.Ramda = 0.02507f;
    q.CLength = 800;
    q.Cconst = 20;
    q.DispMax = 20;
    q.Smax = 0.02f;
    return q;
}

qint32 rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

} // namespace

TEST(PaintingTest, apertureDirectBeamAndInverse)
{
    render::Canvas p(401, 401);
    PatternSimulation sim;
    PaintOptions o;
    o.aperture = 0.5f; // 0.5/Å at 20 Å·mm: a 10 mm circle
    PaintPattern(p, cubic(), sim, o);
    EXPECT_EQ(p.point(10, 0), rgb(0, 0, 255));
    EXPECT_EQ(p.point(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(p.point(15, 15), rgb(255, 255, 255));

    sim.F = 255;
    sim.G = 0;
    PaintPattern(p, cubic(), sim, {});
    EXPECT_EQ(p.point(0, 0), rgb(255, 255, 255));
    EXPECT_EQ(p.point(15, 15), rgb(0, 0, 0));
}

// A hidden absent reflection leaves no mark, but its index text is written.
TEST(PaintingTest, hiddenAbsentReflectionKeepsItsText)
{
    render::Canvas p(401, 401);
    PatternSimulation sim;
    Spot s{1, -1, 0};
    s.x = -10;
    s.y = 10;
    s.absent = true;
    sim.spots.push_back(s);
    PaintOptions o;
    o.hideExtinction = true;
    PaintPattern(p, cubic(), sim, o);
    EXPECT_EQ(p.point(-10 + 0.1, 10), rgb(255, 255, 255)); // the outline is background

    o.index = true;
    PaintPattern(p, cubic(), sim, o);
    int inked = 0;
    for (double x = -10; x < -2; x += 0.1)
        for (double y = 10; y > 8; y -= 0.1)
            inked += p.point(x, y) == rgb(0, 0, 0);
    EXPECT_GT(inked, 10);

    o.hideExtinction = false;
    o.index = false;
    o.Psize = 0.2f;
    PaintPattern(p, cubic(), sim, o);
    const double r = o.Psize / 2 * 20;
    EXPECT_EQ(p.point(-10 + r, 10), rgb(255, 0, 0)); // red outline on the white view
    EXPECT_EQ(p.point(-10, 10), rgb(255, 255, 255)); // not filled
}

TEST(PaintingTest, selectedReflectionGetsASecondCircle)
{
    render::Canvas p(401, 401);
    PatternSimulation sim;
    Spot s{2, 0, 0};
    s.x = 10;
    s.selected = true;
    sim.spots.push_back(s);
    PaintOptions o;
    PaintPattern(p, cubic(), sim, o);
    EXPECT_EQ(p.point(10 + o.Psize * 20 * 0.99, 0), rgb(0, 0, 0));
}

// Grid lines every 10 mm, dotted ones between. On a square far wider than the picture the
// lines lie closer than a pixel, so they cover it all but the direct beam.
TEST(PaintingTest, gridAtAnyWidth)
{
    render::Canvas p(401, 401);
    PaintOptions o;
    o.grid = true;
    const qint32 green = rgb(100, 255, 100), white = rgb(255, 255, 255);
    PaintPattern(p, cubic(), {}, o);
    EXPECT_EQ(p.point(10, 3), green);
    EXPECT_EQ(p.point(-3, -10), green);
    EXPECT_EQ(p.point(2.5, 3), white);

    for (float DispMax : {5e4f, 1e20f, 3e38f}) {
        PatternRequest q = cubic();
        q.DispMax = DispMax;
        PaintPattern(p, q, {}, o);
        int uncovered = 0;
        for (int x = 0; x < 401; ++x)
            for (int y = 0; y < 401; ++y)
                if (std::hypot(x - 200, y - 200) > 8) // off the direct beam
                    uncovered += QColor(p.image().pixel(x, y)) != QColor(100, 255, 100);
        EXPECT_EQ(uncovered, 0) << DispMax;
    }
}

// Beyond MaxLabels spots only the nearest keep their texts; the spots are all drawn. The
// farthest spot is the one whose text would show in an empty corner.
TEST(PaintingTest, textsOfTheFarthestSpotsAreLeftOut)
{
    render::Canvas p(401, 401);
    PatternSimulation sim;
    for (size_t i = 0; i < MaxLabels; ++i) {
        Spot s{1, 0, 0};
        s.x = s.y = 0.001f * static_cast<float>(i % 100);
        sim.spots.push_back(s);
    }
    Spot far{9, 9, 9};
    far.x = -18;
    far.y = 18;
    sim.spots.push_back(far);
    PaintOptions o;
    o.index = true;
    o.Psize = 0;
    EXPECT_EQ(PaintPattern(p, cubic(), sim, o), 1);
    for (double x = -18; x < -10; x += 0.1)
        EXPECT_EQ(p.point(x, 17.5), rgb(255, 255, 255)) << x;

    sim.spots.pop_back();
    sim.spots.push_back(far);
    sim.spots.erase(sim.spots.begin());
    o.excitationError = true;
    EXPECT_EQ(PaintPattern(p, cubic(), sim, o), 0);
    bool written = false;
    for (double x = -18; x < -10; x += 0.1)
        written = written || p.point(x, 17.5) != rgb(255, 255, 255);
    EXPECT_TRUE(written);
}
