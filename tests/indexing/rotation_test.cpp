/*
 * Checks RotationCalc against the pattern simulation: for a zone axis and a chosen reflection of
 * an F-centred cubic cell, the returned Rangle, fed to Simulate, must put that reflection's spot
 * at the observed angle, and the returned H0 must equal the simulation's. RotationCalc must also
 * return nothing without a zone axis, a reciprocal cell or a camera constant.
 */
#include "indexing/rotation.hpp"

#include "pattern/simulation.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace mirov;

namespace {

// Only the zone axis changes between cases; the cell is cubic with a = 4.05, reflections reach
// index 3 and no HOLZ is drawn.
pattern::PatternRequest aluminium(float U, float V, float W)
{
    pattern::PatternRequest q;
    q.U = U;
    q.V = V;
    q.W = W;
    q.Ramda = 0.02507f;
    q.CLength = 1000;
    q.Cconst = 25.07f;
    q.DispMax = 25.07f;
    q.Smax = 0.02f;
    q.HKLMax = 3;
    q.HOLZMax = 0;
    q.LatticeType = 'F';
    q.cell = crystal::Cell::of(4.05, 4.05, 4.05, 90, 90, 90);
    q.rec = *crystal::Cellcalc(q.cell);
    return q;
}

} // namespace

// After the rotation the chosen first reflection lies in the observed direction.
TEST(RotationTest, firstReflectionTurnsOntoTheObservedDirection)
{
    // Each reflection lies in its zone, e.g. (2 -2 0)·[0 0 1] = 0; the observed angle is in
    // radians, compared with the spot's atan2.
    const struct {
        float U, V, W;
        int h, k, l;
        float observed;
    } cases[] = {
        {0, 1, -1, -1, -1, -1, 0.3f}, // the reference reflection itself
        {0, 1, -1, -2, 0, 0, 1.0f},
        {0, 1, -1, 2, 0, 0, -2.0f},
        {0, 0, 1, 2, -2, 0, 0.0f},    // perpendicular to the reference 1 1 0
        {1, 1, 1, 0, 2, -2, 2.5f},
        {1, 1, 1, -2, 0, 2, 0.7f},
    };
    for (const auto& c : cases) {
        pattern::PatternRequest q = aluminium(c.U, c.V, c.W);
        const auto r = indexing::RotationCalc(q.cell, q.rec, c.U, c.V, c.W, c.h, c.k, c.l,
                                              q.Cconst, c.observed);
        ASSERT_TRUE(r);
        q.Rangle = r->Rangle;
        const pattern::PatternSimulation sim = pattern::Simulate(q);
        EXPECT_EQ(r->H0, sim.H0);
        bool found = false;
        for (const pattern::Spot& s : sim.spots) {
            if (s.h == c.h && s.k == c.k && s.l == c.l) {
                // std::remainder wraps the difference into [−π, π], so angles a full turn apart
                // compare equal.
                const double diff = std::remainder(std::atan2(s.y, s.x) - c.observed, 2 * M_PI);
                EXPECT_NEAR(diff, 0, 1e-3) << c.h << c.k << c.l;
                found = true;
            }
        }
        EXPECT_TRUE(found) << c.h << c.k << c.l;
    }
}

TEST(RotationTest, missingLengthsGiveNothing)
{
    pattern::PatternRequest q = aluminium(0, 1, -1);
    // A zero zone axis, then an empty reciprocal cell, then a zero camera constant.
    EXPECT_FALSE(indexing::RotationCalc(q.cell, q.rec, 0, 0, 0, 1, 1, 1, 25.07f, 0));
    EXPECT_FALSE(indexing::RotationCalc(q.cell, {}, 0, 1, -1, 1, 1, 1, 25.07f, 0));
    EXPECT_FALSE(indexing::RotationCalc(q.cell, q.rec, 0, 1, -1, 1, 1, 1, 0, 0));
}
