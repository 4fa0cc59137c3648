#pragma once
// Scale bars on the shown pattern: a round length on the recording in millimetres, and the
// same idea in reciprocal space, where a distance R mm from the centre is 1/d = R / Cconst
// reciprocal ångström.

#include <optional>

namespace mirov::image {

struct ScaleBar {
    double length = 0; // in the bar's unit: 1, 2 or 5 times a power of ten
    double pixels = 0; // shown pixels it spans
};

// The longest round bar of at most `most` shown pixels; none for a scale that is not a
// positive finite number.
std::optional<ScaleBar> roundBar(double unitsPerPixel, double most);

struct ScaleBars {
    std::optional<ScaleBar> mm, inverseAngstrom;
};
// mmPerImagePixel: the image magnification; kx: image pixels per shown pixel. The
// reciprocal bar needs a camera constant above 0.
ScaleBars scaleBars(double mmPerImagePixel, double kx, double Cconst, double most);

} // namespace mirov::image
