/*
 * Geometry of a marked pattern. It converts a marked reflection into a one-step offset and a
 * stretch-corrected position, and derives the angle of d1 from that step. The two corrected
 * positions then give the three distances, the side of Diff 2 and the angle of the Diff 1 offset.
 * Expand reuses CorrectMarked on its found positions.
 */
#include "core/measure/marking.hpp"

#include <cmath>

namespace mirov::measure {

namespace {

// An interval of 0 counts as one step, so the division never meets 0.
float steps(int interval) { return static_cast<float>(interval != 0 ? interval : 1); }

} // namespace

Point CorrectMarked(Point marked, Point centre, float Distangle, float Distratio)
{
    // The negated test also catches NaN.
    if (!(Distratio > 0))
        return marked;
    // Axis (c, s) with y downwards: a positive angle turns clockwise on the screen.
    const float theta = Distangle / 180 * 3.14159f;
    const float c = std::cos(theta), s = std::sin(theta);
    const float dx = marked.x - centre.x, dy = marked.y - centre.y;
    const float along = dx * c + dy * s;
    const float across = -dx * s + dy * c;
    // With Distangle 0, Distratio 2 and an offset of (10, 4), along becomes 5 and across stays 4,
    // giving centre + (5, 4).
    const float p = along / Distratio;
    return {centre.x + p * c - across * s, centre.y + p * s + across * c};
}

float ObservedAngle(Point diff1, Point centre)
{
    const float dx = diff1.x - centre.x;
    if (dx == 0)
        return 0;
    // The y difference is negated to turn it upwards; adding π for dx < 0 gives angles from −π/2
    // to 3π/2, so dx −1, dy 0 gives π.
    float angle = std::atan(-(diff1.y - centre.y) / dx);
    if (dx < 0)
        angle += 3.14159f;
    return angle;
}

Point OneStep(Point marked, Point centre, int interval)
{
    const float n = steps(interval);
    return {(marked.x - centre.x) / n, (marked.y - centre.y) / n};
}

Distances Measure(Point centre, Point diff1, Point diff2, int IntervalD1, int IntervalD2, float M)
{
    const Point a = OneStep(diff1, centre, IntervalD1), b = OneStep(diff2, centre, IntervalD2);
    Distances d;
    d.D1 = std::sqrt(a.x * a.x + a.y * a.y) * M;
    d.D2 = std::sqrt(b.x * b.x + b.y * b.y) * M;
    const float ex = a.x - b.x, ey = a.y - b.y;
    d.D1D2 = std::sqrt(ex * ex + ey * ey) * M;
    // The error is 5 % of D1: a D1 of 2.0 mm gives 0.1 mm.
    d.Derror = d.D1 * 0.05f;
    // y of the picture grows downwards: counter-clockwise on the screen is a negative cross product.
    d.D2Side = a.x * b.y - a.y * b.x > 0 ? -1 : 1;
    const float x1 = diff1.x - centre.x, y1 = diff1.y - centre.y;
    if (x1 == 0) {
        // Here y is not negated: y1 > 0 means below the centre and gives π/2, within the 0..2π
        // range of Angle1.
        d.Angle1 = y1 > 0 ? 1.570795f : -1.570795f;
    } else {
        d.Angle1 = std::atan(y1 / x1);
        if (x1 < 0)
            d.Angle1 += 3.14159f;
    }
    // Wraps the fourth quadrant into 0..2π: an atan of −0.5 becomes about 5.78.
    if (d.Angle1 < 0)
        d.Angle1 += 6.28318f;
    return d;
}

TakenReflection TakeReflection(Point marked, Point centre, int interval, const std::optional<Stretch>& stretch)
{
    TakenReflection t;
    t.step = OneStep(marked, centre, interval);
    t.position = stretch ? CorrectMarked(marked, centre, stretch->Distangle, stretch->Distratio) : marked;
    return t;
}

MarkedPattern MeasureMarks(const Marks& m)
{
    MarkedPattern p;
    p.diff1 = TakeReflection(m.diff1, m.centre, m.IntervalD1, m.stretch);
    p.diff2 = TakeReflection(m.diff2, m.centre, m.IntervalD2, m.stretch);
    // The direction of one lattice step: a negative interval turns it round.
    p.AngleObserved = ObservedAngle({m.centre.x + p.diff1.step.x, m.centre.y + p.diff1.step.y}, m.centre);
    p.distances = Measure(m.centre, p.diff1.position, p.diff2.position, m.IntervalD1, m.IntervalD2, m.M);
    return p;
}

} // namespace mirov::measure
