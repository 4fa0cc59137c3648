#pragma once
// The Utility window: angle between two polar directions, and electron wavelength versus
// accelerating voltage.

#include "gui/ui/textbox.hpp"
#include "gui/ui/window.hpp"

#include <QLabel>

namespace mirov::calc {

class UtilityWindow : public ui::Window {
    Q_OBJECT
public:
    explicit UtilityWindow(QWidget* parent = nullptr);

    // Angle between two directions in polar coordinates, degrees.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
    ui::TextBox* Text1; // phi1
    ui::TextBox* Text2; // theta1
    ui::TextBox* Text3; // phi2
    ui::TextBox* Text4; // theta2
    QLabel* Label6;     // the angle

    // Accelerating voltage and wavelength.
    QLabel *Label7, *Label8, *Label9, *Label12, *Label13;
    ui::TextBox* Text5; // Vacc, V
    ui::TextBox* Text6; // lambda, Å
    QLabel* Label10;    // wavelength of Text5
    QLabel* Label11;    // voltage of Text6

private:
    void buildForm();
    void polarChanged(float UtilityWindow::*angle, const ui::TextBox* box);
    void Text5_Change();
    void Text6_Change();

    // Radians, from the boxes; 0 until typed.
    float Phi1 = 0, Theta1 = 0, Phi2 = 0, Theta2 = 0;
    float PolarAngle = 0; // degrees
};

} // namespace mirov::calc
