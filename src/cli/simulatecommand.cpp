// mirov-cli simulate: the calculated pattern of a zone axis, as the Pattern window draws it.

#include "cli/commands.hpp"
#include "cli/crystalargs.hpp"
#include "cli/output.hpp"
#include "cli/picture.hpp"
#include "core/requests/requests.hpp"
#include "render/painting.hpp"

namespace mirov::cli {

namespace {

void printCsv(const pattern::PatternSimulation& sim)
{
    printLine("h,k,l,x_mm,y_mm,S,absent");
    for (const pattern::Spot& s : sim.spots)
        printLine(std::to_string(s.h) + "," + std::to_string(s.k) + "," + std::to_string(s.l) + "," + shortest(s.x) + ","
                  + shortest(s.y) + "," + shortest(s.S) + "," + (s.absent ? "1" : "0"));
}

void printSpotsJson(const pattern::PatternRequest& q, const pattern::PatternSimulation& sim)
{
    QJsonObject json;
    json["zone"] = QJsonArray{jsonNumber(q.U), jsonNumber(q.V), jsonNumber(q.W)};
    json["reference"] = QJsonArray{jsonNumber(sim.H0), jsonNumber(sim.K0), jsonNumber(sim.L0)};
    if (sim.folz)
        json["folz_radius"] = jsonNumber(*sim.folz);
    QJsonArray spots;
    for (const pattern::Spot& s : sim.spots) {
        QJsonObject o;
        o["hkl"] = jsonIndices({double(s.h), double(s.k), double(s.l)});
        o["x"] = jsonNumber(s.x);
        o["y"] = jsonNumber(s.y);
        o["S"] = jsonNumber(s.S);
        o["absent"] = s.absent;
        spots.append(o);
    }
    json["spots"] = spots;
    json["spots_left_out"] = static_cast<double>(sim.spotsLeftOut);
    printJson(json);
}

} // namespace

int runSimulate(const Args& raw)
{
    const Arguments args(crystalOptions() + cameraOptions() + std::vector<Option>{
        {"--zone", 3, "u v w", "the zone axis"},
        {"--rotation", 1, "DEG", "in-plane rotation of the pattern, deg. (0)"},
        {"--smax", 1, "S", "excitation-error limit, 1/A (0.02)"},
        {"--holz", 1, "N", "highest Laue zone drawn (10)"},
        {"--area", 1, "MM", "width of the square drawn, mm (twice the camera constant)"},
        {"--hkl-max", 1, "M", "margin of the index ranges (3)"},
        {"--json", 0, "", "the spots as JSON instead of CSV"},
        {"--png", 1, "FILE", "write the picture instead of the spots"},
        {"--size", 1, "PX", "width of the picture in pixels (543)"},
        {"--indices", 0, "", "label the spots of the picture with their indices"},
        {"--grid", 0, "", "draw the 10 mm grid on the picture"},
    }, raw);
    if (args.helpAsked()) {
        printLine("Usage: mirov-cli simulate (--cell ... | --cell-file FILE) (--cconst C | --camera-length L) "
                  "--zone u v w [OPTIONS]\n\nThe spots of the calculated pattern (indices, x and y in mm, excitation "
                  "error S, systematic absence) as CSV, or JSON, or the picture as PNG.\n\nOptions:\n"
                  + args.optionHelp());
        return 0;
    }
    const crystal::Crystal x = crystalOf(args);
    const indexing::Camera camera = cameraOf(args);
    requests::PatternInput in;
    in.zone = {args.single("--zone", 0), args.single("--zone", 1), args.single("--zone", 2)};
    if (args.has("--rotation"))
        in.rotationDegrees = args.single("--rotation");
    if (args.has("--smax"))
        in.Smax = args.single("--smax");
    if (args.has("--holz"))
        in.HOLZMax = args.single("--holz");
    if (args.has("--area"))
        in.area = args.single("--area");
    if (args.has("--hkl-max"))
        in.HKLMax = args.integer("--hkl-max");
    const pattern::PatternRequest q = madeOrRefused(requests::PatternRequestOf(x, camera, in));

    const pattern::PatternSimulation sim = pattern::Simulate(q);
    if (args.has("--png"))
        writePicture(args, 543, [&](render::Canvas& canvas) {
            pattern::PaintOptions o;
            o.grid = args.has("--grid");
            o.index = args.has("--indices");
            pattern::PaintPattern(canvas, q, sim, o);
        });
    else if (args.has("--json"))
        printSpotsJson(q, sim);
    else
        printCsv(sim);
    return 0;
}

} // namespace mirov::cli
