/*
 * Builds the menus and windows shared by every window. addStandardMenus finds or makes a File menu
 * for Quit and appends a Help menu whose two actions call showHelp and showAbout. showHelp keeps a
 * single help window in a static guarded pointer, parented to the top of the widget chain so that
 * it lives as long as that window. showAbout looks for an About dialog among the window's direct
 * children before making one that deletes itself on close.
 */
#include "gui/ui/help.hpp"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace mirov::ui {

namespace {

const QKeySequence QuitKey(Qt::CTRL | Qt::Key_Q);

QMenu* fileMenu(QMenuBar* bar)
{
    // Titles are compared with their mnemonic ampersands removed, so "&File" matches too; the
    // first matching menu wins.
    for (QAction* a : bar->actions())
        if (a->menu() && a->text().remove('&') == "File")
            return a->menu();
    return nullptr;
}

bool quitsWithCtrlQ(const QMenu* menu)
{
    for (const QAction* a : menu->actions())
        if (a->shortcut() == QuitKey)
            return true;
    return false;
}

void addQuit(QMenuBar* bar)
{
    QMenu* file = fileMenu(bar);
    if (file && quitsWithCtrlQ(file))
        return;
    if (!file) {
        file = new QMenu("File", bar);
        file->setObjectName("FileMenu");
        // value(0) is a null action on an empty bar, and inserting before a null action appends,
        // so the new File menu comes first in either case.
        bar->insertMenu(bar->actions().value(0), file);
    } else if (!file->isEmpty()) {
        // The separator parts Quit from the menu's existing items, and is skipped when there are
        // none.
        file->addSeparator();
    }
    QAction* quit = file->addAction("Quit MIROV");
    quit->setObjectName("quitProgram");
    quit->setShortcut(QuitKey);
    // Quit ends the whole application, not only the window whose menu holds it.
    QObject::connect(quit, &QAction::triggered, qApp, &QCoreApplication::quit);
}

// The window that outlives the others: the Main window in the program, the window itself
// in a test that makes one alone.
QWidget* outermost(QWidget* w)
{
    while (w->parentWidget())
        w = w->parentWidget();
    return w;
}

class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
    {
        setObjectName("Help");
        setWindowTitle("MIROV Help");
        auto* browser = new QTextBrowser(this);
        browser->setObjectName("HelpBrowser");
        browser->setOpenExternalLinks(true);
        browser->setSource(QUrl("qrc:/help/manual.html"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        resize(760, 820);
    }
};

} // namespace

void addStandardMenus(QMainWindow* window)
{
    QMenuBar* bar = window->menuBar();
    addQuit(bar);
    QMenu* help = bar->addMenu("Help");
    help->setObjectName("HelpMenu");
    QAction* manual = help->addAction("MIROV Help");
    manual->setObjectName("helpManual");
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* about = help->addAction("About MIROV");
    about->setObjectName("helpAbout");
    QObject::connect(manual, &QAction::triggered, window, [window] { showHelp(window); });
    QObject::connect(about, &QAction::triggered, window, [window] { showAbout(window); });
}

QWidget* showHelp(QWidget* from)
{
    // QPointer becomes null once the help window is deleted along with its parent, so the next
    // call makes a new one.
    static QPointer<HelpWindow> help;
    if (!help)
        help = new HelpWindow(outermost(from));
    help->show();
    help->raise();
    help->activateWindow();
    return help;
}

QWidget* showAbout(QWidget* from)
{
    QWidget* window = from->window();
    // Only direct children are searched, so an About box over another window does not count. A
    // closed box is already deleted because of WA_DeleteOnClose, so it is never found here.
    if (auto* open = window->findChild<QDialog*>("About", Qt::FindDirectChildrenOnly)) {
        open->show();
        open->raise();
        return open;
    }
    auto* about = new QDialog(window);
    about->setObjectName("About");
    about->setWindowTitle("About MIROV");
    about->setAttribute(Qt::WA_DeleteOnClose);

    auto* icon = new QLabel(about);
    icon->setPixmap(programIcon().pixmap(64, 64));
    auto* text = new QLabel(about);
    text->setObjectName("AboutText");
    text->setText(QString("<h3>MIROV %1</h3>"
                          "<p>Indexes electron diffraction patterns: zone axes, calculated patterns "
                          "and the measurement of recorded patterns.</p>"
                          "<p>Built with Qt %2, running on Qt %3.</p>")
                      .arg(programVersion(), QT_VERSION_STR, qVersion()));
    text->setWordWrap(true);
    text->setMinimumWidth(320);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, about);
    QObject::connect(buttons, &QDialogButtonBox::accepted, about, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    auto* layout = new QVBoxLayout(about);
    layout->addLayout(row);
    layout->addWidget(buttons);
    about->show();
    return about;
}

QString programVersion()
{
    return QStringLiteral(MIROV_VERSION);
}

QIcon programIcon()
{
    // Without Qt's SVG icon engine (package qt6-svg) the SVG gives a null icon.
    const QIcon svg(":/icons/mirov.svg");
    // A null pixmap at 32 by 32 means the SVG could not be drawn, so the PNG is used instead.
    return svg.pixmap(32, 32).isNull() ? QIcon(":/icons/mirov-256.png") : svg;
}

} // namespace mirov::ui
