#include "core/indexing/distortion.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace mirov::indexing;

// d1 along x, d2 along y, stretched 1.1 across the long axis (x): d2 grows to 11.
TEST(DistortionTest, stretchAcrossLongAxis)
{
    const DistortionResult r = Distortion({10, 10, 14.1421f, 0, 0, 1.1f});
    EXPECT_NEAR(r.D2phi, 90, 1e-3);
    EXPECT_NEAR(r.D1D2phi, 135.0004, 1e-3);
    EXPECT_NEAR(r.D1, 10, 1e-5);
    EXPECT_NEAR(r.D2, 11, 1e-4);
    EXPECT_NEAR(r.D1D2, 14.866, 1e-3);
}

TEST(DistortionTest, ratioOneKeepsTheDistances)
{
    const DistortionResult r = Distortion({7, 9, 5, 30, 40, 1});
    EXPECT_NEAR(r.D1, 7, 1e-5);
    EXPECT_NEAR(r.D2, 9, 1e-5);
    EXPECT_NEAR(r.D1D2, 5, 1e-5);
}

// No triangle: the cosine is clamped, so d2 lies along d1 (0 degrees) or opposite.
TEST(DistortionTest, distancesWithoutTriangleAreClamped)
{
    const DistortionResult r = Distortion({10, 10, 30, 20, 0, 1});
    EXPECT_NEAR(r.D2phi, 200, 1e-4);
    EXPECT_FALSE(std::isnan(r.D1D2));
}

TEST(DistortionTest, ratioZeroKeepsOnlyTheLongAxisComponent)
{
    const DistortionResult r = Distortion({10, 10, 14.1421f, 0, 0, 0});
    EXPECT_NEAR(r.D1, 10, 1e-5);
    EXPECT_NEAR(r.D2, 0, 1e-3);
}

TEST(DistortionTest, zeroDistanceLeavesEverythingZero)
{
    for (const DistortionInput& in : {DistortionInput{0, 10, 10, 0, 0, 1.1f},
                                      DistortionInput{10, 0, 10, 0, 0, 1.1f},
                                      DistortionInput{10, 10, 0, 0, 0, 1.1f}}) {
        const DistortionResult r = Distortion(in);
        EXPECT_EQ(r.D1, 0);
        EXPECT_EQ(r.D2, 0);
        EXPECT_EQ(r.D1D2, 0);
        EXPECT_EQ(r.D2phi, 0);
    }
}

// The side of d2 matters: an equilateral triangle with the long axis at 30°. With d2
// counter-clockwise (at 60°) it lies 30° off the axis; clockwise (at -60°) across it.
TEST(DistortionTest, sideOfTheSecondReflection)
{
    const DistortionResult ccw = Distortion({10, 10, 10, 0, 30, 1.1f, 1});
    EXPECT_NEAR(ccw.D2phi, 60, 1e-3);
    EXPECT_NEAR(ccw.D2, std::hypot(10 * std::cos(M_PI / 6), 1.1 * 10 * std::sin(M_PI / 6)), 1e-4);
    const DistortionResult cw = Distortion({10, 10, 10, 0, 30, 1.1f, -1});
    EXPECT_NEAR(cw.D2phi, -60, 1e-3);
    EXPECT_NEAR(cw.D2, 11, 1e-4);
    EXPECT_NEAR(cw.D1, ccw.D1, 1e-6); // d1 has no side
}
