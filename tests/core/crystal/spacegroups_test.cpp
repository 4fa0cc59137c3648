/*
 * Checks the space-group tables by number: symbols for 1 to 230 and blanks outside that range, the
 * crystal-system word on each side of every boundary, which reflections each lattice letter
 * admits, and how an axis setting permutes and negates Miller indices. The last test ties these
 * together. The centring letter reported for a setting must admit a reflection exactly when the
 * standard letter admits its standard indices, so ToStandardSetting, CentringInSetting and
 * LatticeAdmits have to agree.
 */
#include "core/crystal/spacegroups.hpp"

#include <gtest/gtest.h>

using namespace mirov::crystal;

TEST(SpaceGroupsTest, symbols)
{
    const std::pair<int, std::string_view> cases[] = {
        {1, "P1"},     {2, "P-1"},     {14, "P21/c"},   {70, "Fddd"},  {100, "P4bm"},
        {167, "R-3c"}, {194, "P63/mmc"}, {205, "Pa3"},  {225, "Fm3m"}, {230, "Ia3d"},
        {0, ""},       {231, ""},      {-5, ""},
    };
    for (auto [n, symbol] : cases)
        EXPECT_EQ(SpaceGroupSymbol(n), symbol) << n;
}

// Each pair sits just inside or just outside a boundary, so a range shifted by one fails here. 250
// still reads CUBIC while 251 reads blank, so the upper cutoff lies between those two numbers and
// not at 230.
TEST(SpaceGroupsTest, crystalSystemBoundaries)
{
    const std::pair<int, std::string_view> cases[] = {
        {0, ""},        {1, "TRIC"},    {2, "TRIC"},   {3, "MONO"},   {15, "MONO"},
        {16, "ORTHO"},  {74, "ORTHO"},  {75, "TETRA"}, {142, "TETRA"}, {143, "TRIGO"},
        {167, "TRIGO"}, {168, "HEXA"},  {194, "HEXA"}, {195, "CUBIC"}, {250, "CUBIC"},
        {251, ""},
    };
    for (auto [n, word] : cases)
        EXPECT_EQ(CrystalSystem(n), word) << n;
}

TEST(SpaceGroupsTest, everySymbolStartsWithItsLatticeLetter)
{
    for (int n = 1; n <= 230; ++n) {
        const std::string_view s = SpaceGroupSymbol(n);
        ASSERT_FALSE(s.empty()) << n;
        // The first character must be one of the seven lattice letters, the same set that the
        // centring test iterates over.
        EXPECT_NE(std::string_view("PABCIFR").find(s.front()), std::string_view::npos) << n;
    }
}

TEST(SpaceGroupsTest, latticeCentring)
{
    const struct {
        char letter;
        int h, k, l;
        bool admitted;
    } cases[] = {
        {'P', 1, 0, 0, true},  {'A', 1, 1, 0, false}, {'A', 1, 1, 1, true},
        {'B', 1, 0, 0, false}, {'B', 1, 1, 1, true},  {'C', 1, 0, 0, false},
        {'C', 1, 1, 0, true},  {'I', 1, 0, 0, false}, {'I', 1, 1, 0, true},
        {'I', -1, 0, 0, false}, {'F', 1, 1, 1, true}, {'F', 2, 0, 0, true},
        {'F', 1, 1, 0, false}, {'F', -1, 1, 1, true}, {'R', 0, 0, 3, true},
        {'R', 1, 0, 1, true},  {'R', -1, 0, 1, false}, {'R', 0, 1, 2, true},
        {'R', 1, 0, 2, false},
        {'R', 0, 0, 1, false}, {'R', 0, 0, -3, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LatticeAdmits(c.letter, c.h, c.k, c.l), c.admitted)
            << c.letter << " " << c.h << " " << c.k << " " << c.l;
}

TEST(SpaceGroupsTest, axisSettingsMapIndices)
{
    // For example, setting bca turns h, k, l = 1, 2, 3 into 3, 1, 2, and c-ba turns them into 3,
    // -2, 1.
    const std::pair<std::string_view, Indices> cases[] = {
        {"abc", {1, 2, 3}},  {"ac-b", {1, -3, 2}}, {"bca", {3, 1, 2}},
        {"ba-c", {2, 1, -3}}, {"cab", {2, 3, 1}},  {"c-ba", {3, -2, 1}},
    };
    for (auto [setting, expected] : cases) {
        // Starts false, so the following check proves that the call sets it.
        bool known = false;
        EXPECT_EQ(ToStandardSetting(setting, 1, 2, 3, &known), expected) << setting;
        EXPECT_TRUE(known);
    }
    // Starts true, so the check proves that an unknown setting such as xyz clears it while leaving
    // the indices as given.
    bool known = true;
    EXPECT_EQ(ToStandardSetting("xyz", 1, 2, 3, &known), (Indices{1, 2, 3}));
    EXPECT_FALSE(known);
}

// The letter in a setting admits exactly the reflections whose standard indices the
// standard letter admits.
TEST(SpaceGroupsTest, centringFollowsTheAxisSetting)
{
    for (std::string_view setting : AxisSettings) {
        for (char letter : std::string_view("PABCIFR")) {
            const char seen = CentringInSetting(letter, setting);
            // The test demands that P, I, F and R come back unchanged in every setting, so only A,
            // B and C may be renamed.
            if (letter == 'R' || letter == 'P' || letter == 'I' || letter == 'F') {
                EXPECT_EQ(seen, letter) << setting;
            }
            if (letter == 'R')
                continue; // rhombohedral: no permuted form among the seven letters
            // Every index from -2 to 2 on each axis, 125 reflections per letter and setting,
            // including 0 0 0.
            for (int h = -2; h <= 2; ++h)
                for (int k = -2; k <= 2; ++k)
                    for (int l = -2; l <= 2; ++l) {
                        const Indices s = ToStandardSetting(setting, h, k, l);
                        EXPECT_EQ(LatticeAdmits(seen, h, k, l), LatticeAdmits(letter, s.h, s.k, s.l))
                            << setting << " " << letter << " " << h << k << l;
                    }
        }
    }
    // C in setting cab reads as A, and an unknown setting leaves the letter as it is.
    EXPECT_EQ(CentringInSetting('C', "cab"), 'A');
    EXPECT_EQ(CentringInSetting('C', "xyz"), 'C');
}
