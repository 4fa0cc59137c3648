#pragma once
// Test double for the dialogs: answers every file dialog and input box from a queue
// (an empty answer is a cancel) and records what was asked.

#include "ui/dialogs.hpp"

#include <QStringList>
#include <deque>

namespace mirov::test {

class ScriptedDialogs : public ui::Dialogs {
public:
    std::deque<QString> answers; // next answer first; empty queue answers "" (cancel)
    QStringList asked;           // "open:<filter>", "save:<filter>", "input:<title>|<prompt>"

    QString openFile(QWidget* parent, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& filter) override;
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title) override;

private:
    QString next();
};

// Installs a ScriptedDialogs for the lifetime of the object and gives access to it.
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScriptedDialogs& operator*() { return *dialogs_; }
    ScriptedDialogs* operator->() { return dialogs_; }

private:
    ScriptedDialogs* dialogs_;
    std::unique_ptr<ui::Dialogs> previous_;
};

} // namespace mirov::test
