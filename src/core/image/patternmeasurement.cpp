/*
 * Measures a diffraction pattern from three given positions. Each is replaced by the peak
 * spotInBox finds in a box about it, MeasureMarks turns the three into distances, and the angle
 * between the reflections follows from those. On request, expand seeds a fresh lattice with the
 * centre and one step along each reflection and runs Expand over it.
 */
#include "core/image/patternmeasurement.hpp"

#include "core/common/numtext.hpp"
#include "core/crystal/spacing.hpp"
#include "core/measure/peaksearch.hpp"

#include <cmath>

namespace mirov::image {

namespace {

using measure::Point;
using measure::ReflectionLattice;

// The spot in a box of ±half pixels about p, as the window marks a box dragged there.
std::optional<Point> found(measure::Pixels I, int width, int height, Point p, int half, int16_t LsmRange)
{
    // Positions are truncated to whole pixels before the box is laid; the image's last column and
    // row bound the search.
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    measure::ProfileFit fit;
    const std::optional<measure::MarkedSpot> s
        = measure::spotInBox(x - half, y - half, x + half, y + half, width - 1, height - 1, I, LsmRange, fit);
    if (!s)
        return std::nullopt;
    return Point{s->x.peak, s->y.peak};
}

// The lattice spanned by the centre and one step along each reflection, as the marking
// leaves it for EXPAND, then the expansion over it.
measure::ExpandResult expand(const PatternMeasurementRequest& q, const PatternMeasurement& m, measure::Pixels I,
                             int width, int height, ReflectionLattice& L)
{
    AnalysisParameters params = q.parameters;
    // Refinement also asks the expansion for an LsmRange of 1, and a stretch in the marks
    // overrides the distortion angle and ratio.
    if (q.refine)
        params.LsmRange = 1;
    if (m.marks.stretch) {
        params.Distangle = m.marks.stretch->Distangle;
        params.Distratio = m.marks.stretch->Distratio;
    }
    // Raw and corrected positions get the same point and the spot is marked found, so Expand
    // starts from three known spots.
    auto place = [&L](int h, int k, Point at) {
        L.SpotX(h, k) = L.SpotXCor(h, k) = at.x;
        L.SpotY(h, k) = L.SpotYCor(h, k) = at.y;
        L.SpotState(h, k) = ReflectionLattice::PositionFound;
    };
    const Point c = m.marks.centre;
    place(0, 0, c);
    place(1, 0, {c.x + m.pattern.diff1.step.x, c.y + m.pattern.diff1.step.y});
    place(0, 1, {c.x + m.pattern.diff2.step.x, c.y + m.pattern.diff2.step.y});
    // The box dragged about the centre, as the window keeps it (not cut at the image's edges).
    const int cx = static_cast<int>(q.marks.centre.x), cy = static_cast<int>(q.marks.centre.y);
    const measure::Box centreBox{cx - q.half, cy - q.half, cx + q.half, cy + q.half};
    const measure::ExpandSettings s
        = expandSettings(params, q.data, centreBox, width, height, m.marks.stretch.has_value(), m.marks.M);
    return measure::Expand(L, s, I, {});
}

} // namespace

std::variant<PatternMeasurement, std::string> measurePattern(const PatternMeasurementRequest& q, measure::Pixels I,
                                                              int width, int height)
{
    PatternMeasurement m;
    m.marks = q.marks;
    const int16_t LsmRange = q.refine ? 1 : 0;
    const std::pair<Point*, const char*> spots[]
        = {{&m.marks.centre, "centre"}, {&m.marks.diff1, "first reflection"}, {&m.marks.diff2, "second reflection"}};
    for (const auto& [spot, what] : spots) {
        // Each spot is sought about its own given position; one not found ends the measurement
        // with a sentence naming it.
        const std::optional<Point> p = found(I, width, height, *spot, q.half, LsmRange);
        if (!p)
            return std::string("The box about the ") + what + " lies outside the recording.";
        *spot = *p;
    }
    m.pattern = measure::MeasureMarks(m.marks);
    const measure::Distances& d = m.pattern.distances;
    if (!usableDistance(d.D1) || !usableDistance(d.D2) || !usableDistance(d.D1D2))
        return std::string("The distances are too large (is the magnification right?).");
    // Law of cosines for the angle opposite D1D2; a non-finite cosine, as a zero distance would
    // give, yields an angle of 0.
    float c = (d.D1 * d.D1 + d.D2 * d.D2 - d.D1D2 * d.D1D2) / (2 * d.D1 * d.D2);
    m.angle = std::isfinite(c) ? crystal::ArcCos(c) : 0;
    // Allocated even without expansion, so callers always find a lattice.
    m.lattice = std::make_unique<ReflectionLattice>();
    if (q.expand)
        m.expanded = expand(q, m, I, width, height, *m.lattice);
    return m;
}

} // namespace mirov::image
