#include "render/canvas.hpp"

#include <QFontMetricsF>
#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace mirov::render {

namespace {

QImage blankImage(QSize size, double ratio, QColor back)
{
    QImage image(std::lround(size.width() * ratio), std::lround(size.height() * ratio), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(back);
    return image;
}

// Setting a pen or brush costs the raster engine more than comparing it; long runs of
// marks in one colour keep the painter's.
void usePen(QPainter& painter, const QPen& pen)
{
    if (painter.pen() != pen)
        painter.setPen(pen);
}

void useBrush(QPainter& painter, const QBrush& brush)
{
    if (painter.brush() != brush)
        painter.setBrush(brush);
}

QRectF spanOf(QPointF a, QPointF b)
{
    return QRectF(a, b).normalized();
}

// Liang-Barsky clip of a segment to a rectangle; false when nothing is left. Keeps
// far-away points (typed values can be anything) out of Qt's fixed-point rasteriser.
bool clipLine(QPointF& a, QPointF& b, const QRectF& r)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    double t0 = 0, t1 = 1;
    int edge0 = -1, edge1 = -1; // the edges that cut the segment, if any
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(p[i]) || !std::isfinite(q[i]))
            return false;
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0 && t > t0) {
            t0 = t;
            edge0 = i;
        } else if (p[i] > 0 && t < t1) {
            t1 = t;
            edge1 = i;
        }
    }
    if (t0 > t1)
        return false;
    // The cut end lies exactly on its edge; only the other coordinate is interpolated,
    // which stays exact for level lines however far their ends are.
    const QPointF start = a;
    auto onEdge = [&](int edge) {
        if (edge < 2) {
            const double x = edge == 0 ? r.left() : r.right();
            return QPointF(x, std::round(start.y() + (x - start.x()) * (dy / dx)));
        }
        const double y = edge == 2 ? r.top() : r.bottom();
        return QPointF(std::round(start.x() + (y - start.y()) * (dx / dy)), y);
    };
    if (edge1 >= 0)
        b = onEdge(edge1);
    if (edge0 >= 0)
        a = onEdge(edge0);
    return true;
}

// Lines and boxes are cut this many pixels beyond the picture: far enough that the
// rounding at a cut end cannot show, near enough for Qt's fixed-point coordinates.
constexpr double reach = 1e5;
// Circles and text are dropped beyond this many pixels.
constexpr double farAway = 1e7;

} // namespace

Canvas::Canvas(int width, int height)
{
    resizeImage(width, height);
}

// ---- scale

void Canvas::setPixelScale()
{
    userScale_ = false;
}

void Canvas::setUserScale(double left, double top, double right, double bottom)
{
    const bool finite = std::isfinite(left) && std::isfinite(top) && std::isfinite(right)
                        && std::isfinite(bottom);
    if (!finite || left == right || top == bottom)
        return;
    userScale_ = true;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
}

double Canvas::scaleWidth() const
{
    return userScale_ ? right_ - left_ : size_.width();
}

double Canvas::scaleHeight() const
{
    return userScale_ ? bottom_ - top_ : size_.height();
}

QPointF Canvas::toPixel(double x, double y) const
{
    if (!userScale_)
        return {x, y};
    return {(x - left_) / (right_ - left_) * size_.width(),
            (y - top_) / (bottom_ - top_) * size_.height()};
}

QPointF Canvas::fromPixel(QPointF pixel) const
{
    if (!userScale_)
        return pixel;
    // An empty picture has no scale to speak of; avoid dividing by zero.
    const double w = std::max(size_.width(), 1);
    const double h = std::max(size_.height(), 1);
    return {left_ + pixel.x() / w * (right_ - left_), top_ + pixel.y() / h * (bottom_ - top_)};
}

QPointF Canvas::pixelPoint(double x, double y) const
{
    const QPointF p = toPixel(x, y);
    return {std::floor(p.x() * ratio_ + 0.5) / ratio_, std::floor(p.y() * ratio_ + 0.5) / ratio_};
}

QPoint Canvas::imagePixel(QPointF pixel) const
{
    return {int(std::floor(pixel.x() * ratio_ + 0.5)), int(std::floor(pixel.y() * ratio_ + 0.5))};
}

bool Canvas::inside(QPointF pixel) const
{
    // Compared as doubles: huge or NaN positions must not reach an int.
    return pixel.x() >= 0 && pixel.x() < size_.width() && pixel.y() >= 0 && pixel.y() < size_.height();
}

QRectF Canvas::reachable() const
{
    return QRectF(QPointF(0, 0), QSizeF(size_)).adjusted(-reach, -reach, reach, reach);
}

double Canvas::pixelsPerUnitX() const
{
    return userScale_ ? std::abs(size_.width() / (right_ - left_)) : 1.0;
}

int Canvas::dotWidth() const
{
    return std::max(1, int(std::lround(ratio_)));
}

QPen Canvas::pen(QColor c, bool dotted) const
{
    // Not 0 (cosmetic): a zero-length line still sets its dot.
    QPen pen(c, dotWidth() / ratio_);
    pen.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
    return pen;
}

