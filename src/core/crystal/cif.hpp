#pragma once
// Crystals from CIF files (small-molecule and mineral structures): the cell, the space
// group in one of the program's axis settings, and the atoms. A setting the program
// cannot express is converted to the standard one, cell and atoms with it.

#include "core/crystal/atom.hpp"
#include "core/crystal/cellfile.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirov::crystal {

struct CifCrystal {
    CellDescription description; // cell, group, setting and centring as the Main window takes them
    std::vector<Atom> atoms;     // in the cell of the description
    std::string hall;            // the symmetry operations of that cell (Hall symbol); empty without a group
    std::string note;            // what was changed to make the crystal, one sentence; empty when nothing
};

// A data block of the file: its crystal, or the sentence saying why there is none.
struct CifBlock {
    std::string name;
    std::optional<CifCrystal> crystal;
    std::string problem;
};

struct CifRead {
    std::vector<CifBlock> blocks; // the blocks that give a cell, in file order
    std::string problem;          // why the file gives none
};

// The largest file read.
inline constexpr std::size_t MaxCifBytes = 64 << 20;

// The crystals of a CIF file's contents; name is the file name the sentences use.
CifRead ReadCif(std::string_view contents, const std::string& name);
// The same from the file at path.
CifRead ReadCifFile(const std::string& path);

// The crystal of the block named (the first block with a crystal when name is empty), or
// the sentence saying why there is none.
struct CifChoice {
    const CifBlock* block = nullptr;
    std::string problem;
};
CifChoice ChooseCifBlock(const CifRead& read, const std::string& name);

} // namespace mirov::crystal
