/*
 * Turns a CIF file's contents into crystals for the Main window. ReadCif caps the size, lets
 * cif::ParseCif split the text into blocks, then passes each block through crystalOf. A block with
 * a read problem or an incomplete cell gets a problem sentence. Without a group, the cell is taken
 * with no group and a note. Otherwise each program axis setting is tried in AxisSettings order,
 * and the first that indexes like the file's group setting and gives back the file's cell through
 * MakeCrystal is kept; if none does, the standard setting's cell and atoms are used, with a note.
 * ChooseCifBlock then picks one block by name, or the first with a crystal.
 */
#include "core/crystal/cif.hpp"

#include "core/crystal/cifsource.hpp"
#include "core/crystal/crystal.hpp"
#include "core/crystal/spacegroups.hpp"

#include <QFile>

#include <cmath>

namespace mirov::crystal {

namespace {

using cif::IntMatrix;

// The program's index change for an axis setting, as a matrix: h_std = P h.
IntMatrix programSetting(std::string_view setting)
{
    // Column j holds what ToStandardSetting makes of the j-th unit index, (1,0,0), (0,1,0) or
    // (0,0,1).
    IntMatrix P{};
    for (int j = 0; j < 3; ++j) {
        const Indices e = ToStandardSetting(setting, j == 0, j == 1, j == 2);
        P[0][j] = e.h;
        P[1][j] = e.k;
        P[2][j] = e.l;
    }
    return P;
}

// Whether the program's setting indexes the crystal as the group's own setting does, up to
// a rotation of the group's Laue class (which keeps spacings and absences): G Pᵀ must be
// ±Rᵀ for a rotation R of the standard setting's operations.
bool sameIndexing(const cif::Group& g, std::string_view setting)
{
    const IntMatrix P = programSetting(setting);
    // L = G Pᵀ, summed over m.
    IntMatrix L{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int m = 0; m < 3; ++m)
                L[i][j] += (*g.toStandard)[i][m] * P[j][m];
    // L is compared with ±Rᵀ for each operation. When G Pᵀ is the identity, the identity operation
    // matches with sign 1.
    for (const IntMatrix& R : g.standardRotations)
        for (int sign : {1, -1}) {
            bool same = true;
            for (int i = 0; i < 3 && same; ++i)
                for (int j = 0; j < 3 && same; ++j)
                    same = L[i][j] == sign * R[j][i];
            if (same)
                return true;
        }
    return false;
}

bool sameCell(const Cell& made, const cif::CellConstants& given)
{
    const double m[] = {made.CellA(), made.CellB(), made.CellC(), made.CellAlpha(), made.CellBeta(), made.CellGamma()};
    for (int i = 0; i < 6; ++i)
        if (std::fabs(m[i] - given[i]) > 1e-5 * std::max(1.0, std::fabs(given[i])))
            return false;
    return true;
}

// The lattice stays at its default here; crystalOf replaces it with the centring MakeCrystal
// derives.
CellDescription describe(const cif::CellConstants& c, int group, std::string_view setting)
{
    CellDescription d;
    d.a = c[0];
    d.b = c[1];
    d.c = c[2];
    d.alpha = c[3];
    d.beta = c[4];
    d.gamma = c[5];
    d.spaceGroup = static_cast<int16_t>(group);
    d.axisSetting = std::string(setting);
    return d;
}

// The crystal as the Main window takes it; a cell the group's system fixes is noted when
// the file's differs.
CifBlock crystalOf(CifBlock block, const CellDescription& d, std::vector<Atom> atoms, std::string hall,
                   std::string note, const cif::CellConstants& given)
{
    // Any problem from MakeCrystal becomes the block's problem, prefixed with the block name, and
    // the block has no crystal.
    const CrystalMade made = MakeCrystal(d, std::nullopt);
    if (!made.crystal) {
        block.problem = "Block " + block.name + ": " + made.problem;
        return block;
    }
    CifCrystal x;
    x.description = d;
    x.description.lattice = made.crystal->LatticeType;
    x.atoms = std::move(atoms);
    x.hall = std::move(hall);
    x.note = std::move(note);
    // When MakeCrystal's cell differs from the given one beyond sameCell's tolerance, the note
    // gains a sentence, joined by a blank to any note already there.
    if (!sameCell(made.crystal->cell, given))
        x.note += std::string(x.note.empty() ? "" : " ") + "The cell constants were made to fit the space group's "
            + "crystal system.";
    block.crystal = std::move(x);
    return block;
}

CifBlock crystalOf(cif::Block source)
{
    CifBlock block;
    block.name = source.name;
    if (!source.problem.empty()) {
        block.problem = "Block " + block.name + " cannot be read: " + source.problem + ".";
        return block;
    }
    if (!source.cell) {
        block.problem = "Block " + block.name + " does not give all six cell constants.";
        return block;
    }
    // With no group, the description carries group 0 and setting "abc", and no Hall symbol is
    // given.
    if (!source.group)
        return crystalOf(std::move(block), describe(*source.cell, 0, "abc"), std::move(source.atoms), {},
                         "The file names no space group the program knows; none is set.", *source.cell);
    const cif::Group& g = *source.group;
    // Tried only when G is whole. The first setting that both indexes alike and keeps the cell
    // wins, and the file's own cell, atoms and Hall symbol are kept.
    if (g.toStandard)
        for (std::string_view setting : AxisSettings)
            if (sameIndexing(g, setting)) {
                const CellDescription d = describe(*source.cell, g.number, setting);
                // MakeCrystal runs here only to test the cell; the crystalOf overload runs it
                // again to build the crystal.
                const CrystalMade made = MakeCrystal(d, std::nullopt);
                if (made.crystal && sameCell(made.crystal->cell, *source.cell))
                    return crystalOf(std::move(block), d, std::move(source.atoms), g.hall, {}, *source.cell);
            }
    // A setting the program cannot express: cell and atoms go to the standard setting.
    const std::string note = "The file's setting " + g.symbol + " of space group " + std::to_string(g.number)
        + " was converted to the standard setting " + g.standardSymbol + ", cell and atoms with it.";
    // The standard cell serves both as the description and as the cell compared against, so the
    // note about fitting the crystal system refers to the converted cell.
    return crystalOf(std::move(block), describe(source.standardCell, g.number, "abc"), std::move(source.standardAtoms),
                     g.standardHall, note, source.standardCell);
}

} // namespace

CifRead ReadCif(std::string_view contents, const std::string& name)
{
    CifRead read;
    // ReadCifFile reads at most one byte beyond the limit, so an oversized file reaches this check
    // without being read whole.
    if (contents.size() > MaxCifBytes) {
        read.problem = name + " is too large for a CIF file.";
        return read;
    }
    cif::Source source = cif::ParseCif(contents, name);
    if (!source.problem.empty()) {
        read.problem = std::move(source.problem);
        return read;
    }
    // Every block ParseCif returns is kept, including those holding only a problem.
    for (cif::Block& block : source.blocks)
        read.blocks.push_back(crystalOf(std::move(block)));
    // So whenever problem is empty, blocks has at least one entry; ChooseCifBlock relies on this
    // when it reports the first block's problem.
    if (read.blocks.empty())
        read.problem = name + " holds no crystal: none of its blocks gives the cell constants.";
    return read;
}

CifRead ReadCifFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {{}, "Cannot read " + path + ": " + file.errorString().toStdString() + "."};
    const QByteArray bytes = file.read(static_cast<qint64>(MaxCifBytes) + 1);
    return ReadCif(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path);
}

CifChoice ChooseCifBlock(const CifRead& read, const std::string& name)
{
    if (!read.problem.empty())
        return {nullptr, read.problem};
    // With a name, the first block of that name is chosen even without a crystal, and its problem
    // is returned. Without a name, only a block with a crystal is chosen.
    for (const CifBlock& block : read.blocks)
        if (name.empty() ? block.crystal.has_value() : block.name == name)
            return block.crystal ? CifChoice{&block, {}} : CifChoice{nullptr, block.problem};
    // No block has a crystal, so the first block's problem stands for the file.
    if (name.empty())
        return {nullptr, read.blocks.front().problem};
    return {nullptr, "The file has no block named " + name + "."};
}

} // namespace mirov::crystal
