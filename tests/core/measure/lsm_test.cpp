#include "core/measure/lsm.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace mirov::measure;

namespace {

struct LsmCase {
    std::string name;
    std::size_t Nv;
    std::vector<float> Aa; // parameter by parameter
    std::vector<float> De;
    std::vector<float> Tx;
    std::vector<float> Dv;
};

// Expected values by hand: exact fits have no residual; the constant fit of 1..4 has
// S = 5, N^-1 = 1/4, Dv = sqrt(5/4/3); the line through (0,0), (1,1), (2,1) has
// slope 1/2, intercept 1/6, S = 1/6, N^-1 diagonal (5/6, 1/2).
const LsmCase lsmCases[] = {
    {"exactLine", 2, {1, 1, 1, 1, 1, 0, 1, 2, 3, 4}, {2, 5, 8, 11, 14}, {2, 3}, {0, 0}},
    // N(3,1) = 10 exceeds N(1,1) = 5: the first pivot comes from another row.
    {"exactParabolaWithRowExchange",
     3,
     {1, 1, 1, 1, 1, -2, -1, 0, 1, 2, 4, 1, 0, 1, 4},
     {7, 3.5f, 1, -0.5f, -1},
     {1, -2, 0.5f},
     {0, 0, 0}},
    // As many points as parameters, and a row exchange on a 2 x 2 normal matrix.
    {"squareSystem", 2, {1, 0, 2, 1}, {1, -1}, {3, -1}, {0, 0}},
    {"constantWithScatter", 1, {1, 1, 1, 1}, {1, 2, 3, 4}, {2.5f}, {0.6454972f}},
    {"lineWithScatter", 2, {1, 1, 1, 0, 1, 2}, {0, 1, 1}, {1 / 6.0f, 0.5f}, {0.3726780f, 0.2886751f}},
};

void PrintTo(const LsmCase& c, std::ostream* os) { *os << c.name; }

class LsmTest : public testing::TestWithParam<LsmCase> {};

TEST_P(LsmTest, solvesAndGivesStandardErrors)
{
    const LsmCase& c = GetParam();
    std::vector<float> Tx(c.Nv, 99), Dv(c.Nv, 99);
    ASSERT_TRUE(LSM(c.De, DesignMatrix{c.Aa, c.Nv}, Tx, Dv));
    for (std::size_t p = 0; p < c.Nv; ++p) {
        EXPECT_NEAR(Tx[p], c.Tx[p], 1e-5) << "Tx " << p;
        EXPECT_NEAR(Dv[p], c.Dv[p], 1e-5) << "Dv " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LsmTest, testing::ValuesIn(lsmCases),
                         [](const auto& info) { return info.param.name; });

struct FailingCase {
    std::string name;
    std::size_t Nv;
    std::vector<float> Aa;
    std::vector<float> De;
};

const float nan = std::numeric_limits<float>::quiet_NaN();

const FailingCase failingCases[] = {
    // Second parameter twice the first: the second pivot is exactly 0.
    {"proportionalColumns", 2, {1, 2, 3, 2, 4, 6}, {1, 2, 3}},
    {"zeroParameter", 2, {1, 1, 1, 0, 0, 0}, {1, 2, 3}},
    {"noPoints", 1, {}, {}},
    {"notFiniteObservation", 2, {1, 1, 1, 0, 1, 2}, {0, nan, 1}},
    {"designMatrixOfWrongSize", 2, {1, 1, 1, 0, 1}, {0, 1, 1}},
};

void PrintTo(const FailingCase& c, std::ostream* os) { *os << c.name; }

class LsmFailureTest : public testing::TestWithParam<FailingCase> {};

TEST_P(LsmFailureTest, leavesResultsUntouched)
{
    const FailingCase& c = GetParam();
    std::vector<float> Tx(c.Nv, 7), Dv(c.Nv, 8);
    EXPECT_FALSE(LSM(c.De, DesignMatrix{c.Aa, c.Nv}, Tx, Dv));
    EXPECT_EQ(Tx, std::vector<float>(c.Nv, 7));
    EXPECT_EQ(Dv, std::vector<float>(c.Nv, 8));
}

INSTANTIATE_TEST_SUITE_P(Cases, LsmFailureTest, testing::ValuesIn(failingCases),
                         [](const auto& info) { return info.param.name; });

// Pseudo-Voigt of height A and half width w at x0 on the points low..low+n-1, evaluated in
// double independently of the fit.
std::vector<float> voigt(double x0, double w, double A, int low, int n)
{
    std::vector<float> y;
    for (int c = low; c < low + n; ++c) {
        const double E = (c - x0) * (c - x0) / (w * w);
        y.push_back(static_cast<float>(A * (0.5 * std::exp(-std::log(2.0) * E) + 0.5 / (1 + E))));
    }
    return y;
}

ProfileFit voigtFit(double truth, float start, float w, float A, int low, int n)
{
    ProfileFit f;
    for (int c = low; c < low + n; ++c)
        f.LsmX.push_back(static_cast<float>(c));
    f.LsmY = voigt(truth, w, A, low, n);
    f.ProfMax = A;
    f.ProfMin = 0;
    f.ProfWidth = w;
    f.LsmPeak = start;
    return f;
}

struct GcCase {
    double truth;
    float start;
    float width;
    float tolerance;
};

// Start at the truth: the model leaves no residual and the position stays. Start off it:
// three steps bring it back (a wrong sign or derivative sends it away).
const GcCase gcCases[] = {
    {20.0, 20.0f, 2.5f, 1e-4f},  {20.3, 20.3f, 2.5f, 1e-4f}, {7.77, 7.77f, 3.0f, 1e-4f},
    {20.3, 20.0f, 2.5f, 1e-3f},  {20.0, 20.6f, 3.0f, 1e-3f}, {12.4, 11.0f, 4.0f, 1e-3f},
};

void PrintTo(const GcCase& c, std::ostream* os)
{
    *os << "truth " << c.truth << " start " << c.start << " width " << c.width;
}

class GcFitTest : public testing::TestWithParam<GcCase> {};

TEST_P(GcFitTest, threeStepsReachTheModelPeak)
{
    const GcCase& c = GetParam();
    ProfileFit f = voigtFit(c.truth, c.start, c.width, 1000, 0, 41);
    for (int step = 0; step < 3; ++step)
        LSMCALC_GC(f);
    EXPECT_EQ(f.LsmOk, 1);
    EXPECT_NEAR(f.LsmPeak, c.truth, c.tolerance);
    EXPECT_EQ(f.ProfWidth, c.width); // width and amplitude corrections are not applied
    EXPECT_EQ(f.ProfMax, 1000);
}

INSTANTIATE_TEST_SUITE_P(Cases, GcFitTest, testing::ValuesIn(gcCases));

struct GcFailure {
    std::string name;
    void (*spoil)(ProfileFit&);
};

const GcFailure gcFailures[] = {
    // Height 0: derivatives by width and position vanish, the second pivot is 0.
    {"flatZeroProfile",
     [](ProfileFit& f) {
         std::fill(f.LsmY.begin(), f.LsmY.end(), 0.0f);
         f.ProfMax = 0;
     }},
    {"zeroWidth", [](ProfileFit& f) { f.ProfWidth = 0; }},
    {"notFiniteValue", [](ProfileFit& f) { f.LsmY[5] = std::numeric_limits<float>::infinity(); }},
    {"notFiniteHeight", [](ProfileFit& f) { f.ProfMax = nan; }},
    {"noPoints",
     [](ProfileFit& f) {
         f.LsmX.clear();
         f.LsmY.clear();
     }},
};

void PrintTo(const GcFailure& c, std::ostream* os) { *os << c.name; }

class GcFailureTest : public testing::TestWithParam<GcFailure> {};

TEST_P(GcFailureTest, clearsLsmOkAndKeepsThePeak)
{
    ProfileFit f = voigtFit(20.3, 20.0f, 2.5f, 1000, 0, 41);
    GetParam().spoil(f);
    f.LsmOk = 1;
    LSMCALC_GC(f);
    EXPECT_EQ(f.LsmOk, 0);
    EXPECT_EQ(f.LsmPeak, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, GcFailureTest, testing::ValuesIn(gcFailures),
                         [](const auto& info) { return info.param.name; });

TEST(LsmcalcTest, vertexOfFivePointsOnAParabola)
{
    ProfileFit f;
    f.LsmX = {0, 1, 2, 3, 4};
    for (float x : f.LsmX)
        f.LsmY.push_back(3 - 2 * (x - 1.7f) * (x - 1.7f));
    f.LsmOk = 5;
    LSMCALC(f);
    EXPECT_NEAR(f.LsmPeak, 1.7f, 1e-4);
    EXPECT_EQ(f.LsmOk, 5); // neither read nor written
}

// All points at one abscissa: singular, the coefficients stay 0 and so does the vertex.
TEST(LsmcalcTest, singularFitGivesZero)
{
    ProfileFit f;
    f.LsmX = {2, 2, 2, 2};
    f.LsmY = {1, 2, 3, 4};
    f.LsmPeak = 9;
    LSMCALC(f);
    EXPECT_EQ(f.LsmPeak, 0);
}

} // namespace
