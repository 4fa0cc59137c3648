// Crystals from CIF files: the group found from whatever the file gives, the setting kept
// when the program can express it and converted otherwise, refusals in one sentence.

#include "core/crystal/cif.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace mirov::crystal;

namespace {

// std::to_string prints six decimal places, which is enough for every value these tests pass.
std::string cell(double a, double b, double c, double alpha, double beta, double gamma)
{
    return "_cell_length_a " + std::to_string(a) + "\n_cell_length_b " + std::to_string(b) + "\n_cell_length_c "
        + std::to_string(c) + "\n_cell_angle_alpha " + std::to_string(alpha) + "\n_cell_angle_beta "
        + std::to_string(beta) + "\n_cell_angle_gamma " + std::to_string(gamma) + "\n";
}

// Two sites, each with label, element, fractional position, occupancy and isotropic U; O1 has
// occupancy 0.5 and U 0.02, which later checks read back.
const std::string Atoms = "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                          "_atom_site_fract_z\n_atom_site_occupancy\n_atom_site_U_iso_or_equiv\n"
                          "Fe1 Fe 0.1 0.2 0.3 1 0.01\nO1 O 0.25 0.5 0.125 0.5 0.02\n";

// Unwraps a read that must hold exactly one block with a crystal and no file-level problem. EXPECT
// checks keep going after a failure, so at(0) throws rather than reading past an empty list.
CifCrystal only(const CifRead& r)
{
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.blocks.size(), 1u);
    EXPECT_TRUE(r.blocks.at(0).crystal) << r.blocks.at(0).problem;
    return *r.blocks.at(0).crystal;
}

} // namespace

TEST(Cif, theGroupFromWhicheverTheFileGives)
{
    const std::string al = "data_al\n" + cell(4.0495, 4.0495, 4.0495, 90, 90, 90);
    // The same aluminium cell is read with its symmetry given as a Hermann-Mauguin name, a Hall
    // symbol, a group number or a list of operators. Each must give the expected group, axis
    // setting and lattice letter; P b n m is group 62 in the cab setting, and A m m a is 63 in
    // cab.
    const struct {
        std::string symmetry;
        int group;
        std::string setting;
        char lattice;
    } cases[] = {
        {"_symmetry_space_group_name_H-M 'F m -3 m'\n", 225, "abc", 'F'},
        {"_space_group_name_Hall '-F 4 2 3'\n", 225, "abc", 'F'},
        {"_space_group_IT_number 225\n", 225, "abc", 'F'},
        {"loop_\n_space_group_symop_operation_xyz\nx,y,z\n-x,y+1/2,-z+1/2\n-x,-y,-z\nx,-y+1/2,z+1/2\n", 14, "abc",
         'P'},
        {"_symmetry_space_group_name_H-M 'P b n m'\n", 62, "cab", 'P'},
        {"_symmetry_space_group_name_H-M 'C m c m'\n", 63, "abc", 'C'},
        {"_symmetry_space_group_name_H-M 'A m m a'\n", 63, "cab", 'A'},
        // Origin choice 1 indexes as origin choice 2.
        {"_symmetry_space_group_name_H-M 'F d -3 m:1'\n", 227, "abc", 'F'},
    };
    for (const auto& c : cases) {
        const CifCrystal x = only(ReadCif(al + c.symmetry + Atoms, "test.cif"));
        EXPECT_EQ(x.description.spaceGroup, c.group) << c.symmetry;
        EXPECT_EQ(x.description.axisSetting, c.setting) << c.symmetry;
        EXPECT_EQ(x.description.lattice, c.lattice) << c.symmetry;
        // An empty note means the setting was kept rather than converted.
        EXPECT_EQ(x.note, "") << c.symmetry;
        EXPECT_DOUBLE_EQ(x.description.a, 4.0495);
    }
}

