#pragma once
// Space-group symbols and crystal systems, lattice centring and axis settings.

#include <array>
#include <string_view>

namespace mirov::crystal {

// Short symbol of space group n (1..230) as the program writes it ("P63/mmc", "Fm3m");
// empty outside 1..230.
std::string_view SpaceGroupSymbol(int n);

// Crystal-system word of number n: "TRIC", "MONO", "ORTHO", "TETRA", "TRIGO", "HEXA" or
// "CUBIC"; 195..250 count as cubic; empty outside 1..250.
std::string_view CrystalSystem(int n);

inline constexpr std::array<std::string_view, 7> LatticeLetters{"P", "A", "B", "C", "I", "F", "R"};
inline constexpr std::array<std::string_view, 6> AxisSettings{"abc", "ac-b", "bca",
                                                              "ba-c", "cab", "c-ba"};

// Whether the centring letter admits reflection (h k l); R is the obverse rhombohedral
// lattice on hexagonal axes. Unknown letters admit everything, like P.
bool LatticeAdmits(char letter, int h, int k, int l);

struct Indices {
    int h = 0, k = 0, l = 0;
    bool operator==(const Indices&) const = default;
};

// Indices of (h k l) in the standard setting of the space group, for the user's axis
// setting. An unknown setting is treated as "abc" and reported through known.
Indices ToStandardSetting(std::string_view setting, int h, int k, int l, bool* known = nullptr);

// The centring letter of a standard-setting lattice seen in the user's axis setting:
// A, B and C follow their axis through the permutation (Cmcm in "cab" is Amma); P, I,
// F, R and unknown settings keep the letter.
char CentringInSetting(char standardLetter, std::string_view setting);

// The cell constants that a crystal system fixes once a is typed.
struct CellConstraint {
    bool bFromA = false, cFromA = false; // copy a into b, c
    bool alpha90 = false, beta90 = false; // set to 90
    int gamma = 0;                        // 90 or 120 to set, 0 to leave free
};
CellConstraint ConstraintOf(std::string_view crystalSystem);

} // namespace mirov::crystal
