#include "core/pattern/simulation.hpp"

#include "core/common/degrees.hpp"
#include "core/common/numtext.hpp"
#include "core/crystal/extinction.hpp"
#include "core/crystal/metric.hpp"
#include "core/crystal/spacegroups.hpp"
#include "core/crystal/spacing.hpp"
#include "core/crystal/zone.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mirov::pattern {

namespace {

// A redraw visits (2H+1)(2K+1)(2L+1) index triples; beyond this many it would take
// longer than about a second, so the ranges are cut in proportion.
constexpr double MaxTriples = 8e6;
// A range the 16-bit indices can count.
constexpr double MaxIndex = 32767;

// Keeps the spots nearest the centre, at most MaxSpots of them, in enumeration order.
// Spots at the same distance are kept or left out together, so rings stay whole. The
// list never holds more than twice the bound.
class NearestSpots {
public:
    explicit NearestSpots(std::vector<Spot>& spots) : spots_(spots) {}

    // Whether a spot at least this far out (squared, mm²) lies beyond those kept so far;
    // it is then counted as left out.
    bool beyond(float r2)
    {
        const bool far = !(r2 < limit_);
        leftOut_ += far;
        return far;
    }
    bool beyond(const Spot& s) { return beyond(radius2(s)); }
    void add(const Spot& s)
    {
        spots_.push_back(s);
        if (spots_.size() >= 2 * MaxSpots)
            prune();
    }
    // The number of spots left out.
    long finish()
    {
        if (spots_.size() > MaxSpots)
            prune();
        return leftOut_;
    }

private:
    static float radius2(const Spot& s)
    {
        const float r2 = s.x * s.x + s.y * s.y;
        return std::isfinite(r2) ? r2 : std::numeric_limits<float>::infinity();
    }
    void prune()
    {
        radii_.resize(spots_.size());
        std::transform(spots_.begin(), spots_.end(), radii_.begin(), radius2);
        std::nth_element(radii_.begin(), radii_.begin() + MaxSpots, radii_.end());
        limit_ = radii_[MaxSpots];
        const auto kept = std::remove_if(spots_.begin(), spots_.end(),
                                         [this](const Spot& s) { return radius2(s) >= limit_; });
        leftOut_ += spots_.end() - kept;
        spots_.erase(kept, spots_.end());
    }

    std::vector<Spot>& spots_;
    std::vector<float> radii_;
    float limit_ = std::numeric_limits<float>::infinity();
    long leftOut_ = 0;
};

// Zone-axis sums may lie far beyond any integer type; a double holds each rounded sum
// exactly, and fmod gives its remainder exactly, with the sign of the dividend as % does.
double rounded(float v) { return roundHalfEven(v); }

bool even(double n) { return std::fmod(n, 2) == 0; }

double mod3(double n) { return std::fmod(n, 3); }

// First-order Laue zone radius √(2/λ/|uvw|), widened where the centring removes the
// first layer (√2) or the first two (√3). Each sum of indices is rounded as a whole.
float folzRadius(const PatternRequest& q)
{
    const float t = crystal::DHKLT(q.cell, q.U, q.V, q.W);
    float r = std::sqrt(2 / q.Ramda / t);
    const float U = q.U, V = q.V, W = q.W;
    const auto root2 = static_cast<float>(std::sqrt(2.0));
    switch (q.LatticeType) {
    case 'A': if (even(rounded(U)) && even(rounded(V + W))) r *= root2; break;
    case 'B': if (even(rounded(V)) && even(rounded(W + U))) r *= root2; break;
    case 'C': if (even(rounded(W)) && even(rounded(U + V))) r *= root2; break;
    case 'F': if (even(rounded(U + V + W))) r *= root2; break;
    case 'I': if (even(rounded(V + W)) && even(rounded(U + V))) r *= root2; break;
    case 'R':
        if (mod3(rounded(U + V)) == 0 && mod3(rounded(V + W)) == 0)
            r *= static_cast<float>(std::sqrt(3.0));
        if (mod3(rounded(U + V)) == 2 && mod3(rounded(V + W)) == 2)
            r *= root2;
        break;
    default: break;
    }
    return r;
}

} // namespace

