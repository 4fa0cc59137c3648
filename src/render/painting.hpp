#pragma once
// Painting a simulated pattern into a picture box with millimetre coordinates.

#include "core/pattern/simulation.hpp"

#include <cstddef>
#include <optional>

namespace mirov::render {
class Canvas;
}

namespace mirov::pattern {

struct PaintOptions {
    bool grid = false;
    bool hideExtinction = false;
    bool index = false;            // h k l texts
    bool excitationError = false;  // S texts
    std::optional<float> aperture; // radius, 1/Å
    float Psize = 0.015f;          // spot size as a fraction of DispMax
};

// The most spots given texts: those nearest the centre. More texts only cover each
// other, and in large type each takes a while to draw.
inline constexpr std::size_t MaxLabels = 5000;

// Clears the picture, sets its scale to ±DispMax mm (y up) and draws grid, aperture,
// direct beam and every spot, with its texts for the MaxLabels nearest the centre.
// Returns the number of spots drawn without their texts.
long PaintPattern(render::Canvas& picture, const PatternRequest& request,
                  const PatternSimulation& simulation, const PaintOptions& options);

// An unfilled blue circle about the origin, radius in 1/Å, on top of the picture.
void PaintRing(render::Canvas& picture, float radius, float Cconst);

} // namespace mirov::pattern
