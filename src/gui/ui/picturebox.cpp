/*
 * Joins a Qt widget to a render::Canvas. The canvas owns the image and calls back through
 * imageResized and imageChanged, while the widget paints that image centred and converts mouse
 * positions to canvas coordinates with fromPixel. For a resizable box the layout chooses the size;
 * resizeEvent, or a queued call from paintEvent, then runs fitPicture, which resizes and clears
 * the canvas and emits resized so the owner draws the picture again.
 */
#include "gui/ui/picturebox.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace mirov::ui {

PictureBox::PictureBox(const QString& name, int width, int height, QWidget* parent)
    : QWidget(parent), Canvas(width, height)
{
    setObjectName(name);
    setMouseTracking(true); // move events without a button pressed too
    // paintEvent covers every pixel itself, with the picture plus the margin around it, so Qt does
    // not need to clear the widget first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(pictureSize());
}

void PictureBox::setResizable(bool resizable, bool square)
{
    resizable_ = resizable;
    square_ = square;
    if (resizable) {
        // The current picture size becomes the size hint, so the box asks for the size it had
        // before it became resizable.
        preferred_ = pictureSize();
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    } else {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setFixedSize(pictureSize());
    }
    updateGeometry();
}

QSize PictureBox::sizeHint() const
{
    return resizable_ ? preferred_ : pictureSize();
}

void PictureBox::imageResized()
{
    // A resizable box keeps the size its layout gave it; only a fixed box follows the picture.
    if (!resizable_)
        setFixedSize(pictureSize());
}

void PictureBox::imageChanged()
{
    update();
}

void PictureBox::resizeEvent(QResizeEvent*)
{
    if (resizable_)
        fitPicture();
}

void PictureBox::fitPicture()
{
    QSize target = size();
    // For example, a 300 by 200 box gives a 200 by 200 square target.
    if (square_)
        target = QSize(1, 1) * std::min(target.width(), target.height());
    const double ratio = devicePixelRatioF();
    // With the size and pixel ratio unchanged it returns early, so repeated resize events do not
    // blank the picture.
    if (target == pictureSize() && ratio == pixelRatio())
        return;
    setPixelRatio(ratio);
    resizeImage(target.width(), target.height());
    cls();
    emit resized();
}

QPoint PictureBox::pictureOrigin() const
{
    // Any spare room is split evenly: a 300 by 200 box with a 200 by 200 picture puts the origin
    // at (50, 0). A picture larger than the box starts at 0 and is clipped.
    const QSize margin = (size() - pictureSize()) / 2;
    return {std::max(margin.width(), 0), std::max(margin.height(), 0)};
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect picture(pictureOrigin(), pictureSize());
    // Only the margin the picture leaves uncovered is filled with the background colour.
    if (!picture.contains(rect())) {
        const QRegion around = QRegion(rect()) - QRegion(picture);
        for (const QRect& r : around)
            painter.fillRect(r, palette().color(backgroundRole()));
    }
    painter.drawImage(picture.topLeft(), image());
    // Moved to a screen of another pixel ratio: drawn again there, after this paint.
    if (resizable_ && devicePixelRatioF() != pixelRatio())
        QMetaObject::invokeMethod(this, &PictureBox::fitPicture, Qt::QueuedConnection);
}

QPointF PictureBox::scaleAt(QPointF position) const
{
    return fromPixel(position - pictureOrigin());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = scaleAt(event->position());
    emit mousePressed(event->button(), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = scaleAt(event->position());
    emit mouseMoved(event->buttons(), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = scaleAt(event->position());
    emit mouseReleased(event->button(), p.x(), p.y());
}

} // namespace mirov::ui
