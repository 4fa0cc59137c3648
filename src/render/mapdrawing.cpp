/*
 * Draws the zone-axis map on a Canvas scaled so the unit circle, the equator, sits inside a ±1.2
 * frame with y up. The blue grid is drawn first, then each mark as a small black-filled dot with
 * its index text. Southern marks are skipped unless they are asked for.
 */
#include "render/mapdrawing.hpp"

#include "core/common/degrees.hpp"
#include "core/zaxis/maptext.hpp"
#include "render/canvas.hpp"

#include <cmath>

namespace mirov::zaxis {

namespace {

const QColor Black(0, 0, 0);
const QColor Equator(0, 0, 255);
const QColor Grid(127, 127, 255);
const QColor SouthernOutline(0, 255, 255);
constexpr double MarkRadius = 0.01;

void drawGrid(render::Canvas& p, bool thetaAsLatitude)
{
    p.circle(0, 0, 1, Equator);
    for (int a = 0; a <= 360; a += 10)
        p.line(0, 0, std::cos(a * RdDouble), std::sin(a * RdDouble), Grid);
    for (int a = 10; a <= 80; a += 10)
        p.circle(0, 0, thetaAsLatitude ? a / 90.0 : std::cos(a * RdDouble), Grid);
    p.circle(0, 0, 0.02, Grid);
}

} // namespace

void drawZoneAxisMap(render::Canvas& p, const std::vector<Mark>& marks, MapOptions options)
{
    p.cls();
    p.setFontSize(8);
    p.setUserScale(-1.2, 1.2, 1.2, -1.2);
    drawGrid(p, options.thetaAsLatitude);

    p.setForeColor(Black);
    for (const Mark& m : marks) {
        if (m.southern && !options.southern)
            continue;
        p.circle(m.x, m.y, MarkRadius, m.southern ? SouthernOutline : Black, Black);
        // The label's top-left corner at the centre of the dot.
        p.setCurrentPosition(m.x, m.y);
        p.print(QString::fromStdString(markText(m.u, m.v, m.w)));
    }
}

} // namespace mirov::zaxis
