#include "core/measure/marking.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace mirov::measure;

namespace {

// A recording stretched by `ratio` along the axis `degrees` clockwise from the horizontal
// of the picture (y downwards).
Point stretched(Point p, Point centre, double degrees, double ratio)
{
    const double t = degrees * M_PI / 180, c = std::cos(t), s = std::sin(t);
    const double dx = p.x - centre.x, dy = p.y - centre.y;
    const double along = (dx * c + dy * s) * (ratio - 1);
    return {static_cast<float>(p.x + along * c), static_cast<float>(p.y + along * s)};
}

} // namespace

// Entering the axis and the ratio of the stretch undoes it, in every direction.
TEST(CorrectMarkedTest, undoesTheStretchAlongTheAxis)
{
    const Point centre{400.5f, 300.25f};
    const struct {
        double degrees, ratio;
    } stretches[] = {{0, 1.05}, {30, 1.05}, {-30, 0.95}, {90, 1.1}, {135, 1.02}, {25, 0.982}};
    for (const auto& st : stretches) {
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            const Point truth{static_cast<float>(centre.x + 120 * std::cos(a)),
                              static_cast<float>(centre.y + 80 * std::sin(a))};
            const Point c = CorrectMarked(stretched(truth, centre, st.degrees, st.ratio), centre,
                                          static_cast<float>(st.degrees), static_cast<float>(st.ratio));
            EXPECT_NEAR(c.x, truth.x, 2e-3) << st.degrees << " " << i;
            EXPECT_NEAR(c.y, truth.y, 2e-3) << st.degrees << " " << i;
        }
    }
}

// The angle turns clockwise on the screen: an axis at 90° points straight down.
TEST(CorrectMarkedTest, clockwiseAxisAndNoCorrectionWithoutARatio)
{
    const Point centre{0, 0};
    const Point below = CorrectMarked({0, 11}, centre, 90, 1.1f);
    EXPECT_NEAR(below.x, 0, 1e-5);
    EXPECT_NEAR(below.y, 10, 1e-5);
    const Point right = CorrectMarked({10, 0}, centre, 90, 1.1f);
    EXPECT_NEAR(right.x, 10, 1e-5);
    EXPECT_NEAR(right.y, 0, 1e-5);
    // 30° clockwise lies below the horizontal on the screen.
    const Point down30 = CorrectMarked({11 * std::cos(0.5236f), 11 * std::sin(0.5236f)}, centre, 30, 1.1f);
    EXPECT_NEAR(std::hypot(down30.x, down30.y), 10, 1e-4);
    for (float ratio : {0.0f, -1.0f}) {
        const Point same = CorrectMarked({3, 4}, centre, 30, ratio);
        EXPECT_EQ(same.x, 3);
        EXPECT_EQ(same.y, 4);
    }
}

// An interval counts lattice steps: 3 steps divide the distance, a negative count turns
// the step round (the distance stays positive), 0 counts as 1.
TEST(MeasureTest, intervalsOfEverySign)
{
    const Point centre{100, 100}, diff1{130, 100}, diff2{100, 60};
    const struct {
        int n1, n2;
        float D1, D2, D1D2;
    } cases[] = {
        {1, 1, 3, 4, 5},
        {3, 1, 1, 4, std::hypot(1.0f, 4.0f)},
        {-1, 1, 3, 4, 5},
        {-1, -1, 3, 4, 5},
        {-3, 2, 1, 2, std::hypot(1.0f, 2.0f)},
        {0, 1, 3, 4, 5},
    };
    for (const auto& c : cases) {
        const Distances d = Measure(centre, diff1, diff2, c.n1, c.n2, 0.1f);
        EXPECT_NEAR(d.D1, c.D1, 1e-5) << c.n1 << " " << c.n2;
        EXPECT_NEAR(d.D2, c.D2, 1e-5) << c.n1 << " " << c.n2;
        EXPECT_NEAR(d.D1D2, c.D1D2, 1e-5) << c.n1 << " " << c.n2;
    }
    const Point back = OneStep(diff1, centre, -1);
    EXPECT_EQ(back.x, -30);
    EXPECT_EQ(back.y, 0);
}

// A whole marking at once: a stretch of 2 along the horizontal halves the horizontal
// offsets; the direction of d1 follows one lattice step, turned round by a negative interval.
TEST(MeasureTest, marksMeasuredAtOnce)
{
    const struct {
        std::optional<Stretch> stretch;
        int n1;
        float D1, D2, angle;
    } cases[] = {
        {std::nullopt, 1, 3, 4, 0},
        {Stretch{0, 2}, 1, 1.5f, 4, 0},
        {Stretch{90, 2}, 1, 3, 2, 0},
        {std::nullopt, -1, 3, 4, 3.14159f},
    };
    for (const auto& c : cases) {
        const MarkedPattern p = MeasureMarks({.centre = {100, 100},
                                              .diff1 = {130, 100},
                                              .diff2 = {100, 60},
                                              .IntervalD1 = c.n1,
                                              .stretch = c.stretch,
                                              .M = 0.1f});
        EXPECT_NEAR(p.distances.D1, c.D1, 1e-5) << c.n1;
        EXPECT_NEAR(p.distances.D2, c.D2, 1e-5) << c.n1;
        EXPECT_NEAR(p.AngleObserved, c.angle, 1e-5) << c.n1;
        EXPECT_EQ(p.diff1.step.x, 30 * (c.n1 < 0 ? -1 : 1)); // the lattice step is as marked
    }
}
