#pragma once
// The program's degree-to-radian factors. They are built on 3.14159, not on pi, and
// every angle shown is computed with them, so a right angle comes out as 90.00029.

namespace mirov {

// 3.14159/180 rounded to a 32-bit float (0.017453277...).
inline constexpr float Rd = static_cast<float>(3.14159 / 180.0);

// 3.14159/180 as a 64-bit float, where a computation names this literal.
inline constexpr double RdDouble = 0.017453277777777776;

} // namespace mirov
