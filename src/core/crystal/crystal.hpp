#pragma once
// A crystal as the command line and Python give it: the six constants, the space group,
// its axis setting and the centring letter, checked and completed as the Main window does
// when the same values are typed.

#include "core/crystal/atom.hpp"
#include "core/crystal/cell.hpp"
#include "core/crystal/cellfile.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirov::crystal {

struct Crystal {
    Cell cell;
    ReciprocalCell rec;
    int16_t SpaceGroupNo = 0; // 0: none given
    std::string AxisSetting = "abc";
    char LatticeType = 'P';
    std::vector<Atom> atoms; // when the crystal came with its structure
    std::string hall;        // the symmetry operations the atoms go with (Hall symbol)
};

struct CrystalMade {
    std::optional<Crystal> crystal;
    std::string problem; // one sentence when there is no crystal
};

// The crystal of a description. The space group fixes the constants its system fixes
// (b and c from a, the angles of 90° or 120°); the centring letter is the group's in the
// setting unless one is given (P without a group).
CrystalMade MakeCrystal(const CellDescription& description, std::optional<char> lattice);

} // namespace mirov::crystal
