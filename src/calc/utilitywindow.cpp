/*
 * Constructs the Utility window, passing "Utility" as both of ui::Window's text arguments.
 */
#include "calc/utilitywindow.hpp"

namespace mirov::calc {

UtilityWindow::UtilityWindow(QWidget* parent) : ui::Window("Utility", "Utility", parent) {}

} // namespace mirov::calc
