#include "gui/shell/mainwindow.hpp"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    mirov::shell::MainWindow main;
    main.show();
    return app.exec();
}
