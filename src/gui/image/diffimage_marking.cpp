// Marking the centre and two reflections on the shown image, and measuring them.

#include "gui/image/diffimagewindow.hpp"

#include "core/common/numtext.hpp"
#include "core/crystal/spacing.hpp"

namespace mirov::image {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

QString position(const char* caption, float v) { return caption + text(spacedText(v)); }

int16_t rounded(double v) { return static_cast<int16_t>(std::clamp(roundHalfEven(v), -32768.0, 32767.0)); }

} // namespace

measure::ProfileWindow& DiffimageWindow::profile()
{
    if (!profile_) {
        profile_ = new measure::ProfileWindow(this);
        profile_->setWindowFlag(Qt::Window);
    }
    return *profile_;
}

void DiffimageWindow::pictureReleased(double X, double Y)
{
    if (!Dragging)
        return;
    // Take the rubber band away (where it was last drawn, so that no stray line stays in
    // the measured box) and frame the box, both with the exclusive-or pen.
    if (bandShown_)
        Picture2->box(BoxX1, BoxY1, LastX, LastY, QColor(0, 255, 255));
    Picture2->box(BoxX1 - 1, BoxY1 - 1, X + 1, Y + 1, QColor(0, 255, 0));
    Picture2->setDrawMode(ui::PictureBox::DrawMode::Copy);
    Dragging = false;

    BoxX2 = rounded(X);
    BoxY2 = rounded(Y);
    if (BoxX2 < BoxX1)
        std::swap(BoxX1, BoxX2);
    if (BoxY2 < BoxY1)
        std::swap(BoxY1, BoxY2);

    // The box measures the image pixels the view shows in it, whatever the zoom and pan.
    const ImageView view = imageView();
    const measure::Box onImage{view.imageX(BoxX1), view.imageY(BoxY1), view.imageX(BoxX2),
                               view.imageY(BoxY2)};
    const QSize area = imageArea();
    const std::optional<measure::MarkedSpot> spot =
        measure::spotInBox(onImage.x1, onImage.y1, onImage.x2, onImage.y2, area.width() - 1, area.height() - 1,
                          pixelReader(), params_.LsmRange, fit_);
    if (!spot) {
        showStatus("The box lies outside the loaded image; nothing was marked.");
        return;
    }
    const measure::BoxProfiles& box = spot->box;
    if (box.x1 != onImage.x1 || box.x2 != onImage.x2 || box.y1 != onImage.y1 || box.y2 != onImage.y2)
        showStatus("The box reached beyond the loaded image and was cut at its edge.");
    // Each profile with its peak, refined when least squares is switched on.
    measure::ProfileWindow::drawProfile(*profile().Picture1, box.columns, box.x1, spot->x.found, spot->x.peak);
    measure::ProfileWindow::drawProfile(*profile().Picture2, box.rows, box.y1, spot->y.found, spot->y.peak);
    markSpot(spot->x.peak, spot->y.peak, onImage);
    measureMarked();
}

