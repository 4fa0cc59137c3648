// Showing the image: stretching, zoom and pan, the pointer readout and the rubber band.

#include "gui/image/diffimagewindow.hpp"

#include "core/common/numtext.hpp"
#include "gui/image/paramwindow.hpp"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace mirov::image {

namespace {

QString plain(int v) { return QString::fromStdString(plainText(v)); }

int16_t clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

} // namespace

// The view's source rectangle of the loaded picture, stretched over the shown area (see
// ImageView); where it lies outside the picture the background shows.
void DiffimageWindow::ImageDisp()
{
    Picture2->cls();
    QImage& shown = Picture2->image();
    const int W = shown.width(), H = shown.height();
    const double SW = ImageView::sourceSize(W, ZoomRatio), SH = ImageView::sourceSize(H, ZoomRatio);
    if (Picture1.isNull() || !(SW > 0 && SH > 0)) {
        Picture2->update();
        return;
    }
    const QRectF source(ShiftX, ShiftY, SW, SH);
    const QRectF part = source.intersected(QRectF(Picture1.rect()));
    if (!part.isEmpty()) {
        const double sx = W / SW, sy = H / SH;
        const QRectF target((part.x() - ShiftX) * sx, (part.y() - ShiftY) * sy,
                            part.width() * sx, part.height() * sy);
        QPainter painter(&shown);
        painter.drawImage(target, Picture1, part);
    }
    Picture2->update();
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
        const QSize now = Picture2->image().size();
        const int width = std::clamp(now.width() - dx * 67, 16, 4096);
        const int height = std::clamp(now.height() - dy * 50, 16, 4096);
        Picture2->resizeImage(width, height);
        adjustSize();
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
    Label21->setText(plain(store_.value(row, column, fourBytes())));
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
