#include "contrast.hpp"

#include <QHash>
#include <QImage>
#include <QWidget>

#include <cmath>

namespace mirov::test {

namespace {

double luminance(QColor c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

} // namespace

double contrastRatio(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double renderedContrast(QWidget& widget, QRect area)
{
    QRect inside = area.isEmpty() ? QRect(QPoint(0, 0), widget.size()) : area;
    // Frames and borders, drawn in one colour all round, would outnumber the pixels of a
    // shaded face: only what lies within them counts.
    if (inside.width() > 12 && inside.height() > 12)
        inside.adjust(3, 3, -3, -3);
    // Taken from the window: a widget grabbed alone lies on its palette's window colour
    // rather than on what is behind it.
    QWidget* window = widget.window();
    const QRect shown(widget.mapTo(window, inside.topLeft()), inside.size());
    const QImage image = window->grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    const double lb = luminance(QColor(background));
    QColor text(background);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (std::abs(luminance(QColor(it.key())) - lb) > std::abs(luminance(text) - lb))
            text = QColor(it.key());
    return contrastRatio(QColor(background), text);
}

} // namespace mirov::test
