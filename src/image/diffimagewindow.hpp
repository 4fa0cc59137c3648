#pragma once
// The window of the recorded pattern. It mirrors the Main window's camera boxes and
// keeps the image magnification in force for the current camera length.

#include "state/sharedstate.hpp"
#include "ui/textbox.hpp"
#include "ui/window.hpp"

namespace mirov::image {

class DiffimageWindow : public ui::Window {
    Q_OBJECT
public:
    explicit DiffimageWindow(SharedState& state, QWidget* parent = nullptr);

    // Mirrors of the Main window's wavelength, camera length and camera constant.
    ui::TextBox* Text15;
    ui::TextBox* Text16;
    ui::TextBox* Text36;
    ui::TextBox* Text30; // "Image_Mag=": magnification in force, Enter saves it

private:
    void Text30_Change();
    void Text30_Enter();

    SharedState& s_;
};

} // namespace mirov::image
