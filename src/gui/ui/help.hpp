#pragma once
// What every window offers besides its own commands: the manual (F1), the About box and
// Quit (Ctrl+Q); and the program's name, version and icon.

#include <QIcon>
#include <QString>

class QMainWindow;
class QWidget;

namespace mirov::ui {

// Adds the Help menu ("MIROV Help", F1; "About MIROV") at the end of the window's menu
// bar and, unless its File menu already has an item for Ctrl+Q, "Quit MIROV" (Ctrl+Q) at
// the end of that menu, which is made first in the bar when the window has none.
void addStandardMenus(QMainWindow* window);

// The one help window of the program, made on first use and kept with the outermost
// window of `from`; shown, raised and returned.
QWidget* showHelp(QWidget* from);

// The About box over `from`'s window, not blocking it.
QWidget* showAbout(QWidget* from);

QString programVersion(); // the project version, "10.0"
QIcon programIcon();      // the SVG icon, or its PNG where Qt cannot draw SVG

} // namespace mirov::ui
