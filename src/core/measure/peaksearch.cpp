/*
 * Finds the highest cell of a profile and a half width from its left flank. It can refine that
 * cell by three Gauss-Newton steps of LSMCALC_GC on the same ProfileFit, and tests a position
 * against the box edges. It also gives a profile's drawing range. findPeak must run first, since
 * refinePeak and profileScale take its ProfilePeak.
 */
#include "core/measure/peaksearch.hpp"

#include <cmath>

namespace mirov::measure {

namespace {

// floor(v / 2) without a library call; the shift of a negative value rounds down.
int floorHalf(int v)
{
    // For −3 the shift gives −2, matching floor(−1.5); the shift of a negative int is defined from
    // C++20 on.
    return v >> 1;
}

float quarterSpan(int low, int high)
{
    // A span of 10..30 gives 5.
    return static_cast<float>((high - low) / 4.0);
}

} // namespace

ProfilePeak findPeak(std::span<const float> P, int low)
{
    ProfilePeak r;
    if (P.empty()) {
        r.peak = low;
        return r;
    }
    const int high = low + static_cast<int>(P.size()) - 1;
    auto at = [&](int c) { return P[static_cast<std::size_t>(c - low)]; };

    // The middle cell stays the peak unless some value exceeds the starting ProfMax; the strict
    // test keeps the first of equal maxima.
    r.peak = floorHalf(low + high);
    for (int c = low; c <= high; ++c) {
        if (at(c) > r.ProfMax) {
            r.ProfMax = at(c);
            r.peak = c;
        }
        if (at(c) < r.ProfMin)
            r.ProfMin = at(c);
    }

    // The peak can sit on `high`, so the crossing test may look one cell past the profile;
    // that cell counts as empty.
    const float half = r.ProfMax / 2;
    r.ProfWidth = quarterSpan(low, high);
    // Only the left flank up to the peak is scanned, and the last crossing wins. For values 0, 2,
    // 6, 10 at cells 0..3, half is 5: the crossing lies between cells 1 and 2, so the width is 3 −
    // 1 = 2.
    for (int c = low; c <= r.peak; ++c) {
        const float next = c < high ? at(c + 1) : 0.0f;
        if ((at(c) - half) * (next - half) < 0)
            r.ProfWidth = static_cast<float>(std::abs(r.peak - c));
    }
    // A crossing starting at the peak cell itself gives 0, which falls back to the quarter span.
    if (r.ProfWidth == 0)
        r.ProfWidth = quarterSpan(low, high);
    return r;
}

bool refinePeak(std::span<const float> P, int low, const ProfilePeak& found, ProfileFit& fit)
{
    const std::size_t n = P.size();
    fit.LsmX.resize(n);
    fit.LsmY.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        fit.LsmX[i] = static_cast<float>(low + static_cast<int>(i));
        fit.LsmY[i] = P[i] - found.ProfMin;
    }
    fit.ProfMax = found.ProfMax;
    fit.ProfMin = found.ProfMin;
    fit.ProfWidth = found.ProfWidth;
    fit.LsmPeak = static_cast<float>(found.peak);
    // Each step moves LsmPeak by the fitted shift, and a failed step leaves it where it was. Since
    // the profile is not updated, the three steps linearise the same data around the moving
    // position.
    for (int step = 0; step < 3; ++step)
        LSMCALC_GC(fit);
    const int high = low + static_cast<int>(n) - 1;
    // An end cell is rejected: for cells 10..20, only 10 < LsmPeak < 20 passes.
    return static_cast<float>(low) < fit.LsmPeak && fit.LsmPeak < static_cast<float>(high);
}

AxisPeak searchAxis(std::span<const float> P, int low, int16_t LsmRange, ProfileFit& fit)
{
    AxisPeak r;
    r.found = findPeak(P, low);
    r.peak = static_cast<float>(r.found.peak);
    // A single-cell profile is never refined. fitted marks that refinement was tried, whether or
    // not it succeeded.
    if (LsmRange > 0 && P.size() > 1 && r.found.ProfWidth > 0) {
        r.fitted = true;
        if (refinePeak(P, low, r.found, fit))
            r.peak = fit.LsmPeak;
    }
    return r;
}

bool clearOfEdges(float peak, int low, int high, int EdgeAvoid)
{
    // For a box of 10..20 with EdgeAvoid 0, a peak on 10 or 20 fails.
    return static_cast<float>(low + EdgeAvoid) < peak && peak < static_cast<float>(high - EdgeAvoid);
}

ProfileScale profileScale(const ProfilePeak& found, int low, int high)
{
    ProfileScale s;
    s.left = static_cast<float>(low);
    s.right = static_cast<float>(high);
    // A margin of a tenth of the range: values 20..120 give top 130 and bottom 10.
    const float margin = 0.1f * (found.ProfMax - found.ProfMin);
    s.top = found.ProfMax + margin;
    s.bottom = found.ProfMin - margin;
    // Equal ProfMax and ProfMin leave no margin, and NaN also fails the test; either way a height
    // of 2 around ProfMax is used.
    if (!(s.top > s.bottom)) { // flat (or empty) profile: give the picture a height
        s.top = found.ProfMax + 1;
        s.bottom = found.ProfMax - 1;
    }
    return s;
}

} // namespace mirov::measure
