/*
 * Checks the calculator functions against values worked by hand. They cover d values from Miller
 * indices in a 4 Å cubic cell, a number typed into any of the d*, d, distance, θ and 2θ boxes
 * filling the others, angles between vectors and between polar directions, the arccosine helpers,
 * and the voltage and wavelength conversions. Expected results are the exact texts the boxes get.
 * A nullptr entry means the box keeps its text, which shows up as an empty optional. Most tables
 * also require the outOfRange flag, which is set when a value would not fit in single precision.
 */
#include "core/calc/calculators.hpp"

#include "core/common/numtext.hpp"

#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>

using namespace mirov;
using namespace mirov::calc;

namespace {

// Holds a direct cell together with its reciprocal, because the calculators take one or both.
struct Crystal {
    crystal::Cell cell;
    crystal::ReciprocalCell rec;
};

Crystal makeCrystal(double a, double b, double c, double alpha, double beta, double gamma)
{
    Crystal x;
    x.cell = crystal::Cell::of(a, b, c, alpha, beta, gamma);
    // The Cellcalc result is dereferenced without a check, so makeCrystal must only be given cells
    // that Cellcalc accepts.
    x.rec = *crystal::Cellcalc(x.cell);
    return x;
}

// In this 4 Å cubic cell (111) has d* = √3/4 = 0.43301 and d = 2.309, and (200) has d* = 0.5 and d
// = 2.
const Crystal cubic = makeCrystal(4, 4, 4, 90, 90, 90);

// nullptr: the box keeps its text.
struct Shown {
    const char *dStar, *d, *distance, *theta, *twoTheta;
};

// Turns a nullptr table entry into nullopt, so it can be compared directly with an optional box
// text.
std::optional<std::string> opt(const char* s)
{
    return s ? std::optional<std::string>(s) : std::nullopt;
}

// All five boxes are compared, so text appearing in a box that should keep its own fails the case.
void expectShown(const DValueTexts& t, const Shown& e)
{
    EXPECT_EQ(t.dStar, opt(e.dStar));
    EXPECT_EQ(t.d, opt(e.d));
    EXPECT_EQ(t.distance, opt(e.distance));
    EXPECT_EQ(t.theta, opt(e.theta));
    EXPECT_EQ(t.twoTheta, opt(e.twoTheta));
}

} // namespace

// Expected θ by hand: s = 0.012535 · 0.4330127 (both singles), θ = asin(s) / Rd.
TEST(CalculatorsTest, dcalcFromIndices)
{
    // Worked example for (111): D = Cconst·d* = 30·0.43301 = 12.99, and θ = asin(0.0054127)/Rd =
    // 0.311, so 2θ = 0.622. With Ramda 5, 5/2·0.433 = 1.08, so there is no angle, and Cconst 0
    // gives no distance. The (000) case leaves every box unchanged.
    const struct {
        int16_t h, k, l;
        float Ramda, Cconst;
        Shown shown;
    } cases[] = {
        {1, 1, 1, 0.02507f, 30, {"0.43301", "2.309", "12.99", "0.311", "0.622"}},
        {1, 1, 2, 0.02507f, 30, {"0.61237", "1.633", "18.37", "0.44", "0.88"}},
        {-2, 0, 0, 0, 0, {"0.5", "2.", nullptr, nullptr, nullptr}}, // no camera, no wavelength
        {1, 1, 1, 5, 0, {"0.43301", "2.309", nullptr, nullptr, nullptr}}, // Ramda/2·d* >= 1
        {1, 1, 1, -5, 0, {"0.43301", "2.309", nullptr, nullptr, nullptr}},
        {0, 0, 0, 0.02507f, 30, {nullptr, nullptr, nullptr, nullptr, nullptr}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ' ' << c.k << ' ' << c.l << " Ramda " << c.Ramda);
        const DValueTexts t = dcalc(cubic.rec, c.Ramda, c.Cconst, c.h, c.k, c.l);
        expectShown(t, c.shown);
        EXPECT_FALSE(t.outOfRange);
    }
    // Before any cell: d* = 0 computes nothing.
    const DValueTexts none = dcalc({}, 0.02507f, 30, 1, 1, 1);
    expectShown(none, {nullptr, nullptr, nullptr, nullptr, nullptr});
}

