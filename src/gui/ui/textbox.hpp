#pragma once
// A text box: QLineEdit whose change handling runs on every text change (typed or set
// from code, only when the text differs) and whose optional Enter rule swallows the key.
// A number typed with a decimal comma is read up to the comma, as every text is; the
// window's status line then says what was left out.

#include <QLineEdit>
#include <functional>

namespace mirov::ui {

class Window;

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(const QString& name, QWidget* parent = nullptr);

    // Enter (Return or keypad Enter) runs the rule instead of reaching the box.
    void setEnterRule(std::function<void()> rule);
    // Shorthand for the common rule: Enter moves the focus to the next box.
    void setEnterMovesTo(QWidget* next);

    // The value of the box's text (leading number, 0 when none).
    double value() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void noteDecimalComma(Window& window, bool handlerSpoke);

    std::function<void()> enterRule_;
    bool inEvent_ = false; // an event is being handled
    bool edited_ = false;  // the user changed the text during it
    QString commaNote_;    // the warning this box put on the status line last
};

} // namespace mirov::ui
