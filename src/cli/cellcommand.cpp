// mirov-cli cell: the reciprocal cell; with --hkl a spacing and its Bragg angle; with two
// directions or two planes the angle between them.

#include "cli/commands.hpp"
#include "cli/crystalargs.hpp"
#include "cli/output.hpp"
#include "core/calc/calculators.hpp"
#include "core/common/numtext.hpp"
#include "core/crystal/spacegroups.hpp"
#include "core/indexing/camera.hpp"

namespace mirov::cli {

namespace {

// An absent text prints as "-".
std::string shown(const std::optional<std::string>& text)
{
    return text ? *text : "-";
}

// Reads three consecutive values starting at index first, each as a single.
calc::Vec3 vectorOf(const Arguments& args, const char* option, int first)
{
    return {args.single(option, first), args.single(option, first + 1), args.single(option, first + 2)};
}

} // namespace

int runCell(const Args& raw)
{
    // The crystal options come first, followed by this command's own. Parsing throws before --help
    // is checked, so an unknown word is refused even when help is asked for.
    const Arguments args(crystalOptions() + std::vector<Option>{
        {"--hkl", 3, "h k l", "the spacing and Bragg angle of a reflection"},
        {"--wavelength", 1, "LAMBDA", "for the Bragg angle, Å (0.02507)"},
        {"--cconst", 1, "C", "camera constant, Å·mm: the reflection's distance on the recording"},
        {"--directions", 6, "u1 v1 w1 u2 v2 w2", "the angle between two directions"},
        {"--planes", 6, "h1 k1 l1 h2 k2 l2", "the angle between the normals of two planes"},
        {"--json", 0, "", "the results as JSON"},
    }, raw);
    if (args.helpAsked()) {
        printLine("Usage: mirov-cli cell (--cell a b c alpha beta gamma | --cell-file FILE) [OPTIONS]\n\n"
                  "The reciprocal cell of a cell, as the Main window shows it.\n\nOptions:\n" + args.optionHelp());
        return 0;
    }
    // Throws UsageError or FileError when the cell cannot be made.
    const crystal::Crystal x = crystalOf(args);
    const crystal::ReciprocalCell& r = x.rec;
    // The JSON object and the text lines are built side by side; only one of them is printed at
    // the end.
    QJsonObject json;
    json["cell"] = QJsonArray{x.cell.CellA(), x.cell.CellB(), x.cell.CellC(), x.cell.CellAlpha(), x.cell.CellBeta(),
                              x.cell.CellGamma()};
    json["space_group"] = x.SpaceGroupNo;
    json["setting"] = QString::fromStdString(x.AxisSetting);
    json["lattice"] = QString(QChar(x.LatticeType));
    json["reciprocal_cell"] = QJsonArray{r.RecA, r.RecB, r.RecC, r.RecAlpha, r.RecBeta, r.RecGamma};
    json["volume"] = r.CellVolume;

    std::vector<std::string> lines;
    std::string group = "none";
    // A space-group number of 0 or less prints as "none".
    if (x.SpaceGroupNo > 0)
        group = std::to_string(x.SpaceGroupNo) + " " + std::string(crystal::SpaceGroupSymbol(x.SpaceGroupNo)) + " ("
            + std::string(crystal::CrystalSystem(x.SpaceGroupNo)) + ")";
    lines.push_back("space group " + group + ", setting " + x.AxisSetting + ", lattice " + x.LatticeType);
    lines.push_back("a* b* c* (1/A)         " + formatPattern(r.RecA, "##0.####") + "  " + formatPattern(r.RecB, "##0.####")
                    + "  " + formatPattern(r.RecC, "##0.####"));
    lines.push_back("alpha* beta* gamma*    " + formatPattern(r.RecAlpha, "####.###") + "  "
                    + formatPattern(r.RecBeta, "####.###") + "  " + formatPattern(r.RecGamma, "####.###"));
    lines.push_back("volume (A^3)           " + formatPattern(r.CellVolume, "0.###"));

    if (args.has("--hkl")) {
        // Without --cconst, 0 is passed as the camera constant to dcalc.
        const float Ramda = args.has("--wavelength") ? args.single("--wavelength") : indexing::DefaultWavelength;
        const float Cconst = args.has("--cconst") ? args.single("--cconst") : 0;
        const calc::DValueTexts t = calc::dcalc(r, Ramda, Cconst, args.integer("--hkl", 0), args.integer("--hkl", 1),
                                                args.integer("--hkl", 2));
        // A reflection that is out of range, or that yields no d, is refused as a usage error.
        if (t.outOfRange || !t.d)
            throw UsageError("The reflection has no spacing in this cell.");
        lines.push_back("d* (1/A) " + shown(t.dStar) + "   d (A) " + shown(t.d) + "   D (mm) " + shown(t.distance)
                        + "   theta " + shown(t.theta) + "   2theta " + shown(t.twoTheta));
        QJsonObject hkl;
        // Only values dcalc produced become keys, so an absent quantity is left out of the JSON
        // rather than written as null.
        auto put = [&hkl](const char* key, const std::optional<std::string>& text) {
            if (text)
                hkl[key] = valueOf(*text);
        };
        put("d_star", t.dStar);
        put("d", t.d);
        put("distance", t.distance);
        put("theta", t.theta);
        put("two_theta", t.twoTheta);
        json["hkl"] = hkl;
    }
    // Directions and planes go through the same steps; each is independent, and both may be given
    // in one call.
    for (const auto& [option, kind, key] : {std::tuple{"--directions", calc::VectorKind::Direction, "directions"},
                                            std::tuple{"--planes", calc::VectorKind::Plane, "planes"}}) {
        if (!args.has(option))
            continue;
        // Values 0 to 2 of the option form the first vector and values 3 to 5 the second.
        const calc::AngleResult a = calc::Anglecalc(kind, vectorOf(args, option, 0), vectorOf(args, option, 3), x.cell, r);
        if (a.outOfRange || !a.angle)
            throw UsageError(std::string("The ") + key + " have no angle: a vector has no length in this cell.");
        lines.push_back(std::string("angle between the ") + key + " (deg.) " + *a.angle);
        json[QString(key) + "_angle"] = valueOf(*a.angle);
    }

    // --json prints only the JSON object; otherwise the text lines are printed one after another.
    if (args.has("--json"))
        printJson(json);
    else
        for (const std::string& line : lines)
            printLine(line);
    return 0;
}

} // namespace mirov::cli