void Canvas::startPainter(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A one-pixel pen fills the pixel right of and below its point; a wider one is
    // centred, so it moves by half its width onto the dot that pset fills there.
    if (dotWidth() > 1) {
        const double half = dotWidth() / (2 * ratio_);
        painter.translate(half, half);
    }
}

// ---- image and state

void Canvas::resizeImage(int width, int height)
{
    const QSize size(std::max(width, 0), std::max(height, 0));
    QImage resized = blankImage(size, ratio_, back_);
    if (!image_.isNull() && !resized.isNull()) {
        QPainter painter(&resized);
        painter.drawImage(0, 0, image_); // at its own ratio: scaled when that changed
    }
    image_ = resized;
    size_ = size;
    imageResized();
    touched();
}

void Canvas::setPixelRatio(double ratio)
{
    if (!(ratio > 0 && ratio < 16) || ratio == ratio_)
        return;
    ratio_ = ratio;
    resizeImage(size_.width(), size_.height());
}

void Canvas::setBackColor(QColor c)
{
    back_ = c;
}

void Canvas::setForeColor(QColor c)
{
    fore_ = c;
}

void Canvas::setDrawMode(DrawMode m)
{
    mode_ = m;
}

void Canvas::setFontSize(double points)
{
    if (points > 0 && std::isfinite(points) && points != fontPoints_) {
        fontPoints_ = points;
        text_.reset();
    }
}

double Canvas::fontSize() const
{
    return fontPoints_;
}

void Canvas::setCurrentPosition(double x, double y)
{
    current_ = {x, y};
}

// Made once per font size: a picture may print thousands of texts.
const Canvas::TextFont& Canvas::textFont() const
{
    if (!text_) {
        QFont font("DejaVu Sans");
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(fontPoints_);
        // Crisp glyphs in exactly the text colour, like every other drawing here.
        font.setStyleStrategy(QFont::NoAntialias);
        text_.emplace(TextFont{font, QFontMetricsF(font, &image_)});
    }
    return *text_;
}

double Canvas::textHeight() const
{
    const double pixels = textFont().metrics.lineSpacing();
    return fromPixel({0, pixels}).y() - fromPixel({0, 0}).y();
}

// ---- drawing

template <class Paint> void Canvas::withPainter(Paint&& paint)
{
    if (batch_) {
        paint(*batch_);
        return;
    }
    QPainter painter(&image_);
    startPainter(painter);
    paint(painter);
}

Canvas::Batch::Batch(Canvas& picture) : picture_(picture)
{
    if (!picture_.batch_ && !picture_.image_.isNull()) {
        picture_.batch_ = std::make_unique<QPainter>(&picture_.image_);
        picture_.startPainter(*picture_.batch_);
        opened_ = true;
    }
}

Canvas::Batch::~Batch()
{
    if (opened_) {
        picture_.batch_.reset();
        picture_.imageChanged();
    }
}

void Canvas::paintShape(QRectF bounds, const std::function<void(QPainter&)>& paint)
{
    if (image_.isNull())
        return;
    if (mode_ == DrawMode::Copy) {
        withPainter(paint);
        return;
    }
    // Exclusive-or: paint on a transparent layer first, so that pixels a shape covers
    // twice (fill under outline, corners) are still inverted exactly once.
    const QRectF clipped = bounds.adjusted(-2, -2, 2, 2) & QRectF(QPointF(0, 0), QSizeF(size_));
    if (clipped.isEmpty())
        return;
    // The layer covers whole image pixels.
    const QRect area = QRectF(clipped.topLeft() * ratio_, clipped.bottomRight() * ratio_).toAlignedRect()
                       & image_.rect();
    const QPointF corner = QPointF(area.topLeft()) / ratio_;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio_);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.translate(-corner);
        startPainter(painter);
        paint(painter);
    }
    QPainter painter(&image_);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // Untouched layer pixels are 0 and leave the image as it is.
    painter.drawImage(corner, layer);
}

void Canvas::cls()
{
    image_.fill(back_);
    current_ = {0, 0};
    touched();
}

void Canvas::line(double x1, double y1, double x2, double y2, QColor c, bool dotted)
{
    QPointF a = pixelPoint(x1, y1);
    QPointF b = pixelPoint(x2, y2);
    current_ = {x2, y2};
    if (!clipLine(a, b, reachable()))
        return;
    paintShape(spanOf(a, b), [&](QPainter& painter) {
        usePen(painter, pen(c, dotted));
        painter.drawLine(QLineF(a, b));
    });
    touched();
}

