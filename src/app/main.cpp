#include "gui/shell/mainwindow.hpp"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Where the windows' places are remembered (QSettings).
    QApplication::setOrganizationName("MIROV");
    QApplication::setApplicationName("MIROV");
    mirov::shell::MainWindow main;
    main.show();
    return app.exec();
}
