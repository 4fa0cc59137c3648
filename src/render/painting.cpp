#include "render/painting.hpp"

#include "core/common/numtext.hpp"
#include "render/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace mirov::pattern {

namespace {

QColor grey(int v) { return QColor(v, v, v); }

QString indexText(const Spot& s)
{
    return QString::fromStdString(spacedText(static_cast<int>(s.h)) + " " + spacedText(static_cast<int>(s.k))
                                  + " " + spacedText(static_cast<int>(s.l)) + " ");
}

// Solid lines every 10 mm and dotted lines between them, across the whole square. Where
// 10 mm is under half a pixel, every m-th line alone still meets every pixel: a square of
// any size takes about as many lines as the picture has pixels.
void paintGrid(render::Canvas& p, float DispMax)
{
    const QColor green(100, 255, 100);
    const double pixel = std::abs(p.scaleWidth()) / std::max(p.pictureSize().width(), 1); // mm
    const double step = 10 * std::max(1.0, std::floor(pixel / 2 / 10));
    for (double first : {0.0, 5.0}) {
        for (double n = first; n <= DispMax; n += step) {
            for (int sign : {1, -1}) {
                const double at = sign * n;
                p.line(at, -DispMax, at, DispMax, green, first == 5);
                p.line(-DispMax, at, DispMax, at, green, first == 5);
            }
        }
    }
}

void paintDirectBeam(render::Canvas& p, const PatternRequest& q, const PatternSimulation& sim,
                     const PaintOptions& o)
{
    const QColor fore = grey(sim.F);
    if (q.cbed) {
        p.circle(0, 0, o.Psize * q.DispMax * 0.3, fore, fore);
        p.circle(0, 0, q.CLength * q.Iangle, QColor(255, 200, 255));
    } else {
        p.circle(0, 0, o.Psize * q.DispMax, fore, fore);
    }
    if (o.index) {
        p.setCurrentPosition(0, 0);
        p.print("0 0 0");
    }
}

float radius2(const Spot& s) { return s.x * s.x + s.y * s.y; }

// The squared radius within which spots get their texts when there are more than
// MaxLabels (spots at the same distance together); nullopt when all of them get theirs.
std::optional<float> labelLimit(const std::vector<Spot>& spots)
{
    if (spots.size() <= MaxLabels)
        return std::nullopt;
    std::vector<float> r(spots.size());
    std::transform(spots.begin(), spots.end(), r.begin(), radius2);
    std::nth_element(r.begin(), r.begin() + MaxLabels, r.end());
    return r[MaxLabels];
}

void paintSpot(render::Canvas& p, const PatternRequest& q, const PatternSimulation& sim,
               const PaintOptions& o, const Spot& s, bool labelled)
{
    QColor colour = grey(s.E);
    if (s.absent)
        colour = o.hideExtinction ? grey(sim.G) : QColor(sim.G, s.E, s.E);
    const QColor fill = s.absent ? QColor() : colour;

    if (q.cbed) {
        const double rho = q.CLength * q.Iangle;
        p.circle(s.x, s.y, rho, QColor(255, 200, 255));
        const double a = s.chordFrom, b = s.chordTo;
        p.line(s.x + rho * std::cos(a), s.y + rho * std::sin(a), s.x + rho * std::cos(b),
               s.y + rho * std::sin(b), colour); // excess line
        p.line(rho * std::cos(a), rho * std::sin(a), rho * std::cos(b), rho * std::sin(b),
               colour); // deficiency line, in the direct-beam disc
    } else {
        p.circle(s.x, s.y, o.Psize / 2 * q.DispMax, colour, fill);
        if (s.selected)
            p.circle(s.x, s.y, o.Psize * q.DispMax, colour, fill);
    }

    // Texts start where the last shape ended, then move down a line at the left edge.
    if (o.index && labelled)
        p.print(indexText(s));
    if (o.excitationError && labelled)
        p.print(QString::fromStdString(formatPattern(s.S, "0.###")));
}

} // namespace

long PaintPattern(render::Canvas& p, const PatternRequest& q, const PatternSimulation& sim,
                  const PaintOptions& o)
{
    p.setBackColor(grey(sim.G));
    p.setForeColor(grey(sim.F));
    p.setDrawMode(render::Canvas::DrawMode::Copy);
    p.setUserScale(-q.DispMax, q.DispMax, q.DispMax, -q.DispMax);
    p.cls();
    if (o.grid)
        paintGrid(p, q.DispMax);
    if (o.aperture)
        PaintRing(p, *o.aperture, q.Cconst);
    render::Canvas::Batch batch(p);
    paintDirectBeam(p, q, sim, o);
    const std::optional<float> limit = o.index || o.excitationError ? labelLimit(sim.spots) : std::nullopt;
    long unlabelled = 0;
    for (const Spot& s : sim.spots) {
        const bool labelled = !limit || radius2(s) < *limit;
        unlabelled += !labelled;
        paintSpot(p, q, sim, o, s, labelled);
    }
    return unlabelled;
}

void PaintRing(render::Canvas& p, float radius, float Cconst)
{
    p.circle(0, 0, radius * Cconst, QColor(0, 0, 255));
}

} // namespace mirov::pattern
