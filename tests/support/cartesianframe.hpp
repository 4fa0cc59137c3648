#pragma once
// A cell's axes as Cartesian vectors, built from the cosines the program keeps, so that
// tests can check angles without the program's metric formulas.

#include "core/crystal/cell.hpp"

#include <array>
#include <cmath>

namespace mirov::test {

using Vec = std::array<double, 3>;

inline Vec cross(const Vec& p, const Vec& q)
{
    return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}

inline double dot(const Vec& p, const Vec& q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; }

inline double norm(const Vec& p) { return std::sqrt(dot(p, p)); }

class CartesianFrame {
public:
    // a along x, b in the xy plane.
    explicit CartesianFrame(const crystal::Cell& c)
    {
        const double ca = c.CosAlpha(), cb = c.CosBeta(), cg = c.CosGamma(), sg = c.SinGamma();
        const double cy = (ca - cb * cg) / sg;
        a_ = {c.CellA(), 0, 0};
        b_ = {c.CellB() * cg, c.CellB() * sg, 0};
        c_ = {c.CellC() * cb, c.CellC() * cy, c.CellC() * std::sqrt(1 - cb * cb - cy * cy)};
        const double volume = dot(a_, cross(b_, c_));
        as_ = scaled(cross(b_, c_), 1 / volume);
        bs_ = scaled(cross(c_, a_), 1 / volume);
        cs_ = scaled(cross(a_, b_), 1 / volume);
    }

    Vec direction(double u, double v, double w) const { return combine(a_, b_, c_, u, v, w); }
    Vec reflection(double h, double k, double l) const { return combine(as_, bs_, cs_, h, k, l); }

private:
    static Vec scaled(const Vec& p, double f) { return {p[0] * f, p[1] * f, p[2] * f}; }
    static Vec combine(const Vec& p, const Vec& q, const Vec& r, double x, double y, double z)
    {
        return {x * p[0] + y * q[0] + z * r[0], x * p[1] + y * q[1] + z * r[1],
                x * p[2] + y * q[2] + z * r[2]};
    }
    Vec a_, b_, c_, as_, bs_, cs_;
};

} // namespace mirov::test
