#pragma once
// The window of the recorded pattern: loads a bitmap or raw data, shows it zoomed and
// panned, and measures the spots the user marks with the mouse.

#include "core/image/analysisparameters.hpp"
#include "core/image/contrast.hpp"
#include "core/image/imagedata.hpp"
#include "core/image/imagestore.hpp"
#include "core/image/imageview.hpp"
#include "core/measure/expansion.hpp"
#include "core/measure/lattice.hpp"
#include "core/measure/marking.hpp"
#include "core/state/sharedstate.hpp"
#include "render/pixelreader.hpp"
#include "gui/image/imagepicture.hpp"
#include "gui/measure/profilewindow.hpp"
#include "gui/ui/textbox.hpp"
#include "gui/ui/window.hpp"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <array>
#include <memory>
#include <optional>
#include <span>

class QComboBox;
class QDoubleSpinBox;
class QToolBar;

namespace mirov::image {

class ParamWindow;

class DiffimageWindow : public ui::Window {
    Q_OBJECT
public:
    explicit DiffimageWindow(SharedState& state, QWidget* parent = nullptr);
    ~DiffimageWindow() override;

    // The measured value at a shown pixel: that of the image pixel the view shows there,
    // whatever the zoom and pan (the blue of the loaded bitmap, -1 outside it, or the
    // loaded data or camera image value, 0 outside them).
    double IntensityP(int X, int Y) const;
    // Reads image pixels of what is measured: the loaded bitmap, the data or the camera image.
    PixelReader pixelReader() const;
    // How the shown picture lies on the loaded image; every measurement works in image
    // pixels and draws through it.
    ImageView imageView() const;
    // The measurable image in pixels: the loaded bitmap, data or camera image.
    QSize imageArea() const;

    // Draws the shown part of the loaded picture into Picture2, stretched.
    void ImageDisp();

    const DisplayContrast& contrast() const { return contrast_; }
    // The bars over the picture: millimetres on the recording, and 1/Å when a camera
    // constant is set.
    std::vector<ImagePicture::ScaleBar> scaleBars() const;

    AnalysisParameters& parameters() { return params_; }
    ParamWindow& param(); // created hidden when first consulted
    const ImageStore& store() const { return store_; }

    // Marking modes, left strip, top to bottom.
    QRadioButton *Option1, *Option2, *Option3; // centre, Diff 1, Diff 2
    QCheckBox *Check1, *Check2;                 // rings through Diff 1, Diff 2
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6; // marked positions
    QLabel *Label7, *Label8, *Label9, *Label15;  // d1, d2, d3 (mm), d1^d2
    QLabel *Label13, *Label12, *Label11;         // d1, d2, d3 (Å)
    ui::TextBox *Text15, *Text16, *Text36;       // mirrors of the Main window's camera boxes
    ui::TextBox* Text30;                         // "Image_Mag=": Enter saves it
    QToolButton *Command8, *Command6, *Command3, *Command9; // up, left, right, down
    QPushButton *Command1, *Command2, *Command7;             // ZOOM UP, ZOOM DWN, Clear
    QCheckBox *Check4, *Check3, *Check5; // DISPLAY AREA, Distortion-Correct, Show peak profile
    ui::TextBox *Text1, *Text2;          // intervals for D1 and D2
    QToolButton *Command10, *Command11, *Command13, *Command12; // their up and down
    QPushButton *Command14, *Command15, *Command16; // Calc, EXPAND, Intensity
    QLabel *Label22, *Label16, *Label21; // Imax, bitmap and data value under the pointer
    ImagePicture* Picture2;              // the shown image

    // The View menu and bar: the whole image, actual pixels, the loaded data shown in place
    // of the bitmap, and the display contrast, which the measured values never see.
    QAction *FitToWindow, *ActualPixels, *ShowData;
    QToolBar* ViewBar;
    QComboBox* ContrastRange;               // full, automatic, manual (see ContrastRange)
    ui::TextBox *ContrastMin, *ContrastMax; // the values at the two ends of the colour map
    QDoubleSpinBox* ContrastGamma;
    QCheckBox* ContrastLog;
    QComboBox* Colours;                     // grey, inverted grey, viridis
    QLabel* Readout;                        // image x, y and measured value under the pointer

    QAction* OpenImage; // a camera file: shown with an automatic contrast, measured in full
    QAction *Image_Load, *DataLoad, *IntensitySave, *IntensitySaveT, *IntensitySaveF;
    QAction *Magnification, *Parameters;

    // Image store and view.
    int16_t ImageKind = 0; // 0: measure the shown bitmap, 1: the data store, 2: the camera image
    int16_t ShiftX = 0, ShiftY = 0;
    float ZoomRatio = 1;
    QString ImageFile;
    QString DialogFilter; // the file dialog keeps the filter of the last load
    QImage Picture1; // the loaded bitmap at its own size (a camera image's grey picture)
    // Opens a camera file (TIFF, MRC, DM3/DM4, PNG, JPEG, BMP); false when it was refused.
    bool openImage(const QString& path);

