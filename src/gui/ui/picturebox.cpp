#include "gui/ui/picturebox.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace mirov::ui {

PictureBox::PictureBox(const QString& name, int width, int height, QWidget* parent)
    : QWidget(parent), Canvas(width, height)
{
    setObjectName(name);
    setMouseTracking(true); // move events without a button pressed too
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(image().size());
}

void PictureBox::imageResized()
{
    setFixedSize(image().size());
}

void PictureBox::imageChanged()
{
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image());
}

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = fromPixel(event->position());
    emit mousePressed(event->button(), p.x(), p.y());
}

void PictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = fromPixel(event->position());
    emit mouseMoved(event->buttons(), p.x(), p.y());
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = fromPixel(event->position());
    emit mouseReleased(event->button(), p.x(), p.y());
}

} // namespace mirov::ui
