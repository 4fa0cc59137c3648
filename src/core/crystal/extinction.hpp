#pragma once
// Systematic absences from the glide planes and screw axes of the 230 space groups.

#include <cstdint>

namespace mirov::crystal {

// 1 when the reflection (H K L), given in the standard setting of space group Sg, is
// systematically absent through the group's zonal or serial reflection conditions;
// 0 otherwise (and for any Sg outside 1..230). The centring conditions are not tested.
int16_t Extinction(int16_t H, int16_t K, int16_t L, int16_t Sg);

} // namespace mirov::crystal
