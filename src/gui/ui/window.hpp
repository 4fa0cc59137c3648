#pragma once
// Base of every window: a main window with a status line for the one-sentence
// messages the program gives instead of message boxes.

#include <QMainWindow>

namespace mirov::ui {

class Window : public QMainWindow {
    Q_OBJECT
public:
    Window(const QString& name, const QString& caption, QWidget* parent = nullptr);

    void showStatus(const QString& message);
    QString statusText() const;
    // How many messages were shown so far, to tell whether a handler said something.
    int statusCount() const { return statusCount_; }

private:
    int statusCount_ = 0;
};

} // namespace mirov::ui
