/*
 * Drives the program as a user would. choicesIn lists what can be done in each window right now.
 * next picks a kind of event by weight among the kinds that have a target, then picks a target at
 * random. perform finds the window and control again by name, plays the event with Qt test input,
 * and times each single input with Steps. Dialogs that run out of scripted answers call answer
 * through ScriptedDialogs; answer adds its random answers to the current event, and resolved turns
 * them into a file path or a text. Every random draw, in next and in answer alike, comes from
 * dice_, so a seed repeats its run only when the same dialogs ask in the same order.
 */
#include "monkey.hpp"

#include "gui/ui/picturebox.hpp"
#include "typedtext.hpp"
#include "windowtree.hpp"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <ctime>

namespace mirov::test {

namespace {

// "End" closes the Main window and with it the program; nothing is left to test after it.
bool endsProgram(const QObject* o)
{
    // Trigger events are never drawn for this action.
    return o->objectName() == "end2";
}

bool reachable(const QWidget* w)
{
    // Widgets without an objectName are never targets.
    return w->isVisible() && w->isEnabled() && !w->objectName().isEmpty();
}

bool typable(QWidget* w)
{
    // Line edits inside a combo box or spin box are left out.
    auto* edit = qobject_cast<QLineEdit*>(w);
    return edit && !edit->isReadOnly() && !qobject_cast<QComboBox*>(w->parent()) &&
           !qobject_cast<QAbstractSpinBox*>(w->parent());
}

// What a user can do now, by kind of event.
struct Choices {
    // Kinds counts the kinds and sizes the arrays below.
    enum Kind { Type, Paste, Enter, Click, Toggle, Choose, Line, Trigger, Drag, Hover, Show, Close, Resize, Kinds };
    // Relative odds in Kind order. Example: if only Type, Click and Resize have targets, total is
    // 47 and Type comes up 30 times in 47.
    static constexpr std::array<int, Kinds> weight{30, 5, 6, 15, 8, 3, 6, 9, 10, 3, 2, 1, 2};
    static constexpr std::array<const char*, Kinds> verb{"type",    "paste", "enter", "click", "toggle",
                                                         "choose",  "line",  "trigger", "drag", "hover",
                                                         "show",    "close", "resize"};
    // For each kind, pairs of window and target; the target is null for window events.
    std::array<std::vector<std::pair<ui::Window*, QObject*>>, Kinds> targets;

    void add(Kind k, ui::Window* w, QObject* o) { targets[k].emplace_back(w, o); }
};

Choices choicesIn(const std::vector<ui::Window*>& windows)
{
    Choices c;
    for (ui::Window* window : windows) {
        // A hidden window offers only Show; its controls are not looked at.
        if (!window->isVisible()) {
            c.add(Choices::Show, window, nullptr);
            continue;
        }
        // The first window, Main, is never closed.
        if (window != windows.front())
            c.add(Choices::Close, window, nullptr);
        c.add(Choices::Resize, window, nullptr);
        for (QWidget* w : controlsOf(*window)) {
            if (!reachable(w))
                continue;
            if (typable(w)) {
                // Check boxes and radio buttons are tested before QAbstractButton, which they
                // derive from, so they are toggled and never clicked.
                for (auto k : {Choices::Type, Choices::Paste, Choices::Enter})
                    c.add(k, window, w);
            } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
                c.add(Choices::Toggle, window, w);
            } else if (qobject_cast<QAbstractButton*>(w)) {
                c.add(Choices::Click, window, w);
            } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->count() > 0) {
                c.add(Choices::Choose, window, w);
            } else if (auto* view = qobject_cast<QAbstractItemView*>(w);
                       view && view->model() && view->model()->rowCount(view->rootIndex()) > 0) {
                c.add(Choices::Line, window, w);
            } else if (qobject_cast<ui::PictureBox*>(w)) {
                for (auto k : {Choices::Drag, Choices::Hover})
                    c.add(k, window, w);
            }
        }
        for (QAction* a : actionsOf(*window))
            if (a->isEnabled() && a->isVisible() && !endsProgram(a))
                c.add(Choices::Trigger, window, a);
    }
    return c;
}

