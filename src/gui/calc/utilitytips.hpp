#pragma once
// What each box of the Utility window means, with its unit.

#include "gui/ui/tooltips.hpp"

namespace mirov::calc {

std::span<const ui::ToolTip> utilityToolTips();

} // namespace mirov::calc
