#pragma once
// The monkey: picks a random event among the controls that a user could reach now (shown
// and enabled), performs it like the user would, and answers the dialogs it opens.

#include "dice.hpp"
#include "event.hpp"
#include "support/scripteddialogs.hpp"
#include "testfiles.hpp"
#include "ui/window.hpp"

#include <functional>
#include <vector>

namespace mirov::test {

class Monkey {
public:
    // windows: every window of the program, Main first.
    Monkey(std::vector<ui::Window*> windows, const TestFiles& files, ScriptedDialogs& dialogs,
           uint32_t seed);

    Event next();

    // Performs the event; in a replay its recorded answers are given to the dialogs,
    // otherwise the dialogs are answered at random and the answers added to it. Returns
    // the longest time in milliseconds that a single user input of the event took (one
    // key, one click, one mouse movement, with the work it queued), or -1 when the event's
    // control does not exist.
    double perform(Event& e, bool replay);

    // A modal dialog or popup menu that the last event opened (the program should show
    // none; it is closed so the run goes on), or empty.
    QString modalOpened() const { return modal_; }

    // Told of every answer given at random, as it is given.
    std::function<void(const QString& answer)> answered;

private:
    ui::Window* window(const QString& name) const;
    QString answer(const QString& question);
    QString resolved(const QString& answer) const;
    void closeModal();

    std::vector<ui::Window*> windows_;
    const TestFiles& files_;
    ScriptedDialogs& dialogs_;
    Dice dice_;
    Event* current_ = nullptr; // the event being performed without a script
    QString modal_;
    qint64 answeringNs_ = 0; // time spent answering dialogs, left out of the events' times
};

} // namespace mirov::test
