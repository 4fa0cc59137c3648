/*
 * Picks round scale-bar lengths that fit a width in shown pixels, in millimetres and reciprocal
 * ångström.
 */
#include "core/image/scalebar.hpp"

#include <cmath>

namespace mirov::image {

std::optional<ScaleBar> roundBar(double unitsPerPixel, double most)
{
    const double longest = unitsPerPixel * most;
    if (!(unitsPerPixel > 0) || !std::isfinite(longest) || !(longest > 0))
        return std::nullopt;
    // Example: 0.37 units a pixel and 200 pixels give 74, decade 10; 5 × 10 = 50 fits, spanning
    // about 135 pixels.
    const double decade = std::pow(10.0, std::floor(std::log10(longest)));
    double length = decade;
    for (const double m : {5.0, 2.0, 1.0})
        if (m * decade <= longest * (1 + 1e-12)) {
            length = m * decade;
            break;
        }
    return ScaleBar{length, length / unitsPerPixel};
}

ScaleBars scaleBars(double mmPerImagePixel, double kx, double Cconst, double most)
{
    const double mmPerPixel = mmPerImagePixel * kx;
    ScaleBars bars;
    bars.mm = roundBar(mmPerPixel, most);
    if (Cconst > 0)
        bars.inverseAngstrom = roundBar(mmPerPixel / Cconst, most);
    return bars;
}

} // namespace mirov::image
