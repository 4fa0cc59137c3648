/*
 * Wraps the 64-bit metric products into the float lengths and products the program uses. It also
 * supplies an arc sine and arc cosine in degrees, built from atan.
 */
#include "core/crystal/spacing.hpp"

#include "core/common/degrees.hpp"
#include "core/crystal/metric.hpp"

#include <cmath>

namespace mirov::crystal {

float DHKLS(const ReciprocalCell& rec, float h, float k, float l)
{
    return static_cast<float>(std::sqrt(ReciprocalDot(rec, h, k, l, h, k, l)));
}

float DHKL(const ReciprocalCell& rec, int16_t h, int16_t k, int16_t l)
{
    return DHKLS(rec, h, k, l);
}

float ProductTS(const Cell& cell, float u1, float v1, float w1, float u2, float v2, float w2)
{
    return static_cast<float>(DirectDot(cell, u1, v1, w1, u2, v2, w2));
}

float DHKLT(const Cell& cell, float u, float v, float w)
{
    return static_cast<float>(std::sqrt(DirectDot(cell, u, v, w, u, v, w)));
}

float DHKLTI(const Cell& cell, int16_t u, int16_t v, int16_t w)
{
    return DHKLT(cell, u, v, w);
}

float ArcSin(float X)
{
    const float m = std::fabs(X);
    // Beyond ±1 the result is 0 rather than NaN. ±1 is answered directly because sqrt(1 − x²)
    // would be 0 there. For X = 0.5 the atan argument is 0.57735, giving 0.5236 rad before the
    // division by Rd.
    if (m > 1)
        return 0;
    if (m == 1)
        return X < 0 ? -90 : 90;
    const double x = X;
    return static_cast<float>(std::atan(x / std::sqrt(1 - x * x)) / static_cast<double>(Rd));
}

float ArcCos(float& X)
{
    if (std::fabs(X) > 1)
        X = X < 0 ? -1 : 1;
    if (std::fabs(X) == 1)
        return X < 0 ? 180 : 0;
    const double x = X;
    return static_cast<float>((1.5708 - std::atan(x / std::sqrt(1 - x * x)))
                              / static_cast<double>(Rd));
}

} // namespace mirov::crystal