TEST(Cif, atomsWithOccupancyAndDisplacements)
{
    // The anisotropic loop lists only O1, so Fe1 ends up with no tensor and O1 gets one, matched
    // by its label.
    const CifCrystal x = only(ReadCif("data_x\n" + cell(5, 6, 7, 90, 90, 90) + "_space_group_IT_number 62\n" + Atoms
                                           + "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n"
                                             "_atom_site_aniso_U_22\n_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n"
                                             "_atom_site_aniso_U_13\n_atom_site_aniso_U_23\nO1 0.01 0.02 0.03 0 0 0\n",
                                       "x.cif"));
    ASSERT_EQ(x.atoms.size(), 2u);
    EXPECT_EQ(x.atoms[0].element, "Fe");
    EXPECT_EQ(x.atoms[0].position, (std::array<double, 3>{0.1, 0.2, 0.3}));
    EXPECT_FALSE(x.atoms[0].Uaniso);
    EXPECT_DOUBLE_EQ(x.atoms[1].occupancy, 0.5);
    EXPECT_DOUBLE_EQ(x.atoms[1].Uiso, 0.02);
    ASSERT_TRUE(x.atoms[1].Uaniso);
    EXPECT_DOUBLE_EQ((*x.atoms[1].Uaniso)[2], 0.03);
    // A group given only by its number carries the Hall symbol checked here.
    EXPECT_EQ(x.hall, "-P 2ac 2n");
}

// A monoclinic cell choice the program has no setting for: the cell, the atoms (their
// Cartesian places) and an isotropic displacement tensor come out the same crystal.
TEST(Cif, anInexpressibleSettingIsConvertedToTheStandardOne)
{
    const double a = 5, b = 6, c = 7, beta = 100;
    // With alpha = gamma = 90, beta* is 180 degrees minus beta. Equal diagonal terms and U13 = U
    // cos(beta*) then describe an isotropic tensor in the CIF Uij convention.
    const double betaStar = std::numbers::pi - beta * std::numbers::pi / 180; // for alpha = gamma = 90
    const double U = 0.01;
    const std::string iso = "loop_\n_atom_site_aniso_label\n_atom_site_aniso_U_11\n_atom_site_aniso_U_22\n"
                            "_atom_site_aniso_U_33\n_atom_site_aniso_U_12\n_atom_site_aniso_U_13\n"
                            "_atom_site_aniso_U_23\nFe1 "
        + std::to_string(U) + " " + std::to_string(U) + " " + std::to_string(U) + " 0 "
        + std::to_string(U * std::cos(betaStar)) + " 0\n";
    // P 1 21/n 1 is a cell choice of group 14 for which the program has no setting, so it must be
    // converted to P 1 21/c 1.
    const CifCrystal x = only(ReadCif("data_n\n" + cell(a, b, c, 90, beta, 90)
                                           + "_symmetry_space_group_name_H-M 'P 1 21/n 1'\n" + Atoms + iso,
                                       "n.cif"));
    EXPECT_EQ(x.description.spaceGroup, 14);
    EXPECT_EQ(x.description.axisSetting, "abc");
    EXPECT_NE(x.note.find("converted to the standard setting P 1 21/c 1"), std::string::npos) << x.note;
    // The cell keeps its volume and b.
    auto volume = [](double a, double b, double c, double beta) { return a * b * c * std::sin(beta * std::numbers::pi / 180); };
    const CellDescription& d = x.description;
    EXPECT_NEAR(volume(d.a, d.b, d.c, d.beta), volume(a, b, c, beta), 1e-9);
    EXPECT_DOUBLE_EQ(d.b, b);
    // A changed beta shows that the cell really was transformed.
    EXPECT_NE(d.beta, beta);
    // Atom places: the same Cartesian point in both cells.
    auto cartesian = [](const std::array<double, 3>& f, double a, double b, double c, double beta) {
        const double B = beta * std::numbers::pi / 180;
        // Fractional to Cartesian with a along x and b along y; c lies in the xz plane at angle
        // beta from a.
        return std::array<double, 3>{a * f[0] + c * f[2] * std::cos(B), b * f[1], c * f[2] * std::sin(B)};
    };
    const auto before = cartesian({0.1, 0.2, 0.3}, a, b, c, beta);
    const auto after = cartesian(x.atoms[0].position, d.a, d.b, d.c, d.beta);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(after[i], before[i], 1e-9) << i;
    // An isotropic tensor stays isotropic in the new cell.
    ASSERT_TRUE(x.atoms[0].Uaniso);
    const auto& V = *x.atoms[0].Uaniso;
    // beta* must come from the new cell, since the tensor is now expressed on the new axes.
    const double newBetaStar = std::numbers::pi - d.beta * std::numbers::pi / 180;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(V[i], U, 1e-6) << i;
    EXPECT_NEAR(V[3], 0, 1e-9);
    EXPECT_NEAR(V[4], U * std::cos(newBetaStar), 1e-6);
    EXPECT_NEAR(V[5], 0, 1e-9);
}

