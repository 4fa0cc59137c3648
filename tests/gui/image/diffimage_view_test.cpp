// The image window's view: wheel zoom, drag pans and fitting through the one zoom and pan
// the measurements use, display contrast that leaves the measured values alone, the
// pointer readout, the scale bars, and a window that fits small screens.

#include "gui/image/diffimagewindow.hpp"
#include "gui/image/paramwindow.hpp"

#include "samplepattern.hpp"
#include "support/scripteddialogs.hpp"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QMouseEvent>
#include <QWheelEvent>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace mirov;
using mirov::image::DiffimageWindow;
using mirov::test::ScopedScriptedDialogs;

namespace {

const QString Examples = MIROV_EXAMPLES;

// The sample pattern loaded as a bitmap, in a window shown at a size that holds its middle
// at zoom 1.
class DiffimageViewTest : public ::testing::Test {
protected:
    DiffimageViewTest()
    {
        dialogs->answers = {Examples + "/al_0-11.bmp"};
        window.Image_Load->trigger();
        window.Text30->setText("0.1");
        window.parameters().LsmRange = 1;
        window.Check3->setChecked(false); // the sample has no elliptical distortion
        window.resize(1100, 820);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.ImageDisp();
    }

    QPoint shown(QPointF image) const
    {
        const image::ImageView view = window.imageView();
        return {static_cast<int>(std::lround(view.toShownX(image.x()))),
                static_cast<int>(std::lround(view.toShownY(image.y())))};
    }

    // Drags a box of ±10 image pixels around p, wherever the view shows it.
    void mark(QPointF p)
    {
        const QPoint a = shown(p - QPointF(10, 10)), b = shown(p + QPointF(10, 10));
        QTest::mousePress(window.Picture2, Qt::LeftButton, {}, a);
        QTest::mouseMove(window.Picture2, b);
        QTest::mouseRelease(window.Picture2, Qt::LeftButton, {}, b);
    }

    // The centre, 1 1 1 and 2 0 0 of the sample; d1, d2, d3 in mm.
    std::array<float, 3> markSample()
    {
        mark(sample::Centre);
        mark(sample::spot(1, 1));
        mark(sample::spot(2, 0));
        return {state.D1, state.D2, state.D1D2};
    }

    void wheel(QPoint at, int notches)
    {
        QWheelEvent turn(at, window.Picture2->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.Picture2, &turn);
    }

    void drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        QTest::mousePress(window.Picture2, button, {}, from);
        QTest::mouseMove(window.Picture2, (from + to) / 2);
        QTest::mouseMove(window.Picture2, to);
        QTest::mouseRelease(window.Picture2, button, {}, to);
    }

    ScopedScriptedDialogs dialogs;
    SharedState state;
    DiffimageWindow window{state};
};

} // namespace

// Zoomed with the wheel and panned by dragging, the marking measures the distances it
// measures at zoom 1; each wheel notch keeps the image pixel under the pointer.
TEST_F(DiffimageViewTest, wheelAndDragsKeepTheMeasuredDistances)
{
    const std::array<float, 3> atOne = markSample();
    ASSERT_NEAR(atOne[0], 10.72, 0.01);

    const struct {
        const char* name;
        std::function<void()> move;
    } cases[] = {
        {"two notches in about the centre", [&] { wheel(shown(sample::Centre), 2); }},
        {"one out, then a middle-button drag",
         [&] {
             wheel({400, 300}, -1);
             drag(Qt::MiddleButton, {400, 300}, {520, 220});
         }},
        {"one in, then a left drag with space held",
         [&] {
             wheel({300, 200}, 1);
             QTest::mouseMove(window.Picture2, {200, 200});
             QTest::keyPress(window.Picture2, Qt::Key_Space);
             drag(Qt::LeftButton, {200, 200}, {90, 150});
             QTest::keyRelease(window.Picture2, Qt::Key_Space);
             EXPECT_TRUE(window.Option1->isChecked()); // the drag marked nothing
         }},
    };
    for (const auto& c : cases) {
        window.ZoomRatio = 1;
        window.ShiftX = window.ShiftY = 0;
        window.ImageDisp();
        c.move();
        EXPECT_NE(window.ZoomRatio, 1) << c.name;
        const std::array<float, 3> d = markSample();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(d[static_cast<size_t>(i)], atOne[static_cast<size_t>(i)], atOne[static_cast<size_t>(i)] * 1e-3)
                << c.name << " d" << i + 1;
    }

    // A notch about any pointer position keeps the image pixel there; a middle drag moves
    // the image with the pointer.
    for (const QPoint at : {QPoint(0, 0), QPoint(17, 640), QPoint(500, 333)}) {
        for (int notches : {1, -2}) {
            const image::ImageView before = window.imageView();
            wheel(at, notches);
            const image::ImageView after = window.imageView();
            EXPECT_EQ(after.imageX(at.x()), before.imageX(at.x())) << at.x() << " " << notches;
            EXPECT_EQ(after.imageY(at.y()), before.imageY(at.y())) << at.y() << " " << notches;
        }
    }
    window.ZoomRatio = 1;
    window.ShiftX = window.ShiftY = 0;
    drag(Qt::MiddleButton, {300, 300}, {340, 250});
    EXPECT_EQ(window.ShiftX, -40);
    EXPECT_EQ(window.ShiftY, 50);
}

