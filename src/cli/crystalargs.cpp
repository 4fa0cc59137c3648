#include "cli/crystalargs.hpp"

#include <QFile>

namespace mirov::cli {

namespace {

crystal::CellDescription descriptionFromFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("Cannot read the cell file " + path + ": " + file.errorString().toStdString() + ".");
    // A cell file is one short line; anything longer is not one.
    const QByteArray bytes = file.read(1 << 16);
    const crystal::CellFileRead read = crystal::ReadCellFile(bytes.toStdString());
    if (!read.description)
        throw FileError("The cell file " + path + " cannot be read: " + read.problem + ".");
    return *read.description;
}

} // namespace

std::vector<Option> operator+(std::vector<Option> a, const std::vector<Option>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Option> crystalOptions()
{
    return {
        {"--cell", 6, "a b c alpha beta gamma", "cell constants, Å and degrees"},
        {"--cell-file", 1, "FILE", "a cell parameter file instead of --cell"},
        {"--sg", 1, "N", "space-group number 1-230 (fixes what its system fixes)"},
        {"--setting", 1, "abc|ac-b|bca|ba-c|cab|c-ba", "axis setting (abc)"},
        {"--lattice", 1, "P|A|B|C|I|F|R", "centring letter (the space group's)"},
    };
}

crystal::Crystal crystalOf(const Arguments& args)
{
    crystal::CellDescription d;
    std::optional<char> lattice;
    if (args.has("--cell") == args.has("--cell-file"))
        throw UsageError("Give the cell with --cell a b c alpha beta gamma or with --cell-file FILE.");
    if (args.has("--cell-file")) {
        d = descriptionFromFile(args.text("--cell-file"));
        lattice = d.lattice;
    } else {
        d.a = args.number("--cell", 0);
        d.b = args.number("--cell", 1);
        d.c = args.number("--cell", 2);
        d.alpha = args.number("--cell", 3);
        d.beta = args.number("--cell", 4);
        d.gamma = args.number("--cell", 5);
    }
    if (args.has("--sg")) {
        d.spaceGroup = args.integer("--sg");
        if (!args.has("--lattice"))
            lattice.reset(); // the new group's letter
    }
    if (args.has("--setting")) {
        d.axisSetting = args.text("--setting");
        if (!args.has("--lattice") && d.spaceGroup > 0)
            lattice.reset();
    }
    if (args.has("--lattice")) {
        const std::string& l = args.text("--lattice");
        if (l.size() != 1)
            throw UsageError("The lattice letter \"" + l + "\" is not one of P, A, B, C, I, F, R.");
        lattice = l[0];
    }
    crystal::CrystalMade made = crystal::MakeCrystal(d, lattice);
    if (!made.crystal)
        throw UsageError(made.problem);
    return *made.crystal;
}

std::vector<Option> cameraOptions()
{
    return {
        {"--cconst", 1, "C", "camera constant, Å·mm"},
        {"--wavelength", 1, "LAMBDA", "electron wavelength, Å (0.02507)"},
        {"--camera-length", 1, "L", "camera length, mm"},
    };
}

indexing::Camera cameraOf(const Arguments& args)
{
    auto optional = [&args](const char* option) {
        return args.has(option) ? std::optional<float>(args.single(option)) : std::nullopt;
    };
    const indexing::CameraMade made =
        indexing::MakeCamera(optional("--cconst"), optional("--wavelength"), optional("--camera-length"));
    if (!made.camera)
        throw UsageError(made.problem);
    return *made.camera;
}

} // namespace mirov::cli