TEST(Cif, rhombohedralAxesBecomeHexagonal)
{
    // Corundum-like: a_rh = 5.128, alpha = 55.28 describes a = 4.76, c = 12.99 on hexagonal axes.
    const CifCrystal x = only(ReadCif("data_r\n" + cell(5.128, 5.128, 5.128, 55.28, 55.28, 55.28)
                                           + "_symmetry_space_group_name_H-M 'R -3 c:R'\n",
                                       "r.cif"));
    // R -3 c:R gives rhombohedral axes; they must be turned into hexagonal ones with gamma 120,
    // and the note must say so.
    EXPECT_EQ(x.description.spaceGroup, 167);
    EXPECT_EQ(x.description.lattice, 'R');
    EXPECT_NEAR(x.description.a, 4.759, 0.002);
    EXPECT_NEAR(x.description.c, 12.99, 0.01);
    EXPECT_DOUBLE_EQ(x.description.gamma, 120);
    EXPECT_NE(x.note.find("converted"), std::string::npos);
}

TEST(Cif, blocksAndRefusals)
{
    // The global block holds no cell and yields no entry. The other three blocks stay in order,
    // and the broken one carries a problem instead of a crystal.
    const CifRead two = ReadCif("data_global\n_journal_year 2020\ndata_first\n" + cell(4, 4, 4, 90, 90, 90)
                                    + "_space_group_IT_number 221\ndata_second\n" + cell(3, 3, 5, 90, 90, 120)
                                    + "_space_group_IT_number 194\ndata_broken\n_cell_length_a 4\n",
                                "two.cif");
    ASSERT_EQ(two.blocks.size(), 3u);
    EXPECT_EQ(two.blocks[0].name, "first");
    EXPECT_EQ(two.blocks[1].crystal->description.spaceGroup, 194);
    EXPECT_FALSE(two.blocks[2].crystal);
    EXPECT_EQ(two.blocks[2].problem, "Block broken does not give all six cell constants.");

    // File-level refusals leave no blocks, and the problem must start with the given sentence;
    // rfind at position 0 tests for that prefix.
    const struct {
        std::string contents;
        std::string said;
    } refused[] = {
        {"this is not a CIF \"file\n", "bad.cif cannot be read as a CIF file"},
        {"data_x\n_journal_year 2020\n", "bad.cif holds no crystal"},
        {"", "bad.cif holds no crystal"},
    };
    for (const auto& r : refused) {
        const CifRead read = ReadCif(r.contents, "bad.cif");
        EXPECT_TRUE(read.blocks.empty());
        EXPECT_EQ(read.problem.rfind(r.said, 0), 0u) << read.problem;
    }
    // No symmetry at all: no group, said so.
    const CifCrystal none = only(ReadCif("data_p\n" + cell(4, 5, 6, 80, 85, 95), "p.cif"));
    EXPECT_EQ(none.description.spaceGroup, 0);
    EXPECT_NE(none.note.find("no space group"), std::string::npos) << none.note;
}
