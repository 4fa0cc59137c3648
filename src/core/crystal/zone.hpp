#pragma once
// The reference reflection of a zone: the first axis of the drawn pattern, from which
// azimuths are counted. It is perpendicular to [U V W].

#include <array>

namespace mirov::crystal {

// (0 0 1) when W = 0, else (W W −(U+V)).
inline std::array<float, 3> ReferenceReflection(float U, float V, float W)
{
    if (W == 0)
        return {0, 0, 1};
    return {W, W, -(U + V)};
}

} // namespace mirov::crystal
