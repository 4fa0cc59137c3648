// Showing the image: stretching, zoom and pan, the pointer readout and the rubber band.

#include "gui/image/diffimagewindow.hpp"

#include "core/common/numtext.hpp"
#include "gui/image/paramwindow.hpp"

#include <algorithm>
#include <cmath>

namespace mirov::image {

namespace {

QString plain(int v) { return QString::fromStdString(plainText(v)); }
QString plain(double v) { return QString::fromStdString(plainText(v)); }

int16_t clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

} // namespace

// The view's source rectangle of what is shown, stretched over the shown area (see
// ImageView) at the screen's pixel ratio; where it lies outside the image the background
// shows.
void DiffimageWindow::ImageDisp()
{
    Picture2->cls();
    QImage& shown = Picture2->image();
    drawShown(shown, shown.rect());
    Picture2->update();
    if (!shading_->inBoxes) // a picture put in place without a load
        showContrastRange();
}

void DiffimageWindow::zoom(float factor)
{
    ZoomRatio *= factor;
    ImageDisp();
}

// An arrow pans the image the way it points, or with "DISPLAY AREA" resizes the image
// area by 50 pixels up and down, 67 pixels across.
void DiffimageWindow::arrow(int dx, int dy)
{
    if (Check4->isChecked()) {
        const QSize now = Picture2->area();
        const QSize next(std::clamp(now.width() - dx * 67, 16, 4096), std::clamp(now.height() - dy * 50, 16, 4096));
        Picture2->resizeArea(next);
        resize(size() + next - now); // the window follows; the picture keeps what it shows
        return;
    }
    ShiftX = clamp16(ShiftX + dx * params_.MoveStep);
    ShiftY = clamp16(ShiftY + dy * params_.MoveStep);
    ImageDisp();
}

// Removes the image and every mark; the data store and the view settings stay.
void DiffimageWindow::Clear_Click()
{
    Picture1 = QImage();
    sourceChanged();
    Picture2->cls();
}

void DiffimageWindow::picturePressed(double x, double y)
{
    Dragging = true;
    Picture2->setDrawMode(ui::PictureBox::DrawMode::Xor);
    BoxX1 = clamp16(static_cast<int>(roundHalfEven(x)));
    BoxY1 = clamp16(static_cast<int>(roundHalfEven(y)));
    LastX = static_cast<float>(x);
    LastY = static_cast<float>(y);
    bandShown_ = false;
}

void DiffimageWindow::pictureMoved(double x, double y)
{
    const qint32 colour = Picture2->point(x, y);
    Label16->setText(plain(colour < 0 ? -1 : colour / 65536));
    const ImageView view = imageView();
    const int row = view.imageY(static_cast<int>(roundHalfEven(y)));
    const int column = view.imageX(static_cast<int>(roundHalfEven(x)));
    Label21->setText(ImageKind == 2 ? plain(pixelReader()(column, row)) : plain(store_.value(row, column, fourBytes())));
    showReadout(column, row);
    if (Dragging) {
        const QColor cyan(0, 255, 255);
        if (bandShown_)
            Picture2->box(BoxX1, BoxY1, LastX, LastY, cyan); // exclusive-or: removes the last band
        Picture2->box(BoxX1, BoxY1, x, y, cyan);
        bandShown_ = true;
        LastX = static_cast<float>(x);
        LastY = static_cast<float>(y);
    }
}

// The image pixel under the pointer and its measured value.
void DiffimageWindow::showReadout(int imageX, int imageY)
{
    QString text = QString("x %1  y %2").arg(imageX).arg(imageY);
    const QSize area = imageArea();
    if (imageX >= 0 && imageY >= 0 && imageX < area.width() && imageY < area.height())
        text += "  value " + plain(pixelReader()(imageX, imageY));
    Readout->setText(text);
}

// A notch of the wheel zooms as far as a zoom button, about the pointer: the image pixel
// under it stays there. Not while a box is dragged, whose band would lose its picture.
void DiffimageWindow::wheelTurned(double steps, double x, double y)
{
    constexpr float Step = 1.4142f, Nearest = 1.0f / 64, Farthest = 64;
    if (Dragging)
        return;
    float zoom = ZoomRatio;
    if (steps == std::trunc(steps) && std::abs(steps) <= 16) {
        for (int i = 0; i < std::abs(static_cast<int>(steps)); ++i)
            zoom = steps > 0 ? zoom / Step : zoom * Step;
    } else {
        zoom = ZoomRatio * static_cast<float>(std::pow(Step, -steps)); // a touchpad's part of a notch
    }
    if ((steps > 0 && zoom < Nearest) || (steps < 0 && zoom > Farthest) || !std::isfinite(zoom))
        return;
    const QSize a = Picture2->area();
    place(ImageView::zoomedAbout(a.width(), a.height(), {ZoomRatio, ShiftX, ShiftY}, zoom, x, y));
}

// The image follows the pointer; the offsets count from where the drag began.
void DiffimageWindow::panMoved(double dx, double dy)
{
    if (Dragging)
        return;
    const ImageView view = imageView();
    place({ZoomRatio, panStart_.ShiftX - static_cast<int>(std::lround(dx * view.kx)),
           panStart_.ShiftY - static_cast<int>(std::lround(dy * view.ky))});
}

void DiffimageWindow::fitToWindow()
{
    const QSize image = shownSize();
    if (image.isEmpty())
        return;
    const QSize a = Picture2->area();
    place(ImageView::fitting(a.width(), a.height(), image.width(), image.height()));
}

void DiffimageWindow::actualPixels()
{
    const QSize a = Picture2->area();
    place(ImageView::zoomedAbout(a.width(), a.height(), {ZoomRatio, ShiftX, ShiftY}, 1, a.width() / 2, a.height() / 2));
}

void DiffimageWindow::place(const ViewPlacement& p)
{
    const int16_t x = clamp16(p.ShiftX), y = clamp16(p.ShiftY);
    if (p.ZoomRatio == ZoomRatio && x == ShiftX && y == ShiftY)
        return;
    ZoomRatio = p.ZoomRatio;
    ShiftX = x;
    ShiftY = y;
    ImageDisp();
}

void DiffimageWindow::intervalChanged(ui::TextBox* box, int16_t& interval)
{
    const std::optional<int16_t> v = toInt16(box->value());
    if (!v) {
        showStatus("The interval \"" + box->text() + "\" is out of range and was not taken.");
        return;
    }
    // A negative count turns that lattice axis round; no steps at all means one.
    if (*v == 0) {
        interval = 1;
        showStatus("An interval of 0 lattice steps counts as 1.");
        return;
    }
    interval = *v;
}

void DiffimageWindow::stepInterval(ui::TextBox* box, int16_t& interval, int step)
{
    int next = std::min(interval + step, 32767);
    if (step < 0 && next <= 0)
        next = 1; // the down button never goes below one step
    interval = static_cast<int16_t>(next);
    box->setText(QString::fromStdString(spacedText(static_cast<int>(interval))));
}

} // namespace mirov::image
