#pragma once
// The options of the crystal and the camera, spelled the same in every subcommand, and
// what they give.

#include "cli/arguments.hpp"
#include "core/crystal/crystal.hpp"
#include "core/indexing/camera.hpp"

#include <string>
#include <variant>
#include <vector>

namespace mirov::cli {

// --cell a b c alpha beta gamma | --cell-file FILE, --sg N, --setting S, --lattice L.
std::vector<Option> crystalOptions();
crystal::Crystal crystalOf(const Arguments& args);

// --cconst C | --wavelength λ --camera-length L.
std::vector<Option> cameraOptions();

// Required: the camera constant, given or from the camera length (see MakeCamera).
indexing::Camera cameraOf(const Arguments& args);

// The request made, or UsageError with the sentence that says why there is none.
template <class Request> Request madeOrRefused(std::variant<Request, std::string> made)
{
    if (const std::string* problem = std::get_if<std::string>(&made))
        throw UsageError(*problem);
    return std::get<Request>(std::move(made));
}

// Joins option lists.
std::vector<Option> operator+(std::vector<Option> a, const std::vector<Option>& b);

} // namespace mirov::cli
