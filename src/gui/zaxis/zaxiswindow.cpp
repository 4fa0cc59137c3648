/*
 * Drives the Zone Axis window. The constructor builds the controls, connects them and attaches the
 * tooltips; any edit of a range box or of the u, v, w boxes, a click on a check box and the Calc
 * button all run Calc. Calc takes the cell, centre, reference and Rangle from SharedState together
 * with the tilts held in tilts_, reads the three ranges, computes and draws the marks, fills the
 * angle table and puts the collected notes in the status line. The tilt boxes only update tilts_,
 * so a new tilt shows at the next Calc. The last map is kept in shown_, so that a resize redraws
 * it without computing it again.
 */
#include "gui/zaxis/zaxiswindow.hpp"

#include "core/zaxis/maptext.hpp"
#include "gui/ui/dialogs.hpp"
#include "gui/ui/help.hpp"
#include "gui/zaxis/zaxistips.hpp"
#include "render/mapdrawing.hpp"

#include <QEvent>

#include <cmath>

namespace mirov::zaxis {

namespace {

// Shown for an angle that cannot be computed (no zone axis, no cell).
const QString NoAngle = QStringLiteral("\u2014");

// The six fixed rows of the table.
constexpr Indices TableRows[6] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};

// A box value as the Single it is stored in (beyond the float range it becomes infinite).
float single(double v)
{
    return static_cast<float>(v);
}

} // namespace

ZaxisWindow::ZaxisWindow(SharedState& state, QWidget* parent)
    : ui::Window("Zaxis", "Zone Axis", parent), s_(state)
{
    // buildForm must come first, because connectControls and the tooltips work on the controls it
    // creates.
    buildForm();
    connectControls();
    ui::applyToolTips(centralWidget(), zaxisToolTips());
    ui::addStandardMenus(this);
}

void ZaxisWindow::connectControls()
{
    for (ui::TextBox* b : {Text1, Text2, Text3, Text4, Text5, Text6})
        connect(b, &QLineEdit::textChanged, this, &ZaxisWindow::Calc);
    connect(Check1, &QCheckBox::clicked, this, &ZaxisWindow::Calc);
    connect(Check2, &QCheckBox::clicked, this, &ZaxisWindow::Calc);
    connect(Command1, &QPushButton::clicked, this, &ZaxisWindow::Calc);
    Text4->setEnterMovesTo(Text5);
    Text5->setEnterMovesTo(Text6);
    // Every key in Text6 redraws first, with the text as it was.
    Text6->installEventFilter(this);

    const std::pair<ui::TextBox*, float Tilts::*> tilts[] = {
        {Text7, &Tilts::TiltRot}, {Text8, &Tilts::TiltX}, {Text9, &Tilts::TiltY}};
    for (auto [b, tilt] : tilts)
        connect(b, &QLineEdit::textChanged, this, [this, b = b, tilt = tilt] { tiltChanged(tilt, b); });

    connect(SAVE, &QAction::triggered, this, &ZaxisWindow::SAVE_Click);
    // The same map again at the picture's new size.
    connect(Picture1, &ui::PictureBox::resized, this, [this] {
        if (shown_)
            drawZoneAxisMap(*Picture1, shown_->marks, shown_->options);
    });
    connect(utilityshow, &QAction::triggered, this, &ZaxisWindow::utilityRequested);
}

bool ZaxisWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter's result is returned, so the key still reaches Text6; its textChanged then
    // runs Calc a second time with the new text.
    if (watched == Text6 && event->type() == QEvent::KeyPress)
        Calc();
    return ui::Window::eventFilter(watched, event);
}

void ZaxisWindow::tiltChanged(float Tilts::*tilt, const ui::TextBox* b)
{
    const float degrees = single(b->value());
    // A value beyond float's range becomes infinite in single and is refused, and so is any other
    // non-finite value; the previous tilt stays in tilts_.
    if (!std::isfinite(degrees)) {
        showStatus(QString("The tilt \"%1\" is out of range and was not taken.").arg(b->text()));
        return;
    }
    tilts_.*tilt = degrees;
}

