#pragma once
// The cell parameter file: one line with the six cell constants, the lattice letter, the
// space-group number and the axis setting, e.g. 4.05,4.05,4.05,90,90,90,"F",225,"abc".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mirov::crystal {

struct CellDescription {
    double a = 0, b = 0, c = 0, alpha = 0, beta = 0, gamma = 0; // Å and degrees
    char lattice = 'P';
    int16_t spaceGroup = 0;
    std::string axisSetting = "abc";
};

std::string CellFileText(const CellDescription& d);

// The description in a file's contents, or the reason it cannot be read: every value
// must be there, the numbers finite, the letter and the setting among the known ones.
struct CellFileRead {
    std::optional<CellDescription> description;
    std::string problem;
};
CellFileRead ReadCellFile(std::string contents);

} // namespace mirov::crystal
