#pragma once
// The Calculated Pattern window: shows the pattern of the zone axis and steers it.

#include "core/pattern/simulation.hpp"
#include "core/state/sharedstate.hpp"
#include "render/painting.hpp"
#include "gui/ui/picturebox.hpp"
#include "gui/ui/textbox.hpp"
#include "gui/ui/window.hpp"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <array>
#include <optional>
#include <string_view>

namespace mirov::pattern {

class PatternWindow : public ui::Window {
    Q_OBJECT
public:
    explicit PatternWindow(SharedState& state, QWidget* parent = nullptr);

    // Simulates and draws the pattern of U, V, W into Picture1 from the shared state and
    // this window's options; sets H0, K0, L0 and the first-order Laue zone labels.
    void PatternDisp();

    // The reflections of a chosen solution, marked while the pattern shows it.
    void setSelected(std::optional<std::array<int16_t, 6>> reflections);

    // The Main window fills the boxes after a solution is chosen; each writes its value
    // into the shared state as it changes.
    ui::PictureBox* Picture1; // the pattern; a press measures where it lands
    ui::TextBox *Text3, *Text4, *Text5; // u, v, w
    QToolButton *Uup, *Udwn, *Vup, *Vdwn, *Wup, *Wdwn;
    ui::TextBox* Text6; // aperture radius, 1/Å; Enter draws it
    QCheckBox* Check1;  // Grid
    QCheckBox* Check2;  // hide extinction
    QCheckBox* Check3;  // Index
    QCheckBox* Check4;  // S(excit.Error)
    QCheckBox* Check5;  // CBED
    QCheckBox* Check6;  // Color Inverse
    QLabel *Label8, *Label9, *Label10; // "FOLZ ", "r(A-1)=", "R(mm)="
    QLabel* Label11; // first-order Laue zone radius, 1/Å
    QLabel* Label12; // the same on the film, mm
    QPushButton* Command4; // DISP: the Laue zone ring
    QLabel *Label13, *Label14, *Label15; // d, 2θ and φ of the last press
    QPushButton *Command2, *Command3; // Zoom Up, Zoom Dwn
    QPushButton *Command6, *Command7; // CW, ACW by RotPitch
    QToolButton *Command11, *Command12; // CW, ACW by RotPitch / 5
    QToolButton *Command9, *Command10;  // CW, ACW by RotPitch × 5
    ui::TextBox* Text1; // area, mm: 2 × DispMax
    ui::TextBox* Text2; // Smax, 1/Å
    ui::TextBox* Text7; // convergence semi-angle, mrad
    QPushButton* Command8; // DRAW
    QPushButton* Command1; // close

    QAction* patternSave; // "PATTERN SAVE"
    QAction *diffractionSize, *rotationPitch, *uvwIncrement, *fontSize, *imageSize, *hklMax,
        *holzMax; // "Others"
    QAction *zaxisShow, *zaxisHide; // "ZaxisMap"

signals:
    void mapNeedsUpdate();          // after DRAW, rotation and zone-axis steps
    void mapVisibility(bool shown); // "ZaxisMap" Show / hide
    void zoneAxisTextChanged(int index, const QString& text); // Text3..5 → Main's Text26..28

private:
    void buildForm();  // patternwindow_layout.cpp
    void buildMenus(); // patternwindow_menus.cpp
    void connectControls();

    // Takes a typed value into a 32-bit shared value; refuses (status line) what does
    // not fit, so no infinity reaches the drawing.
    bool take(float& target, double value, const QString& typed);
    ui::TextBox* zoneAxisBox(int index) const { return index == 0 ? Text3 : index == 1 ? Text4 : Text5; }
    void zoneAxisChanged(int index);
    void stepZoneAxis(int index, float direction);
    // The pattern shown and how: drawn again as it was when the picture changes size.
    struct Shown {
        PatternRequest request;
        PaintOptions options;
    };
    void draw(const Shown& shown);
    void Command8_Click(); // DRAW
    void rotate(double radians);
    void zoom(bool up);
    void measure(double x, double y);

    // Menus.
    QString ask(float current, std::string_view tail, const QString& title);
    void savePattern();
    void askDiffractionSize();
    void askRotationPitch();
    void askUVWIncrement();
    void askFontSize();
    void askImageSize();
    void askHKLMax();
    void askHOLZMax();

    SharedState& s_;
    std::optional<Shown> shown_;
    std::optional<std::array<int16_t, 6>> selected_;
    float RotPitch = 5;     // rotation step of CW and ACW, degrees
    float UVWStep = 0.01f;  // step of the zone-axis arrows
};

} // namespace mirov::pattern
