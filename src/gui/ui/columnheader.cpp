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

std::vector<int> ColumnHeader::starts() const
{
    const QStringList words = text().split(' ', Qt::SkipEmptyParts);
    std::vector<int> starts;
    int next = 0;
    for (int i = 0; i < words.size(); ++i) {
        const int length = static_cast<int>(words[i].size());
        const int end = i < static_cast<int>(ends_.size()) ? ends_[static_cast<size_t>(i)] : next + length;
        // A word wider than its column pushes the rest to the right, never over a neighbour.
        starts.push_back(std::max(end - length, next));
        next = starts.back() + length + 1;
    }
    return starts;
}

// A margin like the list's frame and item padding.
constexpr int Indent = 4;

QSize ColumnHeader::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QStringList words = text().split(' ', Qt::SkipEmptyParts);
    const std::vector<int> at = starts();
    const int characters = words.isEmpty() ? 0 : at.back() + static_cast<int>(words.back().size());
    const QMargins m = contentsMargins();
    return {m.left() + Indent + characters * metrics.horizontalAdvance(QLatin1Char('0')) + m.right(),
            m.top() + metrics.height() + m.bottom()};
}

QSize ColumnHeader::minimumSizeHint() const
{
    return sizeHint();
}

void ColumnHeader::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QFontMetrics metrics(font());
    const int charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const QStringList words = text().split(' ', Qt::SkipEmptyParts);
    const std::vector<int> at = starts();
    const int baseline = (height() + metrics.ascent() - metrics.descent()) / 2;
    const int x = contentsMargins().left() + Indent;
    for (int i = 0; i < words.size(); ++i)
        painter.drawText(x + at[static_cast<size_t>(i)] * charWidth, baseline, words[i]);
}

} // namespace mirov::ui
