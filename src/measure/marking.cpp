/*
 * Computes the geometry of a marked diffraction pattern from points in picture coordinates (y
 * down). CorrectMarked undoes a stretch along a tilted axis, and ObservedAngle and Measure turn
 * offsets from the centre into directions and millimetre distances. The functions share no state
 * and can be called in any order.
 */
#include "measure/marking.hpp"

#include <cmath>

namespace mirov::measure {

Point CorrectMarked(Point marked, Point centre, float Distangle, float Distratio)
{
    // Degrees to radians. p is the offset along the axis and q is the offset across it; only q is
    // scaled. Rotating back with the sign of y flipped returns (dx, -dy) when Distratio is 1.
    const float theta = Distangle / 180 * 3.14159f;
    const float c = std::cos(theta), s = std::sin(theta);
    const float dx = marked.x - centre.x, dy = marked.y - centre.y;
    const float p = dx * c - dy * s;
    const float q = (dx * s + dy * c) * Distratio;
    return {centre.x + p * c + q * s, centre.y + p * s - q * c};
}

float ObservedAngle(Point diff1, Point centre)
{
    const float dx = diff1.x - centre.x;
    if (dx == 0)
        return 0;
    // Negating dy turns the picture's downward y into an upward y. atan alone covers -π/2..π/2, so
    // adding π for a leftward offset reaches the left half. The result lies in -π/2..3π/2 and is
    // not wrapped.
    float angle = std::atan(-(diff1.y - centre.y) / dx);
    if (dx < 0)
        angle += 3.14159f;
    return angle;
}

Distances Measure(Point centre, Point diff1, Point diff2, int IntervalD1, int IntervalD2, float M)
{
    // Dividing by the interval count gives one lattice step when several steps were marked.
    const float n1 = static_cast<float>(IntervalD1 > 0 ? IntervalD1 : 1);
    const float n2 = static_cast<float>(IntervalD2 > 0 ? IntervalD2 : 1);
    const float x1 = diff1.x - centre.x, y1 = diff1.y - centre.y;
    const float x2 = diff2.x - centre.x, y2 = diff2.y - centre.y;
    Distances d;
    d.D1 = std::sqrt(x1 * x1 + y1 * y1) * M / n1;
    d.D2 = std::sqrt(x2 * x2 + y2 * y2) * M / n2;
    // The difference of the two per-step offsets. For example, (30,0) over 3 steps and (0,40) over
    // 2 give (10,-20), so D1D2 is √500·M.
    const float ex = x1 / n1 - x2 / n2, ey = y1 / n1 - y2 / n2;
    d.D1D2 = std::sqrt(ex * ex + ey * ey) * M;
    d.Derror = d.D1 * 0.05f;
    if (x1 == 0) {
        // A vertical offset has no atan; ±π/2 is chosen by its sign, with y down.
        d.Angle1 = y1 > 0 ? 1.570795f : -1.570795f;
    } else {
        d.Angle1 = std::atan(y1 / x1);
        if (x1 < 0)
            d.Angle1 += 3.14159f;
    }
    // Wraps negative angles so that Angle1 always falls in 0..2π.
    if (d.Angle1 < 0)
        d.Angle1 += 6.28318f;
    return d;
}

} // namespace mirov::measure
