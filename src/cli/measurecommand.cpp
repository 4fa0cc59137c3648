// mirov-cli measure: a recorded pattern marked at the centre and two reflections, as the
// Diffraction Image window marks it, and the distances it hands to the search.

#include "cli/commands.hpp"
#include "cli/crystalargs.hpp"
#include "cli/output.hpp"
#include "cli/picture.hpp"
#include "core/common/numtext.hpp"
#include "core/image/analysisparameters.hpp"
#include "core/image/intensityfiles.hpp"
#include "core/image/patternmeasurement.hpp"
#include "render/canvas.hpp"
#include "render/imagefiles.hpp"
#include "render/pixelreader.hpp"

#include <cstdlib>
#include <cstdio>
#include <memory>

namespace mirov::cli {

namespace {

// The recorded pattern: a bitmap, a raw data file of the size given, or a camera image.
struct Recording {
    // Stays an empty canvas unless --bitmap is loaded.
    render::Canvas bitmap{0, 0};
    // Holds the raw data for --data; null for the other sources.
    std::unique_ptr<image::ImageStore> store;
    // Set only for --image.
    std::optional<image::ImageData> camera;
    // Read only together with store, as the value size of the data file.
    bool fourBytes = false;
    // The size of whichever source load filled.
    int width = 0, height = 0;

