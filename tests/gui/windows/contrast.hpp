#pragma once
// How well text stands out from its background, measured on a widget's rendered pixels
// as a reader sees them.

#include <QColor>
#include <QRect>

class QWidget;

namespace mirov::test {

// WCAG 2's contrast ratio (L1 + 0.05) / (L2 + 0.05) of the relative luminances, 1 to 21.
double contrastRatio(QColor a, QColor b);

// The contrast of what is drawn within area of the widget (all of it when empty), less
// a 3-pixel border: the background is the most frequent colour, the text the pixel
// farthest from it in luminance.
double renderedContrast(QWidget& widget, QRect area = {});

} // namespace mirov::test
