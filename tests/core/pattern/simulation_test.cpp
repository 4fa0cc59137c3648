#include "core/pattern/simulation.hpp"

#include "core/common/degrees.hpp"
#include "core/crystal/spacegroups.hpp"
#include "core/crystal/spacing.hpp"
#include "core/crystal/zone.hpp"
#include "support/cartesianframe.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace mirov;
using namespace mirov::pattern;

namespace {

// Aluminium (F, a = 4.05) at 200 kV, camera length 1000 mm.
PatternRequest aluminium(float U, float V, float W)
{
    PatternRequest q;
    q.U = U;
    q.V = V;
    q.W = W;
    q.Ramda = 0.02507f;
    q.CLength = 1000;
    q.Cconst = 25.07f;
    q.DispMax = 25.07f;
    q.Smax = 0.02f;
    q.Iangle = 0.005f;
    q.HKLMax = 3;
    q.HOLZMax = 10;
    q.LatticeType = 'F';
    q.SpaceGroupNo = 225;
    q.cell = crystal::Cell::of(4.05, 4.05, 4.05, 90, 90, 90);
    q.rec = *crystal::Cellcalc(q.cell);
    return q;
}

const Spot* find(const PatternSimulation& sim, int h, int k, int l)
{
    for (const Spot& s : sim.spots)
        if (s.h == h && s.k == k && s.l == l)
            return &s;
    return nullptr;
}

} // namespace

TEST(SimulationTest, referenceReflection)
{
    using crystal::ReferenceReflection;
    EXPECT_EQ(ReferenceReflection(1, 1, 1), (std::array<float, 3>{1, 1, -2}));
    EXPECT_EQ(ReferenceReflection(0, 1, -1), (std::array<float, 3>{-1, -1, -1}));
    EXPECT_EQ(ReferenceReflection(1, 2, 0), (std::array<float, 3>{0, 0, 1}));
}

// The reference reflection lies on +x; a larger rotation turns the pattern clockwise.
TEST(SimulationTest, referenceSpotOnPlusXAndRotationClockwise)
{
    PatternRequest q = aluminium(0, 1, -1);
    const PatternSimulation sim = Simulate(q);
    EXPECT_EQ(sim.H0, -1);
    const Spot* ref = find(sim, -1, -1, -1);
    ASSERT_NE(ref, nullptr);
    // J = L tan 2θ: slightly beyond the camera-constant distance 10.72 mm.
    EXPECT_NEAR(ref->x, 10.72, 0.02);
    EXPECT_NEAR(ref->y, 0, 0.01);

    // 2 0 0 lies 54.7° from 1 1 1 within the zone.
    const Spot* other = find(sim, -2, 0, 0);
    ASSERT_NE(other, nullptr);
    EXPECT_NEAR(std::atan2(std::fabs(other->y), other->x) * 180 / M_PI, 54.74, 0.05);

    q.Rangle = static_cast<float>(M_PI / 2);
    const PatternSimulation turnedSim = Simulate(q);
    const Spot* turned = find(turnedSim, -1, -1, -1);
    ASSERT_NE(turned, nullptr);
    EXPECT_NEAR(turned->x, 0, 0.01);
    EXPECT_NEAR(turned->y, -10.72, 0.02);
}

// Every spot lies in the direction its reflection has about the zone axis, measured from
// the reference reflection (counter-clockwise from +x). Spots on the reference row, such
// as 2 2 2 of aluminium along [0 1 -1], lie on the x axis.
TEST(SimulationTest, spotsLieInTheirExactDirections)
{
    PatternRequest triclinic = aluminium(1, -1, 2);
    triclinic.LatticeType = 'P';
    triclinic.SpaceGroupNo = 1;
    triclinic.cell = crystal::Cell::of(5.1, 6.3, 7.7, 82, 97, 104);
    triclinic.rec = *crystal::Cellcalc(triclinic.cell);
    for (const PatternRequest& q : {aluminium(0, 1, -1), triclinic}) {
        const PatternSimulation sim = Simulate(q);
        const test::CartesianFrame frame(q.cell);
        const test::Vec t = frame.direction(q.U, q.V, q.W);
        const double tn = test::norm(t);
        const test::Vec g0 = frame.reflection(sim.H0, sim.K0, sim.L0);
        size_t onRow = 0;
        for (const Spot& s : sim.spots) {
            const test::Vec g = frame.reflection(s.h, s.k, s.l);
            const double along = test::dot(g, t) / tn / tn;
            const test::Vec gp{g[0] - along * t[0], g[1] - along * t[1], g[2] - along * t[2]};
            const double phi = std::atan2(test::dot(test::cross(g0, gp), t) / tn, test::dot(gp, g0));
            const double J = std::hypot(s.x, s.y);
            EXPECT_LT(J * std::fabs(std::remainder(std::atan2(s.y, s.x) - phi, 2 * M_PI)), 1e-4)
                << s.h << " " << s.k << " " << s.l;
            onRow += s.k * sim.L0 == s.l * sim.K0 && s.l * sim.H0 == s.h * sim.L0
                && s.h * sim.K0 == s.k * sim.H0;
        }
        EXPECT_GE(onRow, 4u);
    }
}

