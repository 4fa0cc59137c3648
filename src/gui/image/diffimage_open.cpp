// Opening a camera file in the image window: the picture shown with an automatic contrast,
// the values measured as the file holds them, the magnification from its calibration.

#include "gui/image/diffimagewindow.hpp"

#include "core/common/numtext.hpp"
#include "core/image/imagelevels.hpp"
#include "render/greyimage.hpp"
#include "render/imagefiles.hpp"
#include "gui/ui/dialogs.hpp"

#include <QApplication>

namespace mirov::image {

namespace {

ImageRead read(const QString& path, int page)
{
    // The wait cursor covers only the file read and is restored before r is returned.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ImageRead r = readImageFile(path, page);
    QApplication::restoreOverrideCursor();
    return r;
}

QString text(double v)
{
    return QString::fromStdString(plainText(v));
}

} // namespace

void DiffimageWindow::OpenImage_Click()
{
    DialogFilter = "Images (*.tif *.tiff *.mrc *.mrcs *.st *.dm3 *.dm4 *.png *.jpg *.jpeg *.bmp);;All files (*)";
    const QString name = ui::dialogs().openFile(this, DialogFilter);
    if (!name.isEmpty())
        openImage(name);
}

bool DiffimageWindow::openImage(const QString& path)
{
    // The first read, of page 0, also gives the page count.
    ImageRead r = read(path, 0);
    if (r.image && r.pages > 1) {
        const QString answer = ui::dialogs().inputBox(
            this, QString("%1 holds %2 images. Which one (1 to %2)?").arg(path).arg(r.pages), "Image");
        // An empty answer means page 1.
        const double page = answer.isEmpty() ? 1 : valueOf(answer.toStdString());
        // Only whole numbers from 1 to the page count pass; "0", "2.5" and a number beyond the
        // count are refused, and a NaN fails every comparison.
        if (!(page >= 1 && page <= r.pages && page == std::floor(page))) {
            showStatus("There is no image \"" + answer + "\" in " + path + "; the previous image stays.");
            return false;
        }
        // Page 1 keeps the first read; page 3, say, is read again as index 2.
        if (page > 1)
            r = read(path, static_cast<int>(page) - 1);
    }
    if (!r.image) {
        showStatus(QString::fromStdString(r.problem) + " The previous image stays.");
        return false;
    }
    camera_ = std::move(r.image);
    // The grey picture only shows the data; the measured values stay in camera_ as the file holds
    // them.
    const Levels levels = percentileLevels(*camera_, DisplayContrast::AutoLowPercent, DisplayContrast::AutoHighPercent);
    Picture1 = render::greyImage(*camera_, levels);
    ImageFile = path;
    // The pan and zoom are reset before the redraw that FitToWindow starts.
    ShiftX = ShiftY = 0;
    ZoomRatio = 1;
    ImageKind = 2; // before the redraw, which shows what is measured
    sourceChanged();
    FitToWindow->trigger();
    Option1->setChecked(true);
    setWindowTitle(ImageFile);

    QString said = QString("%1: %2 × %3 pixels, shown from %4 to %5. ")
                       .arg(path)
                       .arg(camera_->width)
                       .arg(camera_->height)
                       .arg(text(levels.low), text(levels.high));
    const ImageCalibration& c = camera_->calibration;
    if (c.beamEnergy || c.cameraLength)
        said += QString("The file gives %1%2%3. ")
                    .arg(c.beamEnergy ? text(*c.beamEnergy) + " kV" : QString())
                    .arg(c.beamEnergy && c.cameraLength ? ", " : "")
                    .arg(c.cameraLength ? "a camera length of " + text(*c.cameraLength) + " mm" : QString());
    const std::optional<double> scale = reciprocalScale(c);
    // Without a calibration scale or a positive camera constant, the magnification comes from the
    // box or the table for the camera length. Example: Cconst 25 and scale 0.004 give M = 0.1 mm
    // per pixel.
    if (scale && s_.Cconst > 0) {
        // R = Cconst / d, so a pixel of 1/d = scale spans Cconst × scale millimetres.
        const float M = static_cast<float>(s_.Cconst * *scale);
        Text30->setText(QString::fromStdString(plainText(M)));
        said += QString("Its calibration (%1 %2 a pixel) and the camera constant %3 give %4 mm per pixel.")
                    .arg(text(*c.scaleX), QString::fromStdString(c.unit), text(s_.Cconst), Text30->text());
    } else {
        said += magnificationForLoad();
    }
    showStatus(said);
    return true;
}

} // namespace mirov::image
