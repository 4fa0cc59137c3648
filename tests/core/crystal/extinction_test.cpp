/*
 * Tests Extinction, which gives 1 when reflection h k l is systematically absent in a space group
 * and 0 otherwise. Known reflections are checked with the rule behind each. No group outside 1 to
 * 230 may have an absence, and the origin is never absent. The groups with no absence among
 * indices -6 to 6 must be exactly those whose symbols hold no glide or screw. For every group,
 * absences must stay unchanged under the Laue operations of its crystal system, for the
 * reflections its lattice centring admits.
 */
#include "core/crystal/extinction.hpp"
#include "core/crystal/spacegroups.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

using namespace mirov::crystal;

namespace {

// Narrows to int16_t for Extinction; every value passed here fits, including -32768 and 32767 for
// the out-of-range groups.
int absent(int h, int k, int l, int sg)
{
    return Extinction(int16_t(h), int16_t(k), int16_t(l), int16_t(sg));
}

struct Hkl {
    int h, k, l;
};

// Every reflection with indices in -6..6: wide enough for the 3n, 4n and 6n conditions.
std::vector<Hkl> smallReflections()
{
    // 13 values for each index give 2197 reflections, the origin among them.
    std::vector<Hkl> all;
    for (int h = -6; h <= 6; ++h)
        for (int k = -6; k <= 6; ++k)
            for (int l = -6; l <= 6; ++l)
                all.push_back({h, k, l});
    return all;
}

// Groups whose symbol holds no glide plane or screw axis with an extinction of its own.
constexpr std::array<int, 73> GroupsWithoutRule{
    1,   2,   3,   5,   6,   8,   10,  12,  16,  21,  22,  23,  25,  35,  38,  42,  44,  47,  65,
    69,  71,  75,  79,  81,  82,  83,  87,  89,  97,  99,  107, 111, 115, 119, 121, 123, 139, 143,
    146, 147, 148, 149, 150, 155, 156, 157, 160, 162, 164, 166, 168, 174, 175, 177, 183, 187, 189,
    191, 195, 196, 197, 200, 202, 204, 207, 209, 211, 215, 216, 217, 221, 225, 229,
};

} // namespace

