/*
 * Computes lengths and products of lattice vectors from the cell metrics in double and returns
 * them as float. It also gives inverse sine and cosine in degrees that do not fail on out-of-range
 * input.
 */
#include "crystal/spacing.hpp"

#include "common/degrees.hpp"

#include <cmath>

namespace mirov::crystal {

float DHKLS(const ReciprocalCell& r, float hf, float kf, float lf)
{
    const double h = hf, k = kf, l = lf;
    // This is the quadratic form of the reciprocal metric: the squared length of h a* + k b* + l
    // c*.
    const double sum = h * h * r.RecA * r.RecA + k * k * r.RecB * r.RecB
        + l * l * r.RecC * r.RecC + 2 * h * k * r.RecA * r.RecB * r.CosRecGamma
        + 2 * k * l * r.RecB * r.RecC * r.CosRecAlpha
        + 2 * l * h * r.RecC * r.RecA * r.CosRecBeta;
    return static_cast<float>(std::sqrt(sum));
}

float DHKL(const ReciprocalCell& rec, int16_t h, int16_t k, int16_t l)
{
    return DHKLS(rec, h, k, l);
}

namespace {

// u1·u2 a² + v1·v2 b² + w1·w2 c² + the cross terms, in 64 bits.
double directProduct(const Cell& c, double u1, double v1, double w1, double u2, double v2,
                     double w2)
{
    const double a = c.CellA(), b = c.CellB(), cc = c.CellC();
    // The same form for the direct cell: with a cubic a = 4, [1 1 0] taken twice gives 16 + 16 =
    // 32, so DHKLT returns about 5.657.
    return u1 * u2 * a * a + v1 * v2 * b * b + w1 * w2 * cc * cc
        + (u1 * v2 + u2 * v1) * a * b * c.CosGamma()
        + (v1 * w2 + v2 * w1) * b * cc * c.CosAlpha()
        + (w1 * u2 + w2 * u1) * cc * a * c.CosBeta();
}

} // namespace

float ProductTS(const Cell& cell, float u1, float v1, float w1, float u2, float v2, float w2)
{
    return static_cast<float>(directProduct(cell, u1, v1, w1, u2, v2, w2));
}

float DHKLT(const Cell& cell, float u, float v, float w)
{
    return static_cast<float>(std::sqrt(directProduct(cell, u, v, w, u, v, w)));
}

float DHKLTI(const Cell& cell, int16_t u, int16_t v, int16_t w)
{
    return DHKLT(cell, u, v, w);
}

float ArcSin(float X)
{
    const float m = std::fabs(X);
    // Beyond ±1 the result is 0, and exactly ±1 gives ±90 without dividing by zero.
    if (m > 1)
        return 0;
    if (m == 1)
        return X < 0 ? -90 : 90;
    const double x = X;
    return static_cast<float>(std::atan(x / std::sqrt(1 - x * x)) / static_cast<double>(Rd));
}

float ArcCos(float& X)
{
    // The clamp writes back into the caller's X, so after the call X holds the value actually
    // used.
    if (std::fabs(X) > 1)
        X = X < 0 ? -1 : 1;
    if (std::fabs(X) == 1)
        return X < 0 ? 180 : 0;
    const double x = X;
    // Uses acos x = π/2 − atan(x/√(1−x²)): an X of 0.5 gives 1.5708 − 0.5236 = 1.0472 rad, which
    // becomes 60 after the division by Rd.
    return static_cast<float>((1.5708 - std::atan(x / std::sqrt(1 - x * x)))
                              / static_cast<double>(Rd));
}

} // namespace mirov::crystal
