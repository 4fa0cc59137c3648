#pragma once
// What each box and option of the Diffraction Image and Parameters windows means, with
// its unit.

#include "gui/ui/tooltips.hpp"

namespace mirov::image {

std::span<const ui::ToolTip> diffimageToolTips();
std::span<const ui::ToolTip> paramToolTips();

} // namespace mirov::image
