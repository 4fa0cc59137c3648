#pragma once
// A picture box: a widget that shows a canvas (see render/canvas.hpp) and reports the
// mouse in the canvas's scale.

#include "render/canvas.hpp"

#include <QWidget>

namespace mirov::ui {

class PictureBox : public QWidget, public render::Canvas {
    Q_OBJECT
public:
    PictureBox(const QString& name, int width, int height, QWidget* parent = nullptr);

    // By default the box takes the picture's size. A resizable box grows and shrinks with
    // its window (from its minimum size; it asks for the size it has now): the picture
    // then takes the box's size, or the largest square in it, centred, and is drawn at
    // the screen's device pixel ratio. After each such change the picture is blank and
    // resized() asks its owner to draw it again.
    void setResizable(bool resizable, bool square = false);
    bool resizable() const { return resizable_; }

    QSize sizeHint() const override;

signals:
    // Positions in the current scale.
    void mousePressed(Qt::MouseButton button, double x, double y);
    void mouseMoved(Qt::MouseButtons buttons, double x, double y);
    void mouseReleased(Qt::MouseButton button, double x, double y);
    void resized();

protected:
    void imageResized() override;
    void imageChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitPicture();
    QPoint pictureOrigin() const; // the picture's top-left corner in the box
    QPointF scaleAt(QPointF position) const;

    bool resizable_ = false;
    bool square_ = false;
    QSize preferred_;
};

} // namespace mirov::ui
