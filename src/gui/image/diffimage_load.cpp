// Loading a bitmap or a data file into the image window, and its magnification box.

#include "gui/image/diffimagewindow.hpp"

#include "core/common/filestore.hpp"
#include "core/common/numtext.hpp"
#include "core/state/startupfile.hpp"
#include "gui/image/paramwindow.hpp"
#include "gui/ui/dialogs.hpp"

#include <QApplication>
#include <cmath>

namespace mirov::image {

void DiffimageWindow::Image_Load_Click()
{
    // The view is reset before the dialog, so a cancelled load resets it too.
    ShiftX = ShiftY = 0;
    ZoomRatio = 1;
    DialogFilter = "BMP (*.bmp)";
    const QString name = ui::dialogs().openFile(this, DialogFilter);
    if (name.isEmpty())
        return;
    QImage picture(name);
    if (picture.isNull()) {
        showStatus(name + " is not a picture; the previous image stays.");
        return;
    }
    ImageFile = name;
    Picture1 = picture.convertToFormat(QImage::Format_RGB32);
    ImageKind = 0; // before the redraw, which shows what is measured
    sourceChanged();
    ImageDisp();
    const QString magnification = magnificationForLoad();
    Option1->setChecked(true);
    setWindowTitle(ImageFile);
    showStatus(QString("%1: %2 × %3 pixels. ").arg(name).arg(Picture1.width()).arg(Picture1.height()) +
               magnification);
}

void DiffimageWindow::DataLoad_Click()
{
    DialogFilter.clear();
    const QString name = ui::dialogs().openFile(this, DialogFilter);
    if (name.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ImageStore::Load load = store_.loadData(name, params_.Nwidth, params_.Nheight,
                                                  param().fourBytes(), param().negativeToZero());
    QApplication::restoreOverrideCursor();
    if (!load.ok) {
        showStatus(load.problem + " The loaded data stay as they were.");
        return;
    }
    Label22->setText(QString::fromStdString("Imax=" + plainText(static_cast<int>(load.Imax))));
    ImageKind = 1;
    sourceChanged();
    if (ShowData->isChecked())
        ImageDisp();
    showStatus(QString("%1: %2 × %3 values. ").arg(name).arg(params_.Nwidth).arg(params_.Nheight) +
               magnificationForLoad());
}

// The magnification belongs to the camera, not to the picture: a load keeps the one the
// box shows, so a typed value stays. Only an empty or zero box takes the one stored for
// the camera length shown, else the default. Returns the sentence for the status line.
QString DiffimageWindow::magnificationForLoad()
{
    QString source;
    const std::optional<float> typed = toSingle(Text30->value());
    float mag = typed.value_or(0);
    if (mag == 0) {
        const std::optional<float> stored = s_.magnifications.find(Text16->value());
        mag = stored.value_or(s_.ImageMagO);
        source = stored ? " (stored for camera length " + Text16->text() + " mm)" : " (the default)";
        Text30->setText(QString::fromStdString(plainText(mag)));
    }
    s_.ImageMag = mag;
    if (mag == 0)
        return "No image magnification is in force: type the millimetres per pixel into Image_Mag=, "
               "or every distance reads 0.";
    return "Image magnification in force: " + QString::fromStdString(plainText(mag)) + " mm per pixel" + source +
           ".";
}

void DiffimageWindow::Text30_Change()
{
    const double v = Text30->value();
    if (std::isfinite(static_cast<float>(v)))
        s_.ImageMag = static_cast<float>(v);
    else
        showStatus("The image magnification \"" + Text30->text() + "\" is out of range.");
}

// Records the magnification for the camera length as its box shows it (the length in
// force carries the rounding of the camera constant) and rewrites the start-up
// parameter file.
void DiffimageWindow::Text30_Enter()
{
    switch (s_.magnifications.record(Text16->value(), s_.ImageMag)) {
    case MagnificationTable::Record::Full:
        showStatus(QString("The magnification table is full (%1 camera lengths); nothing was added.")
                       .arg(MagnificationTable::Capacity));
        return;
    case MagnificationTable::Record::OutOfRange:
        showStatus("The magnification table takes camera lengths of 1 to 32767 mm; \"" + Text16->text() +
                   "\" was not stored.");
        return;
    default:
        break;
    }
    const QString path = parameterFilePath(StartupFileName);
    const QString what = QString::fromStdString(plainText(s_.ImageMag)) + " mm per pixel for camera length " +
                         Text16->text() + " mm";
    if (const FileWrite w = writeStartupFile(path, s_.ImageMagO, s_.magnifications))
        showStatus("Magnification " + what + " saved in " + path + ".");
    else
        showStatus("Could not write " + path + " (" + w.problem + "); the magnification " + what
                   + " is kept for this session.");
}

} // namespace mirov::image
