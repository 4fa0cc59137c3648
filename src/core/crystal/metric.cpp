/*
 * Evaluates scalar and triple products straight from the direct and reciprocal metrics in double
 * precision. AngleAbout combines them into the cosine and sine of an angle seen along a direction.
 */
#include "core/crystal/metric.hpp"

#include <cmath>

namespace mirov::crystal {

double ReciprocalDot(const ReciprocalCell& r, double h1, double k1, double l1, double h2,
                     double k2, double l2)
{
    // This is the reciprocal metric expanded. Squared lengths sit on the diagonal, and each mixed
    // term appears once with both index orders summed, since the metric is symmetric.
    return h1 * h2 * r.RecA * r.RecA + k1 * k2 * r.RecB * r.RecB + l1 * l2 * r.RecC * r.RecC
        + (h1 * k2 + h2 * k1) * r.RecA * r.RecB * r.CosRecGamma
        + (k1 * l2 + k2 * l1) * r.RecB * r.RecC * r.CosRecAlpha
        + (l1 * h2 + l2 * h1) * r.RecC * r.RecA * r.CosRecBeta;
}

double DirectDot(const Cell& c, double u1, double v1, double w1, double u2, double v2, double w2)
{
    const double a = c.CellA(), b = c.CellB(), cc = c.CellC();
    return u1 * u2 * a * a + v1 * v2 * b * b + w1 * w2 * cc * cc
        + (u1 * v2 + u2 * v1) * a * b * c.CosGamma()
        + (v1 * w2 + v2 * w1) * b * cc * c.CosAlpha()
        + (w1 * u2 + w2 * u1) * cc * a * c.CosBeta();
}

double ReciprocalTriple(const Cell& cell, const ReciprocalCell& rec, double h1, double k1,
                        double l1, double h2, double k2, double l2, double u, double v, double w)
{
    // n is the cross product of the index triples. Read as direct-lattice components it points
    // along g1 × g2, so its dot product with t, divided by the volume, gives the triple product.
    const double n1 = k1 * l2 - l1 * k2, n2 = l1 * h2 - h1 * l2, n3 = h1 * k2 - k1 * h2;
    return DirectDot(cell, n1, n2, n3, u, v, w) / rec.CellVolume;
}

InPlaneAngle AngleAbout(const Cell& cell, const ReciprocalCell& rec, double h, double k,
                        double l, double H0, double K0, double L0, double u, double v, double w)
{
    // The cosine and sine share this length product. The sine is further divided by |t| so that it
    // does not grow with the length of [u v w].
    const double lengths = std::sqrt(ReciprocalDot(rec, h, k, l, h, k, l))
        * std::sqrt(ReciprocalDot(rec, H0, K0, L0, H0, K0, L0));
    const double t = std::sqrt(DirectDot(cell, u, v, w, u, v, w));
    return {ReciprocalDot(rec, h, k, l, H0, K0, L0) / lengths,
            ReciprocalTriple(cell, rec, h, k, l, H0, K0, L0, u, v, w) / t / lengths};
}

} // namespace mirov::crystal
