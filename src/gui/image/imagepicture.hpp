#pragma once
// The picture of the image window: a picture box that takes the size the window gives it
// and the screen's device pixel ratio (its pixel scale stays in logical pixels, so
// positions and marks mean what they did), turns the wheel into zoom steps about the
// pointer and a drag with the middle button, or with space held, into a pan, and shows
// scale bars over the picture without drawing them into it.

#include "gui/ui/picturebox.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mirov::image {

class ImagePicture : public ui::PictureBox {
    Q_OBJECT
public:
    ImagePicture(const QString& name, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The shown area in logical pixels, and a new one (for "DISPLAY AREA"), drawn at once
    // at the pixel ratio in force.
    QSize area() const;
    void resizeArea(QSize logical);

    struct ScaleBar {
        double pixels = 0; // logical pixels
        QString text;
    };
    // Asked at every repaint, so the bars follow the magnification and camera constant.
    void setScaleBars(std::function<std::vector<ScaleBar>()> bars) { bars_ = std::move(bars); }

signals:
    // The picture took the widget's size or a new pixel ratio; `kept` (image pixels) still
    // holds what was drawn, the rest is background.
    void areaChanged(QRect kept);
    // The wheel turned `steps` notches (positive away from the user) over (x, y).
    void wheelTurned(double steps, double x, double y);
    // A pan drag began; the pointer has since moved by (dx, dy) logical pixels.
    void panStarted();
    void panMoved(double dx, double dy);

protected:
    void imageResized() override {} // the layout sizes the widget
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWidget();
    QPointF scalePosition(QPointF logical) const { return fromPixel(logical); }
    void paintScaleBars(QPainter& painter);

    std::function<std::vector<ScaleBar>()> bars_;
    bool hovered_ = false;   // the pointer is over the picture: space is the pan key
    bool spaceHeld_ = false;
    std::optional<QPointF> panFrom_;
    Qt::MouseButton panButton_ = Qt::NoButton;
};

} // namespace mirov::image
