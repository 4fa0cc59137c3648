#pragma once
// What each box and option of the Zone Axis window means, with its unit.

#include "gui/ui/tooltips.hpp"

namespace mirov::zaxis {

std::span<const ui::ToolTip> zaxisToolTips();

} // namespace mirov::zaxis
