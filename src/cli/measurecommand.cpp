// mirov-cli measure: a recorded pattern marked at the centre and two reflections, as the
// Diffraction Image window marks it, and the distances it hands to the search.

#include "cli/commands.hpp"
#include "cli/crystalargs.hpp"
#include "cli/output.hpp"
#include "cli/picture.hpp"
#include "core/common/numtext.hpp"
#include "core/image/analysisparameters.hpp"
#include "core/crystal/spacing.hpp"
#include "core/measure/expansion.hpp"
#include "core/measure/marking.hpp"
#include "core/measure/peaksearch.hpp"
#include "render/canvas.hpp"
#include "render/pixelreader.hpp"

#include <QFile>

#include <cmath>
#include <cstdio>
#include <memory>

namespace mirov::cli {

namespace {

// The recorded pattern: a bitmap, or a raw data file of the size given.
struct Recording {
    render::Canvas bitmap{0, 0};
    std::unique_ptr<image::ImageStore> store;
    bool fourBytes = false;
    int width = 0, height = 0;

    image::PixelReader reader() const
    {
        return image::PixelReader(store ? nullptr : &bitmap.image(), store ? *store : emptyStore(), fourBytes);
    }
    static const image::ImageStore& emptyStore()
    {
        static const image::ImageStore none;
        return none;
    }
};

void load(const Arguments& args, Recording& r)
{
    if (args.has("--bitmap") == args.has("--data"))
        throw UsageError("Give the recording with --bitmap FILE or with --data FILE --data-size W H.");
    if (args.has("--bitmap")) {
        const std::string& path = args.text("--bitmap");
        if (!r.bitmap.loadBitmap(QString::fromStdString(path), true))
            throw FileError("The bitmap " + path + " cannot be read.");
        r.width = r.bitmap.image().width();
        r.height = r.bitmap.image().height();
        return;
    }
    if (!args.has("--data-size"))
        throw UsageError("A data file needs its size: --data-size W H.");
    r.width = args.integer("--data-size", 0);
    r.height = args.integer("--data-size", 1);
    r.fourBytes = args.has("--four-bytes");
    r.store = std::make_unique<image::ImageStore>();
    const image::ImageStore::Load l = r.store->loadData(QString::fromStdString(args.text("--data")), r.width,
                                                        r.height, r.fourBytes, args.has("--negative-to-zero"));
    if (!l.ok)
        throw FileError("The data file " + args.text("--data") + " cannot be read: " + l.problem.toStdString() + ".");
}

measure::Point positionOf(const Arguments& args, const char* option)
{
    return {args.single(option, 0), args.single(option, 1)};
}

// The spot in a box of ±half pixels about the given position, as the window marks a box
// dragged there.
measure::Point found(const Recording& r, measure::Point p, int half, int16_t LsmRange, const char* what)
{
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    measure::ProfileFit fit;
    const std::optional<measure::MarkedSpot> s = measure::spotInBox(x - half, y - half, x + half, y + half, r.width - 1,
                                                                    r.height - 1, r.reader(), LsmRange, fit);
    if (!s)
        throw UsageError(std::string("The box about the ") + what + " lies outside the recording.");
    return {s->x.peak, s->y.peak};
}

image::AnalysisParameters parametersOf(const Arguments& args)
{
    if (!args.has("--parameters"))
        return {};
    const std::string& path = args.text("--parameters");
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("Cannot read the analysis parameter file " + path + ": " + file.errorString().toStdString() + ".");
    image::AnalysisParameterFile read = image::readAnalysisParameters(file.read(1 << 20).toStdString());
    if (!read.skipped.empty())
        std::fprintf(stderr, "mirov-cli measure: %zu items of %s are not numbers of their kind and keep their "
                             "defaults.\n", read.skipped.size(), path.c_str());
    image::limitReflectionRange(read.values);
    return read.values;
}

// The lattice spanned by the marked centre and one step along each reflection, as the
// marking leaves it for EXPAND, then the expansion over it.
measure::ExpandResult expand(const Arguments& args, const Recording& r, const measure::Marks& marks,
                             const measure::MarkedPattern& p, int half, measure::ReflectionLattice& L)
{
    image::AnalysisParameters params = parametersOf(args);
    if (args.has("--refine"))
        params.LsmRange = 1;
    if (marks.stretch) {
        params.Distangle = marks.stretch->Distangle;
        params.Distratio = marks.stretch->Distratio;
    }
    auto place = [&L](int h, int k, measure::Point at) {
        L.SpotX(h, k) = L.SpotXCor(h, k) = at.x;
        L.SpotY(h, k) = L.SpotYCor(h, k) = at.y;
        L.SpotState(h, k) = measure::ReflectionLattice::PositionFound;
    };
    const measure::Point c = marks.centre;
    place(0, 0, c);
    place(1, 0, {c.x + p.diff1.step.x, c.y + p.diff1.step.y});
    place(0, 1, {c.x + p.diff2.step.x, c.y + p.diff2.step.y});
    const measure::Point given = positionOf(args, "--centre");
    const int cx = static_cast<int>(given.x), cy = static_cast<int>(given.y);
    // The box dragged about the centre, as the window keeps it (not cut at the image's edges).
    const measure::Box centreBox{cx - half, cy - half, cx + half, cy + half};
    const measure::ExpandSettings s = image::expandSettings(params, r.store != nullptr, centreBox, r.width, r.height,
                                                            marks.stretch.has_value(), marks.M);
    return measure::Expand(L, s, r.reader(), {});
}

} // namespace

int runMeasure(const Args& raw)
{
    const Arguments args({
        {"--bitmap", 1, "FILE", "the recording as a picture (its blue values are measured)"},
        {"--data", 1, "FILE", "the recording as raw little-endian integers, row by row"},
        {"--data-size", 2, "W H", "columns and rows of the data file"},
        {"--four-bytes", 0, "", "4-byte values in the data file (2-byte without)"},
        {"--negative-to-zero", 0, "", "read negative data values as 0"},
        {"--magnification", 1, "M", "mm on the recording per image pixel"},
        {"--centre", 2, "X Y", "the direct beam, image pixels"},
        {"--spot1", 2, "X Y", "the first reflection (d1), image pixels"},
        {"--spot2", 2, "X Y", "the second reflection (d2), image pixels"},
        {"--box", 1, "N", "each is sought in a box of +-N pixels about it (10)"},
        {"--intervals", 2, "N1 N2", "lattice steps from the centre to each reflection (1 1)"},
        {"--refine", 0, "", "refine the positions by least squares"},
        {"--distortion", 2, "ANGLE RATIO", "the stretch of the recording: axis (deg. clockwise) and ratio"},
        {"--expand", 0, "", "find and measure every reflection of the lattice, average its spacings"},
        {"--parameters", 1, "FILE", "analysis parameters for --expand (the defaults without)"},
        {"--json", 0, "", "the results as JSON"},
    }, raw);
    if (args.helpAsked()) {
        printLine("Usage: mirov-cli measure (--bitmap FILE | --data FILE --data-size W H) --magnification M "
                  "--centre X Y --spot1 X Y --spot2 X Y [OPTIONS]\n\nThe centre and two reflections found and "
                  "refined in boxes about the positions given, as the Diffraction Image window marks them, and "
                  "d1, d2, d3 in mm with the angle between d1 and d2.\n\nOptions:\n" + args.optionHelp());
        return 0;
    }
    const float M = args.single("--magnification");
    if (!(M > 0))
        throw UsageError("The magnification must be above 0.");
    const int half = args.has("--box") ? args.integer("--box") : 10;
    if (half < 1 || half > 1000)
        throw UsageError("--box takes a half width from 1 to 1000 pixels.");
    const int16_t LsmRange = args.has("--refine") ? 1 : 0;

    const OffscreenApplication app; // bitmaps are read through Qt's image formats
    Recording r;
    load(args, r);

    measure::Marks marks;
    marks.centre = found(r, positionOf(args, "--centre"), half, LsmRange, "centre");
    marks.diff1 = found(r, positionOf(args, "--spot1"), half, LsmRange, "first reflection");
    marks.diff2 = found(r, positionOf(args, "--spot2"), half, LsmRange, "second reflection");
    if (args.has("--intervals")) {
        marks.IntervalD1 = args.integer("--intervals", 0);
        marks.IntervalD2 = args.integer("--intervals", 1);
    }
    if (args.has("--distortion"))
        marks.stretch = measure::Stretch{args.single("--distortion", 0), args.single("--distortion", 1)};
    marks.M = M;
    const measure::MarkedPattern p = measure::MeasureMarks(marks);
    const measure::Distances& d = p.distances;
    if (!usableDistance(d.D1) || !usableDistance(d.D2) || !usableDistance(d.D1D2))
        throw UsageError("The distances are too large (is the magnification right?).");
    float c = (d.D1 * d.D1 + d.D2 * d.D2 - d.D1D2 * d.D1D2) / (2 * d.D1 * d.D2);
    const float angle = std::isfinite(c) ? crystal::ArcCos(c) : 0;

    auto lattice = std::make_unique<measure::ReflectionLattice>();
    std::optional<measure::ExpandResult> expanded;
    if (args.has("--expand"))
        expanded = expand(args, r, marks, p, half, *lattice);
    auto eachFound = [&lattice](auto&& each) {
        const measure::ReflectionLattice& L = *lattice;
        for (int h = -measure::ReflectionLattice::Limit; h <= measure::ReflectionLattice::Limit; ++h)
            for (int k = -measure::ReflectionLattice::Limit; k <= measure::ReflectionLattice::Limit; ++k)
                if (L.SpotState(h, k) == measure::ReflectionLattice::PositionFound)
                    each(h, k, L);
    };

    if (args.has("--json")) {
        QJsonObject json;
        if (expanded) {
            auto stats = [](const measure::DistanceStats& d) {
                QJsonObject o;
                o["mean"] = jsonNumber(d.mean);
                o["deviation"] = jsonNumber(d.deviation);
                o["pairs"] = d.n;
                return o;
            };
            QJsonArray reflections;
            eachFound([&reflections](int h, int k, const measure::ReflectionLattice& L) {
                QJsonObject o;
                o["hk"] = jsonIndices({double(h), double(k)});
                o["x"] = jsonNumber(L.SpotX(h, k));
                o["y"] = jsonNumber(L.SpotY(h, k));
                o["sum"] = jsonNumber(L.SpotSum(h, k));
                o["peak"] = jsonNumber(L.SpotPeak(h, k));
                reflections.append(o);
            });
            QJsonObject e;
            e["d1"] = stats(expanded->d1);
            e["d2"] = stats(expanded->d2);
            e["d3"] = stats(expanded->d3);
            e["reflections"] = reflections;
            json["expand"] = e;
        }
        auto point = [](measure::Point q) { return QJsonArray{jsonNumber(q.x), jsonNumber(q.y)}; };
        json["centre"] = point(marks.centre);
        json["spot1"] = point(marks.diff1);
        json["spot2"] = point(marks.diff2);
        json["distances"] = QJsonArray{jsonNumber(d.D1), jsonNumber(d.D2), jsonNumber(d.D1D2)};
        json["angle"] = jsonNumber(angle);
        json["d2_side"] = d.D2Side;
        printJson(json);
        return 0;
    }
    auto point = [](const char* what, measure::Point q) {
        printLine(std::string(what) + spacedText(q.x) + spacedText(q.y));
    };
    point("centre (px)  ", marks.centre);
    point("spot 1 (px)  ", marks.diff1);
    point("spot 2 (px)  ", marks.diff2);
    printLine("d1(mm)=" + formatPattern(d.D1, "##0.00") + "  d2(mm)=" + formatPattern(d.D2, "##0.00")
              + "  d3(mm)=" + formatPattern(d.D1D2, "##0.00") + "  d1^d2(deg.)=" + formatPattern(angle, "##0.###"));
    if (expanded) {
        auto shown = [](const char* caption, const measure::DistanceStats& s) {
            return caption + formatPattern(s.mean, "##0.000") + "(" + formatPattern(s.deviation, "##0.000") + ")";
        };
        printLine(shown("D1(mm)=", expanded->d1) + "  " + shown("D2(mm)=", expanded->d2) + "  "
                  + shown("D1-D2(mm)=", expanded->d3));
        printLine(std::to_string(expanded->d1.n) + ", " + std::to_string(expanded->d2.n) + " and "
                  + std::to_string(expanded->d3.n) + " neighbour pairs measured.");
        printLine("  h   k        x        y      sum     peak");
        eachFound([](int h, int k, const measure::ReflectionLattice& L) {
            printLine(formatPattern(double(h), "  ##0") + formatPattern(double(k), "  ##0")
                      + formatPattern(L.SpotX(h, k), "  ####0.00") + formatPattern(L.SpotY(h, k), "  ####0.00")
                      + "  " + plainText(L.SpotSum(h, k)) + "  " + plainText(L.SpotPeak(h, k)));
        });
    }
    return 0;
}

} // namespace mirov::cli
