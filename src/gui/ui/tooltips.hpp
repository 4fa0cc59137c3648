#pragma once
// Tooltips kept in one table per window, given to the controls by their names.

#include <span>

class QWidget;

namespace mirov::ui {

struct ToolTip {
    const char* name; // objectName of the control
    const char* text;
};

// Gives each control under `form` named in `tips` its text; a name that matches no
// control is reported with qWarning.
void applyToolTips(QWidget* form, std::span<const ToolTip> tips);

} // namespace mirov::ui