// A position in fractions of the picture: mostly on it, sometimes around or far beyond.
double place(Dice& dice)
{
    // The outer range lands on the picture half the time, so about 0.8 + 0.2 × 0.5 = 90% of places
    // fall on it.
    return dice.chance(0.8) ? dice.between(0, 1) : dice.between(-0.5, 1.5);
}

// The slowest of the timed steps of one event, without the monkey's own time (answering
// dialogs) inside them.
class Steps {
public:
    // Keeps references to the caller's counter and callback, which must outlive the Steps object.
    Steps(const qint64& monkeyNs, const std::function<void()>& starts) : monkeyNs_(monkeyNs), starts_(starts) {}
    void operator()(const std::function<void()>& step)
    {
        // Tells the watchdog that a new input starts.
        if (starts_)
            starts_();
        const qint64 monkeyBefore = monkeyNs_;
        const std::clock_t processorBefore = std::clock();
        QElapsedTimer timer;
        timer.start();
        step();
        // Events that the input queued are processed here, so their work counts toward the input's
        // time.
        QApplication::processEvents();
        // Time spent answering dialogs during the step comes off both clocks. Example: 500 ms on
        // the clock with 120 ms of answering counts as 380 ms.
        const double monkeyMs = (monkeyNs_ - monkeyBefore) / 1e6;
        const StepTime t{timer.nsecsElapsed() / 1e6 - monkeyMs,
                         1000.0 * (std::clock() - processorBefore) / CLOCKS_PER_SEC - monkeyMs};
        if (t.ms() > slowest_.ms())
            slowest_ = t;
    }
    StepTime slowest() const { return slowest_; }

private:
    const qint64& monkeyNs_;
    const std::function<void()>& starts_;
    StepTime slowest_;
};

void mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The event is sent directly to the widget, so it is handled before sendEvent returns; the
    // global position comes from mapToGlobal.
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Texts longer than this go in at once, as a user would paste them: typing hundreds of
// digits key by key only repeats the box's handling of the first few.
constexpr int LongestTyped = 12;

void typeInto(Steps& step, QLineEdit* box, const QString& text)
{
    // The box is cleared first with select-all and Delete, so the new text replaces the old.
    step([box] {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
    });
    if (text.size() > LongestTyped) {
        step([&] { box->insert(text); });
        return;
    }
    for (QChar c : text) {
        const QChar upper = c.toUpper();
        // Printable ASCII maps to the key code of its upper case, since Qt letter keys use
        // upper-case codes: 'e' becomes Key_E with the text "e". Anything else is sent as
        // Key_unknown with its text.
        const auto key = upper.unicode() < 0x80 && upper.isPrint() ? Qt::Key(upper.unicode()) : Qt::Key_unknown;
        step([&] { QTest::sendKeyEvent(QTest::Click, box, key, QString(c), Qt::NoModifier); });
    }
}

void drag(Steps& step, QWidget* w, const std::vector<double>& n)
{
    // A button number of 2 means the right button; any other value means the left.
    const Qt::MouseButton button = n[0] == 2 ? Qt::RightButton : Qt::LeftButton;
    // Fractions times the size: 0.25 of a 400-pixel-wide picture is x = 100. Negative fractions
    // give points outside the widget.
    const QPointF from(n[1] * w->width(), n[2] * w->height()), to(n[3] * w->width(), n[4] * w->height());
    step([&] { mouse(w, QEvent::MouseButtonPress, from, button, button); });
    // Four moves at quarter points, each its own step, with the button held.
    for (int i = 1; i <= 4; ++i)
        step([&] { mouse(w, QEvent::MouseMove, from + (to - from) * i / 4.0, Qt::NoButton, button); });
    step([&] { mouse(w, QEvent::MouseButtonRelease, to, button, Qt::NoButton); });
}

