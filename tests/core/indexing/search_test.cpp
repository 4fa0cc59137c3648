/*
 * Exercises a search that starts from three measured spot distances and a reciprocal cell. It
 * lists reflections whose distances fit D1 and D2 within Derror, and pairs them into solutions
 * whose third distance and distance ratios agree. Calcbegin returns both candidate lists,
 * solutions that refer to them by index, and flags for a cancel and for a cut list. SearchProblem
 * names inputs the search cannot use. ZoneAxisOf, AngleBetween, CandidateLine and SolutionLine are
 * checked against hand-worked numbers, most of them from an aluminium pattern along [0 1 -1].
 */
#include "core/indexing/search.hpp"

#include "core/crystal/spacegroups.hpp"
#include "core/crystal/spacing.hpp"

#include <cmath>
#include <numeric>
#include <gtest/gtest.h>

using namespace mirov;
using namespace mirov::indexing;

namespace {

crystal::ReciprocalCell reciprocal(double a, double b, double c, double alpha, double beta,
                                   double gamma)
{
    // Cellcalc's result is dereferenced, so every cell passed must yield a reciprocal cell.
    return *crystal::Cellcalc(crystal::Cell::of(a, b, c, alpha, beta, gamma));
}

// Aluminium along [0 1 -1]: d1 = {111}, d2 = {200}, camera constant 25.07.
SearchRequest aluminium()
{
    SearchRequest q;
    // For {111} the computed distance is 25.07 × √3 / 4.05 = 10.722, and for {200} it is 25.07 × 2
    // / 4.05 = 12.380. D1D2, the distance between the two spots, is again a {111}.
    q.D1 = 10.7f;
    q.D2 = 12.4f;
    q.D1D2 = 10.7f;
    q.Cconst = 25.07f;
    q.Derror = 0.2f;
    q.RError = 5;
    q.HKLMax = 3;
    q.LatticeType = 'F';
    q.rec = reciprocal(4.05, 4.05, 4.05, 90, 90, 90);
    return q;
}

} // namespace

TEST(SearchTest, aluminiumWorkedExample)
{
    const SearchRequest q = aluminium();
    ASSERT_FALSE(SearchProblem(q));
    const SearchResult r = Calcbegin(q);
    EXPECT_EQ(r.limits.hmax, 5);
    EXPECT_EQ(r.limits.lmax, 5);
    // Eight {111} and six {200} reflections fit their windows. Each {111} pairs with the three
    // {200} whose difference from it is again a {111}, such as (1 1 1) with (2 0 0), (0 2 0) and
    // (0 0 2). That gives 8 × 3 = 24 solutions.
    ASSERT_EQ(r.cand1.size(), 8u);
    ASSERT_EQ(r.cand2.size(), 6u);
    ASSERT_EQ(r.solutions.size(), 24u);

    // The fields are the indices, the spacing 4.05 / √3 = 2.338 Å and the distance 10.72.
    EXPECT_EQ(CandidateLine(r.cand1[0]), " -1 -1 -1   2.338   10.72");
    EXPECT_EQ(CandidateLine(r.cand2[0]), " -2 0 0   2.025   12.38");
    // After the zone axis and both index triples come the three computed distances, then 54.74°
    // (arccos 1/√3, the angle of 111 to 200). Then come the measured-to-computed ratios 10.7 /
    // 10.722 = .998, 12.4 / 12.380 = 1.002 and .998 again.
    EXPECT_EQ(SolutionLine(q, r, r.solutions[0]),
              "   0   1  -1   -1  -1  -1   -2   0   0  10.722 12.380 10.722  54.74   .998 1.002"
              "  .998    0.20    0.36");
    EXPECT_EQ(r.solutions[0].cand1, 0);
    EXPECT_EQ(r.solutions[0].cand2, 0);
}

TEST(SearchTest, everySolutionIsAZoneOfBothReflections)
{
    const SearchRequest q = aluminium();
    const SearchResult r = Calcbegin(q);
    for (const Solution& s : r.solutions) {
        const Candidate& a = r.cand1[s.cand1];
        const Candidate& b = r.cand2[s.cand2];
        const ZoneAxis z = ZoneAxisOf(a, b);
        EXPECT_EQ(z.u * a.h + z.v * a.k + z.w * a.l, 0);
        EXPECT_EQ(z.u * b.h + z.v * b.k + z.w * b.l, 0);
        EXPECT_GT(std::abs(z.u) + std::abs(z.v) + std::abs(z.w), 0);
    }
}

TEST(SearchTest, tightRatioLimitKeepsCandidatesButNoPair)
{
    SearchRequest q = aluminium();
    // 0.1 percent is below the 0.36 percent by which the D2 ratio (1.0016) exceeds the D1 ratio
    // (0.9980), so no pair passes. The candidates depend only on Derror.
    q.RError = 0.1f;
    const SearchResult r = Calcbegin(q);
    EXPECT_EQ(r.cand1.size(), 8u);
    EXPECT_EQ(r.cand2.size(), 6u);
    EXPECT_TRUE(r.solutions.empty());
}

