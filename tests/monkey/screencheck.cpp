#include "screencheck.hpp"

#include "windowtree.hpp"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace mirov::test {

bool holdsNonNumber(const QString& text)
{
    static const QRegularExpression token(
        R"((?<![A-Za-z0-9_])(?:[-+]?(?:nan|inf(?:inity)?)|[-+]?\d\.#(?:inf|ind|qnan|snan)\d*)(?![A-Za-z0-9_]))",
        QRegularExpression::CaseInsensitiveOption);
    return token.match(text).hasMatch();
}

namespace {

std::optional<QString> shownText(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && holdsNonNumber(edit->text()))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w); label && holdsNonNumber(label->text()))
        return label->text();
    if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
        const QAbstractItemModel& m = *view->model();
        for (int row = 0; row < m.rowCount(view->rootIndex()); ++row)
            for (int column = 0; column < m.columnCount(view->rootIndex()); ++column) {
                const QString line = m.index(row, column, view->rootIndex()).data().toString();
                if (holdsNonNumber(line))
                    return line;
            }
    }
    return std::nullopt;
}

} // namespace

std::optional<ShownNonNumber> findShownNonNumber(const std::vector<ui::Window*>& windows)
{
    for (ui::Window* window : windows) {
        if (holdsNonNumber(window->statusText()))
            return ShownNonNumber{window->objectName() + "/status", window->statusText()};
        for (QWidget* w : controlsOf(*window))
            if (const std::optional<QString> text = shownText(w))
                return ShownNonNumber{controlName(*window, w), *text};
    }
    return std::nullopt;
}

} // namespace mirov::test
