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

} // namespace mirov::indexing
