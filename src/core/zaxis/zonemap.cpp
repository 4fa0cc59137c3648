#include "core/zaxis/zonemap.hpp"

#include "core/common/degrees.hpp"
#include "core/crystal/spacing.hpp"

#include <cmath>

namespace mirov::zaxis {

namespace {

constexpr double k = RdDouble;
constexpr double Pi = 3.14159; // the program's π, as in k

// ArcCos of a cosine computed in 64 bits, in radians rounded to single precision.
float arcCosRadians(double cosine)
{
    float x = static_cast<float>(cosine);
    return static_cast<float>(crystal::ArcCos(x) * k);
}

// Angle between the sides a and b of a triangle whose third side is c (law of cosines).
float angleBetween(float a, float b, float c)
{
    const double cosine = (double(a) * a + double(b) * b - double(c) * c) / 2 / a / b;
    return arcCosRadians(cosine);
}

Indices cross(Indices a, Indices b)
{
    return {a.v * b.w - b.v * a.w, a.w * b.u - b.w * a.u, a.u * b.v - b.u * a.v};
}

// Azimuth of d about the zone axis before the tilts: the angle between the normal of the
// plane (zone axis, d) and the reference reflection, signed by the sense of their cross
// product along the zone axis, then turned with the pattern. 0 for d along the zone axis.
float azimuth(const MapGeometry& g, Indices d)
{
    const Indices& c = g.centre;
    const Indices& g0 = g.reference;
    const Indices n = cross(d, c); // a reciprocal vector normal to both directions
    const float nLength = crystal::DHKLS(g.rec, n.u, n.v, n.w);
    if (nLength == 0)
        return 0;
    const float g0Length = crystal::DHKLS(g.rec, g0.u, g0.v, g0.w);
    const float m = crystal::DHKLS(g.rec, n.u - g0.u, n.v - g0.v, n.w - g0.w);
    float phi = angleBetween(nLength, g0Length, m);
    if (m == 0)
        phi = 0;
    else if (m >= nLength + g0Length - 0.0001)
        phi = static_cast<float>(Pi);
    const Indices s = cross(n, g0);
    const float sense = c.u * s.u + c.v * s.v + c.w * s.w;
    if (sense >= 0)
        phi = -phi;
    return static_cast<float>(phi + Pi / 2 - g.Rangle);
}

// The two tilts with their sines and cosines taken once, for a whole map.
class TiltTurn {
public:
    explicit TiltTurn(const Tilts& t)
        : rot_(t.TiltRot * k), sinX_(std::sin(t.TiltX * k)), cosX_(std::cos(t.TiltX * k)),
          sinY_(std::sin(t.TiltY * k)), cosY_(std::cos(t.TiltY * k))
    {
    }

    void apply(float& theta, float& phi) const
    {
        const float phi1 = static_cast<float>(phi - rot_);
        const double sinTheta = std::sin(double(theta)), cosTheta = std::cos(double(theta));

        // X tilt: the unit vector turns about the x axis.
        const float x = static_cast<float>(sinTheta * std::cos(double(phi1)));
        const float y = static_cast<float>(sinTheta * std::sin(double(phi1)));
        const float theta1 = arcCosRadians(static_cast<float>(y * sinX_ + cosTheta * cosX_));
        const float d = static_cast<float>(y * cosX_ - cosTheta * sinX_);
        const double sinTheta1 = std::sin(double(theta1)), cosTheta1 = std::cos(double(theta1));
        const float sinTheta1Single = static_cast<float>(sinTheta1); // tested as a Single
        float phi2 = sinTheta1Single == 0 ? 0 : arcCosRadians(x / sinTheta1Single);
        if (d <= 0)
            phi2 = static_cast<float>(2 * Pi - phi2);

        // Y tilt: then about the y axis.
        const float x1 = static_cast<float>(sinTheta1 * std::cos(double(phi2)));
        const float y1 = static_cast<float>(sinTheta1 * std::sin(double(phi2)));
        const float theta2 = arcCosRadians(static_cast<float>(cosTheta1 * cosY_ - x1 * sinY_));
        const float x2 = static_cast<float>(cosTheta1 * sinY_ + x1 * cosY_);
        const float sinTheta2 = static_cast<float>(std::sin(double(theta2)));
        float phi3 = sinTheta2 == 0 ? 0 : arcCosRadians(x2 / sinTheta2);
        if (y1 <= 0)
            phi3 = static_cast<float>(2 * Pi - phi3);

        theta = theta2;
        phi = static_cast<float>(phi3 + rot_);
    }

private:
    double rot_, sinX_, cosX_, sinY_, cosY_;
};

// Angles of d about a centre of length tc (known to be above 0).
std::optional<Polar> anglesAbout(const MapGeometry& g, float tc, const TiltTurn& turn, Indices d)
{
    const Indices& c = g.centre;
    const float t = crystal::DHKLT(g.cell, d.u, d.v, d.w);
    if (!(t > 0))
        return std::nullopt;
    const float e = crystal::DHKLT(g.cell, d.u - c.u, d.v - c.v, d.w - c.w);
    Polar p;
    p.theta = angleBetween(tc, t, e);
    p.phi = azimuth(g, d);
    turn.apply(p.theta, p.phi);
    if (!std::isfinite(p.theta) || !std::isfinite(p.phi))
        return std::nullopt;
    return p;
}

// Length of the zone axis, or nothing when it has none.
std::optional<float> centreLength(const MapGeometry& g)
{
    const float tc = crystal::DHKLT(g.cell, g.centre.u, g.centre.v, g.centre.w);
    if (!(tc > 0))
        return std::nullopt;
    return tc;
}

} // namespace

Indices patternReference(Indices zone)
{
    if (zone.w == 0)
        return {0, 0, 1};
    return {zone.w, zone.w, -(zone.u + zone.v)};
}

std::optional<Polar> directionAngles(const MapGeometry& g, Indices d)
{
    const std::optional<float> tc = centreLength(g);
    if (!tc)
        return std::nullopt;
    return anglesAbout(g, *tc, TiltTurn(g.tilts), d);
}

void TiltCalc(float& theta, float& phi, const Tilts& tilts)
{
    TiltTurn(tilts).apply(theta, phi);
}

float projectionRadius(float theta, bool thetaAsLatitude)
{
    if (!thetaAsLatitude)
        return static_cast<float>(std::sin(double(theta)));
    if (theta <= 1.5708f)
        return static_cast<float>(theta / 1.5708);
    return static_cast<float>((Pi - theta) / 1.5708);
}

std::vector<Mark> zoneAxisMarks(const MapGeometry& g, Ranges r, bool thetaAsLatitude)
{
    std::vector<Mark> marks;
    const std::optional<float> tc = centreLength(g);
    if (!tc)
        return marks;
    const TiltTurn turn(g.tilts);
    for (int u = -r.UMax; u <= r.UMax; ++u) {
        for (int v = -r.VMax; v <= r.VMax; ++v) {
            for (int w = -r.WMax; w <= r.WMax; ++w) {
                if (u % 2 == 0 && v % 2 == 0 && w % 2 == 0)
                    continue;
                const auto p = anglesAbout(g, *tc, turn, {float(u), float(v), float(w)});
                if (!p)
                    continue;
                const double rho = projectionRadius(p->theta, thetaAsLatitude);
                marks.push_back({int16_t(u), int16_t(v), int16_t(w),
                                 static_cast<float>(rho * std::cos(double(p->phi))),
                                 static_cast<float>(rho * std::sin(double(p->phi))),
                                 p->theta > SouthernTheta});
            }
        }
    }
    return marks;
}

} // namespace mirov::zaxis
