#pragma once
// Camera constant = wavelength × camera length; it turns 1/d into mm on the recording.

#include <optional>
#include <string>

namespace mirov::indexing {

// Ramda × CLength in 32 bits; nullopt when either is 0.
std::optional<float> cameraConstant(float Ramda, float CLength);

// Whether Ramda × CLength overflows single precision: such a value is refused.
bool cameraConstantOverflows(float Ramda, float CLength);

// The camera constant as its box shows it: two decimals ("###.##").
std::string cameraConstantText(float Cconst);

// The Main window's first wavelength: 200 kV.
inline constexpr float DefaultWavelength = 0.02507f;

// The camera of the command line and Python: the camera constant given, or the product of
// the wavelength (DefaultWavelength when not given) and the camera length; with the
// constant alone the camera length follows from it.
struct Camera {
    float Ramda = 0;   // wavelength, Å
    float CLength = 0; // camera length, mm
    float Cconst = 0;  // camera constant, Å·mm
};
struct CameraMade {
    std::optional<Camera> camera;
    std::string problem; // one sentence when there is no camera
};
CameraMade MakeCamera(std::optional<float> Cconst, std::optional<float> Ramda, std::optional<float> CLength);

} // namespace mirov::indexing
