#pragma once
// A text box: QLineEdit whose change handling runs on every text change (typed or set
// from code, only when the text differs) and whose optional Enter rule swallows the key.

#include <QLineEdit>
#include <functional>

namespace mirov::ui {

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
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> enterRule_;
};

} // namespace mirov::ui
