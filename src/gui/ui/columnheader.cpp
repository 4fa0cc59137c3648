#include "gui/ui/columnheader.hpp"

#include <QFontDatabase>
#include <QPainter>

namespace mirov::ui {

ColumnHeader::ColumnHeader(const QString& name, const QString& text, std::vector<int> columnEnds,
                           QWidget* parent)
    : QLabel(text, parent), ends_(std::move(columnEnds))
{
    setObjectName(name);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void ColumnHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const int charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const QStringList words = text().split(' ', Qt::SkipEmptyParts);
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    // A margin like the list's frame and item padding.
    const int x = contentsMargins().left() + 4;
    int next = 0;
    for (int i = 0; i < words.size(); ++i) {
        const int length = static_cast<int>(words[i].size());
        const int end = i < static_cast<int>(ends_.size()) ? ends_[static_cast<size_t>(i)]
                                                           : next + length;
        // A word wider than its column pushes the rest to the right, never over a neighbour.
        const int start = std::max(end - length, next);
        painter.drawText(x + start * charWidth, baseline, words[i]);
        next = start + length + 1;
    }
}

} // namespace mirov::ui
