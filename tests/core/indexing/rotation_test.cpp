/*
 * Checks the in-plane rotation that RotationCalc returns for a zone axis and a chosen first
 * reflection. One test passes the angle to the pattern simulation and looks for that reflection's
 * spot at the observed angle. Another rebuilds the expected angle from Cartesian vectors of a
 * cubic and a triclinic cell. A third checks that absent inputs give no result. The helper
 * aluminium supplies the face-centred 4.05 Å cubic request and cell that all three tests use.
 */
#include "core/indexing/rotation.hpp"

#include "core/pattern/simulation.hpp"
#include "support/cartesianframe.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace mirov;

namespace {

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
    // Cellcalc's result is dereferenced, so this cell must yield a reciprocal cell.
    q.rec = *crystal::Cellcalc(q.cell);
    return q;
}

} // namespace

// After the rotation the chosen first reflection lies in the observed direction.
TEST(RotationTest, firstReflectionTurnsOntoTheObservedDirection)
{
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
        // Only the rotation found is copied in. Everything else the simulation sees is the
        // aluminium request, so the spot's direction depends on Rangle alone.
        q.Rangle = r->Rangle;
        const pattern::PatternSimulation sim = pattern::Simulate(q);
        // The reference reflection RotationCalc measured from must also be the one the simulation
        // uses.
        EXPECT_EQ(r->H0, sim.H0);
        bool found = false;
        for (const pattern::Spot& s : sim.spots) {
            if (s.h == c.h && s.k == c.k && s.l == c.l) {
                // std::remainder wraps the difference into [-π, π], so a spot at 2π - 2.0 counts
                // as lying at the observed -2.0.
                const double diff = std::remainder(std::atan2(s.y, s.x) - c.observed, 2 * M_PI);
                EXPECT_NEAR(diff, 0, 1e-3) << c.h << c.k << c.l;
                found = true;
            }
        }
        // A reflection missing from the simulated spots fails the case instead of passing
        // unchecked.
        EXPECT_TRUE(found) << c.h << c.k << c.l;
    }
}

// The turn from the reference reflection to the first one, with the program's sense σ and
// its atan form, from Cartesian vectors: right also where the two are (anti)parallel.
TEST(RotationTest, angleAgreesWithAnExactComputation)
{
    const crystal::Cell triclinic = crystal::Cell::of(5.1, 6.3, 7.7, 82, 97, 104);
    const struct {
        crystal::Cell cell;
        float U, V, W;
        int h, k, l;
    } cases[] = {
        {aluminium(0, 1, -1).cell, 0, 1, -1, -1, -1, -1}, // the reference reflection itself
        {aluminium(0, 1, -1).cell, 0, 1, -1, 1, 1, 1},
        {aluminium(0, 1, -1).cell, 0, 1, -1, -2, -2, -2},
        {aluminium(0, 1, -1).cell, 0, 1, -1, -2, 0, 0},
        {triclinic, 1, -1, 2, 1, 1, 0},
        {triclinic, 1, -1, 2, -2, -2, 0},
        {triclinic, 1, -1, 2, 2, 0, -1},
        {triclinic, 1, -1, 2, 0, 2, 1},
        {triclinic, -5, -13, 12, -2, -2, -3}, // against the reference 12 12 18: was 0.058° off
    };
    for (const auto& c : cases) {
        const crystal::ReciprocalCell rec = *crystal::Cellcalc(c.cell);
        const auto r = indexing::RotationCalc(c.cell, rec, c.U, c.V, c.W, c.h, c.k, c.l, 25.07f, 0.2f);
        ASSERT_TRUE(r);
        const test::CartesianFrame frame(c.cell);
        const test::Vec t = frame.direction(c.U, c.V, c.W);
        const test::Vec g1 = frame.reflection(c.h, c.k, c.l);
        const test::Vec g0 = frame.reflection(r->H0, r->K0, r->L0);
        // The signed projection of g1 × g0 on the unit zone direction. Its size is |g1||g0| times
        // the sine between them, and its sign is the sense of the turn. For the reference itself
        // it is 0, giving θ = 0 and an expected Rangle of -0.2.
        const double turn = test::dot(test::cross(g1, g0), t) / test::norm(t);
        const double sigma = turn >= 0 ? -1 : 1;
        const double cosine = test::dot(g1, g0);
        double theta = std::atan(sigma * std::fabs(turn) / cosine);
        // atan covers only ±π/2, so the half turn is added when the two point more than 90° apart.
        // For example, -2 -2 -2 against -1 -1 -1 gives θ = 3.14159 and an expected Rangle of
        // 2.94159.
        if (cosine < 0)
            theta += 3.14159;
        // 0.2 is the observed angle passed to RotationCalc, and Rangle is the turn less that
        // angle.
        EXPECT_NEAR(r->Rangle, theta - 0.2, 1e-5) << c.h << " " << c.k << " " << c.l;
    }
}

TEST(RotationTest, missingLengthsGiveNothing)
{
    pattern::PatternRequest q = aluminium(0, 1, -1);
    // A zero zone axis gives nothing.
    EXPECT_FALSE(indexing::RotationCalc(q.cell, q.rec, 0, 0, 0, 1, 1, 1, 25.07f, 0));
    // So does an empty reciprocal cell.
    EXPECT_FALSE(indexing::RotationCalc(q.cell, {}, 0, 1, -1, 1, 1, 1, 25.07f, 0));
    // So does a zero camera constant.
    EXPECT_FALSE(indexing::RotationCalc(q.cell, q.rec, 0, 1, -1, 1, 1, 1, 0, 0));
}
