#pragma once
// The controls and menu commands of each window, and their printable names. The windows
// are children of the Main window, so a control belongs to the nearest window above it.

#include "gui/ui/window.hpp"

#include <QAction>
#include <QWidget>
#include <vector>

namespace mirov::test {

ui::Window* ownerWindow(const QObject* o);

// In creation order, which is the same in every run.
std::vector<QWidget*> controlsOf(ui::Window& window);
std::vector<QAction*> actionsOf(ui::Window& window); // named ones only

// "<window>/<objectName>", with "#2", "#3"... when the name repeats in the window, or
// "<window>/<class>@<n>" for an unnamed control.
QString controlName(ui::Window& window, const QObject* o);
// The control or action of that name (the part after the window's), or nullptr.
QObject* findControl(ui::Window& window, const QString& name);

} // namespace mirov::test
