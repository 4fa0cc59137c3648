#pragma once
// What each box and option of the Main window means, with its unit.

#include "gui/ui/tooltips.hpp"

namespace mirov::shell {

std::span<const ui::ToolTip> mainToolTips();

} // namespace mirov::shell
