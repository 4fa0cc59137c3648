/*
 * Builds the diffraction image window, connects its controls, and answers what measurements read.
 * ImageKind chooses the source: 0 reads the bitmap Picture1, 2 reads the camera image, and any
 * other value reads the data store at the byte width chosen in the parameter window. pixelReader
 * and imageArea switch on it, and IntensityP maps a shown pixel through imageView before reading.
 * The parameter window is created hidden on first use by param(), which fourBytes also reaches.
 */
#include "gui/image/diffimagewindow.hpp"

#include "core/common/filestore.hpp"
#include "core/common/numtext.hpp"
#include "gui/image/imagetips.hpp"
#include "gui/image/paramwindow.hpp"
#include "gui/ui/help.hpp"

namespace mirov::image {

DiffimageWindow::DiffimageWindow(SharedState& state, QWidget* parent)
    : ui::Window("Diffimage", "Diffraction Image", parent), s_(state)
{
    buildForm();
    buildMenus();
    buildView();
    connectControls();
    connectView();
    ui::applyToolTips(centralWidget(), diffimageToolTips());
    ui::addStandardMenus(this);

    // Starts in centre-marking mode with both intervals at 1 and Distortion-Correct ticked.
    Option1->setChecked(true);
    Text1->setText(QString::fromStdString(spacedText(1)));
    Text2->setText(QString::fromStdString(spacedText(1)));
    Check3->setChecked(true);
    loadParameterFile();
    fitScreen();
}

// A file read as far as it goes: items that cannot be taken keep their defaults.
void DiffimageWindow::loadParameterFile()
{
    const QString path = analysisParameterFilePath();
    const AnalysisParameterFile file = loadAnalysisParameters(path);
    // Items that cannot be taken keep their defaults in file.values, so params_ is always replaced
    // in full.
    params_ = file.values;
    if (file.skipped.empty())
        return;
    QStringList items;
    // Skipped items are counted from 0 but reported from 1; skipped {0, 4} reads "items 1, 5 are
    // not numbers …".
    for (int i : file.skipped)
        items << QString::number(i + 1);
    const char* sentence = items.size() == 1
        ? "%1: item %2 is not a number its parameter can hold; that parameter keeps its default."
        : "%1: items %2 are not numbers their parameters can hold; those parameters keep their defaults.";
    showStatus(QString(sentence).arg(path, items.join(", ")));
}

DiffimageWindow::~DiffimageWindow()
{
    // The contrast boxes finish their editing as they lose the focus on the way out, when
    // this part of the window is already gone.
    ContrastMin->disconnect(this);
    ContrastMax->disconnect(this);
}

ParamWindow& DiffimageWindow::param()
{
    if (!param_) {
        param_ = new ParamWindow(params_, this);
        // Parented to this window but shown as its own top-level window; its font size setting
        // goes to the picture.
        param_->setWindowFlag(Qt::Window);
        connect(param_, &ParamWindow::fontSizeChanged, this,
                [this](double points) { Picture2->setFontSize(points); });
    }
    return *param_;
}

double DiffimageWindow::IntensityP(int X, int Y) const
{
    const ImageView view = imageView();
    return pixelReader()(view.imageX(X), view.imageY(Y));
}

PixelReader DiffimageWindow::pixelReader() const
{
    // Kind 2 reads camera_, so it expects a camera image to be held.
    if (ImageKind == 0)
        return PixelReader(&Picture1, store_, false);
    if (ImageKind == 2)
        return PixelReader(*camera_);
    return PixelReader(nullptr, store_, fourBytes());
}

ImageView DiffimageWindow::imageView() const
{
    const QSize shown = Picture2->area();
    return ImageView::of(shown.width(), shown.height(), ZoomRatio, ShiftX, ShiftY);
}

QSize DiffimageWindow::imageArea() const
{
    if (ImageKind == 0)
        return Picture1.size();
    if (ImageKind == 2)
        return {camera_->width, camera_->height};
    const ImageStore::Extent& e = store_.extent(fourBytes());
    return {e.width, e.height};
}

// Reading the data type creates the parameter window on first use.
bool DiffimageWindow::fourBytes() const
{
    // const_cast because param() creates the window lazily.
    return const_cast<DiffimageWindow*>(this)->param().fourBytes();
}

void DiffimageWindow::connectControls()
{
    connect(Text30, &QLineEdit::textChanged, this, &DiffimageWindow::Text30_Change);
    Text30->setEnterRule([this] { Text30_Enter(); });
    connect(OpenImage, &QAction::triggered, this, &DiffimageWindow::OpenImage_Click);
    connect(Image_Load, &QAction::triggered, this, &DiffimageWindow::Image_Load_Click);
    connect(DataLoad, &QAction::triggered, this, &DiffimageWindow::DataLoad_Click);
    connect(IntensitySave, &QAction::triggered, this, &DiffimageWindow::IntensitySave_Click);
    connect(IntensitySaveT, &QAction::triggered, this, &DiffimageWindow::IntensitySaveT_Click);
    connect(IntensitySaveF, &QAction::triggered, this, &DiffimageWindow::IntensitySaveF_Click);
    connect(Magnification, &QAction::triggered, this, &DiffimageWindow::magnificationRequested);
    connect(Parameters, &QAction::triggered, this, [this] {
        param().show();
        param().raise();
    });
    connect(Command14, &QPushButton::clicked, this, &DiffimageWindow::calcRequested);
    connect(Command15, &QPushButton::clicked, this, &DiffimageWindow::EXPAND_Click);
    connect(Command16, &QPushButton::clicked, this, &DiffimageWindow::Intensity_Click);

    // Factors of 1/√2 and √2, so two clicks about halve or double the zoom (1.4142² ≈ 1.99996).
    connect(Command1, &QPushButton::clicked, this, [this] { zoom(1 / 1.4142f); });
    connect(Command2, &QPushButton::clicked, this, [this] { zoom(1.4142f); });
    // Up is (0, 1), down (0, −1), left (1, 0) and right (−1, 0), matching the header's labels for
    // these buttons.
    connect(Command8, &QToolButton::clicked, this, [this] { arrow(0, 1); });
    connect(Command9, &QToolButton::clicked, this, [this] { arrow(0, -1); });
    connect(Command6, &QToolButton::clicked, this, [this] { arrow(1, 0); });
    connect(Command3, &QToolButton::clicked, this, [this] { arrow(-1, 0); });
    connect(Command7, &QPushButton::clicked, this, &DiffimageWindow::Clear_Click);
    connect(Text1, &QLineEdit::textChanged, this, [this] { intervalChanged(Text1, IntervalD1); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { intervalChanged(Text2, IntervalD2); });
    connect(Command10, &QToolButton::clicked, this, [this] { stepInterval(Text1, IntervalD1, 1); });
    connect(Command11, &QToolButton::clicked, this, [this] { stepInterval(Text1, IntervalD1, -1); });
    connect(Command13, &QToolButton::clicked, this, [this] { stepInterval(Text2, IntervalD2, 1); });
    connect(Command12, &QToolButton::clicked, this, [this] { stepInterval(Text2, IntervalD2, -1); });

    connect(Picture2, &ui::PictureBox::mousePressed, this,
            [this](Qt::MouseButton, double x, double y) { picturePressed(x, y); });
    connect(Picture2, &ui::PictureBox::mouseMoved, this,
            [this](Qt::MouseButtons, double x, double y) { pictureMoved(x, y); });
    connect(Picture2, &ui::PictureBox::mouseReleased, this,
            [this](Qt::MouseButton, double x, double y) { pictureReleased(x, y); });
    // profile() creates the profile window on first use.
    connect(Check5, &QCheckBox::toggled, this, [this](bool shown) { profile().setVisible(shown); });
}

} // namespace mirov::image
