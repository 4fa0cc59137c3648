#pragma once
// Finds a non-number ("nan", "-inf", "1.#INF", ...) shown anywhere in the windows: their
// text boxes, labels, list lines and status lines.

#include <QString>
#include <optional>
#include <vector>

namespace mirov::ui {
class Window;
}

namespace mirov::test {

// True when the text holds "nan", "inf" or "infinity" (any case, signed or not) or a
// "1.#INF"-style token as a whole word; "Info" or "information" do not count.
bool holdsNonNumber(const QString& text);

struct ShownNonNumber {
    QString where; // "<window>/<control>", or "<window>/status"
    QString text;
};

// The first non-number shown, in window order.
std::optional<ShownNonNumber> findShownNonNumber(const std::vector<ui::Window*>& windows);

} // namespace mirov::test