// Contrast, colour maps and the data shown in place of the bitmap change the picture only:
// the values every measurement reads stay as loaded, and so does a marking; marks on the
// picture stay through a change of colours.
TEST_F(DiffimageViewTest, contrastNeverTouchesTheMeasuredValues)
{
    window.parameters().Nwidth = sample::Size;
    window.parameters().Nheight = sample::Size;
    dialogs->answers = {Examples + "/al_0-11_1024x1024.raw"};
    window.DataLoad->trigger();
    ASSERT_EQ(window.ImageKind, 1);

    const QImage bitmap = window.Picture1.copy();
    auto values = [this] {
        std::vector<int32_t> v;
        const image::PixelReader read = window.pixelReader();
        for (int y = 0; y < sample::Size; y += 7)
            for (int x = 0; x < sample::Size; x += 5)
                v.push_back(read(x, y));
        for (int y = 0; y < 600; y += 11)
            for (int x = 0; x < 800; x += 13)
                v.push_back(window.IntensityP(x, y));
        return v;
    };
    const std::vector<int32_t> loaded = values();
    const QImage bitmapShown = window.Picture2->image().copy();
    window.ShowData->setChecked(true);
    EXPECT_NE(window.Picture2->image(), bitmapShown);
    EXPECT_EQ(values(), loaded);

    const std::array<float, 3> marked = markSample();
    const QPoint centre = shown(QPointF(window.CenterX, window.CenterY));
    auto markStays = [&] { return window.Picture2->point(centre.x() + 2, centre.y()) == 0x0000FF; }; // red ring
    ASSERT_TRUE(markStays());

    const struct {
        const char* name;
        std::function<void()> set;
    } settings[] = {
        {"automatic range", [&] { window.ContrastRange->setCurrentIndex(1); }},
        {"typed range",
         [&] {
             window.ContrastMax->setFocus();
             window.ContrastMax->selectAll();
             QTest::keyClicks(window.ContrastMax, "1000");
             QTest::keyClick(window.ContrastMax, Qt::Key_Return);
         }},
        {"gamma", [&] { window.ContrastGamma->setValue(0.5); }},
        {"logarithmic", [&] { window.ContrastLog->setChecked(true); }},
        {"viridis", [&] { window.Colours->setCurrentIndex(2); }},
        {"inverted grey", [&] { window.Colours->setCurrentIndex(1); }},
    };
    for (const auto& s : settings) {
        const QImage before = window.Picture2->image().copy();
        s.set();
        EXPECT_NE(window.Picture2->image(), before) << s.name; // the picture did change
        EXPECT_TRUE(window.Picture1 == bitmap) << s.name;
        EXPECT_EQ(values(), loaded) << s.name;
        EXPECT_TRUE(markStays()) << s.name;
    }
    EXPECT_EQ(window.contrast().range, image::ContrastRange::Manual);
    EXPECT_EQ(window.contrast().maximum, 1000);

    // The bitmap through the same contrast: the blue it is measured by stays.
    window.ImageKind = 0;
    window.ImageDisp();
    const image::ImageView view = window.imageView();
    const QRgb under = bitmap.pixel(view.imageX(centre.x()), view.imageY(centre.y()));
    EXPECT_NE(window.Picture2->image().pixel(centre), under);
    EXPECT_EQ(window.IntensityP(centre.x(), centre.y()), qBlue(under));
    window.ImageKind = 1;
    const std::array<float, 3> again = markSample();
    EXPECT_EQ(again, marked);
}