    // Drag of a box on Picture2.
    bool Dragging = false;
    int16_t BoxX1 = 0, BoxY1 = 0, BoxX2 = 0, BoxY2 = 0;
    float LastX = 0, LastY = 0;
    int16_t IntervalD1 = 1, IntervalD2 = 1;

    // The marked spots, in image pixels; Diff 1 and Diff 2 distortion-corrected when
    // "Distortion-Correct" is ticked.
    float CenterX = 0, CenterY = 0, Diff1X = 0, Diff1Y = 0, Diff2X = 0, Diff2Y = 0;
    float CircleRadius = 0; // image pixels
    // The box of the centre, image pixels.
    float CenterBoxX1 = 0, CenterBoxX2 = 0, CenterBoxY1 = 0, CenterBoxY2 = 0;
    measure::ReflectionLattice& lattice() { return *lattice_; }
    measure::ProfileWindow& profile(); // created hidden when first drawn

    // Completes the dragged box at (X, Y): finds, refines and marks its spot and measures.
    void pictureReleased(double X, double Y);

signals:
    void magnificationRequested(); // the "Magnification" menu
    void calcRequested();          // the "Calc" button
    // A new measurement for the Main window's d1, d2, d3 and d-error boxes, in this order;
    // the Main window then counts them as measured on the image (ImageUsed).
    void observedDistances(const QString& d1, const QString& d2, const QString& d3,
                           const QString& derror);
    // The marked direction of d1 (radians, counter-clockwise), before its distances; the
    // side of d2 is in the shared state's D2Side.
    void observedDirection(float AngleObserved);

private:
    bool fourBytes() const; // the data type chosen in the parameter window
    void buildForm();   // diffimage_layout.cpp
    void buildMenus();
    void connectControls();
    void loadParameterFile();
    void fitScreen(); // the preferred size, within the screen's free area

    // diffimage_load.cpp
    void OpenImage_Click();
    void Image_Load_Click();
    void DataLoad_Click();
    void Text30_Change();
    void Text30_Enter();
    QString magnificationForLoad(); // puts the box's magnification in force; says which

    // diffimage_display.cpp
    void zoom(float factor);
    void arrow(int dx, int dy);
    void Clear_Click();
    void pictureMoved(double x, double y);
    void picturePressed(double x, double y);
    void intervalChanged(ui::TextBox* box, int16_t& interval);
    void stepInterval(ui::TextBox* box, int16_t& interval, int step);

    void wheelTurned(double steps, double x, double y);
    void panMoved(double dx, double dy);
    void fitToWindow();
    void actualPixels();
    void place(const ViewPlacement& p); // a new zoom and pan, then redraw
    void showReadout(int imageX, int imageY);

    // diffimage_view.cpp: what is shown and through which contrast
    void buildView();
    void connectView();
    enum class Source { None, Bitmap, Data2, Data4 };
    Source shownSource() const;
    QSize shownSize() const; // image pixels of what is shown
    // The picture the view shows of the source, into `part` of `into`.
    void drawShown(QImage& into, QRect part);
    void areaChanged(QRect kept);
    void sourceChanged(); // a load, a clear or another choice of what is shown
    void contrastChanged();
    void showContrastRange(); // the range in force, in its two boxes

    // diffimage_save.cpp: the three intensity files
    void IntensitySave_Click();
    void IntensitySaveT_Click();
    void IntensitySaveF_Click();

    // diffimage_expand.cpp
    void Intensity_Click();
    void EXPAND_Click();
    measure::LatticeSteps latticeSteps() const;
    void showExpanded(const measure::ExpandResult& r);

    // diffimage_marking.cpp
    void markSpot(float px, float py, const measure::Box& onImage);
    void measureMarked();
    void showSpacings(const std::array<const char*, 4>& captions, const char* pattern);

    SharedState& s_;
    AnalysisParameters params_;
    ImageStore store_;
    std::optional<ImageData> camera_; // the values of the opened camera file
    ParamWindow* param_ = nullptr;
    measure::ProfileWindow* profile_ = nullptr;
    std::unique_ptr<measure::ReflectionLattice> lattice_ = std::make_unique<measure::ReflectionLattice>();
    measure::ProfileFit fit_; // kept between releases so its buffers are reused
    bool bandShown_ = false;  // a rubber band is on the picture
    ViewPlacement panStart_;

    DisplayContrast contrast_;
    // The values of what is shown, and their colours through the contrast; made when first
    // drawn.
    struct Shading {
        Source source = Source::None;
        qint64 bitmap = 0; // the cache key of the bitmap counted
        ValueHistogram values;
        DisplayCurve curve;
        std::optional<ToneTable> tones; // none: a bitmap in its own colours
        bool ready = false;
        bool inBoxes = false; // its range is shown in the two boxes
    };
    std::unique_ptr<Shading> shading_; // not an optional: clang 14 cannot construct a nested struct with
                                       // member initialisers inside an optional member of its class
    const Shading& shading();
};

} // namespace mirov::image
