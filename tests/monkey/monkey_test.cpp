// Random-event test: opens every window and fires seeded random user events at them (typing
// numbers of every size and sign, text and empty boxes, buttons, menus, list lines, combo
// choices, drags on pictures, windows shown, closed and resized; file dialogs answered with
// good and bad files, input boxes with any text). It fails on a crash, on "nan" or "inf"
// shown in any box, label, list or status line, on a dialog or menu that blocks the
// windows, and on any single user input (one key, one click, one mouse movement) that takes
// more than 2 seconds (10 under the sanitizers), both on the clock and in processor time (so
// that a busy machine does not count as a slow program).
//
// A failure prints the seed and every event so far, one line each; every run writes its
// events to monkey-<seed>.events in the working folder. To replay:
//   MIROV_MONKEY_SEED=<seed> MIROV_MONKEY_EVENTS=<failing index + 1> ./build/tests/test_monkey
//   MIROV_MONKEY_REPLAY=monkey-<seed>.events ./build/tests/test_monkey   (lines may be removed)
// MIROV_MONKEY_SECONDS bounds the run (default 60; unbounded when only a count is given),
// MIROV_MONKEY_KEEP_GOING=1 reports every distinct fault instead of stopping at the first.
// An input that runs for MIROV_MONKEY_FREEZE_SECONDS (default 30) is taken as frozen and
// ends the process with the same list on stderr, as does a crash.

#include "lastwords.hpp"
#include "monkey.hpp"
#include "screencheck.hpp"

#include "core/common/filestore.hpp"
#include "gui/calc/utilitywindow.hpp"
#include "gui/image/diffimagewindow.hpp"
#include "gui/image/paramwindow.hpp"
#include "gui/pattern/patternwindow.hpp"
#include "gui/shell/mainwindow.hpp"
#include "gui/zaxis/zaxiswindow.hpp"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTextStream>
#include <cstdio>
#include <gtest/gtest.h>

