/*
 * Walks the windows in order and, in each, the status line before every control, returning the
 * first text that reads as a non-number together with a printable place for it. Line edits and
 * labels are tested whole; item views are tested cell by cell under their root index, with long
 * lists cut down to their two ends. holdsNonNumber is the one test, and the typed-text generator
 * uses it too.
 */
#include "screencheck.hpp"

#include "windowtree.hpp"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace mirov::test {

bool holdsNonNumber(const QString& text)
{
    // Built once. The look-arounds demand a whole word: "-inf," and "1.#IND00" match, while "Info"
    // and "infinite" fail because a word character follows the "inf".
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
        // A search may list millions of lines, all formatted alike: its two ends stand
        // for the rest, so that the check stays quick.
        constexpr int Ends = 1000;
        const QAbstractItemModel& m = *view->model();
        const int rows = m.rowCount(view->rootIndex());
        // After row 999 the loop jumps to the last 1000 rows. For 5000 rows it reads 0..999 and
        // then 4000..4999. At 2000 rows or fewer it reads every row.
        for (int row = 0; row < rows; row = row + 1 == Ends && rows > 2 * Ends ? rows - Ends : row + 1)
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
