#pragma once
// The values the Main window starts with; the command line and Python take the same when
// they are not given.

#include <cstdint>

namespace mirov::defaults {

inline constexpr float Smax = 0.02f;    // excitation-error limit, 1/Å
inline constexpr float Iangle = 0.005f; // beam convergence, radians
inline constexpr float Psize = 0.015f;  // spot size as a fraction of DispMax
inline constexpr int16_t HKLMax = 3;    // margin of the index ranges
inline constexpr float HOLZMax = 10;    // highest Laue zone drawn
inline constexpr float RError = 5;      // ratio tolerance, %

} // namespace mirov::defaults
