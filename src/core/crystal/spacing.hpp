#pragma once
// Lengths, products and angles in the current cell. Computed in 64 bits, returned as
// 32-bit floats, as every display and threshold of the program expects.

#include "core/crystal/cell.hpp"

#include <cstdint>

namespace mirov::crystal {

// |h a* + k b* + l c*| in 1/Å, the inverse spacing 1/d of the plane (h k l).
float DHKL(const ReciprocalCell& rec, int16_t h, int16_t k, int16_t l);
float DHKLS(const ReciprocalCell& rec, float h, float k, float l);

// |u a + v b + w c| in Å, the length of the direction [u v w].
float DHKLT(const Cell& cell, float u, float v, float w);
float DHKLTI(const Cell& cell, int16_t u, int16_t v, int16_t w);

// Scalar product of the directions [u1 v1 w1] and [u2 v2 w2], in Å².
float ProductTS(const Cell& cell, float u1, float v1, float w1, float u2, float v2, float w2);

// Arc sine in degrees through Rd: 0 for |X| > 1, ±90 at ±1.
float ArcSin(float X);

// Arc cosine in degrees through 1.5708 and Rd (ArcCos(0) is about 90.00029). An X
// beyond ±1 is replaced by its sign in the caller's variable.
float ArcCos(float& X);

} // namespace mirov::crystal
