#include "core/pattern/measurement.hpp"

#include "core/common/degrees.hpp"
#include "core/crystal/spacing.hpp"

#include <cmath>

namespace mirov::pattern {

std::optional<FilmMeasurement> MeasureOnFilm(float x, float y, float Cconst, float Ramda)
{
    const float r = static_cast<float>(std::sqrt(double(x) * x + double(y) * y));

    // The ratio is a 32-bit quotient; only the arc tangent runs in 64 bits.
    float phi = 0;
    if (x != 0) {
        const float slope = y / x;
        phi = static_cast<float>(std::atan(double(slope)) / RdDouble);
    }
    if (x < 0)
        phi += 180;
    if (phi < 0)
        phi += 360;

    if (r == 0)
        return std::nullopt;
    FilmMeasurement m;
    m.d = Cconst / r;
    m.twoTheta = 2 * crystal::ArcSin(Ramda / 2 / m.d);
    m.phi = phi;
    // Without a wavelength or camera constant, 0 / 0 reaches the arc sine.
    if (!std::isfinite(m.d) || !std::isfinite(m.twoTheta))
        return std::nullopt;
    return m;
}

} // namespace mirov::pattern
