/*
 * Looks up each tip's control by object name among the form's descendants and sets its text,
 * warning about names no control carries.
 */
#include "gui/ui/tooltips.hpp"

#include <QWidget>

namespace mirov::ui {

void applyToolTips(QWidget* form, std::span<const ToolTip> tips)
{
    for (const ToolTip& tip : tips) {
        if (auto* control = form->findChild<QWidget*>(tip.name))
            control->setToolTip(tip.text);
        else
            qWarning("No control named %s for its tooltip in %s", tip.name, qPrintable(form->objectName()));
    }
}

} // namespace mirov::ui
