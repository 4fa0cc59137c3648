#pragma once
// The controls of the Main window, built and laid out in one place.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>

#include "gui/ui/linesmodel.hpp"
#include "gui/ui/textbox.hpp"

namespace mirov::shell {

using ui::TextBox;

struct MainForm {
    // Title row.
    QLabel* Label49; // name of the last cell parameter file
    QLabel* Label60; // version

    // Cell: a, b, c, alpha, beta, gamma and the reciprocal cell.
    TextBox *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    TextBox *Text8, *Text9, *Text10, *Text11, *Text12, *Text13;

    // Space group.
    QLabel* Label40; // symbol and crystal system
    QComboBox* Combo2; // axis setting
    QComboBox* Combo1; // lattice letter
    TextBox* Text7;    // space-group number
    QListWidget* List5;

    // Camera.
    TextBox* Text15; // wavelength, Å
    TextBox* Text16; // camera length, mm
    TextBox* Text36; // camera constant, Å·mm

    // Indexing inputs.
    TextBox* Text20; // d-error limit, mm
    TextBox* Text30; // d-ratio limit, %
    QCheckBox* Check1; // elliptical distortion on
    TextBox* Text14;   // long-axis direction, degrees
    TextBox* Text29;   // long/short
    TextBox *Text17, *Text18, *Text19; // d1, d2, d3, mm
    TextBox* Text31;   // direction of d1, degrees
    QLabel *Label29, *Label44, *Label45; // corrected d1, d2, d3
    QLabel *Label41, *Label46;           // directions of d2 and d3
    QList<QWidget*> distortionControls;  // enabled only while Check1 is on

    // Search.
    QPushButton* Calcstart;
    QLabel *Label26, *Label28; // numbers of candidates
    QListView *List2, *List3;  // candidates for d1, d2
    QLabel* Label30;           // solution header
    QListView* List1;          // solutions
    ui::LinesModel *lines1, *lines2, *lines3; // the contents of List1, List2, List3

    // d-value calculator.
    TextBox *Text21, *Text22, *Text23, *Text24, *Text25, *Text37, *Text38, *Text39;
    // Angle between two vectors.
    QRadioButton *Option1, *Option2, *Option3;
    TextBox *Text46, *Text47, *Text48, *Text49, *Text50, *Text51, *Text52;
    // Zone axis of the calculated pattern.
    TextBox *Text26, *Text27, *Text28;
    QPushButton* Command2;

    // Menus.
    QAction *DATA_LOAD, *DATA_SAVE, *end2, *IMAGEANALYSIS, *utilityshow;
};

// Creates every control with its caption and name, lays them out in the window's
// groups and returns them. The window gets the form as its central widget.
MainForm buildMainForm(QMainWindow* window);

} // namespace mirov::shell
