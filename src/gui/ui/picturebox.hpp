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

signals:
    // Positions in the current scale.
    void mousePressed(Qt::MouseButton button, double x, double y);
    void mouseMoved(Qt::MouseButtons buttons, double x, double y);
    void mouseReleased(Qt::MouseButton button, double x, double y);

protected:
    void imageResized() override;
    void imageChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace mirov::ui
