#include "core/crystal/cif.hpp"

#include "core/crystal/crystal.hpp"
#include "core/crystal/spacegroups.hpp"

#include <QFile>

#include <gemmi/cif.hpp>
#include <gemmi/smcif.hpp>
#include <gemmi/symmetry.hpp>

#include <cmath>
#include <exception>

namespace mirov::crystal {

namespace {

using IntMatrix = std::array<std::array<int, 3>, 3>;

// The first of the tags the block holds, as text; empty when none.
std::string firstValue(gemmi::cif::Block& block, std::initializer_list<const char*> tags)
{
    for (const char* tag : tags)
        if (const std::string* v = block.find_value(tag); v && !gemmi::cif::is_null(*v))
            return gemmi::cif::as_string(*v);
    return {};
}

// The group from whichever the file gives: its operations, the Hall symbol, the
// Hermann-Mauguin symbol or the number, in that order of precedence.
const gemmi::SpaceGroup* findGroup(gemmi::cif::Block& block, const gemmi::UnitCell& cell)
{
    for (const char* tag : {"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"}) {
        const gemmi::cif::Column column = block.find_values(tag);
        if (!column || column.length() == 0)
            continue;
        try {
            std::vector<gemmi::Op> ops;
            for (const std::string& v : column)
                ops.push_back(gemmi::parse_triplet(gemmi::cif::as_string(v)));
            if (const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_ops(gemmi::split_centering_vectors(ops)))
                return sg;
        } catch (const std::exception&) {
            // Unreadable operations: the symbols may still say.
        }
    }
    if (const std::string hall = firstValue(block, {"_space_group_name_Hall", "_symmetry_space_group_name_Hall"});
        !hall.empty()) {
        try {
            if (const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_ops(gemmi::symops_from_hall(hall.c_str())))
                return sg;
        } catch (const std::exception&) {
        }
    }
    if (const std::string hm = firstValue(block, {"_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M"});
        !hm.empty())
        if (const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_name(hm, cell.alpha, cell.gamma))
            return sg;
    const std::string number = firstValue(block, {"_space_group_IT_number", "_symmetry_Int_Tables_number"});
    char* end = nullptr;
    const long n = std::strtol(number.c_str(), &end, 10);
    if (!number.empty() && *end == '\0' && n >= 1 && n <= 230)
        return &gemmi::get_spacegroup_reference_setting(static_cast<int>(n));
    return nullptr;
}

// How indices in the group's setting become indices of its standard setting: h_ref = G h.
IntMatrix toReference(const gemmi::SpaceGroup& sg, bool& integral)
{
    const gemmi::Op::Rot R = sg.basisop().rot;
    IntMatrix G{};
    integral = true;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            integral = integral && R[j][i] % gemmi::Op::DEN == 0;
            G[i][j] = R[j][i] / gemmi::Op::DEN;
        }
    return G;
}

// The program's index change for an axis setting, as a matrix: h_std = P h.
IntMatrix programSetting(std::string_view setting)
{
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
// ±Rᵀ for an operation R of the standard setting.
bool sameIndexing(const IntMatrix& G, std::string_view setting, const gemmi::SpaceGroup& reference)
{
    const IntMatrix P = programSetting(setting);
    IntMatrix L{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int m = 0; m < 3; ++m)
                L[i][j] += G[i][m] * P[j][m];
    for (const gemmi::Op& op : reference.operations().sym_ops)
        for (int sign : {1, -1}) {
            bool same = true;
            for (int i = 0; i < 3 && same; ++i)
                for (int j = 0; j < 3 && same; ++j)
                    same = L[i][j] * gemmi::Op::DEN == sign * op.rot[j][i];
            if (same)
                return true;
        }
    return false;
}

gemmi::Mat33 diagonal(double a, double b, double c)
{
    return gemmi::Mat33(a, 0, 0, 0, b, 0, 0, 0, c);
}

// The displacement tensor U (CIF convention) of one cell expressed in another, through
// its Cartesian form, which is the same in both.
std::array<double, 6> convertedU(const std::array<double, 6>& u, const gemmi::UnitCell& from,
                                 const gemmi::UnitCell& to)
{
    const gemmi::Mat33 U(u[0], u[3], u[4], u[3], u[1], u[5], u[4], u[5], u[2]);
    const gemmi::Mat33 A = from.orth.mat.multiply(diagonal(from.ar, from.br, from.cr));
    const gemmi::Mat33 cartesian = A.multiply(U).multiply(A.transpose());
    const gemmi::Mat33 B = to.orth.mat.multiply(diagonal(to.ar, to.br, to.cr)).inverse();
    const gemmi::Mat33 V = B.multiply(cartesian).multiply(B.transpose());
    return {V[0][0], V[1][1], V[2][2], V[0][1], V[0][2], V[1][2]};
}

std::vector<Atom> atomsOf(const gemmi::SmallStructure& s)
{
    std::vector<Atom> atoms;
    for (const gemmi::SmallStructure::Site& site : s.sites) {
        Atom a;
        a.label = site.label;
        a.element = site.element.name();
        a.position = {site.fract.x, site.fract.y, site.fract.z};
        a.occupancy = site.occ;
        a.Uiso = site.u_iso;
        const gemmi::SMat33<double>& u = site.aniso;
        if (u.u11 != 0 || u.u22 != 0 || u.u33 != 0)
            a.Uaniso = std::array<double, 6>{u.u11, u.u22, u.u33, u.u12, u.u13, u.u23};
        atoms.push_back(std::move(a));
    }
    return atoms;
}

bool sameCell(const Cell& made, const gemmi::UnitCell& given)
{
    auto close = [](double a, double b, double tolerance) {
        return std::fabs(a - b) <= tolerance * std::max(1.0, std::fabs(b));
    };
    return close(made.CellA(), given.a, 1e-5) && close(made.CellB(), given.b, 1e-5)
        && close(made.CellC(), given.c, 1e-5) && close(made.CellAlpha(), given.alpha, 1e-5)
        && close(made.CellBeta(), given.beta, 1e-5) && close(made.CellGamma(), given.gamma, 1e-5);
}

CellDescription describe(const gemmi::UnitCell& cell, int group, const std::string& setting)
{
    CellDescription d;
    d.a = cell.a;
    d.b = cell.b;
    d.c = cell.c;
    d.alpha = cell.alpha;
    d.beta = cell.beta;
    d.gamma = cell.gamma;
    d.spaceGroup = static_cast<int16_t>(group);
    d.axisSetting = setting;
    return d;
}

// The crystal as the program takes it; the cell the group's system fixes is noted when the
// file's differs.
CifBlock crystalOf(CifBlock block, const CellDescription& d, std::vector<Atom> atoms, std::string hall,
                   std::string note, const gemmi::UnitCell& given)
{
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
    if (!sameCell(made.crystal->cell, given))
        x.note += std::string(x.note.empty() ? "" : " ") + "The cell constants were made to fit the space group's "
            + "crystal system.";
    block.crystal = std::move(x);
    return block;
}

CifBlock readBlock(gemmi::cif::Block& source)
{
    CifBlock block;
    block.name = source.name;
    for (const char* tag : {"_cell_length_a", "_cell_length_b", "_cell_length_c", "_cell_angle_alpha",
                            "_cell_angle_beta", "_cell_angle_gamma"}) {
        const std::string* v = source.find_value(tag);
        const double number = v ? gemmi::cif::as_number(*v) : NAN;
        if (!(std::isfinite(number) && number > 0)) {
            block.problem = "Block " + block.name + " does not give all six cell constants.";
            return block;
        }
    }
    gemmi::SmallStructure s = gemmi::make_small_structure_from_block(source);
    const gemmi::UnitCell& cell = s.cell;
    const gemmi::SpaceGroup* sg = findGroup(source, cell);
    if (!sg)
        return crystalOf(std::move(block), describe(cell, 0, "abc"), atomsOf(s), {},
                         "The file names no space group the program knows; none is set.", cell);

    const gemmi::SpaceGroup& reference = gemmi::get_spacegroup_reference_setting(sg->number);
    bool integral = false;
    const IntMatrix G = toReference(*sg, integral);
    if (integral)
        for (std::string_view setting : AxisSettings)
            if (sameIndexing(G, setting, reference)) {
                const CellDescription d = describe(cell, sg->number, std::string(setting));
                const CrystalMade made = MakeCrystal(d, std::nullopt);
                if (made.crystal && sameCell(made.crystal->cell, cell))
                    return crystalOf(std::move(block), d, atomsOf(s), sg->hall, {}, cell);
            }

    // A setting the program cannot express: cell and atoms go to the standard setting.
    const gemmi::Op basis = sg->basisop();
    const gemmi::UnitCell standard = s.cell.changed_basis_backward(basis, false);
    const gemmi::Op toStandard = basis.inverse();
    std::vector<Atom> atoms = atomsOf(s);
    for (Atom& a : atoms) {
        a.position = toStandard.apply_to_xyz(a.position);
        if (a.Uaniso)
            a.Uaniso = convertedU(*a.Uaniso, cell, standard);
    }
    const std::string note = "The file's setting " + sg->xhm() + " of space group " + std::to_string(sg->number)
        + " was converted to the standard setting " + reference.xhm() + ", cell and atoms with it.";
    return crystalOf(std::move(block), describe(standard, sg->number, "abc"), std::move(atoms), reference.hall,
                     note, standard);
}

bool givesCell(gemmi::cif::Block& block)
{
    return block.find_value("_cell_length_a") != nullptr;
}

} // namespace

CifRead ReadCif(std::string_view contents, const std::string& name)
{
    CifRead read;
    if (contents.size() > MaxCifBytes) {
        read.problem = name + " is too large for a CIF file.";
        return read;
    }
    gemmi::cif::Document doc;
    try {
        doc = gemmi::cif::read_memory(contents.data(), contents.size(), name.c_str());
    } catch (const std::exception& e) {
        read.problem = name + " cannot be read as a CIF file (" + e.what() + ").";
        return read;
    }
    for (gemmi::cif::Block& block : doc.blocks) {
        if (!givesCell(block))
            continue;
        try {
            read.blocks.push_back(readBlock(block));
        } catch (const std::exception& e) {
            read.blocks.push_back({block.name, std::nullopt, "Block " + block.name + " cannot be read: " + e.what() + "."});
        }
    }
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
    for (const CifBlock& block : read.blocks)
        if (name.empty() ? block.crystal.has_value() : block.name == name)
            return block.crystal ? CifChoice{&block, {}} : CifChoice{nullptr, block.problem};
    if (name.empty())
        return {nullptr, read.blocks.front().problem};
    return {nullptr, "The file has no block named " + name + "."};
}

} // namespace mirov::crystal
