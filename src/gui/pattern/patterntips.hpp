#pragma once
// What each box and option of the Calculated Pattern window means, with its unit.

#include "gui/ui/tooltips.hpp"

namespace mirov::pattern {

std::span<const ui::ToolTip> patternToolTips();

} // namespace mirov::pattern
