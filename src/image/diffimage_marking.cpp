// Marking the centre and two reflections on the shown image, and measuring them.

#include "image/diffimagewindow.hpp"

#include "common/numtext.hpp"
#include "crystal/spacing.hpp"

namespace mirov::image {

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

QString position(const char* caption, float v) { return caption + text(spacedText(v)); }

int16_t rounded(double v) { return static_cast<int16_t>(std::clamp(roundHalfEven(v), -32768.0, 32767.0)); }

} // namespace

measure::ProfileWindow& DiffimageWindow::profile()
{
    // The profile window is created on first use with this window as parent. The Qt::Window flag
    // makes it a top-level window of its own instead of a child drawn inside this one.
    if (!profile_) {
        profile_ = new measure::ProfileWindow(this);
        profile_->setWindowFlag(Qt::Window);
    }
    return *profile_;
}

void DiffimageWindow::pictureReleased(double X, double Y)
{
    // Only a release that ends a drag marks anything.
    if (!Dragging)
        return;
    // Take the rubber band away (where it was last drawn, so that no stray line stays in
    // the measured box) and frame the box, both with the exclusive-or pen.
    if (bandShown_)
        Picture2->box(BoxX1, BoxY1, LastX, LastY, QColor(0, 255, 255));
    // The green frame lies one pixel outside the dragged box on each side.
    Picture2->box(BoxX1 - 1, BoxY1 - 1, X + 1, Y + 1, QColor(0, 255, 0));
    // Drawing goes back to the copy pen, so the spot and radius circles drawn later overwrite the
    // image normally.
    Picture2->setDrawMode(ui::PictureBox::DrawMode::Copy);
    Dragging = false;

    BoxX2 = rounded(X);
    BoxY2 = rounded(Y);
    // Sorting the corners lets a drag go in any direction: pressed at (50, 40) and released at
    // (10, 20), the box becomes x 10 to 50 and y 20 to 40.
    if (BoxX2 < BoxX1)
        std::swap(BoxX1, BoxX2);
    if (BoxY2 < BoxY1)
        std::swap(BoxY1, BoxY2);

    measure::BoxProfiles box;
    const QSize area = Picture2->image().size();
    // The limits are the last pixel indices, width - 1 and height - 1. The box handed back may be
    // clipped to them, and false means it lay wholly outside.
    const bool summed = measure::sumBox(BoxX1, BoxY1, BoxX2, BoxY2, area.width() - 1,
                                        area.height() - 1, pixelReader(), box);
    if (!summed) {
        showStatus("The box lies outside the image area; nothing was marked.");
        return;
    }
    // A clipped box differs from the dragged one. The status line says so, but marking goes on
    // with the clipped edges.
    if (box.x1 != BoxX1 || box.x2 != BoxX2 || box.y1 != BoxY1 || box.y2 != BoxY2)
        showStatus("The box reached beyond the image area and was cut at its edge.");
    // Column sums give the x peak and row sums the y peak, each drawn in its own picture of the
    // profile window. box.x1 and box.y1 are passed as the image coordinates of the first sum.
    const float px = searchAxis(box.columns, box.x1, *profile().Picture1);
    const float py = searchAxis(box.rows, box.y1, *profile().Picture2);
    markSpot(px, py);
    measureMarked();
}

// The peak of one profile, refined when least squares is switched on, drawn into the
// profile picture.
float DiffimageWindow::searchAxis(std::span<const float> P, int low, ui::PictureBox& picture)
{
    const measure::AxisPeak found = measure::searchAxis(P, low, params_.LsmRange, fit_);
    measure::ProfileWindow::drawProfile(picture, P, low, found.found, found.peak);
    return found.peak;
}

