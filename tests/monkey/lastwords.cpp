/*
 * Keeps a running transcript (a header, then one line per event) in file-level globals and writes
 * it to stderr with raw write calls from a crash signal handler or from a watchdog thread. The
 * caller calls eventStarts, then inputStarts before each input and update whenever the line gains
 * answers, then eventEnds. The watchdog ends the process when one input has run longer than
 * freezeSeconds, counted from the last inputStarts. All of this state is shared by every LastWords
 * object.
 */
#include "lastwords.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

namespace mirov::test {

namespace {

using Clock = std::chrono::steady_clock;

// Plain globals: a signal handler can reach nothing else.
std::mutex guard;
std::string words;      // header and one line per event, kept ahead of the events
// update cuts words back to this offset and writes the running event's line again.
size_t lineStart = 0;   // of the running event's line
// Atomic because inputStarts stores it without taking guard.
std::atomic<Clock::rep> startedAt{0}; // of the running input; 0 between events
std::atomic<bool> stopping{false};
std::condition_variable wake;
std::thread watchdog;
constexpr int Signals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

// write may take only part of the data, so it loops; it gives up on an error or a zero return. It
// uses write rather than stdio so that it can run inside a signal handler.
void writeAll(const char* data, size_t size)
{
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::write(STDERR_FILENO, data + done, size - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

void say(const std::string& what)
{
    writeAll("\n", 1);
    writeAll(what.data(), what.size());
    writeAll("\n", 1);
    // The running event's line has no newline yet, so the transcript ends with it.
    writeAll(words.data(), words.size());
    writeAll("\n", 1);
}

extern "C" void onCrash(int signal)
{
    say("monkey: the program crashed (signal) during the last event below.");
    // Restoring the default action and raising again ends the process by the same signal, after
    // the words are out.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Wakes every 200 ms or on notify. Example: with freezeSeconds 30, a startedAt more than 30 s of
// steady_clock ticks ago ends the process. _Exit skips destructors, so the frozen main thread is
// never waited on.
void watch(int freezeSeconds)
{
    std::unique_lock lock(guard);
    while (!stopping) {
        wake.wait_for(lock, std::chrono::milliseconds(200));
        const Clock::rep started = startedAt;
        if (started != 0 && Clock::now().time_since_epoch().count() - started >
                                std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(freezeSeconds)).count()) {
            say("monkey: one input of the last event below has run for " + std::to_string(freezeSeconds) +
                " s; the program is taken as frozen.");
            std::_Exit(EXIT_FAILURE);
        }
    }
}

} // namespace

LastWords::LastWords(const QString& header, int freezeSeconds)
{
    words = header.toStdString() + "\n";
    // Reserves 4 MiB so that appending lines does not move the buffer that a signal handler may be
    // reading.
    words.reserve(1 << 22);
    for (int s : Signals)
        std::signal(s, onCrash);
    stopping = false;
    watchdog = std::thread(watch, freezeSeconds);
}

LastWords::~LastWords()
{
    {
        // stopping is set under guard, so watch cannot check it and then start waiting after the
        // notify has already passed.
        std::lock_guard lock(guard);
        stopping = true;
    }
    wake.notify_all();
    // The thread is joined before the handlers are reset, so the watchdog stays in force until it
    // has stopped.
    watchdog.join();
    for (int s : Signals)
        std::signal(s, SIG_DFL);
}

void LastWords::eventStarts(const QString& line)
{
    std::lock_guard lock(guard);
    lineStart = words.size();
    words += line.toStdString();
}

void LastWords::inputStarts()
{
    startedAt = Clock::now().time_since_epoch().count();
}

void LastWords::update(const QString& line)
{
    std::lock_guard lock(guard);
    words.resize(lineStart);
    words += line.toStdString();
}

void LastWords::eventEnds()
{
    std::lock_guard lock(guard);
    words += "\n";
    // A zero startedAt makes the watchdog ignore the time between events.
    startedAt = 0;
}

} // namespace mirov::test