// The whole 1024-row pattern in view, centred; actual pixels bring zoom 1 back.
TEST_F(DiffimageViewTest, fitToWindowShowsTheWholePattern)
{
    const QSize area = window.Picture2->area();
    ASSERT_LT(area.height(), sample::Size);
    EXPECT_LT(window.imageView().imageY(area.height() - 1), sample::Size - 1); // the last rows are lost
    window.FitToWindow->trigger();
    const image::ImageView view = window.imageView();
    EXPECT_GE(view.toShownY(-0.5), -0.5 - 1e-9);
    EXPECT_LE(view.toShownY(sample::Size - 0.5), area.height() - 0.5 + 1e-9);
    EXPECT_GE(view.toShownX(-0.5), -0.5 - 1e-9);
    EXPECT_LE(view.toShownX(sample::Size - 0.5), area.width() - 0.5 + 1e-9);
    const qint32 grey = 0xE0E0E0;
    EXPECT_NE(window.Picture2->point(area.width() / 2, area.height() - 3), grey); // the last rows show
    EXPECT_EQ(window.Picture2->point(2, area.height() / 2), grey);                // room beside them

    window.ActualPixels->trigger();
    EXPECT_EQ(window.ZoomRatio, 1);
}

TEST_F(DiffimageViewTest, pointerReadout)
{
    window.ZoomRatio = 0.5f;
    window.ShiftX = 5;
    window.ShiftY = 3;
    window.ImageDisp();
    // Sent straight to the picture: under a scale factor QTest's moves may land on the
    // pointer's last native position.
    auto moveTo = [this](QPointF at) {
        QMouseEvent move(QEvent::MouseMove, at, window.Picture2->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(window.Picture2, &move);
    };
    moveTo({10, 20});
    // Shown (10, 20) at half zoom from (5, 3): image (5 + 10.5 / 2, 3 + 20.5 / 2), rounded down.
    EXPECT_EQ(window.Readout->text(), QString("x 10  y 13  value %1").arg(qBlue(window.Picture1.pixel(10, 13))));
    // Off the image: no value.
    window.ShiftX = -100;
    moveTo({12, 20});
    EXPECT_EQ(window.Readout->text(), "x -94  y 13");
}

// 0.1 mm a pixel and 25.07 Å·mm: 10 mm are 100 pixels at zoom 1, 0.5 1/Å 125.35 pixels.
TEST_F(DiffimageViewTest, scaleBarsFollowTheZoomAndTheCameraConstant)
{
    state.Cconst = 25.07f;
    auto bars = window.scaleBars();
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].text, "10 mm");
    EXPECT_NEAR(bars[0].pixels, 100, 1e-4);
    EXPECT_EQ(bars[1].text, "0.5 Å⁻¹");
    EXPECT_NEAR(bars[1].pixels, 125.35, 1e-3);

    wheel({200, 200}, 1);
    bars = window.scaleBars();
    EXPECT_NEAR(bars[0].pixels, 100 / window.imageView().kx, 1e-4);

    state.Cconst = 0;
    ASSERT_EQ(window.scaleBars().size(), 1u);
    QTest::mouseClick(window.Command7, Qt::LeftButton); // "Clear": nothing to measure
    EXPECT_TRUE(window.scaleBars().empty());
}

// Fits 1366 × 768 less a task bar and a title; opens within the screen's free area (the
// test also runs on a 1366 × 768 screen and on 1920 × 1080 at 150 %); the picture follows
// the window at the screen's pixel ratio; every control of the strip can be scrolled to.
TEST(DiffimageScreenTest, opensWithinTheScreenAndFollowsIt)
{
    SharedState state;
    DiffimageWindow window{state};
    const QSize least = window.minimumSizeHint();
    EXPECT_LE(least.width(), 1366);
    EXPECT_LE(least.height(), 768 - 48 - 32);

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect free = window.screen()->availableGeometry();
    EXPECT_TRUE(free.contains(window.frameGeometry())) << free.width() << "x" << free.height();
    const double ratio = window.devicePixelRatioF();
    const auto device = [ratio](QSize s) {
        return QSize(static_cast<int>(std::lround(s.width() * ratio)), static_cast<int>(std::lround(s.height() * ratio)));
    };
    const QSize area = window.Picture2->area();
    EXPECT_GE(area.width(), 320);
    EXPECT_GE(area.height(), 240);
    EXPECT_EQ(window.Picture2->image().size(), device(window.Picture2->size()));

    window.resize(window.size() - QSize(120, 90));
    QApplication::processEvents();
    EXPECT_EQ(window.Picture2->area(), area - QSize(120, 90));
    EXPECT_EQ(window.Picture2->image().size(), device(window.Picture2->size()));

    auto* strip = window.findChild<QScrollArea*>("StripScroll");
    ASSERT_NE(strip, nullptr);
    for (QWidget* last : {static_cast<QWidget*>(window.Command16), static_cast<QWidget*>(window.Option1)}) {
        strip->ensureWidgetVisible(last);
        QApplication::processEvents();
        EXPECT_FALSE(last->visibleRegion().isEmpty()) << last->objectName().toStdString();
    }
}
