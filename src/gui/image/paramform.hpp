#pragma once
// Captions of the Param window that its messages repeat.

#include "core/image/analysisparameters.hpp"

#include <array>

namespace mirov::image {

// The label of each stored parameter's box, in file order.
extern const std::array<const char*, StoredCount> StoredLabels;

} // namespace mirov::image
