/*
 * Formats labels and table angles for the zone-axis map, and turns the text of a range box into a
 * bounded index range.
 */
#include "core/zaxis/maptext.hpp"

#include "core/common/degrees.hpp"
#include "core/common/numtext.hpp"

#include <algorithm>
#include <cmath>

namespace mirov::zaxis {

std::string markText(int u, int v, int w)
{
    return spacedText(u) + " " + spacedText(v) + " " + spacedText(w) + " ";
}

std::string tableAngleText(float radians)
{
    const double degrees = radians / RdDouble;
    // The floor keeps one decimal, so 12.37° gives 12.3 rather than 12.4.
    return plainText(std::floor(degrees * 10) / 10);
}

Range rangeOfText(std::string_view text)
{
    if (text.empty())
        return {1, false};
    const double rounded = roundHalfEven(valueOf(text));
    if (std::isnan(rounded))
        return {0, false};
    // "20" becomes 15 with limited set, while "-3" passes through unchanged.
    const double held = std::clamp(rounded, double(-RangeLimit), double(RangeLimit));
    return {static_cast<int16_t>(held), held != rounded};
}

} // namespace mirov::zaxis