TEST(SimulationTest, laueZonesAndExcitationErrors)
{
    PatternRequest q = aluminium(0, 0, 1);
    q.HOLZMax = 0;
    for (const Spot& s : Simulate(q).spots) {
        EXPECT_LE(s.l, 0);
        EXPECT_LT(std::fabs(s.S), q.Smax);
        EXPECT_GE(s.E, 0);
        EXPECT_LE(s.E, 255);
    }
    // In the zero layer S = -λg²/2 to first order: 2 0 0 has g = 0.4938/Å.
    const PatternSimulation plain = Simulate(q);
    const Spot* s200 = find(plain, 2, 0, 0);
    ASSERT_NE(s200, nullptr);
    EXPECT_NEAR(s200->S, -0.02507 * 0.4938 * 0.4938 / 2, 2e-4);
    EXPECT_EQ(s200->E, static_cast<int>(std::fabs(s200->S) / q.Smax * 256));

    q.colorInverse = true;
    const PatternSimulation inverse = Simulate(q);
    ASSERT_NE(find(inverse, 2, 0, 0), nullptr);
    EXPECT_EQ(find(inverse, 2, 0, 0)->E, std::abs(255 - s200->E));
    q.cbed = true; // |S|/g = 0.0062 needs a convergence above that
    q.Iangle = 0.01f;
    const PatternSimulation discs = Simulate(q);
    ASSERT_NE(find(discs, 2, 0, 0), nullptr);
    EXPECT_EQ(find(discs, 2, 0, 0)->E, 255); // discs take the foreground, not a shade
}

TEST(SimulationTest, centringAndSpaceGroupAbsences)
{
    PatternRequest q = aluminium(0, 0, 1);
    q.SpaceGroupNo = 227; // diamond glide: 2 0 0 absent, 4 0 0 and 2 2 0 present
    const PatternSimulation sim = Simulate(q);
    EXPECT_EQ(find(sim, 1, 0, 0), nullptr); // refused by the F centring
    ASSERT_NE(find(sim, 2, 0, 0), nullptr);
    EXPECT_TRUE(find(sim, 2, 0, 0)->absent);
    EXPECT_FALSE(find(sim, 2, 2, 0)->absent);
    EXPECT_FALSE(find(sim, 4, 0, 0)->absent);

    q.AxisSetting = "bca"; // 2 0 0 becomes 0 2 0 in the standard setting: still absent
    EXPECT_TRUE(find(Simulate(q), 2, 0, 0)->absent);
}

TEST(SimulationTest, selectedReflectionsAndFolz)
{
    PatternRequest q = aluminium(0, 1, -1);
    q.selected = std::array<int16_t, 6>{-1, -1, -1, -2, 0, 0};
    const PatternSimulation sim = Simulate(q);
    EXPECT_TRUE(find(sim, -1, -1, -1)->selected);
    EXPECT_TRUE(find(sim, -2, 0, 0)->selected);
    EXPECT_FALSE(find(sim, 1, 1, 1)->selected);
    // [0 1 -1] in F: U + V + W even, so the radius widens by √2.
    ASSERT_TRUE(sim.folz);
    EXPECT_NEAR(*sim.folz, std::sqrt(2 / 0.02507 / (4.05 * std::sqrt(2.0))) * std::sqrt(2.0), 1e-3);
}