// Expected values by hand with Ramda = 0.02507 Å and Cconst = 30 Å·mm unless noted:
// d* = 0.5 gives d = 2, D = 15, θ = asin(0.0062675)/Rd = 0.35910.
TEST(CalculatorsTest, dcalcEnterInEachBox)
{
    // The box that was typed into stays nullptr. Distance 0 yields d* = "0." only, because d = 1/0
    // is not shown. For d = 0.01, d* = 100 and the sine 0.012535·100 = 1.25 is above 1, so θ and
    // 2θ read "0.". θ = 0 gives only 2θ, since d would be infinite.
    const struct {
        Quantity entered;
        double v;
        float Ramda, Cconst;
        Shown shown;
    } cases[] = {
        {Quantity::DStar, 0.5, 0.02507f, 30, {nullptr, "2.", "15.", "0.3591", "0.7182"}},
        {Quantity::D, 2, 0.02507f, 30, {"0.5", nullptr, "15.", "0.3591", "0.7182"}},
        {Quantity::Distance, 15, 0.02507f, 30, {"0.5", "2.", nullptr, "0.3591", "0.7182"}},
        {Quantity::Distance, 15, 0.02507f, 0, {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {Quantity::Distance, 0, 0.02507f, 30, {"0.", nullptr, nullptr, nullptr, nullptr}},
        // d below half the wavelength: ArcSin of a sine above 1 is 0.
        {Quantity::D, 0.01, 0.02507f, 0, {"100.", nullptr, nullptr, "0.", "0."}},
        {Quantity::DStar, 0.5, 0, 0, {nullptr, "2.", nullptr, nullptr, nullptr}},
        {Quantity::DStar, 0, 0.02507f, 30, {nullptr, nullptr, nullptr, nullptr, nullptr}},
        // θ = 0.75: d = 0.012535 / sin(0.75 Rd) = 0.95763.
        {Quantity::Theta, 0.75, 0.02507f, 30, {"1.0442", "0.9576", "31.33", nullptr, "1.5"}},
        {Quantity::TwoTheta, 1.5, 0.02507f, 30, {"1.0442", "0.9576", "31.33", "0.75", nullptr}},
        {Quantity::TwoTheta, 1.5, 0.02507f, 0, {"1.0442", "0.9576", nullptr, "0.75", nullptr}},
        {Quantity::Theta, 0, 0.02507f, 30, {nullptr, nullptr, nullptr, nullptr, "0."}},
        {Quantity::Theta, 0.75, 0, 30, {nullptr, nullptr, nullptr, nullptr, "1.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << static_cast<int>(c.entered) << " v " << c.v
                                        << " Ramda " << c.Ramda << " Cconst " << c.Cconst);
        const DValueTexts t = dcalcEnter(c.entered, c.v, c.Ramda, c.Cconst);
        expectShown(t, c.shown);
        EXPECT_FALSE(t.outOfRange);
    }
}

// Values beyond the 32-bit range stop the computation instead of showing inf or nan.
TEST(CalculatorsTest, dcalcEnterRefusesValuesOutOfRange)
{
    // Each case overflows a float at some step. 1e40 is above the single precision maximum. 3e38
    // doubles when 2θ is formed. d = 1e-40 inverts to 1e40. 1e30/1e-30 gives d* = 1e60. In the
    // last case d = 1e-37 is already shown as "0." before D = 1e42 stops the computation, so
    // partial texts remain.
    const struct {
        Quantity entered;
        double v;
        float Cconst;
        Shown shown;
    } cases[] = {
        {Quantity::DStar, 1e40, 30, {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {Quantity::Theta, 3e38, 30, {nullptr, nullptr, nullptr, nullptr, nullptr}},  // 2θ
        {Quantity::D, 1e-40, 30, {nullptr, nullptr, nullptr, nullptr, nullptr}},      // 1/d
        {Quantity::Distance, 1e30, 1e-30f, {nullptr, nullptr, nullptr, nullptr, nullptr}},
        {Quantity::DStar, 1e37, 1e5f, {nullptr, "0.", nullptr, nullptr, nullptr}},    // D
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << static_cast<int>(c.entered) << " v " << c.v);
        const DValueTexts t = dcalcEnter(c.entered, c.v, 0.02507f, c.Cconst);
        EXPECT_TRUE(t.outOfRange);
        expectShown(t, c.shown);
    }
}

TEST(CalculatorsTest, AnglecalcInACubicCell)
{
    using K = VectorKind;
    // D1 and D2 are the vector lengths and D1D2 is the length of v1 − v2. For [100] and [110] that
    // difference is [0 −1 0], which is 4 Å. A Plane pair gives the supplement of the Reciprocal
    // angle: 135 instead of 45, and 0 instead of 180. A zero second vector gives no angle but
    // still gives D1 and D1D2.
    const struct {
        VectorKind kind;
        Vec3 v1, v2;
        const char* angle;
        float D1, D2, D1D2;
    } cases[] = {
        {K::Direction, {1, 0, 0}, {1, 1, 0}, "45.000", 4, 5.656854f, 4},
        {K::Reciprocal, {1, 0, 0}, {1, 1, 0}, "45.000", 0.25f, 0.3535534f, 0.25f},
        {K::Plane, {1, 0, 0}, {1, 1, 0}, "135.000", 0.25f, 0.3535534f, 0.25f},
        {K::Direction, {1, 0, 0}, {-1, 0, 0}, "180.000", 4, 4, 8},
        {K::Plane, {1, 0, 0}, {-1, 0, 0}, "0.000", 0.25f, 0.25f, 0.5f},
        {K::Direction, {1, 0, 0}, {0, 1, 0}, "90.000", 4, 4, 5.656854f},
        {K::Direction, {0.5f, 0, 0}, {0, 0, 2}, "90.000", 2, 8, 8.246211f},
        {K::Direction, {1, 0, 0}, {0, 0, 0}, nullptr, 4, 0, 4}, // second vector not typed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " angle "
                                        << (c.angle ? c.angle : "none"));
        const AngleResult r = Anglecalc(c.kind, c.v1, c.v2, cubic.cell, cubic.rec);
        EXPECT_EQ(r.angle, opt(c.angle));
        EXPECT_NEAR(r.D1, c.D1, 1e-5);
        EXPECT_NEAR(r.D2, c.D2, 1e-5);
        EXPECT_NEAR(r.D1D2, c.D1D2, 1e-5);
        EXPECT_FALSE(r.outOfRange);
    }
}

// Parallel vectors whose lengths are not exact multiples give a cosine just beyond ±1
// in single precision (for [1 2 3] and [6 12 18] here); it counts as ±1. A cosine
// just inside ±1 leaves a few hundredths of a degree, as the triangle gives.
TEST(CalculatorsTest, AnglecalcOfParallelVectorsIsNeverNaN)
{
    // A general triclinic cell, so that rounding in single precision can push the cosine of a
    // parallel pair past ±1. The regex requires exactly three decimals, so "nan" or "inf" fails
    // even before the numeric check.
    const Crystal triclinic = makeCrystal(5.1, 7.3, 9.7, 83, 97, 101);
    auto expectNear = [](const AngleResult& r, double degrees) {
        ASSERT_TRUE(r.angle);
        EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d{3}$").match(QString::fromStdString(*r.angle)).hasMatch())
            << *r.angle;
        EXPECT_NEAR(valueOf(*r.angle), degrees, 0.2) << *r.angle;
    };
    for (VectorKind kind : {VectorKind::Direction, VectorKind::Reciprocal}) {
        for (Vec3 v : {Vec3{1, 2, 3}, Vec3{1, 1, 1}, Vec3{2, -1, 1}}) {
            for (float n = 2; n <= 30; ++n) {
                SCOPED_TRACE(testing::Message() << "n " << n << " kind " << static_cast<int>(kind));
                const Vec3 same{n * v.x, n * v.y, n * v.z}, opposite{-same.x, -same.y, -same.z};
                expectNear(Anglecalc(kind, v, same, triclinic.cell, triclinic.rec), 0);
                expectNear(Anglecalc(kind, v, opposite, triclinic.cell, triclinic.rec), 180);
            }
        }
    }
    // The one multiple that is known to go past 1 must still read exactly zero.
    EXPECT_EQ(Anglecalc(VectorKind::Direction, {1, 2, 3}, {6, 12, 18}, triclinic.cell, triclinic.rec)
                  .angle,
              "0.000");
}

TEST(CalculatorsTest, angleOfCosine)
{
    // angleOfCosine must map 0 to exactly 90, and clamp the floats just beyond ±1 to 0 and 180
    // instead of producing NaN.
    const struct {
        float c;
        float degrees;
    } cases[] = {
        {0, 90},  // exactly, not through Rd
        {-1, 180},
        {1, 0},
        {std::nextafter(1.0f, 2.0f), 0},
        {std::nextafter(-1.0f, -2.0f), 180},
        {0.5f, 60.00005f},  // (pi/3) / Rd
        {-0.5f, 119.99995f}, // 180 added to the negative arc tangent
    };
    for (const auto& c : cases)
        EXPECT_NEAR(angleOfCosine(c.c), c.degrees, 2e-5) << c.c;
}

TEST(CalculatorsTest, AnglecalcRefusesLengthsBeyondSinglePrecision)
{
    // In a 4 Å cell the length of a 3e38 direction is about 1.2e39, which is too large for a
    // float. The call therefore flags outOfRange and gives no angle.
    const AngleResult r =
        Anglecalc(VectorKind::Direction, {3e38f, 0, 0}, {-3e38f, 0, 0}, cubic.cell, cubic.rec);
    EXPECT_TRUE(r.outOfRange);
    EXPECT_FALSE(r.angle);
}

// Expected angles by hand through 1.5708 and 3.14159/180, so a right angle is 90.0002.
TEST(CalculatorsTest, PolarCalc)
{
    // Both vectors on the polar axis (θ = 0) give 0 whatever their φ. All-zero input, as before
    // anything is typed, also gives 0.
    const struct {
        double phi1, theta1, phi2, theta2;
        float degrees;
    } cases[] = {
        {0, 90, 90, 90, 90.00021f}, // the x and y axes
        {0, 45, 0, 90, 45.00021f},
        {30, 0, 70, 0, 0},          // both on the polar axis, whatever φ
        {0, 0, 0, 180, 180},        // cos(180·3.14159/180) rounds to -1
        {0, 0, 0, 0, 0},            // nothing typed yet
    };
    for (const auto& c : cases) {
        const float angle = PolarCalc(*polarRadians(c.phi1), *polarRadians(c.theta1),
                                      *polarRadians(c.phi2), *polarRadians(c.theta2));
        EXPECT_NEAR(angle, c.degrees, 2e-5) << c.phi1 << ' ' << c.theta1 << ' ' << c.phi2 << ' '
                                            << c.theta2;
    }
    // A zero angle is written with a leading space after the equals sign.
    EXPECT_EQ(polarAngleText(0), "Angle(°)= 0");
    // 1e40 degrees times 3.14159/180 is about 1.75e38 radians, which still fits in a float. 1e41
    // degrees would be 1.75e39 radians, so it gives no value.
    EXPECT_TRUE(polarRadians(1e40));  // 1.7e38 radians still fits
    EXPECT_FALSE(polarRadians(1e41));
}

TEST(CalculatorsTest, UtilArcCos)
{
    // Unlike angleOfCosine, UtilArcCos gives 90.00029 for 0. Arguments beyond ±1, such as 1.5 and
    // −2, clamp to 0 and 180.
    const struct {
        float x, degrees;
    } cases[] = {
        {0, 90.00029f}, {1, 0}, {-1, 180}, {1.5f, 0}, {-2, 180}, {0.5f, 60.00026f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(UtilArcCos(c.x), c.degrees, 2e-5) << c.x;
}

// Reference values: λ = 12.26 / sqrt(V (1 + 9.788E-07 V)) by hand.
TEST(CalculatorsTest, wavelengthOfVoltage)
{
    // Worked example at 200 kV: 12.26/√(200000·1.19576) = 12.26/489.03 = 0.02507 Å. The 1 kV case
    // is allowed a ten times looser tolerance.
    const struct {
        double volts;
        double lambda, within;
    } cases[] = {
        {100000, 0.03700, 5e-6}, {200000, 0.02507, 5e-6},
        {300000, 0.01968, 5e-6}, {1000, 0.3875, 5e-5},
    };
    for (const auto& c : cases) {
        const ConversionText t = wavelengthOfVoltage(c.volts);
        ASSERT_TRUE(t.text) << c.volts;
        EXPECT_EQ(t.text->front(), ' ') << "spaced number text";
        EXPECT_NEAR(valueOf(*t.text), c.lambda, c.within) << c.volts;
    }
    // A zero or negative voltage gives no text, and that is not counted as out of range.
    for (double v : {0.0, -5.0}) {
        const ConversionText t = wavelengthOfVoltage(v);
        EXPECT_FALSE(t.text) << v;
        EXPECT_FALSE(t.outOfRange) << v;
    }
    EXPECT_TRUE(wavelengthOfVoltage(1e40).outOfRange);
}

TEST(CalculatorsTest, voltageOfWavelength)
{
    // A wavelength of 1e6 Å inverts to practically 0 V. Zero and negative wavelengths give no
    // text.
    const struct {
        double lambda, volts, within;
    } cases[] = {
        {0.0197, 299500, 5}, {0.02507, 199999, 1}, {1e6, 0, 1e-3},
    };
    for (const auto& c : cases) {
        const ConversionText t = voltageOfWavelength(c.lambda);
        ASSERT_TRUE(t.text) << c.lambda;
        EXPECT_NEAR(valueOf(*t.text), c.volts, c.within) << c.lambda;
    }
    EXPECT_FALSE(voltageOfWavelength(0).text);
    EXPECT_FALSE(voltageOfWavelength(-0.02).text);
    // A denormal wavelength would give a voltage beyond 32 bits.
    EXPECT_TRUE(voltageOfWavelength(1e-45).outOfRange);
}

// The two conversions invert each other.
TEST(CalculatorsTest, wavelengthAndVoltageRoundTrip)
{
    // The round trip goes through the shown texts, so each text must keep enough digits to recover
    // V within 2 parts per million.
    for (double V : {1000.0, 80000.0, 120000.0, 400000.0, 1.25e6}) {
        const double lambda = valueOf(*wavelengthOfVoltage(V).text);
        EXPECT_NEAR(valueOf(*voltageOfWavelength(lambda).text), V, V * 2e-6) << V;
    }
}
