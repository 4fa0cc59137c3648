/*
 * Keeps each window on a screen and gives it a status line. On the first setVisible(true) of a
 * top-level window, takeRememberedPlace reads the geometry stored under "windows/" plus the object
 * name in QSettings, picks the screen under its centre or else the window's own, and clamps the
 * framed rectangle with keptInside. Each hide after that, and the destructor of a window still
 * visible, writes normalGeometry and the maximized flag back. placed_ guards both paths, so a
 * window never shown saves nothing.
 */
#include "gui/ui/window.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

namespace mirov::ui {

// The size is bounded first so the clamp limits stay ordered. With an available area 1920 wide
// from x 0 and a frame 2000 wide at x -50, the width becomes 1920 and the left is clamped between
// 0 and 1919 + 1 - 1920 = 0. The +1 turns QRect's inclusive right() into an exclusive edge.
QRect keptInside(QRect frame, QRect available)
{
    frame.setSize(frame.size().boundedTo(available.size()));
    frame.moveLeft(std::clamp(frame.left(), available.left(), available.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), available.top(), available.bottom() + 1 - frame.height()));
    return frame;
}

namespace {

QString settingsGroup(const QString& name)
{
    return "windows/" + name;
}

} // namespace

Window::Window(const QString& name, const QString& caption, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    statusBar()->setObjectName(name + "Status");
}

Window::~Window()
{
    // Still open when the program ends.
    if (placed_ && isVisible())
        rememberPlace();
}

void Window::showStatus(const QString& message)
{
    // No timeout: the sentence stays until the next one replaces it.
    statusBar()->showMessage(message);
    // Each call counts, even one repeating the same text, so a caller can compare counts taken
    // before and after a handler.
    ++statusCount_;
}

QString Window::statusText() const
{
    return statusBar()->currentMessage();
}

void Window::comeForward()
{
    if (!isVisible())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void Window::resizeToContents()
{
    if (QScreen* screen = this->screen())
        resize(preferredSize().boundedTo(screen->availableGeometry().size().shrunkBy(FrameAllowance)));
}

QSize Window::preferredSize() const
{
    return sizeHint().expandedTo(minimumSizeHint());
}

void Window::setVisible(bool visible)
{
    // isWindow skips placement for a window embedded as a child. placed_ is set before
    // takeRememberedPlace, so the placement runs once.
    if (visible && !placed_ && isWindow()) {
        placed_ = true;
        takeRememberedPlace();
    }
    QMainWindow::setVisible(visible);
}

void Window::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    if (placed_)
        rememberPlace();
}

void Window::takeRememberedPlace()
{
    QSettings settings;
    settings.beginGroup(settingsGroup(objectName()));
    const QRect remembered = settings.value("geometry").toRect();
    QScreen* screen = remembered.isValid() ? QGuiApplication::screenAt(remembered.center()) : nullptr;
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    // Without a remembered place the window manager places it; only its size is ours.
    const QSize wanted = testAttribute(Qt::WA_Resized) ? size() : preferredSize();
    const QRect inside = remembered.isValid() ? remembered : QRect(geometry().topLeft(), wanted);
    // The margins are added before clamping and taken off after, so the whole frame, not just the
    // inside, stays on the screen.
    const QRect kept = keptInside(inside.marginsAdded(FrameAllowance), screen->availableGeometry())
                           .marginsRemoved(FrameAllowance);
    if (remembered.isValid())
        setGeometry(kept);
    else
        resize(kept.size());
    if (settings.value("maximized").toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void Window::rememberPlace() const
{
    QSettings settings;
    settings.beginGroup(settingsGroup(objectName()));
    // normalGeometry is the un-maximized rectangle, so a window closed while maximized still
    // remembers its ordinary size.
    settings.setValue("geometry", normalGeometry());
    settings.setValue("maximized", isMaximized());
}

} // namespace mirov::ui
