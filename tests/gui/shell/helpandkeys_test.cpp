// What every window has besides its own commands: tooltips on its boxes, the Help menu,
// Quit, the keyboard, and the decimal-comma warning.

#include "mainfixture.hpp"

#include "gui/calc/utilitywindow.hpp"
#include "gui/image/paramwindow.hpp"
#include "gui/pattern/patternwindow.hpp"
#include "gui/zaxis/zaxiswindow.hpp"
#include "support/scripteddialogs.hpp"

#include <QAbstractSpinBox>
#include <QDialog>
#include <QMenuBar>
#include <QTextBrowser>

using namespace mirov;
using mirov::test::MainFixture;

namespace {

// Gathers warnings during start-up; it is a plain global because a QtMessageHandler is a bare
// function pointer and cannot capture.
QStringList missingControls;

void collectMissingControls(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only warnings beginning with that text are kept; the handler passes no message on, so all
    // others are dropped while it is installed.
    if (type == QtWarningMsg && message.startsWith("No control named"))
        missingControls << message;
}

class HelpAndKeysTest : public MainFixture {
protected:
    // The seven windows, each made the way the program makes it.
    std::vector<QMainWindow*> windows()
    {
        // param() and profile() are reached through diffimage, the window that owns them.
        image::DiffimageWindow& diffimage = main->diffimage();
        return {main.get(),       &diffimage,       &diffimage.param(), &diffimage.profile(),
                &main->pattern(), &main->zaxis(),   &main->utility()};
    }

    // The boxes of `window` itself, not those of the windows it owns.
    static QList<QLineEdit*> boxesOf(QMainWindow* window)
    {
        // findChildren also returns boxes of windows parented to this one; comparing window()
        // keeps only the boxes shown in this window.
        QList<QLineEdit*> own;
        for (QLineEdit* b : window->findChildren<QLineEdit*>())
            if (b->window() == window)
                own << b;
        return own;
    }

    // Collects the menu-bar actions and the actions of their menus, one level deep; deeper
    // submenus are not walked.
    static QList<QAction*> menuActions(QMainWindow* window)
    {
        QList<QAction*> all;
        for (QAction* a : window->menuBar()->actions()) {
            all << a;
            if (a->menu())
                all << a->menu()->actions();
        }
        return all;
    }