    // Chooses the reader in the order of precedence: camera image, then raw data, then bitmap.
    // load fills exactly one of them.
    image::PixelReader reader() const
    {
        if (camera)
            return image::PixelReader(*camera);
        return store ? image::PixelReader(nullptr, *store, fourBytes) : image::PixelReader(bitmap.image());
    }
};

// Summing the three bools counts the sources given, so none or more than one is a UsageError. Read
// failures throw FileError (exit 1) and misuse throws UsageError (exit 2).
void load(const Arguments& args, Recording& r)
{
    if (args.has("--bitmap") + args.has("--data") + args.has("--image") != 1)
        throw UsageError("Give the recording with --image FILE, --bitmap FILE or --data FILE --data-size W H.");
    if (args.has("--page") && !args.has("--image"))
        throw UsageError("--page chooses an image of the --image FILE.");
    if (args.has("--image")) {
        // --page counts from 1 while readImageFile counts from 0: --page 3 reads image 2, and
        // --page 0 becomes -1 and is refused.
        const int page = args.has("--page") ? args.integer("--page") - 1 : 0;
        if (page < 0)
            throw UsageError("--page counts from 1.");
        image::ImageRead read = image::readImageFile(QString::fromStdString(args.text("--image")), page);
        if (!read.image)
            throw FileError(read.problem);
        r.camera = std::move(read.image);
        r.width = r.camera->width;
        r.height = r.camera->height;
        return;
    }
    if (args.has("--bitmap")) {
        const std::string& path = args.text("--bitmap");
        if (!r.bitmap.loadBitmap(QString::fromStdString(path), true))
            throw FileError("The bitmap " + path + " cannot be read.");
        r.width = r.bitmap.image().width();
        r.height = r.bitmap.image().height();
        return;
    }
    // A raw data file is only integers row by row, so its columns and rows must be given with
    // --data-size.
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

// The X Y pair of a position option, in image pixels.
measure::Point positionOf(const Arguments& args, const char* option)
{
    return {args.single(option, 0), args.single(option, 1)};
}

// Without --parameters, the defaults are used. A file that cannot be read is a FileError, but
// items that are not numbers of their kind only keep their defaults and are counted in a warning
// on stderr.
image::AnalysisParameters parametersOf(const Arguments& args)
{
    if (!args.has("--parameters"))
        return {};
    const std::string& path = args.text("--parameters");
    auto read = image::readAnalysisParameterFile(QString::fromStdString(path));
    if (const std::string* problem = std::get_if<std::string>(&read))
        throw FileError(*problem);
    const image::AnalysisParameterFile& file = std::get<image::AnalysisParameterFile>(read);
    if (!file.skipped.empty())
        std::fprintf(stderr, "mirov-cli measure: %zu items of %s are not numbers of their kind and keep their "
                             "defaults.\n", file.skipped.size(), path.c_str());
    return file.values;
}

// Without --layout the layout is plain; any word other than the three is refused.
image::IntensityLayout layoutOf(const Arguments& args)
{
    if (!args.has("--layout"))
        return image::IntensityLayout::Plain;
    const std::string& layout = args.text("--layout");
    if (layout == "plain")
        return image::IntensityLayout::Plain;
    if (layout == "friedel")
        return image::IntensityLayout::FriedelPair;
    if (layout == "four")
        return image::IntensityLayout::FourSpots;
    throw UsageError("--layout takes plain, friedel or four, not \"" + layout + "\".");
}

// The intensity file of the expanded lattice, its spacings from the camera constant and the
// averaged distances, the centre spot written as the indices given; the rows written.
int writeIntensities(const Arguments& args, const image::PatternMeasurement& m)
{
    // runMeasure already called these once before reading the recording, so bad options are
    // refused before this point.
    const image::IntensityLayout layout = layoutOf(args);
    const indexing::Camera camera = cameraOf(args);
    // Uses the mean expanded distances; m.expanded is dereferenced here because runMeasure turns
    // expansion on whenever --intensities is given. No start frame means no neighbour pairs were
    // measured.
    const std::optional<image::IndexFrame> start
        = image::intensityStartFrame(camera.Cconst, m.expanded->d1.mean, m.expanded->d2.mean, m.expanded->d3.mean);
    if (!start)
        throw UsageError("No neighbour pairs were measured, so no intensity file can be made.");
    image::IndexFrame frame = *start;
    // The range is checked on the int values before they are narrowed to int16_t.
    if (args.has("--centre-index")) {
        const int hc = args.integer("--centre-index", 0), kc = args.integer("--centre-index", 1);
        if (std::abs(hc) > image::MaxCentreIndex || std::abs(kc) > image::MaxCentreIndex)
            throw UsageError("--centre-index takes indices within +-" + std::to_string(image::MaxCentreIndex) + ".");
        frame.hc = static_cast<int16_t>(hc);
        frame.kc = static_cast<int16_t>(kc);
    }
    // A non-empty problem stops the run before anything is written.
    const image::IntensityFile file = image::intensityFile(*m.lattice, frame, layout);
    if (!file.problem.empty())
        throw UsageError(file.problem + "; nothing was saved.");
    // The file is written whole or not at all, and the returned row count feeds the report at the
    // end.
    writeFile(args.text("--intensities"), QByteArray::fromStdString(file.contents));
    return file.rows;
}

} // namespace

int runMeasure(const Args& raw)
{
    const Arguments args(std::vector<Option>{
        {"--image", 1, "FILE", "the recording as a camera image: TIFF, MRC, DM3/DM4, PNG, JPEG or BMP"},
        {"--page", 1, "N", "the image of a file that holds several, from 1 (1)"},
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
        {"--intensities", 1, "FILE", "expand and write the measured intensities to FILE"},
        {"--layout", 1, "plain|friedel|four", "every reflection, Friedel pairs or sets of four (plain)"},
        {"--centre-index", 2, "H K", "the indices written for the centre spot (0 0)"},
        {"--json", 0, "", "the results as JSON"},
    } + cameraOptions(), raw);
    if (args.helpAsked()) {
        printLine("Usage: mirov-cli measure (--image FILE | --bitmap FILE | --data FILE --data-size W H) --magnification M "
                  "--centre X Y --spot1 X Y --spot2 X Y [OPTIONS]\n\nThe centre and two reflections found and "
                  "refined in boxes about the positions given, as the Diffraction Image window marks them, and "
                  "d1, d2, d3 in mm with the angle between d1 and d2. With --expand every reflection of the lattice is "
                  "measured; with --intensities (and the camera constant) their intensities are written as the "
                  "window's intensity files.\n\nOptions:\n" + args.optionHelp());
        return 0;
    }
    image::PatternMeasurementRequest q;
    // The test !(M > 0) also refuses NaN, since NaN fails every comparison.
    q.marks.M = args.single("--magnification");
    if (!(q.marks.M > 0))
        throw UsageError("The magnification must be above 0.");
    // The range check also covers q.half's default when --box is absent.
    if (args.has("--box"))
        q.half = args.integer("--box");
    if (q.half < 1 || q.half > image::MaxBoxHalf)
        throw UsageError("--box takes a half width from 1 to " + std::to_string(image::MaxBoxHalf) + " pixels.");
    q.marks.centre = positionOf(args, "--centre");
    q.marks.diff1 = positionOf(args, "--spot1");
    q.marks.diff2 = positionOf(args, "--spot2");
    if (args.has("--intervals")) {
        q.marks.IntervalD1 = args.integer("--intervals", 0);
        q.marks.IntervalD2 = args.integer("--intervals", 1);
    }
    if (args.has("--distortion"))
        q.marks.stretch = measure::Stretch{args.single("--distortion", 0), args.single("--distortion", 1)};
    q.refine = args.has("--refine");
    const bool intensities = args.has("--intensities");
    // --layout and --centre-index without --intensities are refused instead of being ignored.
    if (!intensities && (args.has("--layout") || args.has("--centre-index")))
        throw UsageError("--layout and --centre-index belong to --intensities FILE.");
    // --intensities implies expansion, because the intensity file is built from the expanded
    // lattice and its mean distances.
    q.expand = args.has("--expand") || intensities;
    if (q.expand)
        q.parameters = parametersOf(args);
    if (intensities) { // refused before any file is read
        // Called only for the UsageError they throw on bad options; their results are discarded
        // and read again in writeIntensities.
        layoutOf(args);
        cameraOf(args);
    }

    // The application lives until runMeasure returns, so it covers loading, measuring and writing.
    const OffscreenApplication app; // bitmaps are read through Qt's image formats
    Recording r;
    load(args, r);
    // Tells measurePattern that the pixels come from a data file or camera image rather than a
    // bitmap.
    q.data = r.store != nullptr || r.camera.has_value();
    const image::PixelReader reader = r.reader();
    const image::PatternMeasurement m = madeOrRefused(image::measurePattern(q, reader, r.width, r.height));
    // The intensity file is written before anything is printed, so a failed write ends the run
    // with nothing on stdout.
    const int intensityRows = intensities ? writeIntensities(args, m) : 0;
    const measure::Marks& marks = m.marks;
    const measure::Distances& d = m.pattern.distances;
    const std::optional<measure::ExpandResult>& expanded = m.expanded;
    const float angle = m.angle;
    // Visits every h and k from -Limit to Limit and calls each only for spots whose state is
    // PositionFound. It dereferences m.lattice, and both uses sit inside a branch where expanded
    // is set.
    auto eachFound = [&m](auto&& each) {
        const measure::ReflectionLattice& L = *m.lattice;
        for (int h = -measure::ReflectionLattice::Limit; h <= measure::ReflectionLattice::Limit; ++h)
            for (int k = -measure::ReflectionLattice::Limit; k <= measure::ReflectionLattice::Limit; ++k)
                if (L.SpotState(h, k) == measure::ReflectionLattice::PositionFound)
                    each(h, k, L);
    };

    // In the JSON, "expand" appears only when the lattice was expanded, and intensity_rows only
    // with --intensities.
    if (args.has("--json")) {
        QJsonObject json;
        if (expanded) {
            // The mean, the deviation and the number of neighbour pairs of one averaged distance.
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
        if (intensities)
            json["intensity_rows"] = intensityRows;
        printJson(json);
        return 0;
    }
    // The text shows the three positions in pixels, then d1, d2 and d3 to two decimals and the
    // angle to up to three.
    auto point = [](const char* what, measure::Point q) {
        printLine(std::string(what) + spacedText(q.x) + spacedText(q.y));
    };
    point("centre (px)  ", marks.centre);
    point("spot 1 (px)  ", marks.diff1);
    point("spot 2 (px)  ", marks.diff2);
    printLine("d1(mm)=" + formatPattern(d.D1, "##0.00") + "  d2(mm)=" + formatPattern(d.D2, "##0.00")
              + "  d3(mm)=" + formatPattern(d.D1D2, "##0.00") + "  d1^d2(deg.)=" + formatPattern(angle, "##0.###"));
    if (expanded) {
        // The mean with its deviation in parentheses, both to three decimals, such as
        // "D1(mm)=12.345(0.012)".
        auto shown = [](const char* caption, const measure::DistanceStats& s) {
            return caption + formatPattern(s.mean, "##0.000") + "(" + formatPattern(s.deviation, "##0.000") + ")";
        };
        printLine(shown("D1(mm)=", expanded->d1) + "  " + shown("D2(mm)=", expanded->d2) + "  "
                  + shown("D1-D2(mm)=", expanded->d3));
        printLine(std::to_string(expanded->d1.n) + ", " + std::to_string(expanded->d2.n) + " and "
                  + std::to_string(expanded->d3.n) + " neighbour pairs measured.");
        // The column header lines up with the widths of the formatPattern patterns in the rows
        // below.
        printLine("  h   k        x        y      sum     peak");
        eachFound([](int h, int k, const measure::ReflectionLattice& L) {
            printLine(formatPattern(double(h), "  ##0") + formatPattern(double(k), "  ##0")
                      + formatPattern(L.SpotX(h, k), "  ####0.00") + formatPattern(L.SpotY(h, k), "  ####0.00")
                      + "  " + plainText(L.SpotSum(h, k)) + "  " + plainText(L.SpotPeak(h, k)));
        });
    }
    // The noun is singular for one row and plural otherwise: "1 row", "12 rows".
    if (intensities)
        printLine(std::to_string(intensityRows) + (intensityRows == 1 ? " row" : " rows") + " of intensities saved in "
                  + args.text("--intensities") + ".");
    return 0;
}

} // namespace mirov::cli