void Canvas::lines(const std::vector<QLineF>& segments, QColor c)
{
    if (segments.empty())
        return;
    std::vector<QLineF> pixels;
    pixels.reserve(segments.size());
    for (const QLineF& s : segments) {
        QPointF a = pixelPoint(s.x1(), s.y1());
        QPointF b = pixelPoint(s.x2(), s.y2());
        if (clipLine(a, b, reachable()))
            pixels.emplace_back(a, b);
    }
    current_ = segments.back().p2();
    withPainter([&](QPainter& painter) {
        // Cosmetic where a line is one image pixel wide: the raster engine's quick line path.
        usePen(painter, dotWidth() == 1 ? QPen(c, 0) : pen(c, false));
        painter.drawLines(pixels.data(), static_cast<int>(pixels.size()));
    });
    touched();
}

void Canvas::box(double x1, double y1, double x2, double y2, QColor c, bool dotted)
{
    const QPointF a = pixelPoint(x1, y1);
    const QPointF b = pixelPoint(x2, y2);
    if (a.x() == b.x() || a.y() == b.y()) { // a flat box is a line
        line(x1, y1, x2, y2, c, dotted);
        return;
    }
    current_ = {x2, y2};
    if (!std::isfinite(a.x() + a.y() + b.x() + b.y()))
        return;
    // Sides far beyond the picture move nearer, still out of sight.
    const QRectF span = spanOf(a, b) & reachable();
    if (span.isEmpty())
        return;
    paintShape(span, [&](QPainter& painter) {
        usePen(painter, pen(c, dotted));
        useBrush(painter, Qt::NoBrush);
        painter.drawRect(span);
    });
    touched();
}

void Canvas::circle(double x, double y, double radius, QColor outline, QColor fill)
{
    const QPointF centre = pixelPoint(x, y);
    const double r = std::abs(radius) * pixelsPerUnitX();
    const QRectF bounds(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    current_ = {x, y};
    if (!(r < farAway && std::abs(centre.x()) < farAway && std::abs(centre.y()) < farAway))
        return;
    paintShape(bounds, [&](QPainter& painter) {
        usePen(painter, pen(outline, false));
        useBrush(painter, fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        // Smaller than a pixel: still a dot, where Qt would draw nothing.
        if (r < 0.5)
            painter.drawPoint(centre);
        else
            painter.drawEllipse(centre, r, r);
    });
    touched();
}

void Canvas::pset(double x, double y, QColor c)
{
    const QPointF p = pixelPoint(x, y);
    current_ = {x, y};
    if (!inside(p))
        return;
    const QPoint at = imagePixel(p);
    const QRect dot = QRect(at, QSize(dotWidth(), dotWidth())) & image_.rect();
    const QRgb rgb = c.rgb();
    for (int py = dot.top(); py <= dot.bottom(); ++py)
        for (int px = dot.left(); px <= dot.right(); ++px)
            image_.setPixel(px, py, mode_ == DrawMode::Xor ? image_.pixel(px, py) ^ (rgb & 0xFFFFFF) : rgb);
    touched();
}

qint32 Canvas::point(double x, double y) const
{
    const QPointF p = pixelPoint(x, y);
    if (!inside(p))
        return -1;
    const QPoint at = imagePixel(p);
    if (!image_.valid(at))
        return -1;
    const QRgb rgb = image_.pixel(at);
    return qint32(qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16);
}

void Canvas::print(const QString& text)
{
    const QFont& font = textFont().font;
    const QFontMetricsF& metrics = textFont().metrics;
    const QPointF exact = toPixel(current_.x(), current_.y());
    const QPointF topLeft = pixelPoint(current_.x(), current_.y());
    const bool near = std::abs(topLeft.x()) < farAway && std::abs(topLeft.y()) < farAway;
    // Large type is drawn glyph by glyph as outlines: a text off the picture is skipped
    // before that work.
    const auto onPicture = [&] {
        const QRectF box(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
        return box.intersects(QRectF(QPointF(0, 0), QSizeF(size_)));
    };
    if (!image_.isNull() && near && onPicture()) {
        withPainter([&](QPainter& painter) {
            painter.setFont(font);
            painter.setPen(fore_);
            painter.drawText(topLeft + QPointF(0, metrics.ascent()), text);
        });
    }
    const QPointF next = fromPixel({0, exact.y() + metrics.lineSpacing()});
    current_ = {userScale_ ? left_ : 0.0, next.y()};
    touched();
}

// ---- bitmap files

bool Canvas::loadBitmap(const QString& path, bool fit)
{
    QImage picture;
    if (!picture.load(path)) // format from the content: anything QImage reads
        return false;
    picture = picture.convertToFormat(QImage::Format_RGB32);
    if (fit) {
        // The file's resolution must not change how text sizes come out.
        picture.setDotsPerMeterX(image_.dotsPerMeterX());
        picture.setDotsPerMeterY(image_.dotsPerMeterY());
        image_ = picture;
        size_ = picture.size();
        ratio_ = 1;
        imageResized();
    } else if (!image_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture);
    }
    touched();
    return true;
}

FileWrite Canvas::saveBitmap(const QString& path) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image_.save(&buffer, "BMP"))
        return {"the picture could not be encoded"};
    return writeFileAtomically(path, bytes);
}

void Canvas::touched()
{
    if (!batch_) // a batch tells once when it ends
        imageChanged();
}

} // namespace mirov::render
