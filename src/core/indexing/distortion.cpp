/*
 * Turns three observed distances into directions and corrected lengths. Distortion takes the two
 * angles of the triangle of distances that lie at d1's and d2's ends, turning from d1's direction
 * to the side given. It then passes each distance with its direction through corrected. corrected
 * rotates the vector into the long-axis frame, stretches the across component by the ratio,
 * rotates back and measures the length.
 */
#include "core/indexing/distortion.hpp"

#include "core/common/degrees.hpp"
#include "core/crystal/spacing.hpp"

#include <cmath>

namespace mirov::indexing {

namespace {

// Angle opposite side c in the triangle of sides a, b, c, in degrees (32-bit steps).
float triangleAngle(float a, float b, float c)
{
    // Dividing by 2, a and b in turn keeps every step in 32 bits; sides that make no triangle give
    // a cosine beyond ±1, which is passed on unchanged.
    float cosine = (a * a + b * b - c * c) / 2 / a / b;
    return crystal::ArcCos(cosine);
}

float corrected(float distance, float direction, float cT, float sT, float ratio)
{
    // Trigonometry runs in double on the direction scaled by RdDouble; only the components are
    // rounded to float.
    const float x = static_cast<float>(distance * std::cos(direction * RdDouble));
    const float y = static_cast<float>(distance * std::sin(direction * RdDouble));
    const float p = x * cT + y * sT;             // along the long axis
    const float q = (x * sT - y * cT) * ratio;   // across it, stretched back
    // Rotating back does not change the length, so only the stretch of q alters the result: with
    // ratio 1 the distance comes back as it went in.
    const float X = p * cT - q * sT;
    const float Y = p * sT + q * cT;
    return std::sqrt(X * X + Y * Y);
}

} // namespace

bool DistortionResult::finite() const
{
    return std::isfinite(D2phi) && std::isfinite(D1D2phi) && std::isfinite(D1) && std::isfinite(D2)
        && std::isfinite(D1D2);
}

DistortionResult Distortion(const DistortionInput& in)
{
    DistortionResult r;
    // Any zero distance returns the all-zero result before triangleAngle divides by a side.
    if (in.D1o == 0 || in.D2o == 0 || in.D1D2o == 0)
        return r;
    // side flips both triangle angles, so d2 and d3 turn clockwise from d1 instead of
    // counter-clockwise.
    const float side = in.D2Side < 0 ? -1.0f : 1.0f;
    r.D2phi = side * triangleAngle(in.D1o, in.D2o, in.D1D2o) + in.D1phi;
    r.D1D2phi = side * triangleAngle(in.D2o, in.D1D2o, in.D1o) + r.D2phi;

    const float cT = static_cast<float>(std::cos(in.EllipseAngle * RdDouble));
    const float sT = static_cast<float>(std::sin(in.EllipseAngle * RdDouble));
    r.D1 = corrected(in.D1o, in.D1phi, cT, sT, in.EllipseRatio);
    r.D2 = corrected(in.D2o, r.D2phi, cT, sT, in.EllipseRatio);
    r.D1D2 = corrected(in.D1D2o, r.D1D2phi, cT, sT, in.EllipseRatio);
    return r;
}

} // namespace mirov::indexing