// The centring widens the first-order Laue zone ring when the rounded sums of the zone
// axis indices pass its test; each sum is rounded as a whole, not index by index.
TEST(SimulationTest, folzCentringFactorRoundsEachSum)
{
    const double root2 = std::sqrt(2.0), root3 = std::sqrt(3.0);
    const struct {
        char letter;
        float U, V, W;
        double factor;
    } cases[] = {
        {'A', 0, 1.4f, 1.4f, 1},          // V + W = 2.8 rounds to 3: odd
        {'B', 1.4f, 0, 1.4f, 1},
        {'C', 1.4f, 1.4f, 0, 1},
        {'F', 1.4f, 1.4f, 0.4f, 1},       // 3.2 rounds to 3
        {'F', 0.6f, 0.6f, 0.6f, root2},   // 1.8 rounds to 2
        {'F', 0.5f, 0.5f, 0.5f, root2},   // 1.5: half to even, 2
        {'I', 1.4f, 1.4f, 1.4f, 1},
        {'R', 1.4f, 1.4f, 1.4f, root3},   // both sums 3
        {'R', 1, 1, 1, root2},            // both sums 2 (mod 3)
        {'P', 1, 1, 0, 1},
    };
    for (const auto& c : cases) {
        PatternRequest q = aluminium(c.U, c.V, c.W);
        q.LatticeType = c.letter;
        const PatternSimulation sim = Simulate(q);
        ASSERT_TRUE(sim.folz);
        const double plain = std::sqrt(2 / 0.02507 / crystal::DHKLT(q.cell, c.U, c.V, c.W));
        EXPECT_NEAR(*sim.folz / plain, c.factor, 1e-5)
            << c.letter << " " << c.U << " " << c.V << " " << c.W;
    }
}

// Zone-axis indices far beyond any integer type: a float that large is a whole number, and
// the centring test uses its own parity and remainder (1e20 as a float leaves 2 on division
// by 3, 3e20 leaves 0).
TEST(SimulationTest, hugeZoneAxisIndices)
{
    const double root2 = std::sqrt(2.0), root3 = std::sqrt(3.0);
    const struct {
        char letter;
        float U, V, W;
        double factor;
    } cases[] = {
        {'F', 1e20f, 1e20f, 1e20f, root2},
        {'A', -1e20f, 1, 1, root2},
        {'I', 1e20f, 2, 1, 1}, // V + W odd
        {'R', 1e20f, 0, 1e20f, root2},
        {'R', 3e20f, 0, 3e20f, root3},
        {'R', -3e20f, 0, 1, 1},
    };
    for (const auto& c : cases) {
        PatternRequest q = aluminium(c.U, c.V, c.W);
        q.LatticeType = c.letter;
        ASSERT_FALSE(PatternProblem(q));
        const PatternSimulation sim = Simulate(q);
        ASSERT_TRUE(sim.folz);
        const double plain = std::sqrt(2 / 0.02507 / crystal::DHKLT(q.cell, c.U, c.V, c.W));
        EXPECT_NEAR(*sim.folz / plain, c.factor, 1e-5)
            << c.letter << " " << c.U << " " << c.V << " " << c.W;
        for (const Spot& s : sim.spots)
            EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y)) << s.h << " " << s.k << " " << s.l;
    }
}

TEST(SimulationTest, problemsAndRangeLimits)
{
    const std::pair<void (*)(PatternRequest&), const char*> cases[] = {
        {[](PatternRequest& q) { q.Cconst = 0; }, "camera constant"},
        {[](PatternRequest& q) { q.Ramda = 0; }, "wavelength"},
        {[](PatternRequest& q) { q.rec = {}; }, "reciprocal cell"},
        {[](PatternRequest& q) { q.cell.setCellC(0); }, "reciprocal cell"},
        {[](PatternRequest& q) { q.cell = crystal::Cell::of(4, 4, 4, 120, 120, 120); }, "no cell"},
        {[](PatternRequest& q) { q.U = q.V = q.W = 0; }, "zone axis"},
        {[](PatternRequest& q) { q.U = 1e38f; }, "zone axis"},
    };
    for (auto [spoil, named] : cases) {
        PatternRequest q = aluminium(0, 0, 1);
        spoil(q);
        ASSERT_TRUE(PatternProblem(q)) << named;
        EXPECT_NE(PatternProblem(q)->find(named), std::string::npos) << named;
    }
    PatternRequest q = aluminium(0, 0, 1);
    EXPECT_FALSE(PatternProblem(q));
    q.DispMax = 1e5f;
    const PatternSimulation sim = Simulate(q);
    EXPECT_TRUE(sim.ranges.limited);
    EXPECT_LE((2.0 * sim.ranges.hmax + 1) * (2.0 * sim.ranges.kmax + 1) * (2.0 * sim.ranges.lmax + 1), 8e6);
}