void clickLine(Steps& step, QAbstractItemView* view, int row)
{
    const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
    // A row that no longer exists in a replay does nothing.
    if (!index.isValid())
        return;
    step([&] {
        // Scrolls first so that the centre of the line lies inside the viewport.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    });
}

} // namespace

Monkey::Monkey(std::vector<ui::Window*> windows, const TestFiles& files, ScriptedDialogs& dialogs,
               uint32_t seed)
    : windows_(std::move(windows)), files_(files), dialogs_(dialogs), dice_(seed)
{
    // Dialogs ask answer only once the scripted answers are used up.
    dialogs_.answerWhenEmpty = [this](const QString& question) { return answer(question); };
}

Event Monkey::next()
{
    const Choices c = choicesIn(windows_);
    int total = 0;
    // Only kinds that have targets count. Every window offers Show or Resize, so total is above
    // zero when there are windows. Example: Type, Paste and Enter present with a roll of 33: 33 −
    // 30 = 3, and 3 < 5 picks Paste.
    for (int k = 0; k < Choices::Kinds; ++k)
        total += c.targets[k].empty() ? 0 : Choices::weight[k];
    int roll = dice_.below(total);
    int kind = 0;
    for (; kind < Choices::Kinds; ++kind) {
        if (c.targets[kind].empty())
            continue;
        if (roll < Choices::weight[kind])
            break;
        roll -= Choices::weight[kind];
    }
    const auto& targets = c.targets[kind];
    const auto [window, target] = targets[dice_.below(static_cast<int>(targets.size()))];

    Event e;
    e.window = window->objectName();
    // Keeps what follows the first '/' of controlName's result.
    e.control = target ? controlName(*window, target).section('/', 1) : QString();
    e.verb = Choices::verb[kind];
    switch (kind) {
    case Choices::Type:
    case Choices::Paste:
        e.text = typedText(dice_);
        e.enter = dice_.chance(0.5);
        break;
    case Choices::Choose:
        e.numbers = {double(dice_.below(qobject_cast<QComboBox*>(target)->count()))};
        break;
    case Choices::Line: {
        auto* view = qobject_cast<QAbstractItemView*>(target);
        e.numbers = {double(dice_.below(view->model()->rowCount(view->rootIndex())))};
        break;
    }
    case Choices::Drag:
        // The left button 85% of the time, otherwise the right.
        e.numbers = {dice_.chance(0.85) ? 1.0 : 2.0};
        for (int i = 0; i < 4; ++i)
            e.numbers.push_back(place(dice_));
        break;
    case Choices::Hover:
        e.numbers = {place(dice_), place(dice_)};
        break;
    case Choices::Resize:
        // Width 150 to 1920 and height 120 to 1200.
        e.numbers = {double(150 + dice_.below(1771)), double(120 + dice_.below(1081))};
        break;
    default:
        break;
    }
    return e;
}

std::optional<StepTime> Monkey::perform(Event& e, bool replay)
{
    ui::Window* w = window(e.window);
    // The control is looked up again by name, so an event read from a file can be played; nullopt
    // when it is missing.
    QObject* target = w && !e.control.isEmpty() ? findControl(*w, e.control) : nullptr;
    if (!w || (!e.control.isEmpty() && !target))
        return std::nullopt;
    dialogs_.answers.clear();
    // Recorded answers are resolved up front, and with current_ null, answer returns an empty
    // string once they run out.
    if (replay)
        for (const QString& a : e.answers)
            dialogs_.answers.push_back(resolved(a));
    current_ = replay ? nullptr : &e;
    blocked_.clear();
    // The monkey runs no event loop of its own: one running now is a dialog or a menu
    // waiting for an answer, which the timer finds from inside and closes. A long task
    // that shows its progress is cancelled as soon as it shows, as an impatient user would.
    QTimer modalWatch;
    // The timer fires only when something runs an event loop inside a step, that is, a dialog or a
    // menu waiting for input.
    QObject::connect(&modalWatch, &QTimer::timeout, [this] {
        if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            progress && progress->isVisible())
            progress->cancel();
        else if (QThread::currentThread()->loopLevel() > 0)
            closeModal("waited for an answer");
    });
    modalWatch.start(100);

    Steps step(answeringNs_, inputStarts);
    auto* box = qobject_cast<QLineEdit*>(target);
    auto* widget = qobject_cast<QWidget*>(target);
    const auto& n = e.numbers;
    // Type and paste act only on line edits; any verb that matches no branch runs no step.
    if (e.verb == "type" && box) {
        typeInto(step, box, e.text);
    } else if (e.verb == "paste" && box) {
        step([&] {
            box->selectAll();
            box->insert(e.text);
        });
    }
    // Enter follows the text when e.enter is set, or stands alone as the "enter" verb.
    if ((e.verb == "enter" || e.enter) && box)
        step([&] { QTest::keyClick(box, Qt::Key_Return); });
    if ((e.verb == "click" || e.verb == "toggle") && qobject_cast<QAbstractButton*>(target))
        step([&] { qobject_cast<QAbstractButton*>(target)->click(); });
    // As a choice in the open list does: the current item changes, then "activated".
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && e.verb == "choose" && n.size() == 1)
        step([&] {
            combo->setCurrentIndex(static_cast<int>(n[0]));
            emit combo->activated(combo->currentIndex());
        });
    if (auto* view = qobject_cast<QAbstractItemView*>(target); view && e.verb == "line" && n.size() == 1)
        clickLine(step, view, static_cast<int>(n[0]));
    if (auto* action = qobject_cast<QAction*>(target); action && e.verb == "trigger")
        step([&] { action->trigger(); });
    if (e.verb == "drag" && widget && n.size() == 5)
        drag(step, widget, n);
    if (e.verb == "hover" && widget && n.size() == 2)
        step([&] { mouse(widget, QEvent::MouseMove, {n[0] * widget->width(), n[1] * widget->height()},
                         Qt::NoButton, Qt::NoButton); });
    // Window events apply only when the event names no control.
    if (!target && e.verb == "show")
        step([w] {
            w->show();
            w->raise();
        });
    if (!target && e.verb == "close")
        step([w] { w->close(); });
    if (!target && e.verb == "resize" && n.size() == 2)
        step([&] { w->resize(static_cast<int>(n[0]), static_cast<int>(n[1])); });

    // Whatever is still open is closed and recorded in blocked_.
    closeModal("stayed open after the event");
    current_ = nullptr;
    dialogs_.answers.clear();
    // Zero when no step ran.
    return step.slowest();
}

