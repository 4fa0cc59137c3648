#pragma once
// What a press on the calculated pattern measures: the spacing and scattering angle of
// a reflection at that place on the film, and its direction on the screen.

#include <optional>

namespace mirov::pattern {

struct FilmMeasurement {
    float d = 0;        // spacing, Å
    float twoTheta = 0; // scattering angle, degrees
    float phi = 0;      // direction from +x, counter-clockwise, 0 to 360 degrees
};

// x, y in mm from the direct beam (y up). The angle is taken on the screen, so neither
// the pattern's rotation nor its reference reflection enters it; a press on the y axis
// gives 0. nullopt at the origin, which has no spacing.
std::optional<FilmMeasurement> MeasureOnFilm(float x, float y, float Cconst, float Ramda);

} // namespace mirov::pattern