// The widest ranges shrink first, each to an equal share of what the narrower ones leave.
IndexRanges IndexRangesOf(const PatternRequest& q)
{
    IndexRanges out;
    const double reach = static_cast<double>(q.DispMax) / q.Cconst;
    std::array<double, 3> n = {std::floor(reach / q.rec.RecA) + q.HKLMax,
                               std::floor(reach / q.rec.RecB) + q.HKLMax,
                               std::floor(reach / q.rec.RecC) + q.HKLMax};
    for (double& v : n) {
        const double within = std::isnan(v) ? 0 : std::clamp(v, 0.0, MaxIndex);
        out.limited = out.limited || within < v;
        v = within;
    }
    std::array<int, 3> order = {0, 1, 2};
    std::sort(order.begin(), order.end(), [&n](int a, int b) { return n[a] < n[b]; });
    double budget = MaxTriples;
    for (int i = 0; i < 3; ++i) {
        double& v = n[order[i]];
        const double share = std::pow(budget, 1.0 / (3 - i)); // 2v + 1 may take this much
        if (2 * v + 1 > share) {
            v = std::max(0.0, std::floor((share - 1) / 2));
            out.limited = true;
        }
        budget /= 2 * v + 1;
    }
    out.hmax = static_cast<long>(n[0]);
    out.kmax = static_cast<long>(n[1]);
    out.lmax = static_cast<long>(n[2]);
    return out;
}

namespace {

bool isSelected(const PatternRequest& q, int h, int k, int l)
{
    if (!q.selected)
        return false;
    const auto& s = *q.selected;
    return (h == s[0] && k == s[1] && l == s[2]) || (h == s[3] && k == s[4] && l == s[5]);
}

// Most reflections lie far from the Ewald sphere. The sine of their elevation above the
// zero layer, cosBeta, bounds the elevation itself (|δ| ≥ |sin δ|), so |S| ≥ limit
// shows without the arc cosine. The margin covers the 32-bit rounding of the exact test.
bool farFromEwaldSphere(float cosBeta, float g, float theta, float limit)
{
    const float bound = g * (cosBeta - theta);
    const float margin = g * 1e-5f + limit * 1e-4f;
    return cosBeta >= 0 ? bound > limit + margin : bound < -limit - margin;
}

} // namespace

std::optional<std::string> PatternProblem(const PatternRequest& q)
{
    if (!(q.Cconst > 0) || !std::isfinite(q.Cconst))
        return "The camera constant is missing: nothing was drawn.";
    if (!(q.Ramda > 0) || !std::isfinite(q.Ramda))
        return "The wavelength is missing: nothing was drawn.";
    // The boxes keep the last reciprocal cell while the cell is being retyped; the two
    // must not be mixed.
    if (!(q.rec.RecA > 0 && q.rec.RecB > 0 && q.rec.RecC > 0) || !q.cell.complete())
        return "The reciprocal cell is missing: type all six cell constants.";
    if (!crystal::Cellcalc(q.cell))
        return "The cell constants describe no cell: nothing was drawn.";
    if (!std::isfinite(q.U) || !std::isfinite(q.V) || !std::isfinite(q.W)
        || !(crystal::DHKLT(q.cell, q.U, q.V, q.W) > 0))
        return "The zone axis has no length: nothing was drawn.";
    if (!std::isfinite(crystal::DHKLT(q.cell, q.U, q.V, q.W)))
        return "The zone axis is too long to compute in this cell: nothing was drawn.";
    if (!(q.DispMax > 0) || !std::isfinite(q.DispMax) || !std::isfinite(q.Smax)
        || !std::isfinite(q.Iangle) || !std::isfinite(q.HOLZMax))
        return "The drawing area, Smax, alpha or the HOLZ limit is not usable.";
    return std::nullopt;
}