// The ranges stay within 16-bit indices and 8 million triples whatever the cell and the
// area: a 1e20 Å cell, a huge area, or one index with nothing to reach.
TEST(SimulationTest, indexRangesStayWithinTheirCaps)
{
    PatternRequest huge = aluminium(0, 0, 1);
    huge.LatticeType = 'P';
    huge.SpaceGroupNo = 134;
    huge.cell = crystal::Cell::of(1e20, 1e20, 4, 90, 90, 90);
    huge.rec = *crystal::Cellcalc(huge.cell);
    PatternRequest wide = aluminium(0, 1, -1);
    wide.DispMax = 1e30f;
    const PatternRequest small = aluminium(0, 0, 1);
    const struct {
        const char* name;
        PatternRequest q;
        bool limited;
    } cases[] = {{"1e20 cell", huge, true}, {"huge area", wide, true}, {"aluminium", small, false}};
    for (const auto& c : cases) {
        const IndexRanges r = IndexRangesOf(c.q);
        EXPECT_EQ(r.limited, c.limited) << c.name;
        EXPECT_LE((2.0 * r.hmax + 1) * (2.0 * r.kmax + 1) * (2.0 * r.lmax + 1), 8e6) << c.name;
        EXPECT_LE(std::max({r.hmax, r.kmax, r.lmax}), 32767) << c.name;
    }
    // The narrow c range is kept whole; a and b share what is left.
    PatternRequest plain = huge;
    plain.cell = crystal::Cell::of(4, 4, 4, 90, 90, 90);
    plain.rec = *crystal::Cellcalc(plain.cell);
    const IndexRanges r = IndexRangesOf(huge);
    EXPECT_EQ(r.lmax, IndexRangesOf(plain).lmax);
    EXPECT_GT(r.hmax, 300);
    EXPECT_NEAR(r.hmax, r.kmax, 1);
}

// Every excitation error let in over a 10 m area: only the spots nearest the centre are
// kept, the same as those of a small area.
TEST(SimulationTest, spotListKeepsTheNearestSpots)
{
    PatternRequest q = aluminium(0, 1, -1);
    q.DispMax = 5000;
    q.Smax = 1e30f;
    const PatternSimulation sim = Simulate(q);
    EXPECT_LE(sim.spots.size(), MaxSpots);
    EXPECT_GT(sim.spots.size(), MaxSpots / 2);
    EXPECT_GT(sim.spotsLeftOut, 0);
    float farthest = 0;
    for (const Spot& s : sim.spots)
        farthest = std::max(farthest, std::hypot(s.x, s.y));
    q.DispMax = 60;
    const PatternSimulation near = Simulate(q);
    ASSERT_EQ(near.spotsLeftOut, 0);
    int inside = 0;
    for (const Spot& s : near.spots) {
        if (std::hypot(s.x, s.y) < farthest) {
            ++inside;
            EXPECT_TRUE(find(sim, s.h, s.k, s.l)) << s.h << " " << s.k << " " << s.l;
        }
    }
    EXPECT_GT(inside, 100);
}

// The quick rejection of reflections far from the Ewald sphere must drop none that the
// full test keeps: compare with the plain formula over every admitted triple.
TEST(SimulationTest, quickRejectionKeepsEveryReflection)
{
    for (bool cbed : {false, true}) {
        PatternRequest q = aluminium(1, 2, 3);
        q.cbed = cbed;
        q.Iangle = 0.05f;
        q.Smax = 0.05f;
        const PatternSimulation sim = Simulate(q);
        const float t = crystal::DHKLT(q.cell, q.U, q.V, q.W);
        size_t expected = 0;
        for (long h = -sim.ranges.hmax; h <= sim.ranges.hmax; ++h)
            for (long k = -sim.ranges.kmax; k <= sim.ranges.kmax; ++k)
                for (long l = -sim.ranges.lmax; l <= sim.ranges.lmax; ++l) {
                    const float N = h * q.U + k * q.V + l * q.W;
                    if (N > q.HOLZMax || (h == 0 && k == 0 && l == 0)
                        || !crystal::LatticeAdmits('F', h, k, l))
                        continue;
                    const float g = crystal::DHKL(q.rec, static_cast<int16_t>(h),
                                                  static_cast<int16_t>(k), static_cast<int16_t>(l));
                    float c = N / g / t;
                    const float beta = crystal::ArcCos(c) * Rd;
                    const float S = g * (1.5708f - beta - g / 2 / (1 / q.Ramda));
                    expected += cbed ? std::fabs(S) / g < q.Iangle : std::fabs(S) < q.Smax;
                }
        EXPECT_GT(expected, 20u);
        EXPECT_EQ(sim.spots.size(), expected) << cbed;
    }
}