// (px, py) in image pixels; the marks are drawn where the view shows them.
void DiffimageWindow::markSpot(float px, float py, const measure::Box& onImage)
{
    const QColor red(255, 0, 0), green(0, 255, 0);
    const ImageView view = imageView();
    Picture2->circle(view.toShownX(px), view.toShownY(py), 2, red);
    measure::ReflectionLattice& L = *lattice_;
    const measure::Point centre{CenterX, CenterY};
    const std::optional<measure::Stretch> stretch =
        Check3->isChecked() ? std::optional(measure::Stretch{params_.Distangle, params_.Distratio}) : std::nullopt;
    // Diff 1 and Diff 2 alike: the labels, an optional ring through the marked position,
    // the one-step lattice cell, and the position corrected for the stretch.
    auto reflection = [&](const QString& name, QLabel* xLabel, QLabel* yLabel, float& X, float& Y,
                          const QCheckBox* ring, QColor colour, int h, int k, int16_t interval) {
        xLabel->setText(name + " X=" + text(spacedText(px)));
        yLabel->setText(name + " Y=" + text(spacedText(py)));
        if (ring->isChecked()) {
            CircleRadius = std::hypot(px - CenterX, py - CenterY);
            Picture2->circle(view.toShownX(CenterX), view.toShownY(CenterY), CircleRadius / view.kx, colour);
        }
        const measure::TakenReflection taken = measure::TakeReflection({px, py}, centre, interval, stretch);
        L.SpotX(h, k) = L.SpotXCor(h, k) = taken.step.x + CenterX;
        L.SpotY(h, k) = L.SpotYCor(h, k) = taken.step.y + CenterY;
        L.SpotState(h, k) = measure::ReflectionLattice::PositionFound;
        X = taken.position.x;
        Y = taken.position.y;
    };

    if (Option1->isChecked()) {
        Label1->setText(position("CENTER X=", px));
        Label2->setText(position("CENTER Y=", py));
        CenterX = px;
        CenterY = py;
        CenterBoxX1 = static_cast<float>(onImage.x1);
        CenterBoxX2 = static_cast<float>(onImage.x2);
        CenterBoxY1 = static_cast<float>(onImage.y1);
        CenterBoxY2 = static_cast<float>(onImage.y2);
        L.SpotX(0, 0) = L.SpotXCor(0, 0) = px;
        L.SpotY(0, 0) = L.SpotYCor(0, 0) = py;
        L.SpotState(0, 0) = measure::ReflectionLattice::PositionFound;
        Option2->setChecked(true);
    } else if (Option2->isChecked()) {
        // The direction of one lattice step: a negative interval turns it round.
        const measure::Point step = measure::OneStep({px, py}, centre, IntervalD1);
        s_.AngleObserved = measure::ObservedAngle({CenterX + step.x, CenterY + step.y}, centre);
        reflection("Diff 1", Label3, Label4, Diff1X, Diff1Y, Check1, red, 1, 0, IntervalD1);
        Option3->setChecked(true);
    } else {
        reflection("Diff 2", Label5, Label6, Diff2X, Diff2Y, Check2, green, 0, 1, IntervalD2);
        Option1->setChecked(true);
    }
}

// d1, d2, d3 in millimetres go to the Main window, whose boxes start the indexing. The
// positions are image pixels, so the zoom plays no part.
void DiffimageWindow::measureMarked()
{
    const measure::Distances d = measure::Measure({CenterX, CenterY}, {Diff1X, Diff1Y},
                                                  {Diff2X, Diff2Y}, IntervalD1, IntervalD2, s_.ImageMag);
    if (!usableDistance(d.D1) || !usableDistance(d.D2) || !usableDistance(d.D1D2)) {
        showStatus("The distances are too large to hand over (is the image magnification right?).");
        return;
    }
    s_.D1 = d.D1;
    s_.D2 = d.D2;
    s_.D1D2 = d.D1D2;
    s_.Derror = d.Derror;
    s_.Angle1 = d.Angle1;
    s_.D2Side = d.D2Side;
    emit observedDirection(s_.AngleObserved);
    const QString d1 = text(formatPattern(d.D1, "##0.00"));
    const QString d2 = text(formatPattern(d.D2, "##0.00"));
    const QString d3 = text(formatPattern(d.D1D2, "##0.00"));
    emit observedDistances(d1, d2, d3, text(formatPattern(d.Derror, "##0.00")));
    Label7->setText("d1(mm)=" + d1);
    Label8->setText("d2(mm)=" + d2);
    Label9->setText("d3(mm)=" + d3);

    showSpacings({"d1^d2(°)=", "d1(Å)=", "d2(Å)=", "d3(Å)="}, "##.000");
}

// The angle between d1 and d2 and the spacings in Å, from the Main window's distances,
// which its distortion correction may have replaced. A label whose distance is not above
// 0 keeps its text.
void DiffimageWindow::showSpacings(const std::array<const char*, 4>& captions, const char* pattern)
{
    // Distances so small that their squares or quotients leave single precision keep the
    // labels as they are.
    if (s_.D1 > 0 && s_.D2 > 0) {
        float c = (s_.D1 * s_.D1 + s_.D2 * s_.D2 - s_.D1D2 * s_.D1D2) / (2 * s_.D1 * s_.D2);
        if (std::isfinite(c))
            Label15->setText(captions[0] + text(formatPattern(crystal::ArcCos(c), "##0.###")));
    }
    const std::pair<QLabel*, float> spacings[] = {{Label13, s_.D1}, {Label12, s_.D2}, {Label11, s_.D1D2}};
    for (int i = 0; i < 3; ++i) {
        const auto [label, distance] = spacings[i];
        if (distance > 0 && std::isfinite(s_.Cconst / distance))
            label->setText(captions[i + 1] + text(formatPattern(s_.Cconst / distance, pattern)));
    }
}

} // namespace mirov::image
