#pragma once
// Test double for the dialogs: answers every file dialog and input box from a queue
// (an empty answer is a cancel), or from a function once the queue is empty, and records
// what was asked.

#include "gui/ui/dialogs.hpp"

#include <QStringList>
#include <deque>
#include <functional>

namespace mirov::test {

class ScriptedDialogs : public ui::Dialogs {
public:
    std::deque<QString> answers; // next answer first; empty queue answers "" (cancel)
    QStringList asked;           // "open:<filter>", "save:<filter>", "input:<title>|<prompt>"
    // Answers the question (as recorded in asked) when the queue is empty; unset cancels.
    std::function<QString(const QString& question)> answerWhenEmpty;

    QString openFile(QWidget* parent, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& filter) override;
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title) override;

private:
    QString answer(const QString& question);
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
