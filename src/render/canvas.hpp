#pragma once
// A canvas: a persistent image with the coordinate model of the program's drawings: a
// pixel scale (origin top left, y down) or a user scale given by the values at the four
// edges (y may grow upwards). Pictures drawn for files and the command line use it as it
// is; the picture box of the windows shows one.

#include "core/common/filestore.hpp"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QPainter>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace mirov::render {

class Canvas {
public:
    enum class DrawMode { Copy, Xor };

    Canvas(int width, int height);
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Scale.
    void setPixelScale();
    // x = left at pixel 0, x = right at the pixel width; likewise top and bottom along y.
    // Ignored when left == right or top == bottom.
    void setUserScale(double left, double top, double right, double bottom);
    // Inner size in the current scale: right - left and bottom - top, so negative
    // along an axis that grows leftwards or upwards.
    double scaleWidth() const;
    double scaleHeight() const;
    // Pixel coordinates count from the picture's top-left corner; drawings and point()
    // use the pixel nearest to the converted position.
    QPointF toPixel(double x, double y) const;
    QPointF fromPixel(QPointF pixel) const;

    // The persistent image, width x height in device-independent pixels; resizing keeps
    // the top-left content, new area background.
    void resizeImage(int width, int height);
    QSize pictureSize() const { return size_; }
    // Image pixels per device-independent pixel (the screen's device pixel ratio), so the
    // picture stays sharp on a high-density screen: positions, sizes, the pixel scale and
    // every drawing stay in device-independent pixels; lines and pixels are drawn
    // round(ratio) image pixels wide. The content is scaled to the new ratio.
    void setPixelRatio(double ratio);
    double pixelRatio() const { return ratio_; }
    // For block transfers; whoever paints on it directly has it shown again afterwards.
    // Its devicePixelRatio() is the pixel ratio.
    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

    // Drawing state.
    void setBackColor(QColor c);
    QColor backColor() const { return back_; }
    void setForeColor(QColor c); // text colour
    // Xor applies to line, box, circle and pset; text is always copied.
    void setDrawMode(DrawMode m);
    DrawMode drawMode() const { return mode_; }
    void setFontSize(double points); // ignored unless positive
    double fontSize() const;
    // One text line in scale units along y (negative when y grows upwards): print
    // moves the current position down by this much.
    double textHeight() const;
    void setCurrentPosition(double x, double y);
    QPointF currentPosition() const { return current_; }

    // Drawing, all in scale units.
    void cls(); // clear to the background, current position to (0, 0) in scale units
    void line(double x1, double y1, double x2, double y2, QColor c, bool dotted = false);
    // Many solid lines in one colour at once (copy mode), each as line() would draw it;
    // the current position moves to the end of the last.
    void lines(const std::vector<QLineF>& segments, QColor c);
    void box(double x1, double y1, double x2, double y2, QColor c, bool dotted = false);
    // Radius measured along x in scale units; filled when fill is valid.
    void circle(double x, double y, double radius, QColor outline, QColor fill = QColor());
    void pset(double x, double y, QColor c);
    // Colour as 0x00BBGGRR (red in the low byte); -1 outside the picture.
    qint32 point(double x, double y) const;
    // Text with its top-left corner at the current position, which then moves to the
    // left edge one text line lower.
    void print(const QString& text);

    // Windows bitmap files. load: when fit is true the canvas takes the
    // picture's size and pixels (pixel ratio 1), otherwise the picture is drawn at the
    // top left, one picture pixel to a device-independent pixel. False when
    // the file is not a picture or cannot be written; the image is then unchanged.
    bool loadBitmap(const QString& path, bool fit);
    FileWrite saveBitmap(const QString& path) const;

    // Keeps one painter open over a long run of copy-mode drawing (thousands of marks);
    // every drawing call inside uses it. Exclusive-or drawing must not happen inside.
    class Batch {
    public:
        explicit Batch(Canvas& picture);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Canvas& picture_;
        bool opened_ = false; // an outer batch keeps its painter
    };

protected:
    // Told after the image changed size (a resize or a loaded bitmap).
    virtual void imageResized() {}
    // Told after a drawing changed the image.
    virtual void imageChanged() {}

private:
    // The open batch painter, or a fresh one on the image for a single call.
    template <class Paint> void withPainter(Paint&& paint);

    void touched(); // tells imageChanged, at once or when the batch ends
    QPointF pixelPoint(double x, double y) const; // nearest image pixel, for drawing
    QPoint imagePixel(QPointF pixel) const;       // the image pixel at a snapped position
    bool inside(QPointF pixel) const;
    int dotWidth() const; // image pixels across a line or a set pixel
    QPen pen(QColor c, bool dotted) const;
    void startPainter(QPainter& painter) const; // aliased, on the centres of the dots
    QRectF reachable() const; // the picture and far around it
    double pixelsPerUnitX() const;
    struct TextFont {
        QFont font;
        QFontMetricsF metrics;
    };
    const TextFont& textFont() const;
    mutable std::optional<TextFont> text_;
    // Runs a drawing in the current draw mode; bounds (pixels) must hold all it paints.
    void paintShape(QRectF bounds, const std::function<void(QPainter&)>& paint);

    QImage image_;
    QSize size_;
    double ratio_ = 1;
    bool userScale_ = false;
    double left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    QColor back_ = Qt::white;
    QColor fore_ = Qt::black;
    DrawMode mode_ = DrawMode::Copy;
    double fontPoints_ = 9;
    QPointF current_;
    std::unique_ptr<QPainter> batch_;
};

} // namespace mirov::render