    void activate(QWidget* window)
    {
        window->show();
        QApplication::setActiveWindow(window);
        // Inside a void helper a failed ASSERT only returns from the helper, not from the test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
};

} // namespace

TEST_F(HelpAndKeysTest, everyBoxTheUserTypesInHasATooltip)
{
    missingControls.clear();
    // The handler stays installed across start() and windows(), since those build the windows and
    // their controls, and it is restored before any check.
    const QtMessageHandler previous = qInstallMessageHandler(collectMissingControls);
    start();
    const std::vector<QMainWindow*> all = windows();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(missingControls.isEmpty()) << missingControls.join('\n').toStdString();

    for (QMainWindow* w : all) {
        for (QLineEdit* b : boxesOf(w)) {
            if (!b->isReadOnly()) {
                // A spin box's own line edit shows the spin box's tooltip.
                const auto* spin = qobject_cast<QAbstractSpinBox*>(b->parentWidget());
                EXPECT_FALSE((spin ? spin->toolTip() : b->toolTip()).isEmpty())
                    << w->objectName().toStdString() << " " << b->objectName().toStdString();
            }
        }
    }
}

TEST_F(HelpAndKeysTest, everyWindowHasQuitAndHelpInItsMenus)
{
    start();
    for (QMainWindow* w : windows()) {
        QStringList keys;
        // Shortcuts are compared in their text form, so Ctrl+Q and F1 must each be set on a menu
        // action of that window.
        for (QAction* a : menuActions(w))
            keys << a->shortcut().toString();
        EXPECT_TRUE(keys.contains("Ctrl+Q")) << w->objectName().toStdString();
        EXPECT_TRUE(keys.contains("F1")) << w->objectName().toStdString();
    }
    // The Main window quits by its own End.
    EXPECT_EQ(find<QAction>("end2")->shortcut(), QKeySequence("Ctrl+Q"));
}

TEST_F(HelpAndKeysTest, f1ShowsTheOneHelpWindowWithTheManual)
{
    start();
    // The window must be active for the simulated F1 key to reach its shortcuts.
    activate(main.get());
    QTest::keyClick(main.get(), Qt::Key_F1);
    auto* help = main->findChild<QWidget*>("Help");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    const QString manual = help->findChild<QTextBrowser*>("HelpBrowser")->toPlainText();
    for (const char* part : {"Indexing typed distances", "24 solutions", "D-R-max(%)", "Parameter_New_for_MIROV",
                             "mirov-cli"})
        EXPECT_TRUE(manual.contains(part)) << part;

    // F1 in another window brings the same window forward.
    help->hide();
    activate(&main->pattern());
    QTest::keyClick(&main->pattern(), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
    // Only one Help child exists under main, so the second F1 reused the window rather than making
    // another.
    EXPECT_EQ(main->findChildren<QWidget*>("Help").size(), 1);
}

TEST_F(HelpAndKeysTest, aboutShowsTheVersion)
{
    start();
    find<QAction>("helpAbout")->trigger();
    auto* about = main->findChild<QDialog*>("About");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    const QString text = about->findChild<QLabel*>("AboutText")->text();
    EXPECT_TRUE(text.contains(QString("MIROV ") + MIROV_VERSION)) << text.toStdString();
    EXPECT_TRUE(text.contains(qVersion())) << text.toStdString();
    // findChild without a name returns the first QLabel found, and that label must carry a
    // picture.
    EXPECT_FALSE(about->findChild<QLabel*>()->pixmap().isNull());
}

TEST_F(HelpAndKeysTest, tabPassesTheBoxesThatOnlyShowResults)
{
    start();
    for (QMainWindow* w : windows()) {
        for (QLineEdit* b : boxesOf(w)) {
            if (b->isReadOnly()) {
                // Boxes that only show results must not take focus by Tab at all.
                EXPECT_FALSE(b->focusPolicy() & Qt::TabFocus) << b->objectName().toStdString();
            }
        }
    }

    activate(main.get());
    box("Text1")->setFocus();
    QStringList reached;
    // Sixty Tab presses go round the Main window's focus chain, and any read-only box reached on
    // the way is recorded.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* b = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (b && b->isReadOnly())
            reached << b->objectName();
    }
    EXPECT_TRUE(reached.isEmpty()) << reached.join(' ').toStdString();
}

TEST_F(HelpAndKeysTest, ctrlOAndCtrlSRunTheWindowsFileCommands)
{
    test::ScopedScriptedDialogs dialogs;
    start();
    activate(main.get());
    QTest::keyClick(main.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(main.get(), Qt::Key_S, Qt::ControlModifier);
    activate(&main->diffimage());
    QTest::keyClick(&main->diffimage(), Qt::Key_O, Qt::ControlModifier);
    // Each entry is the dialog kind and its filter. The Main window's open and save dialogs have
    // no filter, while the image window's open dialog asks for BMP files.
    EXPECT_EQ(dialogs->asked, (QStringList{"open:", "save:", "open:BMP (*.bmp)"}));
}

TEST_F(HelpAndKeysTest, aTypedDecimalCommaIsReadAsBeforeAndReported)
{
    start();
    type("Text1", "4,05");
    // Reading stops at the comma, so a is 4, and the status line quotes the dropped part.
    EXPECT_EQ(state().cell.CellA(), 4);
    EXPECT_TRUE(main->statusText().contains("the part after the comma (\",05\") was ignored"))
        << main->statusText().toStdString();
}

TEST_F(HelpAndKeysTest, theBoxesWithoutCaptionsHaveOne)
{
    start();
    zaxis::ZaxisWindow& map = main->zaxis();
    // Each of u, v and w must have a label with that text whose buddy is the box.
    for (auto [letter, b] : {std::pair{"u", map.Text4}, {"v", map.Text5}, {"w", map.Text6}}) {
        bool labelled = false;
        for (QLabel* l : map.findChildren<QLabel*>())
            labelled = labelled || (l->buddy() == b && l->text() == letter);
        EXPECT_TRUE(labelled) << letter;
    }
    bool fileCaption = false;
    for (QLabel* l : main->centralWidget()->findChildren<QLabel*>())
        fileCaption = fileCaption || l->text() == "cell file:";
    EXPECT_TRUE(fileCaption);
}
