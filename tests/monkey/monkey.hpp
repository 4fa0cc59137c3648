#pragma once
// The monkey: picks a random event among the controls that a user could reach now (shown
// and enabled), performs it like the user would, and answers the dialogs it opens.

#include "dice.hpp"
#include "event.hpp"
#include "gui/ui/window.hpp"
#include "support/scripteddialogs.hpp"
#include "testfiles.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace mirov::test {

// How long one user input took: on the clock, and in processor time of this process,
// which other programs on the machine do not stretch. The lesser of the two counts.
struct StepTime {
    double wallMs = 0, processorMs = 0;
    double ms() const { return std::min(wallMs, processorMs); }
};

class Monkey {
public:
    // windows: every window of the program, Main first.
    Monkey(std::vector<ui::Window*> windows, const TestFiles& files, ScriptedDialogs& dialogs,
           uint32_t seed);

    Event next();

    // Performs the event; in a replay its recorded answers are given to the dialogs,
    // otherwise the dialogs are answered at random and the answers added to it. Returns
    // the time of its slowest single user input (one key, one click, one mouse movement,
    // with the work it queued), or nullopt when the event's control does not exist.
    std::optional<StepTime> perform(Event& e, bool replay);

    // A dialog or menu of the last event that blocked the windows (waited for an answer,
    // or stayed open after it), closed so the run goes on; empty when none did.
    QString blocked() const { return blocked_; }

    // Told as each user input of an event starts.
    std::function<void()> inputStarts;
    // Told of every answer given at random, as it is given.
    std::function<void(const QString& answer)> answered;

private:
    ui::Window* window(const QString& name) const;
    QString answer(const QString& question);
    QString resolved(const QString& answer) const;
    void closeModal(const QString& how);

    std::vector<ui::Window*> windows_;
    const TestFiles& files_;
    ScriptedDialogs& dialogs_;
    Dice dice_;
    Event* current_ = nullptr; // the event being performed without a script
    QString blocked_;
    qint64 answeringNs_ = 0; // time spent answering dialogs, left out of the events' times
};

} // namespace mirov::test
