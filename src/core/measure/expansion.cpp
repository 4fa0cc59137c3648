/*
 * Measures every reflection of the lattice within the h and k ranges of the settings. Each box is
 * placed from the steps between (0,0), (1,0) and (0,1), and its pixels are read once into
 * BoxPixels. The box is integrated into the lattice arrays, then its peak is searched along
 * columns and rows and, when LsmRange is above 0, refined. A spot that passes the edge, ratio, fit
 * and intensity tests becomes PositionFound. With correction on, every spot with a state above
 * Nothing is then moved about (0,0). Finally, neighbouring found spots fill three distance lists
 * whose mean and deviation, scaled by M, form the result.
 */
#include "core/measure/expansion.hpp"

#include "core/common/numtext.hpp"
#include "core/measure/marking.hpp"
#include "core/measure/peaksearch.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mirov::measure {

namespace {

using State = ReflectionLattice::State;

// Running sums of one list of neighbour distances, in single precision.
struct DistanceSums {
    int n = 0;
    float sum = 0, squares = 0;
    void add(float x)
    {
        ++n;
        sum += x;
        squares += x * x;
    }
    // Sample statistics in pixels, scaled by M at the end: distances 3 and 5 give n 2, sum 8,
    // squares 34, a mean of 4·M and a deviation of sqrt((68 − 64) / 2 / 1)·M, about 1.414·M. An
    // empty list keeps mean and deviation at 0.
    DistanceStats stats(float M) const
    {
        DistanceStats s;
        s.n = n;
        if (n >= 1)
            s.mean = sum / n * M;
        if (n > 1) // rounding may leave a hair below zero for equal distances
            s.deviation = std::sqrt(std::max(0.0f, (n * squares - sum * sum) / n / (n - 1))) * M;
        return s;
    }
};

// A refined position replaces the whole-pixel peak, rounded, when it stays in the box.
float refined(std::span<const float> P, int low, const ProfilePeak& found, ProfileFit& fit)
{
    // refinePeak accepts only a position strictly inside the box's range; otherwise the
    // whole-pixel peak from findPeak is kept.
    if (refinePeak(P, low, found, fit))
        return static_cast<float>(roundHalfEven(fit.LsmPeak));
    return static_cast<float>(found.peak);
}

// The pixels of one box, read once: the integration, both profiles and the peak samples
// all read the same box, and nothing is drawn in it meanwhile.
class BoxPixels {
public:
    // Values are stored row by row: a box of x 10..14 and y 20..22 holds 15 values, and (12, 21)
    // sits at 1·5 + 2 = 7. Only coordinates inside the box last read may be asked for.
    void read(const Box& b, Pixels I)
    {
        box_ = b;
        width_ = b.x2 - b.x1 + 1;
        values_.resize(static_cast<size_t>(width_) * static_cast<size_t>(b.y2 - b.y1 + 1));
        double* v = values_.data();
        for (int y = b.y1; y <= b.y2; ++y)
            for (int x = b.x1; x <= b.x2; ++x)
                *v++ = I(x, y);
    }
    double operator()(int x, int y) const
    {
        return values_[static_cast<size_t>(y - box_.y1) * static_cast<size_t>(width_)
                       + static_cast<size_t>(x - box_.x1)];
    }

private:
    Box box_;
    int width_ = 0;
    std::vector<double> values_;
};

// Finds, refines and judges the peak of one box; true when it is accepted at (px, py).
bool measurePeak(const ExpandSettings& s, const Box& box, float B, const BoxPixels& I,
                 BoxProfiles& profiles,
                 ProfileFit& fit, float& px, float& py)
{
    // sumBox fills the column and row profiles that findPeak reads next, so it must run before
    // either search.
    sumBox(box.x1, box.y1, box.x2, box.y2, s.width - 1, s.height - 1, I, profiles);
    // With a background of 20 and Rmin 2 the limit is 40: the whole-pixel peak must exceed it
    // before refinement runs, and the final peak must exceed it to be accepted.
    const float threshold = B * s.Rmin;

    // A box one pixel wide has no half width: its position is the whole pixel.
    const ProfilePeak alongX = findPeak(profiles.columns, box.x1);
    px = static_cast<float>(alongX.peak);
    // The row peak is not known yet: the column peak is sampled on the box's middle row.
    const int middleRow = static_cast<int>(std::floor((box.y1 + box.y2) / 2.0));
    if (s.LsmRange > 0 && alongX.ProfWidth > 0
        && static_cast<float>(I(alongX.peak, middleRow)) > threshold)
        px = refined(profiles.columns, box.x1, alongX, fit);

    const ProfilePeak alongY = findPeak(profiles.rows, box.y1);
    py = static_cast<float>(alongY.peak);
    // The row refinement is gated on the pixel at the column position found above, truncated, and
    // the whole-pixel row peak.
    const auto Ip = static_cast<float>(I(static_cast<int>(px), alongY.peak));
    bool fitted = true; // unless a refinement runs and fails
    if (s.LsmRange > 0 && alongY.ProfWidth > 0 && Ip > threshold) {
        py = refined(profiles.rows, box.y1, alongY, fit);
        // fit is shared by both axes, so only the row refinement's outcome decides fitted; a
        // failed column refinement alone does not reject the spot.
        fitted = fit.LsmOk == 1;
    }

    // Positions inside a placed box are above 0, so truncation here is the pixel below.
    const auto peak = static_cast<float>(I(static_cast<int>(px), static_cast<int>(py)));
    // The peak must lie strictly inside the box by EdgeAvoid: a box of 10..20 with EdgeAvoid 2
    // needs 12 < px < 18.
    return clearOfEdges(px, box.x1, box.x2, s.EdgeAvoid) && clearOfEdges(py, box.y1, box.y2, s.EdgeAvoid)
        && peak > threshold && fitted && s.Imin <= peak && peak <= s.Imax;
}

void correctPositions(ReflectionLattice& L, const ExpandSettings& s)
{
    // The centre is the (0,0) position as it stands after the measuring loop, uncorrected.
    const Point centre{L.SpotX(0, 0), L.SpotY(0, 0)};
    for (int h = s.HMin; h <= s.HMax; ++h) {
        for (int k = s.KMin; k <= s.KMax; ++k) {
            if (L.SpotState(h, k) <= 0)
                continue;
            const Point c = CorrectMarked({L.SpotX(h, k), L.SpotY(h, k)}, centre, s.Distangle, s.Distratio);
            L.SpotXCor(h, k) = c.x;
            L.SpotYCor(h, k) = c.y;
        }
    }
}

// Pixel distance between corrected positions; M is applied later in DistanceSums::stats.
float distance(const ReflectionLattice& L, int h1, int k1, int h2, int k2)
{
    const float dx = L.SpotXCor(h2, k2) - L.SpotXCor(h1, k1);
    const float dy = L.SpotYCor(h2, k2) - L.SpotYCor(h1, k1);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

ExpandResult Expand(ReflectionLattice& L, const ExpandSettings& s, Pixels I, const ExpandMarks& marks)
{
    // The steps are taken before the loop because the loop overwrites SpotX and SpotY of (0,0),
    // (1,0) and (0,1) with their found positions.
    const LatticeSteps steps{L.SpotX(1, 0) - L.SpotX(0, 0), L.SpotY(1, 0) - L.SpotY(0, 0),
                             L.SpotX(0, 1) - L.SpotX(0, 0), L.SpotY(0, 1) - L.SpotY(0, 0)};
    ExpandResult result;
    BoxProfiles profiles;
    ProfileFit fit;
    BoxPixels pixels;
    for (int h = s.HMin; h <= s.HMax; ++h) {
        for (int k = s.KMin; k <= s.KMax; ++k) {
            // Reset first, so a box outside the image leaves the spot at Nothing rather than at an
            // earlier state, while its other arrays keep their old values.
            L.SpotState(h, k) = State::Nothing;
            const PlacedBox placed =
                PlaceBox(h, k, steps, s.centreX1, s.centreY1, s.centreX2, s.centreY2, s.width, s.height);
            if (!placed.inside)
                continue;
            const Box& box = placed.box;
            if (marks.boxPlaced)
                marks.boxPlaced(box);

            pixels.read(box, I);
            const BoxIntegral in = IntegrateBox(box, pixels);
            L.SpotBack(h, k) = in.B;
            L.SpotSum(h, k) = in.S;
            L.SpotAve(h, k) = in.S / static_cast<float>(in.N);
            L.SpotPeak(h, k) = in.P;
            L.SpotState(h, k) = State::IntensityMeasured;

            float px = 0, py = 0;
            if (!measurePeak(s, box, in.B, pixels, profiles, fit, px, py))
                continue;
            // Both arrays get the found position, so without correction the distances use the
            // positions as found.
            L.SpotX(h, k) = L.SpotXCor(h, k) = px;
            L.SpotY(h, k) = L.SpotYCor(h, k) = py;
            L.SpotState(h, k) = State::PositionFound;
            if (marks.peakAccepted)
                marks.peakAccepted(px, py);
        }
    }
    if (s.correct)
        correctPositions(L, s);

    DistanceSums d1, d2, d3;
    auto found = [&L](int h, int k) { return L.SpotState(h, k) == State::PositionFound; };
    auto join = [&](int h1, int k1, int h2, int k2, DistanceSums& list) {
        list.add(distance(L, h1, k1, h2, k2));
        // The drawn line joins the uncorrected positions, while the listed distance uses the
        // corrected ones.
        if (marks.neighbours)
            marks.neighbours(L.SpotX(h1, k1), L.SpotY(h1, k1), L.SpotX(h2, k2), L.SpotY(h2, k2));
    };
    // The loops stop one short so that h + 1 and k + 1 stay in range; pairs along h at k = KMax
    // and along k at h = HMax are not visited.
    for (int h = s.HMin; h < s.HMax; ++h) {
        for (int k = s.KMin; k < s.KMax; ++k) {
            if (found(h, k) && found(h + 1, k))
                join(h, k, h + 1, k, d1);
            if (found(h, k) && found(h, k + 1))
                join(h, k, h, k + 1, d2);
            // The third list is the diagonal between (h+1,k) and (h,k+1), each cell pair counted
            // once.
            if (found(h + 1, k) && found(h, k + 1))
                join(h + 1, k, h, k + 1, d3);
        }
    }
    result.d1 = d1.stats(s.M);
    result.d2 = d2.stats(s.M);
    result.d3 = d3.stats(s.M);
    return result;
}

} // namespace mirov::measure
