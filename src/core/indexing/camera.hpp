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

} // namespace mirov::indexing