Ranges ZaxisWindow::readRanges(QStringList& notes)
{
    const std::pair<ui::TextBox*, const char*> boxes[] = {
        {Text1, "U Max"}, {Text2, "V Max"}, {Text3, "W Max"}};
    int16_t* ranges[] = {&UMax, &VMax, &WMax};
    for (int i = 0; i < 3; ++i) {
        // The value is stored even when it was limited, so the map uses the limited range and the
        // note tells which one was used.
        const Range r = rangeOfText(boxes[i].first->text().toStdString());
        *ranges[i] = r.value;
        if (r.limited)
            notes << QString("%1 \"%2\" is beyond the map's limit; %3 is used.")
                         .arg(boxes[i].second, boxes[i].first->text())
                         .arg(r.value);
    }
    return {UMax, VMax, WMax};
}

MapGeometry ZaxisWindow::geometry(QStringList& notes) const
{
    MapGeometry g;
    g.cell = s_.cell;
    g.rec = s_.rec;
    g.centre = {s_.U, s_.V, s_.W};
    g.reference = {s_.H0, s_.K0, s_.L0};
    g.Rangle = s_.Rangle;
    g.tilts = tilts_;
    if (g.reference.u == 0 && g.reference.v == 0 && g.reference.w == 0) {
        // No pattern drawn yet: orient the map as the pattern would be.
        g.reference = patternReference(g.centre);
        notes << QString("No reference reflection yet; the map is oriented on (%1 %2 %3).")
                     .arg(g.reference.u)
                     .arg(g.reference.v)
                     .arg(g.reference.w);
    }
    return g;
}

void ZaxisWindow::Calc()
{
    QStringList notes;
    current_ = geometry(notes);
    const Ranges ranges = readRanges(notes);
    const Indices& c = current_.centre;
    // A centre that gets no angles from directionAngles counts as no axis: no marks are computed,
    // and only the grid is drawn.
    const bool hasAxis = directionAngles(current_, c).has_value();

    MapOptions options;
    options.southern = Check1->isChecked();
    options.thetaAsLatitude = Check2->isChecked();
    // The options are stored with the marks, so a resize redraws with this Calc's options rather
    // than the check boxes' state at that later time.
    Map map{{}, options};
    if (hasAxis)
        map.marks = zoneAxisMarks(current_, ranges, options.thetaAsLatitude);
    shown_ = std::move(map);
    drawZoneAxisMap(*Picture1, shown_->marks, shown_->options);

    if (hasAxis) {
        for (int N = 0; N < 6; ++N)
            Display(TableRows[N], N);
        Display({single(Text4->value()), single(Text5->value()),
                 single(Text6->value())},
                6);
    } else {
        showNoAngles();
        // The earlier notes are dropped, so the status line says only that the axis is missing.
        notes.clear();
        notes << QString("The zone axis [%1 %2 %3] is missing or cannot be measured in the cell; "
                         "only the grid is drawn.")
                     .arg(c.u)
                     .arg(c.v)
                     .arg(c.w);
    }
    showStatus(notes.join(' '));
}

void ZaxisWindow::Display(Indices d, int N)
{
    // A direction of all zeros, such as row 6 with empty or zero u, v, w boxes, leaves the row's
    // old text in place.
    if (d.u == 0 && d.v == 0 && d.w == 0)
        return;
    const std::optional<Polar> p = directionAngles(current_, d);
    Label_phi[N]->setText(p ? QString::fromStdString(tableAngleText(p->phi)) : NoAngle);
    Label_theta[N]->setText(p ? QString::fromStdString(tableAngleText(p->theta)) : NoAngle);
}

void ZaxisWindow::showNoAngles()
{
    for (int N = 0; N < 7; ++N) {
        Label_phi[N]->setText(NoAngle);
        Label_theta[N]->setText(NoAngle);
    }
}

void ZaxisWindow::SAVE_Click()
{
    const QString name = ui::dialogs().saveFile(this, QString());
    // On an empty name nothing is written and the status line is left as it was.
    if (name.isEmpty())
        return;
    // ".bmp" is always appended to the name the dialog returns.
    const QString path = name + ".bmp";
    if (const FileWrite w = Picture1->saveBitmap(path))
        showStatus("Map saved in " + path + ".");
    else
        showStatus("Could not write " + path + " (" + w.problem + "); nothing was saved.");
}

} // namespace mirov::zaxis
