#include "core/indexing/rotation.hpp"

#include "core/common/degrees.hpp"
#include "core/common/numtext.hpp"
#include "core/crystal/metric.hpp"
#include "core/crystal/spacing.hpp"
#include "core/crystal/zone.hpp"

#include <cmath>

namespace mirov::indexing {

std::optional<Rotation> RotationCalc(const crystal::Cell& cell, const crystal::ReciprocalCell& rec,
                                     float U, float V, float W, float SelH1, float SelK1,
                                     float SelL1, float Cconst, float AngleObserved)
{
    const auto [H0, K0, L0] = crystal::ReferenceReflection(U, V, W);
    const std::optional<int16_t> h1 = toInt16(SelH1), k1 = toInt16(SelK1), l1 = toInt16(SelL1);
    if (!h1 || !k1 || !l1)
        return std::nullopt;
    const float g1 = crystal::DHKL(rec, *h1, *k1, *l1);
    const float axis = crystal::DHKLT(cell, U, V, W);
    const float g0 = crystal::DHKLS(rec, H0, K0, L0);
    if (!(g1 > 0 && axis > 0 && g0 > 0 && Cconst > 0))
        return std::nullopt;

    // f: angle between the reflection and the zone axis, 90° when it lies in the zone.
    float cosine = (*h1 * U + *k1 * V + *l1 * W) / g1 / axis;
    const float f = crystal::ArcCos(cosine);
    const auto s = static_cast<float>(std::cos(1.5708 - f * Rd));

    // Sense of the turn from the reference reflection to the first one.
    const float o = crystal::ProductTS(cell, U, V, W, *k1 * L0 - K0 * *l1, *l1 * H0 - L0 * *h1,
                                       *h1 * K0 - H0 * *k1);
    const double sigma = o >= 0 ? -1 : 1;

    // Cosine and sine of the turn from the metric: exact also where the reflection lies
    // along the reference row.
    const crystal::InPlaneAngle turn =
        crystal::AngleAbout(cell, rec, *h1, *k1, *l1, H0, K0, L0, U, V, W);
    const double c = turn.cos / s;
    Rotation result{H0, K0, L0, 0};
    if (c == 0) {
        result.Rangle = static_cast<float>(sigma * 1.570795 - AngleObserved);
        return result;
    }
    double theta = std::atan(sigma * std::fabs(turn.sin) / s / c);
    if (c < 0)
        theta += 3.14159;
    result.Rangle = static_cast<float>(theta - AngleObserved);
    return result;
}

} // namespace mirov::indexing
