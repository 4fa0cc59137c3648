#pragma once
// The zone-axis map: low-index directions around the beam after the holder tilts.

#include "state/sharedstate.hpp"
#include "ui/window.hpp"

namespace mirov::zaxis {

class ZaxisWindow : public ui::Window {
    Q_OBJECT
public:
    explicit ZaxisWindow(SharedState& state, QWidget* parent = nullptr);

    // Redraws the map and the angle table from U, V, W, H0, K0, L0 and Rangle.
    void Calc();

signals:
    void utilityRequested(); // the "Utility" menu

private:
    SharedState& s_;
};

} // namespace mirov::zaxis