PatternSimulation Simulate(const PatternRequest& q)
{
    PatternSimulation out;
    out.F = q.colorInverse ? 255 : 0;
    out.G = 255 - out.F;
    if (q.U != 0 || q.V != 0 || q.W != 0)
        out.folz = folzRadius(q);

    out.ranges = IndexRangesOf(q);
    const long hmax = out.ranges.hmax, kmax = out.ranges.kmax, lmax = out.ranges.lmax;
    const auto [H0, K0, L0] = crystal::ReferenceReflection(q.U, q.V, q.W);
    out.H0 = H0;
    out.K0 = K0;
    out.L0 = L0;
    const float t = crystal::DHKLT(q.cell, q.U, q.V, q.W);
    const double cosR = std::cos(q.Rangle), sinR = std::sin(q.Rangle);

    NearestSpots kept(out.spots);
    for (long h = -hmax; h <= hmax; ++h) {
        for (long k = -kmax; k <= kmax; ++k) {
            for (long l = -lmax; l <= lmax; ++l) {
                const float N = h * q.U + k * q.V + l * q.W;
                if (N > q.HOLZMax || (h == 0 && k == 0 && l == 0)
                    || !crystal::LatticeAdmits(q.LatticeType, h, k, l))
                    continue;

                // Excitation error: angle to the zone axis and the Bragg angle.
                const auto hi = static_cast<int16_t>(h), ki = static_cast<int16_t>(k),
                           li = static_cast<int16_t>(l);
                const float g = crystal::DHKL(q.rec, hi, ki, li);
                float cosBeta = N / g / t;
                const float theta = g / 2 / (1 / q.Ramda);
                if (farFromEwaldSphere(cosBeta, g, theta, q.cbed ? q.Iangle * g : q.Smax))
                    continue;
                // A spot lies at least |J| from the centre (its in-plane direction has a
                // length of 1 / sin β): one beyond those kept is known before the costly steps.
                const float J = q.CLength * std::tan(2 * theta);
                if (kept.beyond(J * J))
                    continue;
                const float beta = crystal::ArcCos(cosBeta) * Rd;
                const float S = g * (1.5708f - beta - theta);
                if (q.cbed ? !(std::fabs(S) / g < q.Iangle) : !(std::fabs(S) < q.Smax))
                    continue;

                Spot spot{hi, ki, li};
                spot.S = S;
                if (q.cbed) {
                    spot.E = out.F;
                } else {
                    spot.E = static_cast<int>(std::fabs(S) / q.Smax * 256);
                    if (q.colorInverse)
                        spot.E = std::abs(255 - spot.E);
                }

                // Place on the film: azimuth from the reference reflection, taken from
                // the metric so that the reference row stays on its line; distance from
                // the Bragg angle.
                const double sinBeta = std::cos(1.5708 - beta);
                const crystal::InPlaneAngle azimuth =
                    crystal::AngleAbout(q.cell, q.rec, h, k, l, H0, K0, L0, q.U, q.V, q.W);
                const double c = azimuth.cos / sinBeta;
                const float P = crystal::ProductTS(q.cell, q.U, q.V, q.W, k * L0 - K0 * l,
                                                   l * H0 - L0 * h, h * K0 - H0 * k);
                double s = std::fabs(azimuth.sin) / sinBeta;
                if (P >= 0)
                    s = -s;
                const double along = c * cosR + s * sinR;
                spot.x = static_cast<float>(J * along);
                spot.y = static_cast<float>(J * (s * cosR - c * sinR));
                if (kept.beyond(spot))
                    continue;

                const crystal::Indices standard =
                    crystal::ToStandardSetting(q.AxisSetting, h, k, l);
                spot.absent = crystal::Extinction(static_cast<int16_t>(standard.h),
                                                  static_cast<int16_t>(standard.k),
                                                  static_cast<int16_t>(standard.l), q.SpaceGroupNo)
                    == 1;
                spot.selected = isSelected(q, h, k, l);

                if (q.cbed) {
                    // Chord of the disc at CLength·|S|/g from its centre.
                    float cosKappa = std::fabs(S) / g / q.Iangle;
                    const float kappa = crystal::ArcCos(cosKappa) * Rd;
                    float cosPsi = static_cast<float>(along);
                    float psi = crystal::ArcCos(cosPsi) * Rd;
                    if (spot.y < 0)
                        psi = -psi;
                    if (psi == 0 && spot.x < 0)
                        psi = 180 * Rd;
                    if (S > 0) {
                        spot.chordFrom = psi + kappa;
                        spot.chordTo = psi - kappa;
                    } else {
                        spot.chordFrom = 3.14159f + psi - kappa;
                        spot.chordTo = 3.14159f + psi + kappa;
                    }
                }
                kept.add(spot);
            }
        }
    }
    out.spotsLeftOut = kept.finish();
    return out;
}

} // namespace mirov::pattern
