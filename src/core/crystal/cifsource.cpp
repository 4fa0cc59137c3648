/*
 * Reads CIF text with gemmi into plain blocks. For each data block holding _cell_length_a, it
 * gathers the cell constants, the atom sites and the space group, found from operations or
 * symbols. It also gives the same cell and atoms changed to the group's reference setting. A
 * document that cannot be parsed gives one problem for the whole source. An exception while
 * reading a block gives that block a problem, and the other blocks are still read. A block lacking
 * a positive finite cell constant comes back with only its name.
 */
#include "core/crystal/cifsource.hpp"

#include <gemmi/cif.hpp>
#include <gemmi/smcif.hpp>
#include <gemmi/symmetry.hpp>

#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace mirov::crystal::cif {

namespace {

// The first of the tags the block holds, as text; empty when none.
std::string firstValue(gemmi::cif::Block& block, std::initializer_list<const char*> tags)
{
    // Tags are tried in order; a null value such as "?" or "." falls through to the next tag.
    for (const char* tag : tags)
        if (const std::string* v = block.find_value(tag); v && !gemmi::cif::is_null(*v))
            return gemmi::cif::as_string(*v);
    return {};
}

// Symmetry operations and Hall symbols hold small numbers (1/2, 2*x); gemmi's parser
// overflows on long digit runs, so such text is not handed to it.
bool smallNumbers(const std::string& text)
{
    // run counts consecutive digits. "1/2" passes; "12345" is refused at its fifth digit.
    int run = 0;
    for (char ch : text) {
        run = ch >= '0' && ch <= '9' ? run + 1 : 0;
        if (run > 4)
            return false;
    }
    return true;
}

// The group from whichever the file gives: its operations, the Hall symbol, the
// Hermann-Mauguin symbol or the number, in that order of precedence.
const gemmi::SpaceGroup* findGroup(gemmi::cif::Block& block, const gemmi::UnitCell& cell)
{
    // The current tag is tried first, then the older one. If a tag's operations parse but match no
    // group, the next source is tried.
    for (const char* tag : {"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"}) {
        const gemmi::cif::Column column = block.find_values(tag);
        if (!column || column.length() == 0)
            continue;
        try {
            std::vector<gemmi::Op> ops;
            for (const std::string& v : column) {
                const std::string op = gemmi::cif::as_string(v);
                // Throwing sends control to the same catch as a parse failure, so that tag's
                // operations are ignored.
                if (!smallNumbers(op))
                    throw std::invalid_argument(op);
                ops.push_back(gemmi::parse_triplet(op));
            }
            if (const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_ops(gemmi::split_centering_vectors(ops)))
                return sg;
        } catch (const std::exception&) {
            // Unreadable operations: the symbols may still say.
        }
    }
    if (const std::string hall = firstValue(block, {"_space_group_name_Hall", "_symmetry_space_group_name_Hall"});
        !hall.empty() && smallNumbers(hall)) {
        try {
            if (const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_ops(gemmi::symops_from_hall(hall.c_str())))
                return sg;
        } catch (const std::exception&) {
        }
    }
    // The cell's alpha and gamma let gemmi choose between settings that share a name.
    if (const std::string hm = firstValue(block, {"_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M"});
        !hm.empty())
        if (const gemmi::SpaceGroup* sg = gemmi::find_spacegroup_by_name(hm, cell.alpha, cell.gamma))
            return sg;
    const std::string number = firstValue(block, {"_space_group_IT_number", "_symmetry_Int_Tables_number"});
    char* end = nullptr;
    // The number must be the whole text and lie within 1..230: "225" gives the reference setting
    // of group 225, while "225a", an empty text or "0" give no group.
    const long n = std::strtol(number.c_str(), &end, 10);
    if (!number.empty() && *end == '\0' && n >= 1 && n <= 230)
        return &gemmi::get_spacegroup_reference_setting(static_cast<int>(n));
    return nullptr;
}

// Miller indices of the group's setting become standard ones as h_standard = G h, with G
// the transpose of the change of basis; nullopt when G is not whole.
std::optional<IntMatrix> toStandard(const gemmi::SpaceGroup& sg)
{
    // gemmi stores rotations as integers scaled by Op::DEN. G is Rᵀ divided by DEN, and any entry
    // that does not divide exactly leaves the setting with no whole index change.
    const gemmi::Op::Rot R = sg.basisop().rot;
    IntMatrix G{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            if (R[j][i] % gemmi::Op::DEN != 0)
                return std::nullopt;
            G[i][j] = R[j][i] / gemmi::Op::DEN;
        }
    return G;
}

Group groupOf(const gemmi::SpaceGroup& sg)
{
    // The rotations are taken from the reference setting, so sameIndexing compares against the
    // standard operations whatever the file's setting is.
    const gemmi::SpaceGroup& standard = gemmi::get_spacegroup_reference_setting(sg.number);
    Group g{sg.number, sg.xhm(), sg.hall, standard.xhm(), standard.hall, toStandard(sg), {}};
    for (const gemmi::Op& op : standard.operations().sym_ops) {
        IntMatrix r{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                r[i][j] = op.rot[i][j] / gemmi::Op::DEN;
        g.standardRotations.push_back(r);
    }
    return g;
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
    // The symmetric tensor is built from the CIF order U11 U22 U33 U12 U13 U23.
    const gemmi::Mat33 U(u[0], u[3], u[4], u[3], u[1], u[5], u[4], u[5], u[2]);
    // A = orth · diag(a*, b*, c*) takes the CIF U to Cartesian form as A U Aᵀ. B, the inverse of
    // the same product for the target cell, brings it back.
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
        // Anisotropic values are kept only when a diagonal term is non-zero; otherwise only Uiso
        // describes the atom.
        if (u.u11 != 0 || u.u22 != 0 || u.u33 != 0)
            a.Uaniso = std::array<double, 6>{u.u11, u.u22, u.u33, u.u12, u.u13, u.u23};
        atoms.push_back(std::move(a));
    }
    return atoms;
}

CellConstants constantsOf(const gemmi::UnitCell& c)
{
    return {c.a, c.b, c.c, c.alpha, c.beta, c.gamma};
}

Block readBlock(gemmi::cif::Block& source)
{
    Block block;
    block.name = source.name;
    // All six constants must be present, finite and positive; otherwise the block keeps only its
    // name, and cif.cpp reports that the cell is incomplete.
    for (const char* tag : {"_cell_length_a", "_cell_length_b", "_cell_length_c", "_cell_angle_alpha",
                            "_cell_angle_beta", "_cell_angle_gamma"}) {
        const std::string* v = source.find_value(tag);
        const double number = v ? gemmi::cif::as_number(*v) : NAN;
        if (!(std::isfinite(number) && number > 0))
            return block;
    }
    gemmi::SmallStructure s = gemmi::make_small_structure_from_block(source);
    block.cell = constantsOf(s.cell);
    block.atoms = atomsOf(s);
    const gemmi::SpaceGroup* sg = findGroup(source, s.cell);
    // Without a group, the block keeps its cell and atoms but has no standard cell or atoms.
    if (!sg)
        return block;
    block.group = groupOf(*sg);
    const gemmi::Op basis = sg->basisop();
    // The standard cell comes from the basis change, and atom positions are mapped by its inverse.
    // The atoms are copied first so that the file's own atoms stay as they are; Uiso is carried
    // over unchanged.
    const gemmi::UnitCell standard = s.cell.changed_basis_backward(basis, false);
    block.standardCell = constantsOf(standard);
    const gemmi::Op toStandardPlaces = basis.inverse();
    block.standardAtoms = block.atoms;
    for (Atom& a : block.standardAtoms) {
        a.position = toStandardPlaces.apply_to_xyz(a.position);
        if (a.Uaniso)
            a.Uaniso = convertedU(*a.Uaniso, s.cell, standard);
    }
    return block;
}

} // namespace

Source ParseCif(std::string_view contents, const std::string& name)
{
    Source source;
    gemmi::cif::Document doc;
    // Syntax errors come back as exceptions, whose message ends up in the problem sentence.
    try {
        doc = gemmi::cif::read_memory(contents.data(), contents.size(), name.c_str());
    } catch (const std::exception& e) {
        source.problem = name + " cannot be read as a CIF file (" + e.what() + ").";
        return source;
    }
    for (gemmi::cif::Block& block : doc.blocks) {
        // Blocks without _cell_length_a are left out entirely, so they appear neither as a crystal
        // nor as a problem.
        if (!block.find_value("_cell_length_a"))
            continue;
        try {
            // An exception inside readBlock gives a block holding only its name and the exception
            // text, and the loop goes on with the next block.
            source.blocks.push_back(readBlock(block));
        } catch (const std::exception& e) {
            Block broken;
            broken.name = block.name;
            broken.problem = e.what();
            source.blocks.push_back(std::move(broken));
        }
    }
    return source;
}

} // namespace mirov::crystal::cif
