// mirov-cli map: the directions around the beam with their angles, as the Zone Axis window
// maps them, or the map as a picture.

#include "cli/commands.hpp"
#include "cli/crystalargs.hpp"
#include "cli/output.hpp"
#include "cli/picture.hpp"
#include "core/common/degrees.hpp"
#include "core/zaxis/maptext.hpp"
#include "core/requests/requests.hpp"
#include "core/zaxis/zonemap.hpp"
#include "render/mapdrawing.hpp"

namespace mirov::cli {

namespace {

// A direction kept for output: its mark on the map and its polar angles from the beam.
struct Direction {
    zaxis::Mark mark;
    zaxis::Polar angles;
};

float degrees(float radians)
{
    return radians / Rd;
}

// Reads the three numbers of an option such as --zone u v w, in order.
std::array<float, 3> indicesOf(const Arguments& args, const char* option)
{
    return {args.single(option, 0), args.single(option, 1), args.single(option, 2)};
}

// The i-th value of --ranges, refused when it lies outside 0 to RangeLimit.
int16_t range(const Arguments& args, int i)
{
    const int16_t r = args.integer("--ranges", i);
    if (r < 0 || r > zaxis::RangeLimit)
        throw UsageError("--ranges takes ranges from 0 to " + std::to_string(zaxis::RangeLimit) + ".");
    return r;
}

} // namespace

int runMap(const Args& raw)
{
    const Arguments args(crystalOptions() + std::vector<Option>{
        {"--zone", 3, "u v w", "the zone axis at the centre of the map"},
        {"--reference", 3, "h k l", "the reflection at azimuth 0 (the calculated pattern's)"},
        {"--rotation", 1, "DEG", "in-plane rotation of the pattern, deg. (0)"},
        {"--ranges", 3, "U V W", "index ranges of the directions, 0 to 15 (1 1 1)"},
        {"--tilt", 3, "ROT X Y", "tilt-axis rotation, X and Y holder tilts, deg. (0 0 0)"},
        {"--orthographic", 0, "", "radius sin(theta) instead of theta / 90 deg."},
        {"--southern", 0, "", "also the directions more than 90 deg. from the zone axis"},
        {"--json", 0, "", "the directions as JSON instead of CSV"},
        {"--png", 1, "FILE", "write the map instead of the directions"},
        {"--size", 1, "PX", "width of the picture in pixels (480)"},
    }, raw);
    if (args.helpAsked()) {
        printLine("Usage: mirov-cli map (--cell ... | --cell-file FILE) --zone u v w [OPTIONS]\n\nThe directions "
                  "[u v w] in the ranges with their polar angle theta from the beam and azimuth phi (deg.) and their "
                  "place on the map, as CSV or JSON, or the map as PNG.\n\nOptions:\n" + args.optionHelp());
        return 0;
    }
    const crystal::Crystal x = crystalOf(args);
    requests::MapInput in;
    in.zone = indicesOf(args, "--zone");
    if (args.has("--reference"))
        in.reference = indicesOf(args, "--reference");
    if (args.has("--rotation"))
        in.rotationDegrees = args.single("--rotation");
    if (args.has("--tilt"))
        in.tilts = {args.single("--tilt", 0), args.single("--tilt", 1), args.single("--tilt", 2)};
    // MapGeometryOf combines the zone, the optional reference, the rotation and the tilts. A
    // refusal sentence becomes a UsageError.
    const zaxis::MapGeometry g = madeOrRefused(requests::MapGeometryOf(x, in));
    zaxis::Ranges ranges;
    // Without --ranges, the Ranges defaults are used.
    if (args.has("--ranges"))
        ranges = {range(args, 0), range(args, 1), range(args, 2)};
    // latitude set means the radius is theta / 90 deg.; --orthographic switches it to sin(theta).
    const bool latitude = !args.has("--orthographic");
    const bool southern = args.has("--southern");

    // Southern marks are dropped unless --southern is given, and marks for which directionAngles
    // gives no angles are left out. The picture, the JSON and the CSV therefore show the same set
    // of directions.
    std::vector<Direction> directions;
    for (const zaxis::Mark& m : zaxis::zoneAxisMarks(g, ranges, latitude))
        if (!m.southern || southern)
            if (const auto p = zaxis::directionAngles(g, {float(m.u), float(m.v), float(m.w)}))
                directions.push_back({m, *p});

    // --png takes precedence over --json; with neither, CSV is printed. The picture's default
    // width is 480 pixels.
    if (args.has("--png")) {
        std::vector<zaxis::Mark> marks;
        for (const Direction& d : directions)
            marks.push_back(d.mark);
        writePicture(args, 480, [&](render::Canvas& canvas) {
            zaxis::drawZoneAxisMap(canvas, marks, {.southern = southern, .thetaAsLatitude = latitude});
        });
    } else if (args.has("--json")) {
        QJsonArray list;
        for (const Direction& d : directions) {
            QJsonObject o;
            o["uvw"] = jsonIndices({double(d.mark.u), double(d.mark.v), double(d.mark.w)});
            // The Polar angles are converted to degrees here, while x and y are the map
            // coordinates as stored in the mark.
            o["theta"] = jsonNumber(degrees(d.angles.theta));
            o["phi"] = jsonNumber(degrees(d.angles.phi));
            o["x"] = jsonNumber(d.mark.x);
            o["y"] = jsonNumber(d.mark.y);
            o["southern"] = d.mark.southern;
            list.append(o);
        }
        QJsonObject json;
        // "zone" is the centre taken from the geometry, not the numbers as typed after --zone.
        json["zone"] = QJsonArray{jsonNumber(g.centre.u), jsonNumber(g.centre.v), jsonNumber(g.centre.w)};
        json["directions"] = list;
        printJson(json);
    } else {
        // Each CSV row writes its floats with shortest(), so they read back as the same single
        // values, and writes southern as 1 or 0.
        printLine("u,v,w,theta_deg,phi_deg,x,y,southern");
        for (const Direction& d : directions)
            printLine(std::to_string(d.mark.u) + "," + std::to_string(d.mark.v) + "," + std::to_string(d.mark.w) + ","
                      + shortest(degrees(d.angles.theta)) + "," + shortest(degrees(d.angles.phi)) + ","
                      + shortest(d.mark.x) + "," + shortest(d.mark.y) + "," + (d.mark.southern ? "1" : "0"));
    }
    return 0;
}

} // namespace mirov::cli
