#include "gui/ui/textbox.hpp"

#include "core/common/numtext.hpp"
#include "gui/ui/window.hpp"

#include <QKeyEvent>
#include <QPointer>

namespace mirov::ui {

TextBox::TextBox(const QString& name, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
    connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

void TextBox::setEnterRule(std::function<void()> rule)
{
    enterRule_ = std::move(rule);
}

void TextBox::setEnterMovesTo(QWidget* next)
{
    // Guarded: the next box may be deleted before this one.
    QPointer<QWidget> target(next);
    setEnterRule([target] {
        if (!target)
            return;
        target->setFocus(Qt::TabFocusReason);
        // Selected, so the next value typed replaces the old one.
        if (auto* edit = qobject_cast<QLineEdit*>(target.data()))
            edit->selectAll();
    });
}

double TextBox::value() const
{
    return valueOf(text().toStdString());
}

// Typing, pasting, dropping and the context menu all reach the box as events; the note
// is written after the change handling they run, so a handler's own message stays
// beside it instead of covering it.
bool TextBox::event(QEvent* event)
{
    // Events sent to the box while its handlers run are part of the outer event.
    if (inEvent_)
        return QLineEdit::event(event);
    QPointer<Window> window = qobject_cast<Window*>(this->window());
    const int messagesBefore = window ? window->statusCount() : 0;
    inEvent_ = true;
    edited_ = false;
    const bool handled = QLineEdit::event(event);
    inEvent_ = false;
    if (edited_ && window)
        noteDecimalComma(*window, window->statusCount() != messagesBefore);
    return handled;
}

void TextBox::noteDecimalComma(Window& window, bool handlerSpoke)
{
    const std::string typed = text().toStdString();
    const std::optional<std::string_view> rest = decimalCommaRest(typed);
    if (!rest) {
        // The comma is gone: so is the warning, unless something else was said since.
        if (!commaNote_.isEmpty() && window.statusText() == commaNote_)
            window.showStatus({});
        commaNote_.clear();
        return;
    }
    commaNote_ = QString("\"%1\" is read as %2: the part after the comma (\"%3\") was ignored; "
                         "type a point for decimals.")
                     .arg(text(), QString::fromStdString(plainText(value())),
                          QString::fromUtf8(rest->data(), static_cast<qsizetype>(rest->size())));
    const QString said = window.statusText();
    window.showStatus(handlerSpoke && !said.isEmpty() ? commaNote_ + " " + said : commaNote_);
}

void TextBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && enterRule_) {
        // Swallowed: QLineEdit never sees it, so no returnPressed or editingFinished.
        event->accept();
        enterRule_();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace mirov::ui
