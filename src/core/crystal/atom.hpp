#pragma once
// An atom of a crystal structure, as a CIF file gives it.

#include <array>
#include <optional>
#include <string>

namespace mirov::crystal {

struct Atom {
    std::string label;
    std::string element;                  // "Al", "O", ... ("X" when unknown)
    std::array<double, 3> position{};     // fractional
    double occupancy = 1;
    double Uiso = 0;                      // Å²
    std::optional<std::array<double, 6>> Uaniso; // U11 U22 U33 U12 U13 U23, Å²
};

} // namespace mirov::crystal
