/*
 * Checks the spacing helpers on a cubic cell of edge 4 and on a hexagonal cell of 3, 3, 5 with
 * gamma 120. It covers reciprocal lengths 1/d, direct lengths and dot products, and the
 * degree-valued arc cosine and arc sine, including how they treat arguments outside -1..1.
 */
#include "core/crystal/spacing.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace mirov::crystal;

namespace {

struct Crystal {
    Cell cell;
    ReciprocalCell rec;
};

// Pairs each cell with the reciprocal cell from Cellcalc, which the reciprocal-length functions
// take in place of the direct cell.
Crystal makeCrystal(double a, double b, double c, double alpha, double beta, double gamma)
{
    Crystal x;
    x.cell = Cell::of(a, b, c, alpha, beta, gamma);
    x.rec = *Cellcalc(x.cell);
    return x;
}

} // namespace

TEST(SpacingTest, reciprocalLengths)
{
    const Crystal cubic = makeCrystal(4, 4, 4, 90, 90, 90);
    EXPECT_EQ(DHKL(cubic.rec, 0, 0, 0), 0.0f);
    // For edge 4, 1/d(111) = √3/4 ≈ 0.433.
    EXPECT_NEAR(DHKL(cubic.rec, 1, 1, 1), std::sqrt(3.0) / 4, 2e-6);
    EXPECT_NEAR(DHKL(cubic.rec, -2, 0, 0), 0.5, 1e-6);
    EXPECT_EQ(DHKLS(cubic.rec, 1.f, 1.f, 1.f), DHKL(cubic.rec, 1, 1, 1));

    // Hexagonal: 1/d(100) = 2/(a√3).
    const Crystal hex = makeCrystal(3, 3, 5, 90, 90, 120);
    EXPECT_NEAR(DHKL(hex.rec, 1, 0, 0), 2 / (3 * std::sqrt(3.0)), 1e-5);
    EXPECT_NEAR(DHKL(hex.rec, 1, -1, 0), DHKL(hex.rec, 1, 0, 0), 1e-5);
}

TEST(SpacingTest, directLengthsAndProducts)
{
    const Crystal hex = makeCrystal(3, 3, 5, 90, 90, 120);
    EXPECT_NEAR(DHKLT(hex.cell, 0, 0, 1), 5, 1e-6);
    // a·b = a² cos 120°.
    EXPECT_NEAR(ProductTS(hex.cell, 1, 0, 0, 0, 1, 0), -4.5, 1e-4);
    // [1 1 0] has length a in a hexagonal cell.
    EXPECT_NEAR(DHKLT(hex.cell, 1, 1, 0), 3, 1e-4);
    EXPECT_EQ(DHKLTI(hex.cell, 1, 1, 0), DHKLT(hex.cell, 1, 1, 0));
}

// The program's angles are built on 1.5708 and 3.14159/180, not on pi.
TEST(SpacingTest, arcCosineOffsets)
{
    const struct {
        float x, degrees, clampedTo;
    } cases[] = {
        {0.0f, 90.00029f, 0.0f}, {0.5f, 60.00026f, 0.5f},  {-0.5f, 120.00031f, -0.5f},
        {1.2f, 0.0f, 1.0f},      {-3.0f, 180.0f, -1.0f},   {1.0f, 0.0f, 1.0f},
    };
    for (const auto& c : cases) {
        // ArcCos takes x by reference and clamps it into -1..1, as 1.2 → 1 and -3 → -1 show. The
        // 90.00029 for 0 is 1.5708 × 180 / 3.14159.
        float x = c.x;
        EXPECT_NEAR(ArcCos(x), c.degrees, 2e-5) << c.x;
        EXPECT_EQ(x, c.clampedTo) << c.x;
    }
}

TEST(SpacingTest, arcSine)
{
    EXPECT_NEAR(ArcSin(0.5f), 30.00003f, 2e-5);
    // Out of range gives 0 rather than clamping to 90 as ArcCos does. The exact ends ±1 give
    // exactly ±90.
    EXPECT_EQ(ArcSin(1.5f), 0.0f);
    EXPECT_EQ(ArcSin(-1.0f), -90.0f);
    EXPECT_EQ(ArcSin(1.0f), 90.0f);
}
