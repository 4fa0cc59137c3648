#pragma once
// What the monkey says when the program dies or hangs: the seed and every event so far,
// written to stderr from a crash signal or from a watchdog that ends a frozen event.

#include <QString>

namespace mirov::test {

class LastWords {
public:
    // Installs the crash handlers and starts the watchdog; freezeSeconds is how long one
    // user input (one key, one click...) may run before the process is ended.
    LastWords(const QString& header, int freezeSeconds);
    ~LastWords();
    LastWords(const LastWords&) = delete;
    LastWords& operator=(const LastWords&) = delete;

    void eventStarts(const QString& line); // a new line
    void update(const QString& line);      // the current line, now with more answers
    void eventEnds();
    // The watchdog counts from the start of each input until the event ends.
    void inputStarts();
};

} // namespace mirov::test
