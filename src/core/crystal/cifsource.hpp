#pragma once
// What gemmi reads from a CIF file, in plain values: each block's cell, its space group
// with the change of basis to the group's standard setting, and its atoms in both settings.
// Kept apart from the rest of the program because gemmi builds as C++17 only.

#include "core/crystal/atom.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mirov::crystal::cif {

using IntMatrix = std::array<std::array<int, 3>, 3>;
using CellConstants = std::array<double, 6>; // a b c (Å) alpha beta gamma (degrees)

struct Group {
    int number = 0;
    std::string symbol, hall;                   // of the file's setting
    std::string standardSymbol, standardHall;   // of the group's standard setting
    std::optional<IntMatrix> toStandard;        // h_standard = G h, when G is whole
    std::vector<IntMatrix> standardRotations;   // of the standard setting's operations
};

struct Block {
    std::string name;
    std::string problem;               // when gemmi could not read the block
    std::optional<CellConstants> cell; // when all six are given and positive
    std::optional<Group> group;        // when the file names one gemmi knows
    std::vector<Atom> atoms;
    CellConstants standardCell{};      // cell and atoms in the group's standard setting
    std::vector<Atom> standardAtoms;
};

struct Source {
    std::vector<Block> blocks; // those with cell constants
    std::string problem;       // why the contents are no CIF file
};

Source ParseCif(std::string_view contents, const std::string& name);

} // namespace mirov::crystal::cif
