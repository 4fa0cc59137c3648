#pragma once
// The options of the crystal and the camera, spelled the same in every subcommand, and
// what they give.

#include "cli/arguments.hpp"
#include "core/crystal/crystal.hpp"

#include <vector>

namespace mirov::cli {

// --cell a b c alpha beta gamma | --cell-file FILE, --sg N, --setting S, --lattice L.
std::vector<Option> crystalOptions();
crystal::Crystal crystalOf(const Arguments& args);

// --cconst C | --wavelength λ --camera-length L.
std::vector<Option> cameraOptions();

struct Camera {
    float Ramda = 0;   // wavelength, Å
    float CLength = 0; // camera length, mm
    float Cconst = 0;  // camera constant, Å·mm
};
// The wavelength is the Main window's first one (0.02507 Å, 200 kV) unless given; with
// --cconst alone the camera length follows from it. Required: the camera constant.
Camera cameraOf(const Arguments& args);

// Joins option lists.
std::vector<Option> operator+(std::vector<Option> a, const std::vector<Option>& b);

} // namespace mirov::cli
