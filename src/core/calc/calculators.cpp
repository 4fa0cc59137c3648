/*
 * Turns typed values and Miller indices into the texts the small calculators show: d*, d,
 * recording distance and Bragg angles; the angle between two lattice vectors or two polar
 * directions; and electron wavelength against voltage. The d-value paths work in 32-bit floats and
 * pass each derived value through overflowed, where the first non-finite one sets outOfRange and
 * stops, so texts filled earlier stay and later ones stay empty. The enter helpers share
 * showDistance and showBraggAngles, which leave their boxes empty when the camera constant or the
 * wavelength is 0. Degree conversions use Rd or RdDouble.
 */
#include "core/calc/calculators.hpp"

#include "core/common/degrees.hpp"
#include "core/common/numtext.hpp"
#include "core/crystal/spacing.hpp"

#include <cmath>

namespace mirov::calc {

namespace {

// Ends a computation at a value that no box may show.
bool overflowed(float v, DValueTexts& t)
{
    // A finite value lets the caller go on; only infinity or NaN marks the result and ends the
    // chain.
    if (std::isfinite(v))
        return false;
    t.outOfRange = true;
    return true;
}

// D = d*·Cconst, when there is a camera constant.
void showDistance(DValueTexts& t, float dStar, float Cconst)
{
    // A camera constant of 0 means none, so the distance text stays empty rather than showing 0.
    if (Cconst == 0)
        return;
    const float D = dStar * Cconst;
    if (!overflowed(D, t))
        t.distance = formatPattern(D, "###0.##");
}

// θ = ArcSin(Ramda/2/d), which gives 0 where the Bragg condition cannot be met.
void showBraggAngles(DValueTexts& t, float d, float Ramda)
{
    if (Ramda == 0)
        return;
    // d is never 0 here: each caller reaches this only with a finite d that is either typed and
    // nonzero or 1/d* of a finite d*.
    const float theta = crystal::ArcSin(Ramda / 2 / d);
    t.theta = formatPattern(theta, "##0.####");
    t.twoTheta = formatPattern(2 * theta, "##0.####");
}

void enterDStar(DValueTexts& t, float dStar, float Ramda, float Cconst)
{
    if (dStar == 0)
        return;
    const float d = 1 / dStar;
    if (overflowed(d, t))
        return;
    t.d = formatPattern(d, "##0.###");
    showDistance(t, dStar, Cconst);
    // showDistance can set outOfRange when D overflows; the angles are then skipped so nothing
    // follows an overflowed value.
    if (!t.outOfRange)
        showBraggAngles(t, d, Ramda);
}

void enterD(DValueTexts& t, float d, float Ramda, float Cconst)
{
    if (d == 0)
        return;
    // For example d = 2.5 gives d* = 0.4; only a d so small that 1/d exceeds the float range, such
    // as 1e-39, overflows here.
    const float dStar = 1 / d;
    if (overflowed(dStar, t))
        return;
    t.dStar = formatPattern(dStar, "#0.####");
    showDistance(t, dStar, Cconst);
    if (!t.outOfRange)
        showBraggAngles(t, d, Ramda);
}

void enterDistance(DValueTexts& t, float D, float Ramda, float Cconst)
{
    // Without a camera constant no quantity can be derived from D, so every box stays empty.
    if (Cconst == 0)
        return;
    const float dStar = D / Cconst;
    if (overflowed(dStar, t))
        return;
    t.dStar = formatPattern(dStar, "#0.####");
    // d* is shown even when D is 0; returning here keeps 1/0 from being taken.
    if (dStar == 0)
        return;
    const float d = 1 / dStar;
    if (overflowed(d, t))
        return;
    t.d = formatPattern(d, "##0.###");
    showBraggAngles(t, d, Ramda);
}

// The part shared by Enter in θ and in 2θ, after 2θ or θ has been shown.
void fromTheta(DValueTexts& t, float theta, float Ramda, float Cconst)
{
    // θ = 0 would divide by sin 0, and without a wavelength there is no d to find.
    if (theta == 0 || Ramda == 0)
        return;
    // Computed in double from sin(θ·Rd). Example: Ramda = 0.0251, θ = 0.5 gives 0.01255 /
    // 0.0087266 ≈ 1.438 Å.
    const float d = static_cast<float>(Ramda / 2 / std::sin(double{theta * Rd}));
    if (overflowed(d, t))
        return;
    const float dStar = 1 / d;
    if (overflowed(dStar, t))
        return;
    t.dStar = formatPattern(dStar, "##0.####");
    t.d = formatPattern(d, "##0.####");
    showDistance(t, dStar, Cconst);
}

} // namespace

DValueTexts dcalc(const crystal::ReciprocalCell& rec, float Ramda, float Cconst, int16_t h,
                  int16_t k, int16_t l)
{
    DValueTexts t;
    // The (000) reflection has no spacing, so all texts stay empty.
    if (h == 0 && k == 0 && l == 0)
        return t;
    const float dStar = crystal::DHKL(rec, h, k, l);
    // d* = 0 is refused here as well, before 1/d* is taken.
    if (overflowed(dStar, t) || dStar == 0)
        return t;
    const float d = 1 / dStar;
    if (overflowed(d, t))
        return t;
    t.dStar = formatPattern(dStar, "##0.#####");
    t.d = formatPattern(d, "##0.###");
    showDistance(t, dStar, Cconst);
    if (t.outOfRange || Ramda == 0)
        return t;
    // s = Ramda/2·d* is sin θ. Example: Ramda = 0.0251, d* = 0.5 gives s = 0.006275 and θ ≈
    // 0.3595°.
    const float s = Ramda / 2 * dStar;
    // |s| >= 1 also covers a negative wavelength: no Bragg angle, and no NaN.
    if (!(std::fabs(s) < 1))
        return t;
    const double sd = s;
    // The arcsine is taken as atan(s/√(1−s²)) in double, then divided by Rd for degrees.
    const float theta = static_cast<float>(std::atan(sd / std::sqrt(1 - sd * sd)) / Rd);
    t.theta = formatPattern(theta, "##0.###");
    t.twoTheta = formatPattern(2 * theta, "##0.###");
    return t;
}

DValueTexts dcalcEnter(Quantity entered, double v, float Ramda, float Cconst)
{
    DValueTexts t;
    // A typed value beyond the float range fills no box and only sets outOfRange.
    const std::optional<float> typed = toSingle(v);
    if (!typed) {
        t.outOfRange = true;
        return t;
    }
    switch (entered) {
    case Quantity::DStar:
        enterDStar(t, *typed, Ramda, Cconst);
        break;
    case Quantity::D:
        enterD(t, *typed, Ramda, Cconst);
        break;
    case Quantity::Distance:
        enterDistance(t, *typed, Ramda, Cconst);
        break;
    case Quantity::Theta:
        // Doubling θ can overflow, so 2θ is checked before it is shown.
        if (overflowed(2 * *typed, t))
            break;
        t.twoTheta = formatPattern(2 * *typed, "##0.####");
        fromTheta(t, *typed, Ramda, Cconst);
        break;
    case Quantity::TwoTheta:
        // Halving 2θ cannot overflow, so no check is needed before θ is shown.
        t.theta = formatPattern(*typed / 2, "##0.####");
        fromTheta(t, *typed / 2, Ramda, Cconst);
        break;
    }
    return t;
}

// atan(√(1−c²)/c) lies in −90..90; adding 180 to a negative result maps an obtuse angle into
// 90..180. Example: c = −0.5 gives atan(−1.732) = −60, so 120.
float angleOfCosine(float c)
{
    if (std::fabs(c) > 1)
        c = c < 0 ? -1 : 1;
    // c = 0 would divide by zero, and c = −1 gives atan(−0) = −0, which is not below 0 and would
    // come out as 0, so both are answered directly.
    if (c == 0)
        return 90;
    if (c == -1)
        return 180;
    const double cd = c;
    float A = static_cast<float>(std::atan(std::sqrt(1 - cd * cd) / cd) / Rd);
    if (A < 0)
        A += 180;
    return A;
}

AngleResult Anglecalc(VectorKind kind, const Vec3& v1, const Vec3& v2, const crystal::Cell& cell,
                      const crystal::ReciprocalCell& rec)
{
    // Directions are measured in the direct cell through DHKLT; reciprocal vectors and planes are
    // measured in the reciprocal cell through DHKLS.
    auto length = [&](float x, float y, float z) {
        return kind == VectorKind::Direction ? crystal::DHKLT(cell, x, y, z)
                                             : crystal::DHKLS(rec, x, y, z);
    };
    AngleResult r;
    r.D1 = length(v1.x, v1.y, v1.z);
    r.D2 = length(v2.x, v2.y, v2.z);
    // The difference vector is the third side of the triangle, so the law of cosines gives the
    // angle from three lengths.
    r.D1D2 = length(v1.x - v2.x, v1.y - v2.y, v1.z - v2.z);
    if (!std::isfinite(r.D1) || !std::isfinite(r.D2) || !std::isfinite(r.D1D2)) {
        // On overflow all three lengths are reset to 0 along with the flag, so no partial length
        // is shown.
        r = AngleResult{};
        r.outOfRange = true;
        return r;
    }
    // A zero-length vector still returns its lengths, but with no angle text.
    if (r.D1 * r.D2 == 0)
        return r;
    const double D1 = r.D1, D2 = r.D2, D1D2 = r.D1D2;
    // The law of cosines in double: c = (D1² + D2² − D1D2²) / (2·D1·D2). Example: D1 = D2 = 1 and
    // D1D2 = √2 give c = 0, so 90.
    const float c = static_cast<float>((D1 * D1 + D2 * D2 - D1D2 * D1D2) / 2 / D1 / D2);
    const float A = angleOfCosine(c);
    // Plane reports the supplement 180 − A; Direction and Reciprocal report A itself.
    r.angle = formatPattern(kind == VectorKind::Plane ? 180 - A : A, "##0.000");
    return r;
}

std::optional<float> polarRadians(double degrees)
{
    return toSingle(degrees * RdDouble);
}

float UtilArcCos(float x)
{
    if (std::fabs(x) > 1)
        x = x < 0 ? -1 : 1;
    if (std::fabs(x) < 1) {
        const double xd = x;
        // 1.5708 − atan(x/√(1−x²)) is π/2 minus the arcsine, the arc cosine in radians. Example: x
        // = 0 gives 1.5708 / 0.0174532778 ≈ 90.00029.
        return static_cast<float>((1.5708 - std::atan(xd / std::sqrt(1 - xd * xd))) / RdDouble);
    }
    // At exactly ±1 the square root would be 0, so the endpoints are returned as 180 and 0.
    return x < 0 ? 180 : 0;
}

float PolarCalc(float Phi1, float Theta1, float Phi2, float Theta2)
{
    const double p1 = Phi1, t1 = Theta1, p2 = Phi2, t2 = Theta2;
    // The dot product of the unit vectors (sinθ·cosφ, sinθ·sinφ, cosθ), taken in double, is the
    // cosine of the angle between the two directions.
    const double c = std::sin(t1) * std::sin(t2) * std::cos(p1) * std::cos(p2)
        + std::sin(t1) * std::sin(t2) * std::sin(p1) * std::sin(p2) + std::cos(t1) * std::cos(t2);
    return UtilArcCos(static_cast<float>(c));
}

std::string polarAngleText(float PolarAngle)
{
    return "Angle(°)= " + plainText(PolarAngle);
}

namespace {

constexpr double relativistic = 9.788E-07; // relativistic correction, 1/V (about e/2mc²)

// The typed value as a single, then the conversion when it is above 0.
template <class Convert> ConversionText convertPositive(double typed, Convert convert)
{
    ConversionText t;
    const std::optional<float> x = toSingle(typed);
    if (!x) {
        t.outOfRange = true;
        return t;
    }
    // Zero and negative values leave the text empty without setting outOfRange; NaN cannot reach
    // here because toSingle rejects it.
    if (!(*x > 0))
        return t;
    // The conversion runs in double on the float-rounded input, and its result is narrowed and
    // checked again.
    const std::optional<float> y = toSingle(convert(double{*x}));
    if (!y)
        t.outOfRange = true;
    else
        t.text = spacedText(*y);
    return t;
}

} // namespace

ConversionText wavelengthOfVoltage(double typedVolts)
{
    return convertPositive(typedVolts, [](double V) {
        // Example: V = 200000 gives 12.26 / √(200000 + 39152) ≈ 12.26 / 489.03 ≈ 0.02507 Å.
        return 12.26 / std::sqrt(V + relativistic * V * V);
    });
}

ConversionText voltageOfWavelength(double typedAngstrom)
{
    return convertPositive(typedAngstrom, [](double lambda) {
        // This is the positive root of relativistic·V² + V − (12.26/λ)² = 0, the wavelength
        // formula solved for V.
        return (std::sqrt(1 + 4 * relativistic * 12.26 / lambda * 12.26 / lambda) - 1) / 2
            / relativistic;
    });
}

} // namespace mirov::calc
