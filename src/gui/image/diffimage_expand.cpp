// Measuring the whole reflection lattice: "Intensity" prints the intensity of every box,
// "EXPAND" finds and refines every reflection and averages the lattice spacings.

#include "gui/image/diffimagewindow.hpp"

#include "core/common/numtext.hpp"
#include "core/measure/expansion.hpp"
#include "gui/image/paramwindow.hpp"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace mirov::image {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

int withinLattice(int v)
{
    return std::clamp(v, -measure::ReflectionLattice::Limit, measure::ReflectionLattice::Limit);
}

// Busy pointer for the length of a run over the lattice.
struct BusyPointer {
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

measure::LatticeSteps DiffimageWindow::latticeSteps() const
{
    const measure::ReflectionLattice& L = *lattice_;
    return {L.SpotX(1, 0) - L.SpotX(0, 0), L.SpotY(1, 0) - L.SpotY(0, 0),
            L.SpotX(0, 1) - L.SpotX(0, 0), L.SpotY(0, 1) - L.SpotY(0, 0)};
}

// Prints the integral, average or peak of every box of the range beside it, and clears
// the measured state so that the files list only what a later EXPAND measures.
void DiffimageWindow::Intensity_Click()
{
    BusyPointer busy;
    ImageDisp();
    const measure::LatticeSteps steps = latticeSteps();
    const PixelReader I = pixelReader();
    const ImageView view = imageView();
    const QSize area = imageArea();
    const IntensityKind kind = param().intensityKind();
    Picture2->setForeColor(param().whiteText() ? Qt::white : Qt::black);

    ui::PictureBox::Batch batch(*Picture2);
    for (int h = withinLattice(params_.HMin); h <= withinLattice(params_.HMax); ++h) {
        for (int k = withinLattice(params_.KMin); k <= withinLattice(params_.KMax); ++k) {
            lattice_->SpotState(h, k) = measure::ReflectionLattice::Nothing;
            const measure::PlacedBox placed = measure::PlaceBox(
                h, k, steps, CenterBoxX1, CenterBoxY1, CenterBoxX2, CenterBoxY2, area.width(), area.height());
            if (!placed.inside)
                continue;
            const measure::Box& b = placed.box;
            const measure::BoxIntegral in = measure::IntegrateBox(b, I);
            lattice_->SpotBack(h, k) = in.B;
            const float value = kind == IntensityKind::Sum ? in.S
                : kind == IntensityKind::Ave              ? in.S / static_cast<float>(in.N)
                                                          : in.P;
            Picture2->setCurrentPosition(view.toShownX(b.x2), view.toShownY(std::floor((b.y1 + b.y2) / 2.0)));
            Picture2->print(text(measure::IntensityText(value, params_.Izero, params_.NforMax)));
        }
    }
}

void DiffimageWindow::EXPAND_Click()
{
    BusyPointer busy;
    ImageDisp();
    const QSize area = imageArea(); // boxes must lie wholly on the loaded image
    // The centre box as marked; its corners are whole image pixels.
    const measure::Box centreBox{static_cast<int>(CenterBoxX1), static_cast<int>(CenterBoxY1),
                                 static_cast<int>(CenterBoxX2), static_cast<int>(CenterBoxY2)};
    const measure::ExpandSettings s = expandSettings(params_, ImageKind != 0, centreBox, area.width(), area.height(),
                                                     Check3->isChecked(), s_.ImageMag); // positions are image pixels

    // The run works in image pixels; its marks are drawn where the view shows them.
    const ImageView view = imageView();
    measure::ExpandMarks marks;
    marks.boxPlaced = [this, &view](const measure::Box& b) {
        Picture2->box(view.toShownX(b.x1 - 1), view.toShownY(b.y1 - 1), view.toShownX(b.x2 + 1),
                      view.toShownY(b.y2 + 1), QColor(0, 255, 0));
    };
    marks.peakAccepted = [this, &view](float x, float y) {
        Picture2->circle(view.toShownX(x), view.toShownY(y), 2, QColor(255, 0, 0));
    };
    std::vector<QLineF> neighbours; // drawn together once the lattice is done
    marks.neighbours = [&neighbours, &view](float x1, float y1, float x2, float y2) {
        neighbours.emplace_back(view.toShownX(x1), view.toShownY(y1), view.toShownX(x2), view.toShownY(y2));
    };
    const PixelReader I = pixelReader();
    measure::ExpandResult r;
    {
        ui::PictureBox::Batch batch(*Picture2);
        r = measure::Expand(*lattice_, s, I, marks);
        Picture2->lines(neighbours, QColor(0, 0, 255));
    }
    showExpanded(r);
}

// The averaged spacings go to the Main window like a marking's, with their deviations.
void DiffimageWindow::showExpanded(const measure::ExpandResult& r)
{
    if (!usableDistance(r.d1.mean) || !usableDistance(r.d2.mean) || !usableDistance(r.d3.mean)
        || !std::isfinite(r.d1.deviation) || !std::isfinite(r.d2.deviation) || !std::isfinite(r.d3.deviation)) {
        showStatus("The distances are too large to hand over (is the image magnification right?).");
        return;
    }
    s_.D1 = r.d1.mean;
    s_.D2 = r.d2.mean;
    s_.D1D2 = r.d3.mean;
    const QString d1 = text(formatPattern(r.d1.mean, "##0.000"));
    const QString d2 = text(formatPattern(r.d2.mean, "##0.000"));
    const QString d3 = text(formatPattern(r.d3.mean, "##0.000"));
    emit observedDistances(d1, d2, d3, text(formatPattern(s_.Derror, "##0.000")));
    auto deviation = [](float v) { return "(" + text(formatPattern(v, "##0.000")) + ")"; };
    Label7->setText("D1(mm)=" + d1 + deviation(r.d1.deviation));
    Label8->setText("D2(mm)=" + d2 + deviation(r.d2.deviation));
    Label9->setText("D1-D2(mm)=" + d3 + deviation(r.d3.deviation));
    showStatus(QString("%1, %2 and %3 neighbour pairs measured.").arg(r.d1.n).arg(r.d2.n).arg(r.d3.n));

    showSpacings({"D1^D2(°)=", "D1(Å)=", "D2(Å)=", "D1-D2(Å)="}, "##0.000");
}

} // namespace mirov::image
