/*
 * Mirrors the widget's size and device pixel ratio into the picture it draws on, paints that
 * picture with optional scale bars laid over it, and turns wheel and mouse input into signals in
 * the picture's own coordinates. followWidget runs on every resize and every paint, and it resizes
 * the picture only when the size or the ratio differs. A pan drag is held in panFrom_ and
 * panButton_. While it lasts, the plain press and release signals are held back. An
 * application-wide event filter watches the space key, and hovered_, which mouse moves set and
 * leaving clears, decides whether a space press starts pan mode.
 */
#include "gui/image/imagepicture.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace mirov::image {

ImagePicture::ImagePicture(const QString& name, QWidget* parent) : ui::PictureBox(name, 827, 691, parent)
{
    // Lifts any size limits, so the layout can give the widget any size; only minimumSizeHint
    // still asks for 320 x 240.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::CrossCursor);
    // Installed on the application, not on the widget, so space is seen even while a text box or
    // button elsewhere has the focus.
    qApp->installEventFilter(this);
}

QSize ImagePicture::sizeHint() const
{
    return {827, 691};
}

QSize ImagePicture::minimumSizeHint() const
{
    return {320, 240};
}

QSize ImagePicture::area() const
{
    return pictureSize();
}

void ImagePicture::resizeArea(QSize logical)
{
    resizeImage(logical.width(), logical.height());
}

// The image holds the widget's device pixels; what was drawn stays where the pixel ratio
// stays (`kept` counts device pixels).
void ImagePicture::followWidget()
{
    const double ratio = devicePixelRatioF();
    // paintEvent calls this on every repaint, so an unchanged widget must return here without
    // touching the picture.
    if (size() == pictureSize() && ratio == pixelRatio())
        return;
    // The widget size in device pixels, for example 800 x 600 at ratio 1.5 gives 1200 x 900.
    const QSize device(static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio)));
    // Computed before the ratio is stored, against the old one. If the ratio changed, the old
    // pixels are at another scale and nothing is kept. If only the size changed, the old image is
    // clipped to the new device size: 1200 x 900 becoming 1000 x 1000 keeps 1000 x 900.
    const QRect kept = ratio == pixelRatio() ? image().rect() & QRect(QPoint(0, 0), device) : QRect();
    // Set before the resize, so the logical width and height below are drawn at the new ratio.
    setPixelRatio(ratio);
    resizeImage(width(), height());
    emit areaChanged(kept);
}

void ImagePicture::resizeEvent(QResizeEvent*)
{
    followWidget();
}

void ImagePicture::paintEvent(QPaintEvent*)
{
    followWidget(); // the window may have moved to a screen of another pixel ratio
    QPainter painter(this);
    const QRectF shown(QPointF(0, 0), QSizeF(pictureSize()));
    // The background is filled only where the picture leaves part of the widget bare, as after
    // resizeArea gives a smaller area.
    if (!shown.contains(QRectF(rect())))
        painter.fillRect(rect(), backColor());
    // The target rectangle is in logical pixels, so a device-pixel image is scaled down into it at
    // the pixel ratio.
    painter.drawImage(shown, image());
    paintScaleBars(painter);
}

