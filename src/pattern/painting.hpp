#pragma once
// Painting a simulated pattern into a picture box with millimetre coordinates.

#include "pattern/simulation.hpp"

#include <optional>

namespace mirov::ui {
class PictureBox;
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

// Clears the picture, sets its scale to ±DispMax mm (y up) and draws grid, aperture,
// direct beam and every spot with its texts.
void PaintPattern(ui::PictureBox& picture, const PatternRequest& request,
                  const PatternSimulation& simulation, const PaintOptions& options);

// An unfilled blue circle about the origin, radius in 1/Å, on top of the picture.
void PaintRing(ui::PictureBox& picture, float radius, float Cconst);

} // namespace mirov::pattern
