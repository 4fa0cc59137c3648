#include "core/crystal/metric.hpp"

#include "core/crystal/spacing.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace mirov::crystal;

// Two reflections of a zone, seen along its axis: cos² + sin² = 1, and a reflection
// along the other's row has a sine of exactly 0 (where 32-bit lengths leave 5e-4).
TEST(MetricTest, angleAboutAZoneAxis)
{
    const Cell cell = Cell::of(5.1, 6.3, 7.7, 82, 97, 104);
    const ReciprocalCell rec = *Cellcalc(cell);
    const struct {
        double h, k, l, H0, K0, L0, u, v, w;
    } cases[] = {
        {1, 1, 0, 2, 2, 0, 1, -1, 2},
        {-2, -2, -3, 12, 12, 18, -5, -13, 12},
        {2, 0, -1, 2, 2, 0, 1, -1, 2},
        {0, 2, 1, 2, 2, 0, 1, -1, 2},
        {1, 0, 0, 0, 1, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const InPlaneAngle a = AngleAbout(cell, rec, c.h, c.k, c.l, c.H0, c.K0, c.L0, c.u, c.v, c.w);
        EXPECT_NEAR(a.cos * a.cos + a.sin * a.sin, 1, 1e-12) << c.h << c.k << c.l;
        if (c.h * c.K0 == c.k * c.H0 && c.k * c.L0 == c.l * c.K0 && c.l * c.H0 == c.h * c.L0) {
            EXPECT_EQ(a.sin, 0) << c.h << c.k << c.l;
        }
    }
    // a* × b* = c / V, so its product with [0 0 1] is c² / V.
    EXPECT_NEAR(ReciprocalTriple(cell, rec, 1, 0, 0, 0, 1, 0, 0, 0, 1),
                7.7 * 7.7 / rec.CellVolume, 1e-12);
    EXPECT_NEAR(std::sqrt(ReciprocalDot(rec, 1, -2, 3, 1, -2, 3)), DHKLS(rec, 1, -2, 3), 1e-6);
    EXPECT_NEAR(std::sqrt(DirectDot(cell, 1, -2, 3, 1, -2, 3)), DHKLT(cell, 1, -2, 3), 1e-5);
}
