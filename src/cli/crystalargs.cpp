/*
 * Turns the crystal and camera options shared by the subcommands into a crystal::Crystal and an
 * indexing::Camera. crystalOf takes the cell from exactly one of --cell, --cell-file and --cif,
 * lets --sg, --setting and --lattice override parts of it, then passes the result to MakeCrystal.
 * Files that cannot be read throw FileError; argument mistakes and MakeCrystal's refusals throw
 * UsageError. operator+ lets a subcommand append its own options to these tables.
 */
#include "cli/crystalargs.hpp"

#include "core/crystal/cif.hpp"

#include <QFile>

#include <cstdio>

namespace mirov::cli {

namespace {

crystal::CellDescription descriptionFromFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    // A file that cannot be opened is reported with Qt's reason for the failure.
    if (!file.open(QIODevice::ReadOnly))
        throw FileError("Cannot read the cell file " + path + ": " + file.errorString().toStdString() + ".");
    // A cell file is one short line; anything longer is not one.
    const QByteArray bytes = file.read(1 << 16);
    // At most 65536 bytes are read, and they are parsed as text.
    const crystal::CellFileRead read = crystal::ReadCellFile(bytes.toStdString());
    if (!read.description)
        throw FileError("The cell file " + path + " cannot be read: " + read.problem + ".");
    return *read.description;
}

// The crystal of a CIF file's block; what was changed to take it is said on stderr.
crystal::CellDescription descriptionFromCif(const Arguments& args)
{
    const std::string& path = args.text("--cif");
    const crystal::CifRead read = crystal::ReadCifFile(path);
    // A non-empty problem means the file could not be read as CIF at all.
    if (!read.problem.empty())
        throw FileError(read.problem);
    // Without --block an empty name is passed, and ChooseCifBlock makes the choice itself.
    const crystal::CifChoice choice = crystal::ChooseCifBlock(read, args.has("--block") ? args.text("--block") : "");
    if (!choice.block)
        throw FileError(choice.problem);
    // Counts the blocks that hold a crystal, only to decide whether to print the notice below.
    int crystals = 0;
    for (const crystal::CifBlock& b : read.blocks)
        crystals += b.crystal.has_value();
    if (crystals > 1 && !args.has("--block"))
        std::fprintf(stderr, "mirov-cli: %s holds %d crystals; block %s is taken (--block NAME takes another).\n",
                     path.c_str(), crystals, choice.block->name.c_str());
    // Notices go to stderr so that standard output holds only the command's result, for example
    // its JSON.
    if (!choice.block->crystal->note.empty())
        std::fprintf(stderr, "mirov-cli: %s\n", choice.block->crystal->note.c_str());
    return choice.block->crystal->description;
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
        {"--cif", 1, "FILE", "a CIF file instead of --cell: cell, space group and setting"},
        {"--block", 1, "NAME", "the CIF data block to take (the first with a crystal)"},
        {"--sg", 1, "N", "space-group number 1-230 (fixes what its system fixes)"},
        {"--setting", 1, "abc|ac-b|bca|ba-c|cab|c-ba", "axis setting (abc)"},
        {"--lattice", 1, "P|A|B|C|I|F|R", "centring letter (the space group's)"},
    };
}

crystal::Crystal crystalOf(const Arguments& args)
{
    crystal::CellDescription d;
    std::optional<char> lattice;
    // The three tests are summed as integers: giving none of the options, or two of them, is
    // refused.
    if (args.has("--cell") + args.has("--cell-file") + args.has("--cif") != 1)
        throw UsageError("Give the cell with --cell a b c alpha beta gamma, with --cell-file FILE or with --cif FILE.");
    if (args.has("--block") && !args.has("--cif"))
        throw UsageError("--block names a block of the --cif FILE.");
    if (args.has("--cell-file")) {
        d = descriptionFromFile(args.text("--cell-file"));
        // A letter read from the file is kept unless --sg, --setting or --lattice below changes
        // it.
        lattice = d.lattice;
    } else if (args.has("--cif")) {
        d = descriptionFromCif(args);
        lattice = d.lattice;
    } else {
        // The --cell values are read with number() as doubles; MakeCrystal judges whether the cell
        // is valid.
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
        // A new setting clears the letter only when there is a space group; with group 0 the
        // file's letter stays.
        if (!args.has("--lattice") && d.spaceGroup > 0)
            lattice.reset();
    }
    if (args.has("--lattice")) {
        const std::string& l = args.text("--lattice");
        // Only the length is checked here; whether the letter is a valid one is left to
        // MakeCrystal.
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
    // An option that is not given passes nullopt, and MakeCrystal works from those that are given
    // or refuses with a problem text.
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
