#include "gui/ui/textbox.hpp"

#include "core/common/numtext.hpp"

#include <QKeyEvent>
#include <QPointer>

namespace mirov::ui {

TextBox::TextBox(const QString& name, QWidget* parent)
    : QLineEdit(parent)
{
    setObjectName(name);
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
