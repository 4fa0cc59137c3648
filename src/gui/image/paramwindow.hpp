#pragma once
// The Param window: edits the analysis parameters, takes them on OK, also writes their
// file on SAVE, and holds the data-type, negative-value, intensity and text-colour
// settings that the analysis window reads from its controls.

#include "core/image/analysisparameters.hpp"
#include "gui/ui/textbox.hpp"
#include "gui/ui/window.hpp"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace mirov::image {

enum class IntensityKind { Sum, Ave, Peak };

class ParamWindow : public ui::Window {
    Q_OBJECT
public:
    explicit ParamWindow(AnalysisParameters& params, QWidget* parent = nullptr);

    // Live settings of the controls.
    bool fourBytes() const { return Option2->isChecked(); }     // data files of 4-byte values
    bool negativeToZero() const { return Check1->isChecked(); } // negative data values become 0
    IntensityKind intensityKind() const;
    bool whiteText() const { return Option7->isChecked(); }     // printed intensities in white

    ui::TextBox* Text1;  // Nwidth
    ui::TextBox* Text2;  // Nheight
    ui::TextBox* Text3;  // Distangle
    ui::TextBox* Text4;  // Distratio
    ui::TextBox* Text5;  // HMin
    ui::TextBox* Text6;  // KMin
    ui::TextBox* Text7;  // HMax
    ui::TextBox* Text8;  // KMax
    ui::TextBox* Text9;  // IminI
    ui::TextBox* Text10; // ImaxI
    ui::TextBox* Text11; // IminD
    ui::TextBox* Text12; // ImaxD
    ui::TextBox* Text13; // Rmin
    ui::TextBox* Text14; // EdgeAvoid
    ui::TextBox* Text15; // LsmRange
    ui::TextBox* Text16; // MoveStep
    ui::TextBox* Text17; // Izero, taken at once
    ui::TextBox* Text18; // NforMax, taken at once
    ui::TextBox* Text19; // font size of the image area, passed on at once

    QCheckBox* Check1;     // "If the value in the data file is minus, set 0 "
    QRadioButton* Option1; // "2 bytes signed "
    QRadioButton* Option2; // "4 bytes signed"
    QRadioButton* Option3; // "I-sum"
    QRadioButton* Option4; // "I-ave"
    QRadioButton* Option5; // "I-peak"
    QRadioButton* Option6; // "Black"
    QRadioButton* Option7; // "White"
    QPushButton* Command1; // "OK"
    QPushButton* Command2; // "SAVE"

signals:
    void fontSizeChanged(double size);

private:
    void buildForm();
    std::array<ui::TextBox*, StoredCount> storedBoxes() const; // in file order
    void fillBoxes();
    bool takeBoxesOrReport(); // false when a box was refused; the status line says which
    void Text17_Change();
    void Text18_Change();
    void Text19_Change();
    void Command1_Click();
    void Command2_Click();

    AnalysisParameters& p_;
};

} // namespace mirov::image