// The origin never matches, and a reflection with its own multiple (no zone) is skipped.
TEST(SearchTest, originAndCollinearPairsAreSkipped)
{
    SearchRequest q = aluminium();
    // The window from -0.1 to 0.3 holds only R = 0, the point 0 0 0, which must not be listed.
    q.D1 = 0.1f;
    q.Derror = 0.2f;
    EXPECT_TRUE(Calcbegin(q).cand1.empty());

    q = aluminium();
    q.D2 = 2 * q.D1; // 222 beside 111: d3 = |111| again
    q.D1D2 = q.D1;
    // A 100 percent limit lets every pair with matching distances through, so only the collinear
    // check can drop b = 2a.
    q.RError = 100;
    const SearchResult r = Calcbegin(q);
    for (const Solution& s : r.solutions) {
        const Candidate& a = r.cand1[s.cand1];
        const Candidate& b = r.cand2[s.cand2];
        EXPECT_FALSE(b.h == 2 * a.h && b.k == 2 * a.k && b.l == 2 * a.l);
    }
}

// The pair test must agree exactly with the plain formula on every pair.
TEST(SearchTest, pairsMatchThePlainFormulaOnATriclinicCell)
{
    SearchRequest q;
    q.D1 = 9.3f;
    q.D2 = 11.2f;
    q.D1D2 = 12.9f;
    q.Cconst = 25.07f;
    q.Derror = 0.25f;
    q.RError = 3;
    q.HKLMax = 2;
    q.rec = reciprocal(7.1, 8.3, 9.7, 81, 97, 104);
    const SearchResult r = Calcbegin(q);
    ASSERT_GT(r.cand1.size(), 10u);

    size_t expected = 0;
    // Both ends are open, matching the strict comparisons the search is held to below.
    const float lo = q.D1D2 - q.Derror, hi = q.D1D2 + q.Derror;
    for (const Candidate& a : r.cand1) {
        for (const Candidate& b : r.cand2) {
            // The third distance comes from the difference b - a, scaled by the camera constant
            // like each candidate's R.
            const float R3 = crystal::DHKLS(q.rec, static_cast<float>(b.h - a.h),
                                            static_cast<float>(b.k - a.k),
                                            static_cast<float>(b.l - a.l))
                * q.Cconst;
            if (!(R3 > lo && R3 < hi))
                continue;
            // These are ratios of measured to computed distance. Each pairwise difference, in
            // percent, must be strictly below RError.
            const float r1 = q.D1 / a.R, r2 = q.D2 / b.R, r3 = q.D1D2 / R3;
            if (q.RError > std::fabs(r2 - r1) * 100 && q.RError > std::fabs(r3 - r1) * 100
                && q.RError > std::fabs(r3 - r2) * 100)
                ++expected;
        }
    }
    EXPECT_GT(expected, 0u);
    // Any pair the search adds or drops beyond this formula changes the count.
    EXPECT_EQ(r.solutions.size(), expected);
}