void DiffimageWindow::markSpot(float px, float py)
{
    const QColor red(255, 0, 0), green(0, 255, 0);
    Picture2->circle(px, py, 2, red);
    measure::ReflectionLattice& L = *lattice_;
    // oneStep divides the offset from the centre by the interval count, so a reflection marked n
    // steps out gives the position of the first one. With CenterX 100, x 160 and an interval of 3,
    // SpotX becomes 120. An interval of 0 or less counts as 1.
    auto oneStep = [&](int h, int k, float x, float y, int16_t interval) {
        const float n = interval > 0 ? interval : 1;
        L.SpotX(h, k) = L.SpotXCor(h, k) = (x - CenterX) / n + CenterX;
        L.SpotY(h, k) = L.SpotYCor(h, k) = (y - CenterY) / n + CenterY;
        L.SpotState(h, k) = measure::ReflectionLattice::PositionFound;
    };
    auto corrected = [&](float x, float y) {
        return measure::CorrectMarked({x, y}, {CenterX, CenterY}, params_.Distangle,
                                      params_.Distratio);
    };

    // The three options form a cycle of centre, reflection 1 and reflection 2. Each one checks the
    // next, so successive boxes mark them in order.
    if (Option1->isChecked()) {
        Label1->setText(position("CENTER X=", px));
        Label2->setText(position("CENTER Y=", py));
        CenterX = px;
        CenterY = py;
        CenterBoxX1 = BoxX1;
        CenterBoxX2 = BoxX2;
        CenterBoxY1 = BoxY1;
        CenterBoxY2 = BoxY2;
        // The centre is lattice spot (0, 0) and is stored as found in both the raw and the
        // corrected arrays.
        L.SpotX(0, 0) = L.SpotXCor(0, 0) = px;
        L.SpotY(0, 0) = L.SpotYCor(0, 0) = py;
        L.SpotState(0, 0) = measure::ReflectionLattice::PositionFound;
        Option2->setChecked(true);
    } else if (Option2->isChecked()) {
        Label3->setText(position("Diff 1 X=", px));
        Label4->setText(position("Diff 1 Y=", py));
        Diff1X = px;
        Diff1Y = py;
        // The observed angle is taken from the raw peak, before any distortion correction.
        s_.AngleObserved = measure::ObservedAngle({px, py}, {CenterX, CenterY});
        if (Check1->isChecked()) {
            CircleRadius = std::hypot(Diff1X - CenterX, Diff1Y - CenterY);
            Picture2->circle(CenterX, CenterY, CircleRadius, red);
        }
        // Spot (1, 0) gets the uncorrected position; only Diff1X and Diff1Y, which measureMarked
        // uses, receive the correction below. Spot (0, 1) is handled the same way in the branch
        // for reflection 2.
        oneStep(1, 0, Diff1X, Diff1Y, IntervalD1);
        if (Check3->isChecked()) {
            const measure::Point c = corrected(Diff1X, Diff1Y);
            Diff1X = c.x;
            Diff1Y = c.y;
        }
        Option3->setChecked(true);
    } else {
        Label5->setText(position("Diff 2 X=", px));
        Label6->setText(position("Diff 2 Y=", py));
        Diff2X = px;
        Diff2Y = py;
        if (Check2->isChecked()) {
            CircleRadius = std::hypot(Diff2X - CenterX, Diff2Y - CenterY);
            Picture2->circle(CenterX, CenterY, CircleRadius, green);
        }
        oneStep(0, 1, Diff2X, Diff2Y, IntervalD2);
        if (Check3->isChecked()) {
            const measure::Point c = corrected(Diff2X, Diff2Y);
            Diff2X = c.x;
            Diff2Y = c.y;
        }
        Option1->setChecked(true);
    }
}

// d1, d2, d3 in millimetres go to the Main window, whose boxes start the indexing.
void DiffimageWindow::measureMarked()
{
    // The distances come from the positions as possibly corrected, the two interval counts, and
    // the magnification scaled by ZoomRatio.
    const measure::Distances d =
        measure::Measure({CenterX, CenterY}, {Diff1X, Diff1Y}, {Diff2X, Diff2Y}, IntervalD1,
                         IntervalD2, s_.ImageMag * ZoomRatio);
    s_.D1 = d.D1;
    s_.D2 = d.D2;
    s_.D1D2 = d.D1D2;
    s_.Derror = d.Derror;
    s_.Angle1 = d.Angle1;
    const QString d1 = text(formatPattern(d.D1, "##0.00"));
    const QString d2 = text(formatPattern(d.D2, "##0.00"));
    const QString d3 = text(formatPattern(d.D1D2, "##0.00"));
    emit observedDistances(d1, d2, d3, text(formatPattern(d.Derror, "##0.00")));
    s_.ImageUsed = 1;
    Label7->setText("d1(mm)=" + d1);
    Label8->setText("d2(mm)=" + d2);
    Label9->setText("d3(mm)=" + d3);

    // The Main window's distances, which its distortion correction may have replaced.
    if (s_.D1 > 0 && s_.D2 > 0) {
        // This is the law of cosines on the three distances: with d1 = 3, d2 = 4 and d3 = 5, c is
        // 0 and the angle is 90.
        float c = (s_.D1 * s_.D1 + s_.D2 * s_.D2 - s_.D1D2 * s_.D1D2) / (2 * s_.D1 * s_.D2);
        Label15->setText("d1^d2(deg.)=" + text(formatPattern(crystal::ArcCos(c), "##0.###")));
    }
    if (s_.D1 > 0)
        Label13->setText("d1(A)=" + text(formatPattern(s_.Cconst / s_.D1, "##.000")));
    if (s_.D2 > 0)
        Label12->setText("d2(A)=" + text(formatPattern(s_.Cconst / s_.D2, "##.000")));
    if (s_.D1D2 > 0)
        Label11->setText("d3(A)=" + text(formatPattern(s_.Cconst / s_.D1D2, "##.000")));
}

} // namespace mirov::image
