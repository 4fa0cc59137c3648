/*
 * Creates the titled zone-axis window, keeping a reference to the shared state.
 */
#include "zaxis/zaxiswindow.hpp"

namespace mirov::zaxis {

ZaxisWindow::ZaxisWindow(SharedState& state, QWidget* parent)
    : ui::Window("Zaxis", "Zone Axis", parent), s_(state)
{
}

void ZaxisWindow::Calc() {}

} // namespace mirov::zaxis