TEST(SearchTest, zoneAxisIsReducedByTheGreatestCommonDivisor)
{
    const struct {
        Candidate a, b;
        ZoneAxis z;
    } cases[] = {
        {{-1, -1, -1}, {-2, 0, 0}, {0, 1, -1}},  // [0 2 -2] / 2
        {{7, 0, 0}, {0, 0, 7}, {0, -1, 0}},      // 49 = 7 × 7
        {{0, 0, 26}, {26, 0, 0}, {0, 1, 0}},     // 676 = 26 × 26
        {{20, 0, 0}, {0, 20, 0}, {0, 0, 1}},
        {{2, 2, 0}, {0, 0, 3}, {1, -1, 0}},      // [6 -6 0] / 6
        {{2, 1, 0}, {0, -124, 31}, {1, -2, -8}}, // [31 -62 -248] / 31
        {{1, 0, 0}, {1, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoneAxisOf(c.a, c.b), c.z) << c.z.u << " " << c.z.v << " " << c.z.w;
}

// A 25 × 30 × 40 Å cell: pairs of high-index reflections share factors above 20
// (13 × 13 × 4, 31, 61, 47), which the zone axes shown must not keep.
TEST(SearchTest, everyZoneAxisHasCoprimeIndices)
{
    // A primitive lattice with long edges puts many reflections near each distance, so high-index
    // pairs with large common factors reach the solutions.
    SearchRequest q;
    q.Cconst = 25.07f;
    q.Derror = 0.05f;
    q.RError = 1;
    q.LatticeType = 'P';
    q.rec = reciprocal(25, 30, 40, 90, 90, 90);
    // D1, D2 and D1D2 are set to the computed distances of 0 0 26, 26 0 0 and their difference 26
    // 0 -26.
    q.D1 = crystal::DHKL(q.rec, 0, 0, 26) * q.Cconst;
    q.D2 = crystal::DHKL(q.rec, 26, 0, 0) * q.Cconst;
    q.D1D2 = crystal::DHKL(q.rec, 26, 0, -26) * q.Cconst;
    const SearchResult r = Calcbegin(q);
    ASSERT_GT(r.solutions.size(), 1000u);
    for (const Solution& s : r.solutions) {
        const Candidate& a = r.cand1[s.cand1];
        const Candidate& b = r.cand2[s.cand2];
        const ZoneAxis z = ZoneAxisOf(a, b);
        ASSERT_EQ(std::gcd(std::gcd(z.u, z.v), z.w), 1) << z.u << " " << z.v << " " << z.w;
        // Same sense as the cross product: a.k b.l - b.k a.l = m u, m > 0.
        const int64_t u = int64_t{a.k} * b.l - int64_t{b.k} * a.l;
        const int64_t v = int64_t{a.l} * b.h - int64_t{b.l} * a.h;
        const int64_t w = int64_t{a.h} * b.k - int64_t{b.h} * a.k;
        // std::gcd is never negative, so dividing by it keeps the cross product's sign. It is
        // positive for any pair that is not collinear.
        const int64_t m = std::gcd(std::gcd(u, v), w);
        EXPECT_EQ((ZoneAxis{u / m, v / m, w / m}), z);
    }
}

TEST(SearchTest, angleBetweenReflections)
{
    // The angle comes from the law of cosines on three distances. The aluminium values give the
    // 54.74° of 111 to 200.
    EXPECT_NEAR(AngleBetween(10.722f, 12.380f, 10.722f), 54.74, 0.005);
    // 1, 2, 3 give a cosine of exactly -1, and 1, 2, 1 give +1, so both ends compare equal without
    // tolerance.
    EXPECT_EQ(AngleBetween(1, 2, 3), 180); // collinear, opposite
    EXPECT_EQ(AngleBetween(1, 2, 1), 0);
}

TEST(SearchTest, missingInputsAreNamed)
{
    SearchRequest q = aluminium();
    q.Cconst = 0;
    EXPECT_NE(SearchProblem(q)->find("camera constant"), std::string::npos);
    q = aluminium();
    q.rec = {};
    EXPECT_NE(SearchProblem(q)->find("reciprocal cell"), std::string::npos);
    q = aluminium();
    q.Derror = 0;
    EXPECT_NE(SearchProblem(q)->find("d-error"), std::string::npos);
    q = aluminium();
    q.D1 = 1e6f;
    // D1 of 1e6 asks for indices far beyond the allowed range.
    EXPECT_NE(SearchProblem(q)->find("index range"), std::string::npos);
}

TEST(SearchTest, progressCanCancel)
{
    int calls = 0;
    // Returning false asks the search to stop, and the third call is the first to return false.
    const SearchResult r = Calcbegin(aluminium(), [&](double fraction) {
        EXPECT_GE(fraction, 0);
        EXPECT_LE(fraction, 1);
        return ++calls < 3;
    });
    EXPECT_TRUE(r.cancelled);
    // No call follows the one that declined.
    EXPECT_EQ(calls, 3);
}

// One index range of a single value and two of thousands: the progress is still told
// within the first stretch, so a Cancel need not wait for it to end.
TEST(SearchTest, progressIsToldWithinALongStretch)
{
    SearchRequest q = aluminium();
    q.HKLMax = 0;
    q.rec.RecA = 100;
    q.rec.RecB = q.rec.RecC = 1e-4f;
    std::vector<double> told;
    const SearchResult r = Calcbegin(q, [&](double fraction) {
        told.push_back(fraction);
        return told.size() < 2;
    });
    EXPECT_TRUE(r.cancelled);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_GT(told[1], 0);
    // Below half the work, this second report can only come from inside the first index stretch.
    EXPECT_LT(told[1], 0.5);
}

// A search stops when a list reaches the limit; a cut candidate list is not paired.
TEST(SearchTest, stopsWhenAListReachesTheLimit)
{
    SearchRequest q = aluminium();
    const SearchResult all = Calcbegin(q);
    const size_t longest = std::max(all.cand1.size(), all.cand2.size());
    ASSERT_GT(all.solutions.size(), longest + 1);
    EXPECT_FALSE(all.listCut);

    // A limit one above the longest candidate list lets both lists through whole, so the cut falls
    // on the solutions, kept to exactly the limit.
    q.listLimit = longest + 1;
    SearchResult r = Calcbegin(q);
    EXPECT_EQ(r.solutions.size(), longest + 1);
    EXPECT_TRUE(r.listCut);

    // At the limit itself the longer candidate list fills up, and the search stops there without
    // pairing.
    q.listLimit = longest;
    r = Calcbegin(q);
    EXPECT_TRUE(r.listCut);
    EXPECT_TRUE(r.solutions.empty());
    EXPECT_EQ(std::max(r.cand1.size(), r.cand2.size()), longest);
}