TEST(ExtinctionTest, knownReflections)
{
    // The why text names the rule each case exercises and is printed on failure.
    const struct {
        int sg, h, k, l, expected;
        const char* why;
    } cases[] = {
        {4, 0, -1, 0, 1, "P21: 21 along b"},
        {4, 0, 2, 0, 0, "P21: 0k0 k even"},
        {14, 1, 0, 1, 1, "P21/c: c-glide"},
        {14, 2, 0, 2, 0, "P21/c: h0l l even"},
        {43, 2, 0, 2, 0, "Fdd2: h+l = 4"},
        {43, 4, 0, 2, 1, "Fdd2: h+l = 6"},
        {43, 0, 0, 4, 0, "Fdd2: 00l on both d-glides"},
        {43, 0, 0, 2, 1, "Fdd2: 00l on both d-glides"},
        {62, 0, 1, 2, 1, "Pnma: n-glide"},
        {62, 1, 1, 0, 1, "Pnma: a-glide"},
        {62, 2, 1, 0, 0, "Pnma: hk0 h even"},
        {194, 1, 1, 1, 1, "P63/mmc: hhl, c-glide"},
        {194, 1, 1, 2, 0, "P63/mmc: hhl l even"},
        {194, 2, -1, 1, 1, "P63/mmc: h = -2k is hh-2hl"},
        {194, 2, 1, 1, 0, "P63/mmc: no special class"},
        {185, 1, -1, 1, 1, "P63cm: hh0l"},
        {185, 1, 1, 1, 0, "P63cm: hhl free"},
        {169, 0, 0, 3, 1, "P61: 00l l not 6n"},
        {169, 0, 0, 6, 0, "P61: 00l l = 6"},
        {169, 0, 0, -6, 0, "P61: 00l l = -6"},
        {227, 2, 0, 0, 1, "Fd3m: the diamond 200"},
        {227, 0, 4, 4, 0, "Fd3m: 0kl k+l = 8"},
        {227, 2, 2, 2, 0, "Fd3m: no extinction on hhl"},
        {223, 1, 1, 3, 1, "Pm3n: hhl l odd"},
        {222, 1, -1, 1, 1, "Pn3n: hh-l l odd"},
        {222, 1, -1, 0, 0, "Pn3n: h-h0 l even, h+k even"},
        {230, 2, -2, 2, 1, "Ia3d: 2h+l = 6 on hh-l"},
        {230, 2, -2, 4, 0, "Ia3d: 2h+l = 8 on hh-l"},
        {228, 1, -1, 2, 1, "Fd3c: hh-l h odd"},
        // Aba2
        {41, 0, 1, 1, 1, "Aba2: b-glide"},
        {41, 0, 2, 1, 0, "Aba2: 0kl k even"},
        {41, 1, 0, 2, 1, "Aba2: a-glide"},
        {41, 2, 0, 1, 0, "Aba2: h0l h even"},
        {41, 1, 2, 0, 0, "Aba2: hk0 carries no glide"},
        {41, 2, 1, 0, 0, "Aba2: hk0 carries no glide"},
        {41, 0, 0, 1, 0, "Aba2: 00l only by the centring"},
        // 21 along a and b
        {90, 1, 0, 0, 1, "P4212: 21 along a"},
        {90, 2, 0, 0, 0, "P4212: h00 h even"},
        {90, 0, 1, 0, 1, "P4212: 21 along b"},
        {90, 0, 0, 1, 0, "P4212: no screw along c"},
        {92, -3, 0, 0, 1, "P41212: 21 along a"},
        {92, 0, 0, 2, 1, "P41212: 41 along c"},
        {94, 0, 3, 0, 1, "P42212: 21 along b"},
        {96, 1, 0, 0, 1, "P43212: 21 along a"},
        {113, 0, -1, 0, 1, "P-421m: 21 along b"},
        {113, 1, 1, 0, 0, "P-421m: general hk0"},
        // Pa3: b-glide on 0kl, c-glide on h0l, a-glide on hk0
        {205, 0, 2, 1, 0, "Pa3: 0kl k even"},
        {205, 0, 1, 2, 1, "Pa3: 0kl k odd"},
        {205, 1, 0, 2, 0, "Pa3: h0l l even"},
        {205, 2, 0, 1, 1, "Pa3: h0l l odd"},
        {205, 1, 2, 0, 1, "Pa3: hk0 h odd"},
        {205, 2, 1, 0, 0, "Pa3: hk0 h even"},
        {205, 0, 0, 1, 1, "Pa3: 21 along c"},
        {206, 0, 2, 1, 1, "Ia3: 0kl l odd"},
        // sign-changed diagonals
        {223, 1, -1, 3, 1, "Pm3n: h-hl"},
        {223, 3, 1, -1, 1, "Pm3n: hk-k"},
        {223, 1, -1, 2, 0, "Pm3n: h-hl l even"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(absent(c.h, c.k, c.l, c.sg), c.expected)
            << c.why << ": " << c.h << " " << c.k << " " << c.l << " in " << c.sg;
}

TEST(ExtinctionTest, groupsOutsideTheTablesHaveNoAbsence)
{
    // Numbers outside 1 to 230, the int16_t extremes among them, must give no absence for any
    // reflection.
    for (int sg : {-32768, -1, 0, 231, 250, 32767})
        for (const Hkl& r : smallReflections())
            ASSERT_EQ(absent(r.h, r.k, r.l, sg), 0) << r.h << " " << r.k << " " << r.l << " in " << sg;
}

TEST(ExtinctionTest, originIsNeverAbsent)
{
    // 0 0 0 meets every reflection condition, so no group may mark it absent.
    for (int sg = 1; sg <= 230; ++sg)
        EXPECT_EQ(absent(0, 0, 0, sg), 0) << sg;
}

// A group has an absence among small indices exactly when its symbol holds a glide or screw.
TEST(ExtinctionTest, groupsWithRulesAreExactlyTheOthers)
{
    const auto reflections = smallReflections();
    for (int sg = 1; sg <= 230; ++sg) {
        // A single absent reflection among indices -6 to 6 is enough.
        const bool anyAbsent = std::any_of(reflections.begin(), reflections.end(),
                                           [sg](Hkl r) { return absent(r.h, r.k, r.l, sg) == 1; });
        const bool withoutRule =
            std::find(GroupsWithoutRule.begin(), GroupsWithoutRule.end(), sg) != GroupsWithoutRule.end();
        // Exactly one of the two must hold: a listed group has no absence, and every other group
        // has at least one.
        EXPECT_NE(anyAbsent, withoutRule) << sg;
    }
}

// Absences follow the Laue symmetry of the diffraction pattern. Only reflections that the
// lattice admits are compared: "k+l = 4n" alone is not symmetric where k and l are both odd,
// but the F-centring removes those.
class ExtinctionSymmetryTest : public testing::TestWithParam<int> {};

TEST_P(ExtinctionSymmetryTest, absencesKeepTheLaueSymmetry)
{
    // ops collects symmetry operations of the Laue group for the crystal system given by the group
    // number; inversion applies to every group.
    const int sg = GetParam();
    using Op = Hkl (*)(Hkl);
    std::vector<std::pair<const char*, Op>> ops{
        {"inversion", [](Hkl r) { return Hkl{-r.h, -r.k, -r.l}; }},
    };
    const Op mirrorA = [](Hkl r) { return Hkl{-r.h, r.k, r.l}; };
    const Op mirrorB = [](Hkl r) { return Hkl{r.h, -r.k, r.l}; };
    const Op mirrorC = [](Hkl r) { return Hkl{r.h, r.k, -r.l}; };
    // The number ranges pick the crystal system: 3 to 15 monoclinic with b as the unique axis, 16
    // to 74 orthorhombic, 75 to 142 tetragonal, 143 to 194 trigonal and hexagonal, and 195 to 230
    // cubic.
    if (sg >= 3 && sg <= 15)
        ops.push_back({"2 along b", [](Hkl r) { return Hkl{-r.h, r.k, -r.l}; }});
    if (sg >= 16 && sg <= 74)
        ops.insert(ops.end(), {{"m ⊥ a", mirrorA}, {"m ⊥ b", mirrorB}, {"m ⊥ c", mirrorC}});
    if (sg >= 75 && sg <= 142) {
        ops.push_back({"4 along c", [](Hkl r) { return Hkl{-r.k, r.h, r.l}; }});
        ops.push_back({"m ⊥ c", mirrorC});
    }
    // Tetragonal groups from 89 on have Laue class 4/mmm, which adds the diagonal mirror that
    // swaps h and k.
    if (sg >= 89 && sg <= 142)
        ops.push_back({"m ⊥ [1-10]", [](Hkl r) { return Hkl{r.k, r.h, r.l}; }});
    if (sg >= 143 && sg <= 194)
        ops.push_back({"3 along c", [](Hkl r) { return Hkl{r.k, -r.h - r.k, r.l}; }});
    if (sg >= 195) {
        ops.push_back({"3 along [111]", [](Hkl r) { return Hkl{r.k, r.l, r.h}; }});
        ops.push_back({"m ⊥ a", mirrorA});
    }
    // Cubic groups from 207 on have Laue class m-3m, which adds the mirror that swaps h and k.
    if (sg >= 207)
        ops.push_back({"m ⊥ [1-10]", [](Hkl r) { return Hkl{r.k, r.h, r.l}; }});

    // The first letter of the group symbol is its lattice centring letter.
    const char lattice = SpaceGroupSymbol(sg).front();
    for (const Hkl& r : smallReflections()) {
        if (!LatticeAdmits(lattice, r.h, r.k, r.l))
            continue;
        for (const auto& [name, op] : ops) {
            const Hkl s = op(r);
            // Images can leave the -6 to 6 range only under the 3 along c operation, where -h-k
            // reaches 12 in size; Extinction still accepts them as int16_t.
            ASSERT_EQ(absent(s.h, s.k, s.l, sg), absent(r.h, r.k, r.l, sg))
                << name << " on " << r.h << " " << r.k << " " << r.l << " in " << sg;
        }
    }
}

// Range(1, 231) runs groups 1 to 230, since its end is excluded.
INSTANTIATE_TEST_SUITE_P(ExtinctionEveryGroup, ExtinctionSymmetryTest, testing::Range(1, 231));
