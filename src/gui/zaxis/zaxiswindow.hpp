#pragma once
// The zone-axis map: low-index directions around the beam after the holder tilts.

#include "core/state/sharedstate.hpp"
#include "core/zaxis/zonemap.hpp"
#include "gui/ui/picturebox.hpp"
#include "gui/ui/textbox.hpp"
#include "gui/ui/window.hpp"
#include "render/mapdrawing.hpp"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace mirov::zaxis {

class ZaxisWindow : public ui::Window {
    Q_OBJECT
public:
    explicit ZaxisWindow(SharedState& state, QWidget* parent = nullptr);

    // Redraws the map and the angle table from U, V, W, H0, K0, L0 and Rangle.
    void Calc();

    ui::PictureBox* Picture1; // the map, 480 x 480
    ui::TextBox* Text1;       // U Max
    ui::TextBox* Text2;       // V Max
    ui::TextBox* Text3;       // W Max
    QCheckBox* Check1;        // draw the southern semisphere
    QCheckBox* Check2;        // theta as latitude
    ui::TextBox* Text7;       // tilt axis rotation, degrees
    ui::TextBox* Text8;       // holder (X) tilt, degrees
    ui::TextBox* Text9;       // stage (Y) tilt, degrees
    QPushButton* Command1;    // Calc
    QLabel *Label4, *Label5, *Label6;                        // table heading
    QLabel *Label7, *Label8, *Label9, *Label10, *Label11, *Label12; // rows 0 to 5
    ui::TextBox *Text4, *Text5, *Text6;                      // row 6: u, v, w
    std::array<QLabel*, 7> Label_phi;   // φ of each row, degrees
    std::array<QLabel*, 7> Label_theta; // θ of each row, degrees
    QAction* SAVE;
    QAction* utilityshow;

signals:
    void utilityRequested(); // the "Utility" menu

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void connectControls();
    void tiltChanged(float Tilts::*tilt, const ui::TextBox* box);
    void SAVE_Click();

    // The geometry of this Calc; the notes collect what the status line should say.
    MapGeometry geometry(QStringList& notes) const;
    Ranges readRanges(QStringList& notes);
    void Display(Indices d, int N);
    void showNoAngles();

    // The map shown: drawn again as it was when the picture changes size.
    struct Map {
        std::vector<Mark> marks;
        MapOptions options;
    };
    std::optional<Map> shown_;

    SharedState& s_;
    int16_t UMax = 1, VMax = 1, WMax = 1;
    Tilts tilts_;          // TiltRot, TiltX, TiltY from Text7, Text8, Text9
    MapGeometry current_;  // the centre direction and all else Calc took
};

} // namespace mirov::zaxis
