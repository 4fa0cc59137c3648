#pragma once
// The windows as a microscopist leaves them after analysing the aluminium sample: the
// cell, camera and distances typed, the search run and its first solution chosen (pattern
// and map drawn), the calculators used, and, given the examples folder, the sample
// pattern loaded into the image window, marked with its profiles shown, and expanded.

#include "gui/shell/mainwindow.hpp"

#include <vector>

namespace mirov::sample {

void setUpSession(shell::MainWindow& main, const QString& examples);

// Every window of the program, the Main window first.
std::vector<ui::Window*> everyWindow(shell::MainWindow& main);

} // namespace mirov::sample
