#pragma once
// Scalar and triple products of lattice vectors in 64 bits. Angles near 0° and 180°
// taken from 32-bit lengths by the law of cosines are off by the square root of the
// rounding (about 5e-4 rad); products taken straight from the metric are not.

#include "core/crystal/cell.hpp"

namespace mirov::crystal {

// g1·g2 for g = h a* + k b* + l c*, in 1/Å².
double ReciprocalDot(const ReciprocalCell& rec, double h1, double k1, double l1, double h2,
                     double k2, double l2);

// t1·t2 for t = u a + v b + w c, in Å².
double DirectDot(const Cell& cell, double u1, double v1, double w1, double u2, double v2,
                 double w2);

// (g1 × g2)·t, in 1/Å. The cross product of two reciprocal vectors is the direction
// [k1 l2 − l1 k2, l1 h2 − h1 l2, h1 k2 − k1 h2] divided by the cell volume.
double ReciprocalTriple(const Cell& cell, const ReciprocalCell& rec, double h1, double k1,
                        double l1, double h2, double k2, double l2, double u, double v, double w);

// The angle from g0 to g seen along the direction t: cos = g·g0 / (|g| |g0|) and
// sin = (g × g0)·t / (|t| |g| |g0|). For g off the plane normal to t both carry the
// factor sin β, β the angle between g and t. Zero lengths give non-finite values.
struct InPlaneAngle {
    double cos = 0, sin = 0;
};
InPlaneAngle AngleAbout(const Cell& cell, const ReciprocalCell& rec, double h, double k,
                        double l, double H0, double K0, double L0, double u, double v, double w);

} // namespace mirov::crystal