void Monkey::closeModal(const QString& how)
{
    // A popup, such as a menu, takes precedence over a modal dialog.
    QWidget* modal = QApplication::activePopupWidget();
    if (!modal)
        modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    blocked_ = QString("%1 \"%2\" %3").arg(modal->metaObject()->className(), modal->windowTitle(), how);
    modal->close();
}

ui::Window* Monkey::window(const QString& name) const
{
    for (ui::Window* w : windows_)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QString Monkey::answer(const QString& question)
{
    // Outside a randomly drawn event there is no answer.
    if (!current_)
        return {};
    QElapsedTimer timer;
    timer.start();
    QString a;
    // Input questions are never cancelled; the others are cancelled one time in ten, and "open:"
    // questions pass the rest of the question to openName.
    if (question.startsWith("input:"))
        a = "text:" + typedText(dice_);
    else if (dice_.chance(0.1))
        a = ""; // cancelled
    else if (question.startsWith("open:"))
        a = "file:" + files_.openName(dice_, question.mid(5));
    else
        a = "file:" + files_.saveName(dice_);
    // The answer is added to the event, so describe writes it and a replay gives it back; answered
    // lets the caller rewrite the event's line in the transcript.
    current_->answers << a;
    if (answered)
        answered(a);
    // This time is subtracted from the step by Steps.
    answeringNs_ += timer.nsecsElapsed();
    return resolved(a);
}

QString Monkey::resolved(const QString& answer) const
{
    // A "file:" answer becomes a path in the test files folder; a "text:" answer becomes its text;
    // anything else, such as an empty cancel, becomes an empty string.
    if (answer.startsWith("file:"))
        return files_.path(answer.mid(5));
    if (answer.startsWith("text:"))
        return answer.mid(5);
    return {};
}

} // namespace mirov::test
