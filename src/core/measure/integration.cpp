/*
 * Prints a measured intensity, scaled when both factors are set, and places a centre-sized box
 * over the lattice. Each corner is taken to a whole pixel that never comes from an undefined
 * conversion.
 */
#include "core/measure/integration.hpp"

#include "core/common/numtext.hpp"

#include <cmath>

namespace mirov::measure {

namespace {

// Down to a whole pixel; far-off or undefined positions land far outside any picture.
int pixelBelow(float v)
{
    // NaN fails this test, and a value beyond the int range would overflow the cast; both give a
    // corner far outside, so PlaceBox reports the box as not inside.
    if (!(std::fabs(v) < 1e9f))
        return -1000000000;
    return static_cast<int>(std::floor(v));
}

} // namespace

std::string IntensityText(float v, float Izero, float NforMax)
{
    // With v 50, Izero 200 and NforMax 1000 the printed value is 250; either factor at 0 prints v
    // itself.
    const float scaled = Izero != 0 && NforMax != 0 ? v / Izero * NforMax : v;
    return spacedText(static_cast<float>(std::floor(scaled)));
}

PlacedBox PlaceBox(int h, int k, const LatticeSteps& s, float centreX1, float centreY1,
                   float centreX2, float centreY2, int width, int height)
{
    const float dx = h * s.ax + k * s.bx;
    const float dy = h * s.ay + k * s.by;
    PlacedBox p;
    p.box = {pixelBelow(centreX1 + dx), pixelBelow(centreY1 + dy), pixelBelow(centreX2 + dx),
             pixelBelow(centreY2 + dy)};
    // The bounds are strict: with width 512, corners may lie on columns 1..511 only.
    auto between = [](int v, int limit) { return v > 0 && v < limit; };
    p.inside = between(p.box.x1, width) && between(p.box.x2, width) && between(p.box.y1, height)
        && between(p.box.y2, height);
    return p;
}

} // namespace mirov::measure
