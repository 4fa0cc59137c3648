/*
 * Builds a camera of wavelength, camera length and constant from whichever values are given,
 * checking each in single precision, and formats the constant for display. MakeCamera calls
 * cameraConstantOverflows before cameraConstant, so an overflowing product gets its own sentence
 * instead of reaching the final check as infinity.
 */
#include "core/indexing/camera.hpp"

#include "core/common/numtext.hpp"

#include <cmath>

namespace mirov::indexing {

std::optional<float> cameraConstant(float Ramda, float CLength)
{
    if (Ramda == 0 || CLength == 0)
        return std::nullopt;
    return Ramda * CLength;
}

bool cameraConstantOverflows(float Ramda, float CLength)
{
    return !std::isfinite(Ramda * CLength);
}

std::string cameraConstantText(float Cconst)
{
    return formatPattern(Cconst, "###.##");
}

CameraMade MakeCamera(std::optional<float> Cconst, std::optional<float> Ramda, std::optional<float> CLength)
{
    Camera c;
    c.Ramda = Ramda.value_or(DefaultWavelength);
    if (!(c.Ramda > 0) || !std::isfinite(c.Ramda))
        return {std::nullopt, "The wavelength must be above 0."};
    // Exactly one of the constant and the camera length is accepted: both or neither is refused.
    if (Cconst.has_value() == CLength.has_value())
        return {std::nullopt, "Give either the camera constant or the camera length (with the wavelength)."};
    if (Cconst) {
        c.Cconst = *Cconst;
        // Example: a constant of 20 with the default wavelength 0.02507 gives a camera length of
        // about 797.8 mm.
        c.CLength = c.Cconst / c.Ramda;
    } else {
        c.CLength = *CLength;
        if (cameraConstantOverflows(c.Ramda, c.CLength))
            return {std::nullopt, "The camera constant is out of range for this wavelength and camera length."};
        // A camera length of 0 gives nullopt here, so Cconst becomes 0 and the check below refuses
        // it.
        c.Cconst = cameraConstant(c.Ramda, c.CLength).value_or(0);
    }
    // A negative or NaN camera length also ends here; CLength is checked because Cconst divided by
    // a tiny wavelength can overflow.
    if (!(c.Cconst > 0) || !std::isfinite(c.Cconst) || !std::isfinite(c.CLength))
        return {std::nullopt, "The camera constant must be above 0."};
    return {c, {}};
}

} // namespace mirov::indexing
