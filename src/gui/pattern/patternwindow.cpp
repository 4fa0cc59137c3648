/*
 * Drives the Calculated Pattern window: typed values and button presses write into the shared
 * state through take, which refuses anything too large for a float. PatternDisp then copies that
 * state and the check boxes into a PatternRequest and PaintOptions, checks the request, and hands
 * the pair to draw, which simulates and paints it. The last accepted pair is kept in shown_, so a
 * resize repaints the same pattern. DRAW, rotations and zone-axis steps also emit mapNeedsUpdate.
 */
#include "gui/pattern/patternwindow.hpp"

#include "core/crystal/spacegroups.hpp"

#include "core/common/numtext.hpp"
#include "core/pattern/measurement.hpp"
#include "core/pattern/simulation.hpp"
#include "gui/pattern/patterntips.hpp"
#include "gui/ui/help.hpp"
#include "render/painting.hpp"

#include <QApplication>

#include <cmath>

namespace mirov::pattern {

namespace {

QString qt(const std::string& s)
{
    return QString::fromStdString(s);
}

// A double that converts to a finite 32-bit float.
// The hourglass for the length of a redraw.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Pointers to U, V and W, indexed 0 to 2 in the same order as zoneAxisBox's Text3, Text4 and
// Text5, so one index picks both the box and the value it feeds.
constexpr float SharedState::*zoneAxis[3] = {&SharedState::U, &SharedState::V, &SharedState::W};

} // namespace

PatternWindow::PatternWindow(SharedState& state, QWidget* parent)
    : ui::Window("Pattern", "Calculated Pattern", parent), s_(state)
{
    buildForm();
    buildMenus();
    connectControls();
    ui::applyToolTips(centralWidget(), patternToolTips());
    ui::addStandardMenus(this);
}

void PatternWindow::connectControls()
{
    // Text1 holds the full width and DispMax half of it, so typing 100 stores 50; Text7 is typed
    // in mrad and stored divided by 1000, so 5 becomes 0.005.
    connect(Text1, &QLineEdit::textChanged, this,
            [this](const QString& t) { take(s_.DispMax, Text1->value() / 2, t); });
    connect(Text2, &QLineEdit::textChanged, this,
            [this](const QString& t) { take(s_.Smax, Text2->value(), t); });
    connect(Text7, &QLineEdit::textChanged, this,
            [this](const QString& t) { take(s_.Iangle, Text7->value() / 1000, t); });

    const std::pair<QToolButton*, QToolButton*> arrows[3] = {{Uup, Udwn}, {Vup, Vdwn}, {Wup, Wdwn}};
    for (int i = 0; i < 3; ++i) {
        connect(zoneAxisBox(i), &QLineEdit::textChanged, this, [this, i] { zoneAxisChanged(i); });
        connect(arrows[i].first, &QToolButton::clicked, this, [this, i] { stepZoneAxis(i, 1); });
        connect(arrows[i].second, &QToolButton::clicked, this, [this, i] { stepZoneAxis(i, -1); });
    }

    // Enter only paints the ring over the present picture; the radius is not stored, and
    // PatternDisp reads Text6 again on its own.
    Text6->setEnterRule([this] {
        const double radius = Text6->value();
        if (toSingle(radius).has_value())
            PaintRing(*Picture1, static_cast<float>(radius), s_.Cconst);
    });
    // The ring's radius is read back from Label11's text, the Laue zone radius as last shown to
    // three decimals.
    connect(Command4, &QPushButton::clicked, this, [this] {
        PaintRing(*Picture1, static_cast<float>(valueOf(Label11->text().toStdString())), s_.Cconst);
    });

    connect(Command8, &QPushButton::clicked, this, &PatternWindow::Command8_Click);
    connect(Command2, &QPushButton::clicked, this, [this] { zoom(true); });
    connect(Command3, &QPushButton::clicked, this, [this] { zoom(false); });

    // The step is RotPitch in radians through 3.14159, taken when pressed; fine and
    // coarse buttons turn by a fifth of it and five times it.
    const struct {
        QAbstractButton* button;
        int times, parts;
    } turns[] = {
        {Command6, 1, 1}, {Command7, -1, 1}, {Command11, 1, 5},
        {Command12, -1, 5}, {Command9, 5, 1}, {Command10, -5, 1},
    };
    for (const auto& turn : turns)
        connect(turn.button, &QAbstractButton::clicked, this, [this, turn] {
            // Worked: RotPitch 5 gives 0.0873 rad per CW or ACW press, 0.0175 for the fine buttons
            // and 0.436 for the coarse ones; CW adds to Rangle, ACW subtracts.
            const double step = RotPitch / 180 * 3.14159;
            rotate(step * turn.times / turn.parts);
        });

    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
    connect(Picture1, &ui::PictureBox::mousePressed, this,
            [this](Qt::MouseButton, double x, double y) { measure(x, y); });
    // The same pattern again at the picture's new size.
    connect(Picture1, &ui::PictureBox::resized, this, [this] {
        // shown_ is set only after a PatternDisp that passed its checks, so a resize before the
        // first draw repaints nothing.
        if (shown_)
            draw(*shown_);
    });
}

void PatternWindow::setSelected(std::optional<std::array<int16_t, 6>> reflections)
{
    selected_ = reflections;
}

bool PatternWindow::take(float& target, double value, const QString& typed)
{
    // On refusal the target keeps its old value, and the false return lets zoom and the menus skip
    // their redraw.
    if (!toSingle(value).has_value()) {
        showStatus(QString("The value \"%1\" is too large and was not taken.").arg(typed));
        return false;
    }
    target = static_cast<float>(value);
    return true;
}

void PatternWindow::zoneAxisChanged(int index)
{
    const ui::TextBox* box = zoneAxisBox(index);
    take(s_.*zoneAxis[index], box->value(), box->text());
    // The text is passed on even when take refused it, so the Main window's boxes mirror whatever
    // was typed.
    emit zoneAxisTextChanged(index, box->text());
}

void PatternWindow::stepZoneAxis(int index, float direction)
{
    float& value = s_.*zoneAxis[index];
    value += direction * UVWStep;
    // Three decimals, rounded up at the half: the integer part is the floor, also below 0.
    const float scaled = value * 1000;
    // Worked: 1.23449 scales to 1234.49, and adding 0.5 floors to 1234, shown as 1.234; a value
    // whose ×1000 overflows is shown unrounded.
    const double shown = std::isfinite(scaled) ? std::floor(double(scaled) + 0.5) / 1000 : double(value);
    ui::TextBox* box = zoneAxisBox(index);
    box->setText(qt(spacedText(shown))); // its change handling takes the rounded value
    Command8_Click();
}

void PatternWindow::Command8_Click()
{
    // An all-zero zone axis draws nothing and leaves the map as it was.
    if (s_.U == 0 && s_.V == 0 && s_.W == 0)
        return;
    PatternDisp();
    emit mapNeedsUpdate();
}

void PatternWindow::rotate(double radians)
{
    s_.Rangle = static_cast<float>(s_.Rangle + radians);
    PatternDisp();
    emit mapNeedsUpdate();
}

void PatternWindow::zoom(bool up)
{
    // Worked: DispMax 50 becomes 35.36 on Zoom Up and 70.71 on Zoom Dwn; two Zoom Up presses bring
    // it to about 25.
    const double dispMax = up ? s_.DispMax / 1.4142 : s_.DispMax * 1.4142;
    if (!take(s_.DispMax, dispMax, qt(plainText(dispMax))))
        return;
    // Shown rounded; the box's change handling then takes half the shown width.
    Text1->setText(qt(formatProduct(s_.DispMax, 2, "##0.###")));
    PatternDisp();
}

void PatternWindow::measure(double x, double y)
{
    // A press too far out for a float, or one that MeasureOnFilm gives nothing for, leaves the
    // three labels as the last press set them.
    if (!toSingle(x).has_value() || !toSingle(y).has_value())
        return;
    const auto m = MeasureOnFilm(static_cast<float>(x), static_cast<float>(y), s_.Cconst, s_.Ramda);
    if (!m)
        return;
    Label13->setText("D-value(Å)= " + qt(formatPattern(m->d, "##0.###")));
    Label14->setText("2-Theta(°)= " + qt(formatPattern(m->twoTheta, "##0.###")));
    Label15->setText("Phi(°)= " + qt(formatPattern(m->phi, "##0.###")));
}

void PatternWindow::PatternDisp()
{
    // The 0.02 is written into the shared state itself, so it stays after this draw.
    if (s_.Smax == 0)
        s_.Smax = 0.02f;

    Shown shown;
    PatternRequest& request = shown.request;
    request.U = s_.U;
    request.V = s_.V;
    request.W = s_.W;
    request.Ramda = s_.Ramda;
    request.CLength = s_.CLength;
    request.Cconst = s_.Cconst;
    request.DispMax = s_.DispMax;
    request.Rangle = s_.Rangle;
    request.Smax = s_.Smax;
    request.Iangle = s_.Iangle;
    request.HKLMax = s_.HKLMax;
    request.HOLZMax = s_.HOLZMax;
    request.cbed = Check5->isChecked();
    request.colorInverse = Check6->isChecked();
    // Reflections of a chosen solution are marked only while IPatternDisp is 1; otherwise the
    // request carries none.
    if (s_.IPatternDisp == 1)
        request.selected = selected_;
    request.LatticeType = s_.LatticeType;
    request.SpaceGroupNo = s_.SpaceGroupNo;
    request.AxisSetting = s_.AxisSetting;
    request.cell = s_.cell;
    request.rec = s_.rec;

    // An undrawable request leaves the last pattern in place.
    if (const auto problem = PatternProblem(request)) {
        showStatus(qt(*problem));
        return;
    }

    PaintOptions& options = shown.options;
    options.grid = Check1->isChecked();
    options.hideExtinction = Check2->isChecked();
    options.index = Check3->isChecked();
    options.excitationError = Check4->isChecked();
    const QString aperture = Text6->text();
    if (aperture != "0" && !aperture.isEmpty() && toSingle(Text6->value()).has_value())
        options.aperture = static_cast<float>(Text6->value());
    options.Psize = s_.Psize;

    // Replaced only now, after the checks, so a resize repaints the last drawable request with the
    // options it had then, even if check boxes changed since.
    shown_ = std::move(shown);
    draw(*shown_);
}

void PatternWindow::draw(const Shown& shown)
{
    const PatternRequest& request = shown.request;
    const WaitCursor hourglass;
    const PatternSimulation simulation = Simulate(request);
    const long unlabelled = PaintPattern(*Picture1, request, simulation, shown.options);
    // Written back into the shared state for the rest of the program.
    s_.H0 = simulation.H0;
    s_.K0 = simulation.K0;
    s_.L0 = simulation.L0;
    // A zone axis of near-zero length puts the Laue zone beyond the numbers: not shown.
    if (simulation.folz && std::isfinite(*simulation.folz * request.Cconst)) {
        // Without a first-order Laue zone both labels keep the values of an earlier draw.
        Label11->setText(qt(formatPattern(*simulation.folz, "#0.###")));
        Label12->setText(qt(formatPattern(*simulation.folz * request.Cconst, "##0.##")));
    }
    bool knownSetting = true;
    // Called with zero indices only for its flag; the converted indices are discarded.
    crystal::ToStandardSetting(request.AxisSetting, 0, 0, 0, &knownSetting);
    // One message wins, in this order: spots left out, index ranges limited, unknown axis setting;
    // otherwise the status line is cleared.
    if (simulation.spotsLeftOut > 0)
        showStatus(QString("Only the %1 spots nearest the centre are drawn; %2 farther ones were left out.")
                       .arg(simulation.spots.size())
                       .arg(simulation.spotsLeftOut));
    else if (simulation.ranges.limited)
        showStatus(QString("The index ranges were limited to ±%1, ±%2, ±%3 to keep the drawing quick.")
                       .arg(simulation.ranges.hmax)
                       .arg(simulation.ranges.kmax)
                       .arg(simulation.ranges.lmax));
    else if (!knownSetting)
        showStatus(QString("The axis setting \"%1\" is not known; absences were tested in abc.")
                       .arg(QString::fromStdString(request.AxisSetting)));
    else
        showStatus({});
    // The label note is appended to whichever message stands; worked: 500 spots with 200
    // unlabelled reports 300.
    if (unlabelled > 0)
        showStatus(statusText() + (statusText().isEmpty() ? "" : " ")
                   + QString("Texts are shown for the %1 spots nearest the centre only.")
                         .arg(simulation.spots.size() - static_cast<size_t>(unlabelled)));
}

} // namespace mirov::pattern
