/*
 * Implements the dialog interface: QtDialogs passes each call to the standard Qt file and input
 * dialogs, and dialogs() returns either a replacement held in a function-local static or a static
 * QtDialogs. setDialogs swaps in the replacement and gives the old one back, so a test can put it
 * back afterwards.
 */
#include "gui/ui/dialogs.hpp"

#include <QFileDialog>
#include <QInputDialog>

namespace mirov::ui {

QString QtDialogs::openFile(QWidget* parent, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, QString(), QString(), filter);
}

QString QtDialogs::inputBox(QWidget* parent, const QString& prompt, const QString& title)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(), &ok);
    // getText reports a cancel through ok, and any text typed before cancelling is then dropped,
    // so a cancel always gives an empty string.
    return ok ? text : QString();
}

namespace {

// Null while the default Qt dialogs are in force.
std::unique_ptr<Dialogs>& installed()
{
    static std::unique_ptr<Dialogs> replacement;
    return replacement;
}

} // namespace

Dialogs& dialogs()
{
    static QtDialogs standard;
    if (installed())
        return *installed();
    return standard;
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> replacement)
{
    // Moving out leaves installed() null, so passing nullptr makes dialogs() fall back to the
    // static QtDialogs.
    std::unique_ptr<Dialogs> previous = std::move(installed());
    installed() = std::move(replacement);
    return previous;
}

} // namespace mirov::ui
