#pragma once
// Peak search in a box: the box is summed into a column profile and a row profile, the
// highest sum of each gives a whole-pixel peak, and the least-squares fit may move it by a
// fraction of a pixel. The marking runs searchAxis; the expansion runs the same steps one
// by one (findPeak, its own significance test, refinePeak, clearOfEdges).

#include "core/measure/lsm.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mirov::measure {

// ProfMin starts above any bitmap sum, so a profile of larger data sums keeps it.
inline constexpr float ProfMinStart = 350000;

// The two profiles of one box. Each holds its values for the coordinates low..high of its
// axis, low first.
struct BoxProfiles {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1; // the box as summed, after clipping
    std::vector<float> columns;           // P(x), x = x1..x2: sum over y = y1..y2
    std::vector<float> rows;              // P(y), y = y1..y2: sum over x = x1..x2
};

namespace detail {

// Column sums of the exact pass, one buffer per thread.
inline std::vector<int64_t>& exactColumnSums()
{
    thread_local std::vector<int64_t> sums;
    return sums;
}

// Every partial sum rounded to single precision, as in a single-precision profile array.
template <class Intensity>
void sumBoxRounded(Intensity& I, BoxProfiles& out)
{
    std::fill(out.columns.begin(), out.columns.end(), 0.0f);
    for (int y = out.y1; y <= out.y2; ++y) {
        float rowSum = 0;
        for (int x = out.x1; x <= out.x2; ++x) {
            const double v = I(x, y);
            float& c = out.columns[static_cast<std::size_t>(x - out.x1)];
            c = static_cast<float>(c + v);
            rowSum = static_cast<float>(rowSum + v);
        }
        out.rows[static_cast<std::size_t>(y - out.y1)] = rowSum;
    }
}

} // namespace detail

// Sums the box x1..x2 by y1..y2 (corners inclusive, x1 <= x2, y1 <= y2) through the
// pixel reader I(x, y) (whole counts or, from float images, any values). The box is first
// clipped to the measurable area 0..right by 0..bottom; the caller sees the clipped box in
// `out`. Returns false when nothing of it is left. The sums are those of a
// single-precision array added to pixel by pixel, rows and columns in increasing order.
template <class Intensity>
bool sumBox(int x1, int y1, int x2, int y2, int right, int bottom, Intensity&& I,
            BoxProfiles& out)
{
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, right);
    y2 = std::min(y2, bottom);
    if (x1 > x2 || y1 > y2)
        return false;
    out.x1 = x1;
    out.y1 = y1;
    out.x2 = x2;
    out.y2 = y2;
    const auto nx = static_cast<std::size_t>(x2 - x1 + 1);
    const auto ny = static_cast<std::size_t>(y2 - y1 + 1);
    out.columns.resize(nx);
    out.rows.resize(ny);

    // Integer sums first: while every value is a whole count and no partial sum passes 2^24,
    // every single-precision partial sum is exact, so they are the same numbers at a
    // fraction of the cost.
    std::vector<int64_t>& columns = detail::exactColumnSums();
    columns.assign(nx, 0);
    int64_t largest = 0;
    auto wholeSums = [&] {
        for (int y = y1; y <= y2; ++y) {
            int64_t rowSum = 0;
            for (int x = x1; x <= x2; ++x) {
                const double d = I(x, y);
                if (!(std::fabs(d) <= 2147483647.0) || d != std::trunc(d))
                    return false;
                const auto v = static_cast<int64_t>(d);
                columns[static_cast<std::size_t>(x - x1)] += v;
                rowSum += v;
                largest = std::max(largest, v < 0 ? -v : v);
            }
            out.rows[static_cast<std::size_t>(y - y1)] = static_cast<float>(rowSum);
        }
        return true;
    };
    if (wholeSums() && largest * static_cast<int64_t>(std::max(nx, ny)) <= (int64_t{1} << 24)) {
        for (std::size_t i = 0; i < nx; ++i)
            out.columns[i] = static_cast<float>(columns[i]);
        return true;
    }
    detail::sumBoxRounded(I, out);
    return true;
}

// The whole-pixel search of a profile P(c), c = low..low + P.size() - 1.
struct ProfilePeak {
    int peak = 0;               // first of the highest values; the middle when none is above 0
    float ProfMax = 0;          // highest value, or 0 when none is above 0
    float ProfMin = ProfMinStart; // lowest value, or ProfMinStart when none is below it
    float ProfWidth = 0;        // half width at half maximum, pixels; 0 for a one-pixel profile
};

// The half width is the distance from the peak to the last half-maximum crossing between
// c and c + 1 for c from low up to the peak; beyond high the profile counts as 0. Without
// such a crossing, or with one at the peak, it is (high - low) / 4.
ProfilePeak findPeak(std::span<const float> P, int low);

// Fills the fit from the profile (LsmX = c, LsmY = P(c) - ProfMin, the found statistics,
// LsmPeak = the whole-pixel peak) and calls LSMCALC_GC three times. fit.LsmOk then tells
// whether the last call solved its equations. Returns true when fit.LsmPeak lies strictly
// inside (low, high); otherwise the refined position must be dropped.
bool refinePeak(std::span<const float> P, int low, const ProfilePeak& found, ProfileFit& fit);

// The marking's search along one axis.
struct AxisPeak {
    ProfilePeak found;   // the whole-pixel search
    float peak = 0;      // found.peak, or the refined position when it lies inside the box
    bool fitted = false; // the fit ran; fit.LsmOk tells whether its last step solved
};

// Refines only when LsmRange > 0 and the profile spans more than one pixel. `fit` is the
// refinement state; it is written only when the fit runs.
AxisPeak searchAxis(std::span<const float> P, int low, int16_t LsmRange, ProfileFit& fit);

// A reflection marked by a box on the image (right and bottom: the last column and row):
// the box summed, cut at the image's edges, and the peak of each profile. Nothing when
// the box lies wholly off the image.
struct MarkedSpot {
    BoxProfiles box;
    AxisPeak x, y;
};
template <class Intensity>
std::optional<MarkedSpot> spotInBox(int x1, int y1, int x2, int y2, int right, int bottom, Intensity&& I,
                                   int16_t LsmRange, ProfileFit& fit)
{
    MarkedSpot s;
    if (!sumBox(x1, y1, x2, y2, right, bottom, I, s.box))
        return std::nullopt;
    s.x = searchAxis(s.box.columns, s.box.x1, LsmRange, fit);
    s.y = searchAxis(s.box.rows, s.box.y1, LsmRange, fit);
    return s;
}

// A peak counts only when it stays more than EdgeAvoid pixels inside low..high; the bounds
// are strict, so a peak on the edge fails even with EdgeAvoid 0.
bool clearOfEdges(float peak, int low, int high, int EdgeAvoid);

// Scale of the profile picture: low..high across, a tenth of the value range above and
// below it. A flat profile gets one unit above and below so the picture keeps a height.
struct ProfileScale {
    float left = 0, right = 0, top = 0, bottom = 0;
};
ProfileScale profileScale(const ProfilePeak& found, int low, int high);

} // namespace mirov::measure
