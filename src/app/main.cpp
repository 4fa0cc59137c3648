#include "gui/shell/mainwindow.hpp"
#include "gui/ui/help.hpp"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Where the windows' places are remembered (QSettings).
    QApplication::setOrganizationName("MIROV");
    QApplication::setApplicationName("MIROV");
    QApplication::setApplicationVersion(mirov::ui::programVersion());
    // Ties the windows to the menu entry mirov.desktop (its icon and name on Wayland).
    QGuiApplication::setDesktopFileName("mirov");
    QApplication::setWindowIcon(mirov::ui::programIcon());
    mirov::shell::MainWindow main;
    main.show();
    return app.exec();
}