namespace mirov::test {
namespace {

#ifndef MIROV_MONKEY_SLOW_SECONDS
#define MIROV_MONKEY_SLOW_SECONDS 2
#endif
constexpr double SlowMilliseconds = MIROV_MONKEY_SLOW_SECONDS * 1000.0;

struct Settings {
    uint32_t seed = 1;
    long long events = -1; // -1: as many as the time allows
    double seconds = 60;   // < 0: no limit
    QString replay;        // a file of event lines instead of the seed's events
    bool keepGoing = false;
    int freezeSeconds = 30;
};

Settings settingsFromEnvironment()
{
    Settings s;
    if (qEnvironmentVariableIsSet("MIROV_MONKEY_SEED"))
        s.seed = qEnvironmentVariable("MIROV_MONKEY_SEED").toUInt();
    if (qEnvironmentVariableIsSet("MIROV_MONKEY_EVENTS")) {
        s.events = qEnvironmentVariable("MIROV_MONKEY_EVENTS").toLongLong();
        s.seconds = -1;
    }
    if (qEnvironmentVariableIsSet("MIROV_MONKEY_SECONDS"))
        s.seconds = qEnvironmentVariable("MIROV_MONKEY_SECONDS").toDouble();
    s.replay = qEnvironmentVariable("MIROV_MONKEY_REPLAY");
    s.keepGoing = qEnvironmentVariableIntValue("MIROV_MONKEY_KEEP_GOING") != 0;
    if (qEnvironmentVariableIsSet("MIROV_MONKEY_FREEZE_SECONDS"))
        s.freezeSeconds = qEnvironmentVariableIntValue("MIROV_MONKEY_FREEZE_SECONDS");
    return s;
}

std::vector<Event> readReplay(const QString& path)
{
    std::vector<Event> events;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    QTextStream in(&f);
    while (!in.atEnd())
        if (std::optional<Event> e = parseEvent(in.readLine()))
            events.push_back(*e);
    return events;
}

std::vector<ui::Window*> openEveryWindow(shell::MainWindow& main)
{
    std::vector<ui::Window*> windows{&main,
                                     &main.pattern(),
                                     &main.zaxis(),
                                     &main.diffimage(),
                                     &main.diffimage().param(),
                                     &main.diffimage().profile(),
                                     &main.utility()};
    for (ui::Window* w : windows)
        w->show();
    return windows;
}

void print(const QString& text)
{
    std::fputs((text + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// The events of a run so far and the faults they met, each told once (per place when the
// run goes on after a fault).
class Record {
public:
    explicit Record(const Settings& s)
        : settings_(s),
          source_(s.replay.isEmpty() ? QString("seed %1").arg(s.seed) : "replay of " + s.replay),
          file_(QString("monkey-%1.events").arg(s.replay.isEmpty() ? QString::number(s.seed) : "replay"))
    {
    }

    const QString& source() const { return source_; }
    int faults() const { return faults_; }
    void add(const QString& line) { lines_.push_back(line); }

    // False when the run should stop.
    bool fault(int index, const QString& what, const QString& place)
    {
        if (told_.contains(place))
            return true;
        told_.insert(place);
        ++faults_;
        const QString replay = settings_.replay.isEmpty()
                                   ? QString("MIROV_MONKEY_SEED=%1 MIROV_MONKEY_EVENTS=%2").arg(settings_.seed).arg(index + 1)
                                   : "MIROV_MONKEY_REPLAY=" + settings_.replay;
        print(QString("monkey: %1, event #%2 failed: %3\nReplay: %4 test_monkey, or MIROV_MONKEY_REPLAY=%5 "
                      "(written at the end of the run). The events:")
                  .arg(source_)
                  .arg(index)
                  .arg(what, replay, file_));
        for (const QString& line : lines_)
            print(line);
        ADD_FAILURE() << source_.toStdString() << ", event #" << index << ": " << what.toStdString();
        return settings_.keepGoing;
    }

    void write() const
    {
        QFile out(file_);
        if (out.open(QIODevice::WriteOnly | QIODevice::Text))
            for (const QString& line : lines_)
                out.write((line + "\n").toUtf8());
    }

private:
    const Settings& settings_;
    const QString source_, file_;
    std::vector<QString> lines_;
    QSet<QString> told_;
    int faults_ = 0;
};

// Checks the windows after event i; false when the run should stop.
bool check(Record& record, int i, const Event& e, const StepTime& time, const Monkey& monkey,
           const std::vector<ui::Window*>& windows)
{
    bool goOn = true;
    if (!monkey.blocked().isEmpty())
        goOn = record.fault(i, monkey.blocked(), monkey.blocked());
    if (time.ms() > SlowMilliseconds)
        goOn = record.fault(i,
                            QString("one input took %1 s (%2 s of processor time)")
                                .arg(time.wallMs / 1000, 0, 'f', 1)
                                .arg(time.processorMs / 1000, 0, 'f', 1),
                            "slow " + e.window + "/" + e.control) &&
               goOn;
    if (const auto shown = findShownNonNumber(windows))
        goOn = record.fault(i, QString("%1 shows \"%2\"").arg(shown->where, shown->text), shown->where) && goOn;
    return goOn;
}

// The offscreen platform warns at every raise() and size hint of a shown window; thousands
// of such lines would bury the report.
QtMessageHandler loudHandler = nullptr;
void quietPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        loudHandler(type, context, message);
}

} // namespace

TEST(Monkey, NonNumberTokens)
{
    for (const char* shown : {"nan", "-nan", "NaN", "inf", "-inf", "+INF", "Infinity", "1.#INF", "-1.#IND",
                              "1.#QNAN", "d = inf mm", "(nan)", "x=-inf,", "1.#INF00"})
        EXPECT_TRUE(holdsNonNumber(shown)) << shown;
    for (const char* shown : {"Info", "information", "infinite", "Nanometre", "banana", "0.1 mm", "",
                              "1E+39", "INFO: done", "nan_x", "xinf"})
        EXPECT_FALSE(holdsNonNumber(shown)) << shown;
}

TEST(Monkey, RandomEventsLeaveEveryWindowSound)
{
    loudHandler = qInstallMessageHandler(quietPlatform);
    const Settings settings = settingsFromEnvironment();
    const std::vector<Event> replay = settings.replay.isEmpty() ? std::vector<Event>{} : readReplay(settings.replay);
    TestFiles files;
    ASSERT_TRUE(files.ok());
    setParameterFolder(files.parameterFolder());
    ScopedScriptedDialogs dialogs;
    shell::MainWindow main;
    const std::vector<ui::Window*> windows = openEveryWindow(main);
    Monkey monkey(windows, files, *dialogs, settings.seed);
    Record record(settings);
    LastWords lastWords("monkey: " + record.source(), settings.freezeSeconds);
    monkey.inputStarts = [&] { lastWords.inputStarts(); };

    if (const auto shown = findShownNonNumber(windows))
        record.fault(-1, QString("at start, %1 shows \"%2\"").arg(shown->where, shown->text), "start");
    QElapsedTimer clock;
    clock.start();
    auto more = [&](int i) {
        if (!replay.empty())
            return i < static_cast<int>(replay.size());
        return (settings.events < 0 || i < settings.events) &&
               (settings.seconds < 0 || clock.elapsed() < settings.seconds * 1000);
    };
    int done = 0, slowest = -1;
    StepTime slowestTime;
    for (int i = 0; more(i); ++i) {
        Event e = replay.empty() ? monkey.next() : replay[static_cast<size_t>(i)];
        lastWords.eventStarts(describe(i, e));
        monkey.answered = [&](const QString&) { lastWords.update(describe(i, e)); };
        const std::optional<StepTime> time = monkey.perform(e, !replay.empty());
        lastWords.eventEnds();
        record.add(describe(i, e));
        ++done;
        if (!time) {
            print("monkey: " + describe(i, e) + ": no such control now; skipped.");
            continue;
        }
        if (time->ms() > slowestTime.ms()) {
            slowestTime = *time;
            slowest = i;
        }
        if (!check(record, i, e, *time, monkey, windows))
            break;
    }
    record.write();
    print(QString("monkey: %1, %2 events in %3 s, slowest #%4 (%5 ms), %6 fault(s)")
              .arg(record.source())
              .arg(done)
              .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
              .arg(slowest)
              .arg(slowestTime.wallMs, 0, 'f', 0)
              .arg(record.faults()));
    setParameterFolder({});
    qInstallMessageHandler(loudHandler);
}

} // namespace mirov::test
