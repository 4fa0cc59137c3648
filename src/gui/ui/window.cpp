#include "gui/ui/window.hpp"

#include <QStatusBar>

namespace mirov::ui {

Window::Window(const QString& name, const QString& caption, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    statusBar()->setObjectName(name + "Status");
}

void Window::showStatus(const QString& message)
{
    // No timeout: the sentence stays until the next one replaces it.
    statusBar()->showMessage(message);
    ++statusCount_;
}

QString Window::statusText() const
{
    return statusBar()->currentMessage();
}

} // namespace mirov::ui