// Bottom left, white on a dark plate, so they read on any picture.
void ImagePicture::paintScaleBars(QPainter& painter)
{
    // With no provider set, or an empty list, nothing is drawn.
    const std::vector<ScaleBar> bars = bars_ ? bars_() : std::vector<ScaleBar>();
    if (bars.empty())
        return;
    const QFontMetrics metrics(font());
    const int line = metrics.height() + 4, margin = 8;
    double widest = 0;
    for (const ScaleBar& b : bars)
        widest = std::max(widest, b.pixels + 8 + metrics.horizontalAdvance(b.text));
    // The plate is 8 pixels in from the left and bottom, with 4 pixels above and below the rows.
    // For two bars with a 14-pixel font, line is 18 and the plate is 44 high.
    const QRectF plate(margin, height() - margin - line * static_cast<double>(bars.size()) - 8, widest + 16,
                       line * static_cast<double>(bars.size()) + 8);
    // Without antialiasing the 2-pixel lines land on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(plate, QColor(0, 0, 0, 150));
    painter.setPen(QPen(Qt::white, 2));
    double y = plate.top() + 4;
    for (const ScaleBar& b : bars) {
        const double x = plate.left() + 8, middle = y + line / 2.0;
        painter.drawLine(QLineF(x, middle, x + b.pixels, middle));
        // End ticks 8 pixels tall at both ends of the bar.
        painter.drawLine(QLineF(x, middle - 4, x, middle + 4));
        painter.drawLine(QLineF(x + b.pixels, middle - 4, x + b.pixels, middle + 4));
        painter.drawText(QRectF(x + b.pixels + 8, y, widest, line), Qt::AlignLeft | Qt::AlignVCenter, b.text);
        y += line;
    }
}

void ImagePicture::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 units per wheel notch, so a touchpad's half notch gives 0.5 steps.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        // A purely horizontal scroll is left to the parent widget.
        event->ignore();
        return;
    }
    // The position is turned from widget pixels into the picture's scale before it is sent on.
    const QPointF p = scalePosition(event->position());
    emit wheelTurned(steps, p.x(), p.y());
    event->accept();
}

void ImagePicture::mousePressEvent(QMouseEvent* event)
{
    // While a pan lasts, a press of any other button neither starts a pan nor reaches
    // mousePressed.
    if (panFrom_)
        return; // one drag at a time
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_)) {
        // Kept in widget logical pixels; panMoved reports the whole offset from this point, not
        // the change since the last move.
        panFrom_ = event->position();
        panButton_ = event->button();
        setCursor(Qt::ClosedHandCursor);
        emit panStarted();
        return;
    }
    const QPointF p = scalePosition(event->position());
    emit mousePressed(event->button(), p.x(), p.y());
}

void ImagePicture::mouseMoveEvent(QMouseEvent* event)
{
    // Set on movement because leaveEvent clears it; mouseMoved is still emitted during a pan.
    hovered_ = true;
    if (panFrom_) {
        const QPointF d = event->position() - *panFrom_;
        emit panMoved(d.x(), d.y());
    }
    const QPointF p = scalePosition(event->position());
    emit mouseMoved(event->buttons(), p.x(), p.y());
}

void ImagePicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (panFrom_) {
        // Only the button that began the pan ends it; other releases during the pan are swallowed.
        if (event->button() == panButton_) {
            panFrom_.reset();
            // If space is still held, the cursor goes back to the open hand that marks pan mode.
            setCursor(spaceHeld_ ? Qt::OpenHandCursor : Qt::CrossCursor);
        }
        return;
    }
    const QPointF p = scalePosition(event->position());
    emit mouseReleased(event->button(), p.x(), p.y());
}

void ImagePicture::leaveEvent(QEvent*)
{
    hovered_ = false;
}

// Space held while the pointer is over the picture turns a left drag into a pan; the key
// is kept from the control that has the focus, which would take it as a click.
bool ImagePicture::eventFilter(QObject*, QEvent* event)
{
    // All other events pass to their targets untouched.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Space || !isVisible())
        return false;
    const bool press = event->type() == QEvent::KeyPress;
    // A press counts only over the picture or while space is already held; a release counts only
    // while space is held, so a space typed elsewhere passes through.
    if (press ? !hovered_ && !spaceHeld_ : !spaceHeld_)
        return false;
    // Auto-repeated presses are still swallowed but do not toggle the state, and a repeated press
    // or release changes nothing.
    if (!key->isAutoRepeat() && press != spaceHeld_) {
        spaceHeld_ = press;
        // During a drag the closed-hand cursor stays until the button is released.
        if (!panFrom_)
            setCursor(press ? Qt::OpenHandCursor : Qt::CrossCursor);
    }
    // Returning true consumes the key, so the focused control never sees it.
    return true;
}

} // namespace mirov::image
