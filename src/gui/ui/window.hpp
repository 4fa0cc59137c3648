#pragma once
// Base of every window: a main window with a status line for the one-sentence
// messages the program gives instead of message boxes. It opens where it was last
// closed (QSettings under its name), always on a screen.

#include <QMainWindow>

namespace mirov::ui {

// What the window's frame and title bar add around its inside, in device-independent
// pixels, where the platform cannot tell before the window is shown.
inline constexpr QMargins FrameAllowance{8, 32, 8, 8};

// The frame moved, and shrunk where it must, to lie inside the available area.
QRect keptInside(QRect frame, QRect available);

class Window : public QMainWindow {
    Q_OBJECT
public:
    Window(const QString& name, const QString& caption, QWidget* parent = nullptr);
    ~Window() override;

    void showStatus(const QString& message);
    QString statusText() const;

    // Brings a shown window to the front with the focus: it has new results.
    void comeForward();
    // The window's preferred size, as far as its screen allows.
    void resizeToContents();

    // On the first show: the remembered place, or the window's preferred size, kept on
    // the screen.
    void setVisible(bool visible) override;

    // How many messages were shown so far, to tell whether a handler said something.
    int statusCount() const { return statusCount_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QSize preferredSize() const;
    void takeRememberedPlace();
    void rememberPlace() const;

    bool placed_ = false;
    int statusCount_ = 0;
};

} // namespace mirov::ui
