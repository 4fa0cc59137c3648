#pragma once
// The Utility window: angle between two polar directions, and electron wavelength versus
// accelerating voltage.

#include "ui/window.hpp"

namespace mirov::calc {

class UtilityWindow : public ui::Window {
    Q_OBJECT
public:
    explicit UtilityWindow(QWidget* parent = nullptr);
};

} // namespace mirov::calc
