// Camera constant, observed distances and the distortion correction of the Main window.

#include "gui/shell/mainwindow.hpp"

#include "core/common/degrees.hpp"
#include "core/common/numtext.hpp"
#include "core/indexing/camera.hpp"
#include "core/indexing/distortion.hpp"
#include "gui/image/diffimagewindow.hpp"

#include <cmath>

namespace mirov::shell {

void MainWindow::connectCamera()
{
    connect(f_.Text15, &QLineEdit::textChanged, this, &MainWindow::Text15_Change);
    connect(f_.Text16, &QLineEdit::textChanged, this, &MainWindow::Text16_Change);
    connect(f_.Text36, &QLineEdit::textChanged, this, &MainWindow::Text36_Change);

    const std::tuple<TextBox*, float SharedState::*, const char*> plain[] = {
        {f_.Text20, &SharedState::Derror, "d-error limit"},
        {f_.Text30, &SharedState::RError, "d-ratio limit"},
        {f_.Text14, &SharedState::EllipseAngle, "long-axis direction"},
        {f_.Text29, &SharedState::EllipseRatio, "long/short ratio"},
    };
    for (auto [box, variable, what] : plain) {
        connect(box, &QLineEdit::textChanged, this, [this, box = box, variable = variable, what = what] {
            if (const std::optional<float> v = singleOf(box, what))
                s_.*variable = *v;
        });
    }

    connect(f_.Text17, &QLineEdit::textChanged, this, [this] { distanceChanged(&SharedState::D1o, f_.Text17); });
    connect(f_.Text18, &QLineEdit::textChanged, this, [this] { distanceChanged(&SharedState::D2o, f_.Text18); });
    connect(f_.Text19, &QLineEdit::textChanged, this, [this] { distanceChanged(&SharedState::D1D2o, f_.Text19); });
    connect(f_.Text31, &QLineEdit::textChanged, this, &MainWindow::Text31_Change);
    connect(f_.Check1, &QCheckBox::toggled, this, &MainWindow::Check1_Click);
    Check1_Click();
}

void MainWindow::Text15_Change()
{
    const std::optional<float> v = singleOf(f_.Text15, "wavelength");
    if (!v || refusedByCameraConstant(*v, s_.CLength, "wavelength", f_.Text15))
        return;
    s_.Ramda = *v;
    diffimage().Text15->setText(f_.Text15->text());
    if (const std::optional<float> c = indexing::cameraConstant(s_.Ramda, s_.CLength)) {
        s_.Cconst = *c;
        f_.Text36->setText(QString::fromStdString(indexing::cameraConstantText(*c)));
    }
}

void MainWindow::Text16_Change()
{
    const std::optional<float> v = singleOf(f_.Text16, "camera length");
    if (!v || refusedByCameraConstant(s_.Ramda, *v, "camera length", f_.Text16))
        return;
    s_.CLength = *v;
    diffimage().Text16->setText(f_.Text16->text());
    s_.ImageMag = s_.magnifications.find(*v).value_or(s_.ImageMagO);
    diffimage().Text30->setText(QString::fromStdString(plainText(s_.ImageMag)));
    if (const std::optional<float> c = indexing::cameraConstant(s_.Ramda, s_.CLength)) {
        s_.Cconst = *c;
        f_.Text36->setText(QString::fromStdString(indexing::cameraConstantText(*c)));
    }
}

// The typed camera constant wins: the camera length in force follows from it while the
// camera-length box keeps the typed length.
void MainWindow::Text36_Change()
{
    const std::optional<float> v = singleOf(f_.Text36, "camera constant");
    if (!v)
        return;
    s_.Cconst = *v;
    diffimage().Text36->setText(f_.Text36->text());
    if (s_.Ramda != 0 && std::isfinite(s_.Cconst / s_.Ramda))
        s_.CLength = s_.Cconst / s_.Ramda;
}

// A product beyond single precision would show as INF: the value is refused.
bool MainWindow::refusedByCameraConstant(float Ramda, float CLength, const char* what, TextBox* box)
{
    if (!indexing::cameraConstantOverflows(Ramda, CLength))
        return false;
    showStatus(QString("With the %1 \"%2\" the camera constant is out of range; the value was not taken.")
                   .arg(what, box->text()));
    return true;
}

void MainWindow::distanceChanged(float SharedState::*distance, TextBox* box)
{
    const std::optional<float> v = singleOf(box, "distance");
    if (!v)
        return;
    if (!usableDistance(*v)) { // its square would overflow in the correction
        showStatus("The distance \"" + box->text() + "\" is too large and was not taken.");
        return;
    }
    s_.*distance = *v;
    if (distortionReady())
        Distortion();
    s_.ImageUsed = 0;
}

void MainWindow::Text31_Change()
{
    const std::optional<float> v = singleOf(f_.Text31, "angle");
    if (!v)
        return;
    s_.D1phi = *v;
    s_.AngleObserved = static_cast<float>(s_.D1phi * RdDouble);
    if (distortionReady())
        Distortion();
}

bool MainWindow::distortionReady() const
{
    return s_.D1o != 0 && s_.D2o != 0 && s_.D1D2o != 0 && f_.Check1->isChecked();
}

// Enabling only; the correction runs on the next distance, angle or search.
void MainWindow::Check1_Click()
{
    for (QWidget* w : f_.distortionControls)
        w->setEnabled(f_.Check1->isChecked());
}

void MainWindow::Distortion()
{
    // Typed distances carry no side: d2 is then taken counter-clockwise of d1.
    const indexing::DistortionResult r = indexing::Distortion({.D1o = s_.D1o,
                                                               .D2o = s_.D2o,
                                                               .D1D2o = s_.D1D2o,
                                                               .D1phi = s_.D1phi,
                                                               .EllipseAngle = s_.EllipseAngle,
                                                               .EllipseRatio = s_.EllipseRatio,
                                                               .D2Side = s_.ImageUsed == 1 ? s_.D2Side : int16_t{1}});
    if (!r.finite()) {
        showStatus("The distortion correction of these distances is out of range; the corrected values stay.");
        return;
    }
    s_.D2phi = r.D2phi;
    s_.D1D2phi = r.D1D2phi;
    s_.D1 = r.D1;
    s_.D2 = r.D2;
    s_.D1D2 = r.D1D2;
    auto text = [](const std::string& s) { return QString::fromStdString(s); };
    f_.Label41->setText(text(plainText(r.D2phi)));
    f_.Label46->setText(text(plainText(r.D1D2phi)));
    f_.Label29->setText(text(spacedText(r.D1)));
    f_.Label44->setText(text(spacedText(r.D2)));
    f_.Label45->setText(text(spacedText(r.D1D2)));
}

} // namespace mirov::shell
