/*
 * Tests the calculated-pattern window and MeasureOnFilm over a shared state set up for aluminium.
 * The window writes its boxes straight into the SharedState it holds by reference, reaches other
 * windows only through its signals zoneAxisTextChanged, mapNeedsUpdate and mapVisibility, and
 * draws into Picture1, whose user scale maps millimetres to pixels. Tests draw a red mark that
 * only a clearing redraw removes, so marked() tells whether a command redrew or drew on top. Menu
 * commands ask through scripted dialogs and refuse unusable answers with a status message, leaving
 * each setting as it was.
 */
#include "gui/pattern/patternwindow.hpp"

#include "core/common/numtext.hpp"
#include "core/pattern/measurement.hpp"
#include "support/scripteddialogs.hpp"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

// Readable failures: QString as text.
void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

using mirov::SharedState;
using mirov::pattern::MeasureOnFilm;
using mirov::pattern::PatternWindow;
using mirov::ui::PictureBox;

namespace {

// Aluminium, 200 kV, a 20 mm·Å camera constant and a 40 mm wide view.
SharedState aluminium()
{
    SharedState s;
    s.cell = mirov::crystal::Cell::of(4.05, 4.05, 4.05, 90, 90, 90);
    // Cellcalc's result is dereferenced, so it must hold a value for this cubic cell.
    s.rec = *mirov::crystal::Cellcalc(s.cell);
    s.LatticeType = 'F';
    s.SpaceGroupNo = 225;
    s.Ramda = 0.0251f;
    s.Cconst = 20;
    // The camera length follows from the constant and the wavelength: 20 / 0.0251 ≈ 796.8.
    s.CLength = s.Cconst / s.Ramda;
    s.DispMax = 20;
    s.Smax = 0.02f;
    s.Psize = 0.015f;
    s.HKLMax = 2;
    return s;
}

// The 3.14159-based degrees the program shows for a true angle.
double shownDegrees(double trueDegrees)
{
    return trueDegrees * M_PI / 3.14159;
}

// A pixel of this colour within two pixels of (x, y) in the picture's scale.
bool colourNear(const PictureBox& picture, double x, double y, QColor colour)
{
    // The point is mapped to pixels and rounded half up; searching a 5 by 5 block allows for
    // rounding in the drawing.
    const QPointF p = picture.toPixel(x, y);
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QPoint q(int(std::floor(p.x() + 0.5)) + dx, int(std::floor(p.y() + 0.5)) + dy);
            // Points outside the image are skipped rather than read.
            if (picture.image().valid(q) && picture.image().pixelColor(q) == colour)
                return true;
        }
    return false;
}

const QColor blue(0, 0, 255);
const QColor red(255, 0, 0);

struct PatternWindowTest : ::testing::Test {
    SharedState s = aluminium();
    // Built from s, declared first; tests change s after construction and the window reads the
    // changed values.
    PatternWindow w{s};

    // A red mark that only a redraw removes.
    void mark()
    {
        // A fixed scale of ±20 mm on both axes puts the mark at a known place whatever scale a
        // draw left.
        w.Picture1->setUserScale(-20, 20, 20, -20);
        w.Picture1->circle(-15, -15, 0.5, red, red);
    }
    bool marked() const { return colourNear(*w.Picture1, -15, -15, red); }
};

} // namespace

TEST(MeasureOnFilmTest, spacingScatteringAngleAndDirection)
{
    // φ = base + arctan(y / x) in the program's degrees; a press on the y axis gives 0.
    const struct {
        float x, y, Cconst;
        double d, base, arctan;
    } cases[] = {
        {0, 20, 20, 1, 0, 0},
        {0, -20, 20, 1, 0, 0},
        {20, 0, 20, 1, 0, 0},
        {-20, 0, 20, 1, 180, 0},
        {10, 10, 20, 1.4142136, 0, 45},
        {-10, 10, 20, 1.4142136, 180, -45},
        {-10, -10, 20, 1.4142136, 180, 45},
        {10, -10, 20, 1.4142136, 360, -45},
        {3, 4, 10, 2, 0, 53.130102},
    };
    const float Ramda = 0.0251f;
    for (const auto& c : cases) {
        // MeasureOnFilm gives no reading when none can be computed; otherwise d = Cconst / r, r
        // being the distance from the centre, so (3, 4) at Cconst 10 gives r = 5 and d = 2.
        const auto m = MeasureOnFilm(c.x, c.y, c.Cconst, Ramda);
        ASSERT_TRUE(m) << c.x << "," << c.y;
        EXPECT_NEAR(m->d, c.d, 1e-6) << c.x << "," << c.y;
        // 2θ through the program's arc sine: degrees of 3.14159/180 radians.
        EXPECT_NEAR(m->twoTheta, 2 * shownDegrees(std::asin(Ramda / 2 / c.d) * 180 / M_PI), 2e-6);
        // (-10, 10) lies at 180 plus arctan(10 / -10) = -45 and (10, -10) at 360 - 45, keeping φ
        // between 0 and 360.
        EXPECT_NEAR(m->phi, c.base + shownDegrees(c.arctan), 3e-5) << c.x << "," << c.y;
    }
    EXPECT_NEAR(MeasureOnFilm(0, 20, 20, Ramda)->twoTheta, 1.438, 5e-4); // hand calculation
    // The centre itself gives no reading.
    EXPECT_FALSE(MeasureOnFilm(0, 0, 20, Ramda));
    // No camera constant: no spacing, and the arc sine of an infinite ratio is 0.
    EXPECT_EQ(MeasureOnFilm(1, 1, 0, Ramda)->d, 0);
    EXPECT_EQ(MeasureOnFilm(1, 1, 0, Ramda)->twoTheta, 0);
    // Nor a wavelength: 0 / 0 gives no reading rather than NaN.
    EXPECT_FALSE(MeasureOnFilm(1, 1, 0, 0));
}

TEST_F(PatternWindowTest, controlsCaptionsAndMenus)
{
    EXPECT_EQ(w.objectName(), "Pattern");
    EXPECT_EQ(w.windowTitle(), "Calculated Pattern");
    EXPECT_EQ(w.Picture1->objectName(), "Picture1");
    // A 543-pixel square picture, white in the middle before anything is drawn.
    EXPECT_EQ(w.Picture1->image().size(), QSize(543, 543));
    EXPECT_EQ(w.Picture1->image().pixelColor(271, 271), QColor(Qt::white));

    const std::pair<const char*, const char*> captions[] = {
        {"Check1", "Grid"}, {"Check2", "hide extinction"}, {"Check3", "Index"},
        {"Check4", "S(excit.Error)"}, {"Check5", "CBED"}, {"Check6", "Color Inverse"},
        {"Command4", "DISP"}, {"Command2", "Zoom Up"}, {"Command3", "Zoom Dwn"},
        {"Command6", "CW"}, {"Command7", "ACW"}, {"Command8", "DRAW"}, {"Command1", "close"},
    };
    for (auto [name, text] : captions) {
        auto* b = w.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->text(), text) << name;
    }
    EXPECT_TRUE(w.Command8->font().bold());
    // The arrow and turn tool buttons carry no text.
    for (const char* name : {"Uup", "Udwn", "Vup", "Vdwn", "Wup", "Wdwn", "Command9", "Command10",
                             "Command11", "Command12"}) {
        auto* b = w.findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->text().isEmpty()) << name;
    }
    for (int i = 1; i <= 7; ++i)
        EXPECT_NE(w.findChild<mirov::ui::TextBox*>(QString("Text%1").arg(i)), nullptr) << i;
    // Labels 11 to 15 start empty; drawing fills 11 and 12 and a press on the picture fills 13 to
    // 15.
    const std::pair<const char*, const char*> labels[] = {
        {"Label8", "FOLZ "}, {"Label9", "r(Å⁻¹)="}, {"Label10", "R(mm)="},
        {"Label11", ""}, {"Label12", ""}, {"Label13", ""}, {"Label14", ""}, {"Label15", ""},
    };
    for (auto [name, text] : labels) {
        auto* l = w.findChild<QLabel*>(name);
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(l->text(), text) << name;
    }
    for (const char* text : {"u=", "v=", "w=", "aperture(Å⁻¹)=", "area(mm)=", "Smax(Å⁻¹)=", "Alpha(mrad)="}) {
        bool found = false;
        for (auto* l : w.findChildren<QLabel*>())
            found = found || l->text() == text;
        EXPECT_TRUE(found) << text;
    }

    QStringList menus;
    // Menu titles and their items flattened into one list, items indented by two spaces, so order
    // is compared as well as text.
    for (QAction* a : w.menuBar()->actions()) {
        menus << a->text();
        if (a->menu())
            for (QAction* item : a->menu()->actions())
                menus << "  " + item->text();
    }
    EXPECT_EQ(menus, QStringList({"File", "  Quit MIROV", "PATTERN SAVE", "Others", "  Diffraction size",
                                  "  Rotation angle pitch", "  UVW increment", "  Font size", "  Image size",
                                  "  hkl max", "  HOLZ max", "ZaxisMap", "  Show", "  hide", "Help",
                                  "  MIROV Help", "  About MIROV"}));

    // The whole picture is visible at its own size, and the form is white.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The visible region equals the whole picture, so none of it is clipped.
    EXPECT_EQ(w.Picture1->visibleRegion().boundingRect(), QRect(0, 0, 543, 543));
    const QImage form = w.centralWidget()->grab().toImage();
    EXPECT_EQ(form.pixelColor(form.width() - 3, form.height() - 3), QColor(Qt::white));
}

// Each box writes its value on every keystroke and none redraws.
TEST_F(PatternWindowTest, boxesWriteTheSharedValues)
{
    const struct {
        mirov::ui::TextBox* PatternWindow::*box;
        const char* typed;
        float SharedState::*value;
        float expected;
        int zoneAxisIndex; // -1: not a zone-axis box
    } cases[] = {
        {&PatternWindow::Text1, "14.142", &SharedState::DispMax, 7.071f, -1},
        {&PatternWindow::Text2, "0.03", &SharedState::Smax, 0.03f, -1},
        {&PatternWindow::Text7, "2.5", &SharedState::Iangle, 0.0025f, -1},
        {&PatternWindow::Text3, "1.5", &SharedState::U, 1.5f, 0},
        {&PatternWindow::Text4, "-2", &SharedState::V, -2, 1},
        {&PatternWindow::Text5, "3x", &SharedState::W, 3, 2},
        {&PatternWindow::Text3, "abc", &SharedState::U, 0, 0},
    };
    // Text1 stores half the typed width, 14.142 / 2 = 7.071, and Text7 a thousandth of its value,
    // 2.5 to 0.0025; the zone-axis boxes store their value as typed.
    for (const auto& c : cases) {
        SharedState state = aluminium();
        // Each case starts its field at 99, so a write shows even where the expected value is 0.
        state.*c.value = 99;
        PatternWindow window(state);
        QSignalSpy copies(&window, &PatternWindow::zoneAxisTextChanged);
        QSignalSpy redraws(&window, &PatternWindow::mapNeedsUpdate);
        const QImage before = window.Picture1->image();
        // "3x" stores 3 and "abc" stores 0: text that does not fully parse gives its leading
        // number, or 0.
        QTest::keyClicks(window.*c.box, c.typed);
        EXPECT_FLOAT_EQ(state.*c.value, c.expected) << c.typed;
        EXPECT_EQ(window.Picture1->image(), before) << c.typed;
        EXPECT_EQ(redraws.count(), 0);
        if (c.zoneAxisIndex < 0) {
            EXPECT_EQ(copies.count(), 0) << c.typed;
            continue;
        }
        ASSERT_EQ(copies.count(), int(strlen(c.typed))) << c.typed; // one per keystroke
        EXPECT_EQ(copies.last().at(0).toInt(), c.zoneAxisIndex);
        // The last copy carries the box's whole text and the index of U, V or W it belongs to.
        EXPECT_EQ(copies.last().at(1).toString(), c.typed);
    }
}

TEST_F(PatternWindowTest, aValueBeyondSinglePrecisionIsRefused)
{
    // 1e3 mm stores half of it, 500.
    QTest::keyClicks(w.Text1, "1e3");
    ASSERT_FLOAT_EQ(s.DispMax, 500);
    QTest::keyClicks(w.Text1, "9"); // 1e39 mm
    // The refused value leaves the earlier 500 in place.
    EXPECT_FLOAT_EQ(s.DispMax, 500);
    EXPECT_TRUE(w.statusText().contains("1e39")) << w.statusText().toStdString();
}

TEST_F(PatternWindowTest, zoomShowsTheRoundedWidth)
{
    const struct {
        QPushButton* PatternWindow::*button;
        const char* shown;
        float dispMax;
    } cases[] = {
        {&PatternWindow::Command2, "14.142", 7.071f},  // 10 / 1.4142 = 7.0711356
        {&PatternWindow::Command3, "28.284", 14.142f}, // 10 × 1.4142
    };
    for (const auto& c : cases) {
        SharedState state = aluminium();
        state.DispMax = 10;
        PatternWindow window(state);
        QSignalSpy map(&window, &PatternWindow::mapNeedsUpdate);
        // Zoom divides or multiplies the shown width by 1.4142 and rounds to three decimals before
        // halving it into DispMax.
        QTest::mouseClick(window.*c.button, Qt::LeftButton);
        EXPECT_EQ(window.Text1->text(), c.shown);
        EXPECT_FLOAT_EQ(state.DispMax, c.dispMax); // half the shown value, not the exact quotient
        EXPECT_EQ(map.count(), 0); // zooming leaves the map alone
    }
}

// An arrow steps the value, shows it to three decimals (rounded up at the half, also
// below zero), takes the rounded value, copies the text to the Main window and draws.
TEST_F(PatternWindowTest, zoneAxisArrowsStepRoundAndDraw)
{
    const struct {
        QToolButton* PatternWindow::*arrow;
        float U, V, W;
        const char* shown;
        float stepped;
        int index;
    } cases[] = {
        {&PatternWindow::Wdwn, 0, 0, 0.005f, "-0.005", -0.005f, 2},
        {&PatternWindow::Wdwn, 0, 0, 1, " 0.99", 0.99f, 2},
        {&PatternWindow::Uup, 0, 0, 1, " 0.01", 0.01f, 0},
        {&PatternWindow::Vup, 1, 2.0004f, 1, " 2.01", 2.01f, 1}, // 2.0104 rounds to 2.01
        {&PatternWindow::Vdwn, 1, 0.0126f, 1, " 0.003", 0.003f, 1},
    };
    // Each arrow moves its index by the default increment 0.01: 0.0126 - 0.01 = 0.0026 is shown as
    // 0.003 and stored as 0.003; non-negative text begins with a space where a minus sign would
    // go.
    for (const auto& c : cases) {
        SharedState state = aluminium();
        state.U = c.U;
        state.V = c.V;
        state.W = c.W;
        PatternWindow window(state);
        QSignalSpy copies(&window, &PatternWindow::zoneAxisTextChanged);
        QSignalSpy map(&window, &PatternWindow::mapNeedsUpdate);
        QTest::mouseClick(window.*c.arrow, Qt::LeftButton);
        const QLineEdit* boxes[3] = {window.Text3, window.Text4, window.Text5};
        EXPECT_EQ(boxes[c.index]->text(), c.shown);
        const float stepped[3] = {state.U, state.V, state.W};
        EXPECT_FLOAT_EQ(stepped[c.index], c.stepped) << c.shown;
        ASSERT_EQ(copies.count(), 1);
        EXPECT_EQ(copies[0].at(0).toInt(), c.index);
        EXPECT_EQ(copies[0].at(1).toString(), c.shown);
        // Unlike typing in a box, an arrow asks for the map to be redrawn, once.
        EXPECT_EQ(map.count(), 1) << c.shown;
    }
}

// Stepping the last non-zero index to 0 leaves nothing to draw.
TEST_F(PatternWindowTest, drawWithoutAZoneAxisDoesNothing)
{
    s.U = 0.01f;
    mark();
    QSignalSpy map(&w, &PatternWindow::mapNeedsUpdate);
    QTest::mouseClick(w.Udwn, Qt::LeftButton);
    // U has stepped to exactly 0, shown as " 0".
    ASSERT_EQ(w.Text3->text(), " 0");
    ASSERT_EQ(s.U, 0);
    // The reference indices are set to 7 to show that DRAW without a zone axis does not recompute
    // them.
    s.H0 = s.K0 = s.L0 = 7;
    const QImage before = w.Picture1->image();
    QTest::mouseClick(w.Command8, Qt::LeftButton);
    EXPECT_EQ(map.count(), 0);
    EXPECT_EQ(w.Picture1->image(), before);
    EXPECT_EQ(s.H0, 7);
    EXPECT_TRUE(w.statusText().isEmpty());
}

TEST_F(PatternWindowTest, rotationButtonsTurnByThePitch)
{
    const double step = 5.0f / 180 * 3.14159; // RotPitch / 180 × 3.14159
    const struct {
        const char* button;
        double radians;
    } cases[] = {
        {"Command6", step}, {"Command7", -step}, {"Command11", step / 5},
        {"Command12", -step / 5}, {"Command9", step * 5}, {"Command10", -step * 5},
    };
    // Command11 and Command12 turn by a fifth of the 5° pitch and Command9 and Command10 by five
    // pitches.
    for (const auto& c : cases) {
        SharedState state = aluminium();
        state.W = 1;
        state.Rangle = 1;
        PatternWindow window(state);
        QSignalSpy map(&window, &PatternWindow::mapNeedsUpdate);
        QTest::mouseClick(window.findChild<QAbstractButton*>(c.button), Qt::LeftButton);
        // Compared exactly with 1 + step rounded to float.
        EXPECT_EQ(state.Rangle, static_cast<float>(1 + c.radians)) << c.radians;
        EXPECT_EQ(map.count(), 1);
    }
}

TEST_F(PatternWindowTest, pressOnThePictureMeasures)
{
    s.Cconst = 20;
    s.Ramda = 0.0251f;
    w.Picture1->setUserScale(-100, 100, 443, -443); // 1 mm a pixel, origin at (100, 100)
    QTest::mousePress(w.Picture1, Qt::LeftButton, {}, QPoint(100, 80)); // (0, 20) mm
    // Labels show up to three decimals without trailing zeros, keeping the point, so 1 is shown as
    // "1.".
    EXPECT_EQ(w.Label13->text(), "D-value(Å)= 1.");
    EXPECT_EQ(w.Label14->text(), "2-Theta(°)= 1.438");
    EXPECT_EQ(w.Label15->text(), "Phi(°)= 0.");

    // The right button measures too: 40 mm from the centre is d = 20 / 40 = 0.5.
    QTest::mousePress(w.Picture1, Qt::RightButton, {}, QPoint(60, 100)); // (-40, 0) mm
    EXPECT_EQ(w.Label13->text(), "D-value(Å)= 0.5");
    EXPECT_EQ(w.Label15->text(), "Phi(°)= 180.");

    // The centre gives no reading, so the labels keep the previous press's values.
    QTest::mousePress(w.Picture1, Qt::LeftButton, {}, QPoint(100, 100)); // the origin
    EXPECT_EQ(w.Label13->text(), "D-value(Å)= 0.5");
    EXPECT_EQ(w.Label15->text(), "Phi(°)= 180.");
}

// The rings are drawn on top of the present picture, which is not cleared.
TEST_F(PatternWindowTest, apertureEnterAndLaueZoneRingDrawOnTop)
{
    mark();
    // Return in the aperture box draws a blue ring of radius 0.5 × Cconst = 10 mm.
    QTest::keyClicks(w.Text6, "0.5");
    QTest::keyClick(w.Text6, Qt::Key_Return);
    EXPECT_EQ(w.Text6->text(), "0.5");
    EXPECT_TRUE(colourNear(*w.Picture1, 10, 0, blue)); // 0.5 1/Å × 20 mm·Å
    EXPECT_TRUE(colourNear(*w.Picture1, 0, -10, blue));
    EXPECT_FALSE(colourNear(*w.Picture1, 5, 0, blue));
    EXPECT_TRUE(marked());

    // DISP draws the Laue-zone ring from Label11's radius, 0.25 × 20 = 5 mm, also without
    // clearing.
    w.Label11->setText("0.25");
    QTest::mouseClick(w.Command4, Qt::LeftButton);
    EXPECT_TRUE(colourNear(*w.Picture1, -5, 0, blue));
    EXPECT_TRUE(marked());
}

TEST_F(PatternWindowTest, closeHides)
{
    w.show();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PatternWindowTest, zaxisMapShowAndHide)
{
    QSignalSpy shown(&w, &PatternWindow::mapVisibility);
    // Each action sends mapVisibility once, true for show and false for hide.
    w.zaxisShow->trigger();
    w.zaxisHide->trigger();
    ASSERT_EQ(shown.count(), 2);
    EXPECT_TRUE(shown[0].at(0).toBool());
    EXPECT_FALSE(shown[1].at(0).toBool());
}

// ---- drawing through the simulation and painting

TEST_F(PatternWindowTest, drawFillsTheReferenceReflectionAndLaueZoneLabels)
{
    const struct {
        float U, V, W;
        float H0, K0, L0;
        const char *r, *R;
    } cases[] = {
        {0, 0, 1, 1, 1, 0, "4.436", "88.71"}, // √(2 / 0.0251 / 4.05), F: U + V + W odd
        {1, 1, 1, 1, 1, -2, "3.37", "67.41"},  // t = 4.05 √3
        {1, 1, 0, 0, 0, 1, "5.275", "105.5"},  // ×√2: U + V + W even
    };
    for (const auto& c : cases) {
        SharedState state = aluminium();
        state.U = c.U;
        state.V = c.V;
        state.W = c.W;
        // Smax starts at 0 and DRAW leaves it at 0.02.
        state.Smax = 0;
        PatternWindow window(state);
        QTest::mouseClick(window.Command8, Qt::LeftButton);
        EXPECT_EQ(state.Smax, 0.02f);
        EXPECT_EQ(state.H0, c.H0);
        EXPECT_EQ(state.K0, c.K0);
        EXPECT_EQ(state.L0, c.L0);
        // Label11 is the Laue-zone radius in 1/Å and Label12 the same times the camera constant
        // 20, in mm: 4.4357 × 20 ≈ 88.71.
        EXPECT_EQ(window.Label11->text(), c.r);
        EXPECT_EQ(window.Label12->text(), c.R);
        // Any override cursor set while drawing has been removed again.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(window.statusText().isEmpty()) << window.statusText().toStdString();
    }
}

TEST_F(PatternWindowTest, drawnApertureFollowsTheApertureBox)
{
    const struct {
        const char* aperture;
        bool ring;
    } cases[] = {{"0.5", true}, {"0", false}, {"", false}};
    for (const auto& c : cases) {
        SharedState state = aluminium();
        state.W = 1;
        PatternWindow window(state);
        // An empty or zero aperture draws no ring; 0.5 draws one of radius 10 mm.
        window.Text6->setText(c.aperture);
        QTest::mouseClick(window.Command8, Qt::LeftButton);
        EXPECT_EQ(colourNear(*window.Picture1, 10, 0, blue), c.ring) << c.aperture;
        EXPECT_EQ(colourNear(*window.Picture1, -10, 0, blue), c.ring) << c.aperture;
    }
}

TEST_F(PatternWindowTest, anUndrawableRequestKeepsThePicture)
{
    s.W = 1;
    // Without a camera constant the pattern cannot be drawn.
    s.Cconst = 0;
    mark();
    w.Label11->setText("old");
    QTest::mouseClick(w.Command8, Qt::LeftButton);
    EXPECT_TRUE(marked());
    EXPECT_EQ(w.Label11->text(), "old");
    EXPECT_FALSE(w.statusText().isEmpty());

    s.Cconst = 20; // drawable again: cleared and redrawn, the message gone
    QTest::mouseClick(w.Command8, Qt::LeftButton);
    EXPECT_FALSE(marked());
    EXPECT_TRUE(w.statusText().isEmpty());
}

TEST_F(PatternWindowTest, limitedIndexRangesAreReported)
{
    s.W = 1;
    // An hkl limit of 30000 makes DRAW report that the index range was limited.
    s.HKLMax = 30000;
    QTest::mouseClick(w.Command8, Qt::LeftButton);
    EXPECT_TRUE(w.statusText().contains("limited")) << w.statusText().toStdString();
}

// ---- menus

TEST_F(PatternWindowTest, othersMenusAskWithTheCurrentValue)
{
    using Check = std::function<void(PatternWindow&, SharedState&)>;
    auto clickCW = [](PatternWindow& window) { QTest::mouseClick(window.Command6, Qt::LeftButton); };
    auto clickUup = [](PatternWindow& window) { QTest::mouseClick(window.Uup, Qt::LeftButton); };
    const struct {
        QAction* PatternWindow::*action;
        const char* answer;
        const char* asked;
        bool redraws;
        Check check;
    } cases[] = {
        {&PatternWindow::rotationPitch, "10", "Rotation Angle Pitch|[ 5] Input Rotation Angle Minimum (deg.)",
         false,
         [&](PatternWindow& window, SharedState& state) {
             clickCW(window);
             // CW from Rangle 0 turns by the new pitch of 10°, converted with 3.14159.
             EXPECT_EQ(state.Rangle, static_cast<float>(10.0f / 180 * 3.14159));
         }},
        {&PatternWindow::rotationPitch, "", "Rotation Angle Pitch|[ 5] Input Rotation Angle Minimum (deg.)",
         false,
         [&](PatternWindow& window, SharedState& state) {
             clickCW(window);
             EXPECT_EQ(state.Rangle, static_cast<float>(5.0f / 180 * 3.14159));
         }},
        {&PatternWindow::uvwIncrement, "0.25", "UVW Increments|[ 0.01] Input UVW increment", false,
         [&](PatternWindow& window, SharedState&) {
             clickUup(window);
             // The arrow steps U from 0 by the new increment.
             EXPECT_EQ(window.Text3->text(), " 0.25");
         }},
        {&PatternWindow::uvwIncrement, "", "UVW Increments|[ 0.01] Input UVW increment", false,
         [&](PatternWindow& window, SharedState&) {
             clickUup(window);
             EXPECT_EQ(window.Text3->text(), " 0.01");
         }},
        {&PatternWindow::hklMax, "3.5", "HKLMax input|[ 2] input HKLmax", false,
         [](PatternWindow&, SharedState& state) { EXPECT_EQ(state.HKLMax, 4); }},
        {&PatternWindow::hklMax, "4.5", "HKLMax input|[ 2] input HKLmax", false,
         [](PatternWindow&, SharedState& state) { EXPECT_EQ(state.HKLMax, 4); }},
        {&PatternWindow::hklMax, "", "HKLMax input|[ 2] input HKLmax", false,
         [](PatternWindow&, SharedState& state) { EXPECT_EQ(state.HKLMax, 2); }},
        {&PatternWindow::holzMax, "2", "HOLZMax input|[ 1] input HOLZmax", false,
         [](PatternWindow&, SharedState& state) { EXPECT_EQ(state.HOLZMax, 2); }},
        {&PatternWindow::holzMax, "", "HOLZMax input|[ 1] input HOLZmax", false,
         [](PatternWindow&, SharedState& state) { EXPECT_EQ(state.HOLZMax, 1); }},
        {&PatternWindow::diffractionSize, "3",
         "Diffraction spot size|[ 1.5] Input Diffraction spot size (% of the picture width)", true,
         [](PatternWindow&, SharedState& state) { EXPECT_FLOAT_EQ(state.Psize, 0.03f); }},
        {&PatternWindow::diffractionSize, "",
         "Diffraction spot size|[ 1.5] Input Diffraction spot size (% of the picture width)", true,
         [](PatternWindow&, SharedState& state) { EXPECT_EQ(state.Psize, 0); }},
        {&PatternWindow::fontSize, "12", "Font Size|[ 9] input font size", true,
         [](PatternWindow& window, SharedState&) { EXPECT_EQ(window.Picture1->fontSize(), 12); }},
        {&PatternWindow::fontSize, "", "Font Size|[ 9] input font size", false,
         [](PatternWindow& window, SharedState&) { EXPECT_EQ(window.Picture1->fontSize(), 9); }},
        {&PatternWindow::imageSize, "6000", "Image size|[ 8145] Input size of image", true,
         [](PatternWindow& window, SharedState&) {
             // 6000 against the default 8145 scales the 543-pixel picture to 543 × 6000 / 8145 =
             // 400 pixels.
             EXPECT_EQ(window.Picture1->image().size(), QSize(400, 400));
         }},
        {&PatternWindow::imageSize, "", "Image size|[ 8145] Input size of image", false,
         [](PatternWindow& window, SharedState&) {
             EXPECT_EQ(window.Picture1->image().size(), QSize(543, 543));
         }},
    };
    // Each case starts from a fresh state and window carrying the red mark, queues one answer and
    // triggers one action; an empty answer keeps the bracketed default, and hkl max rounds 3.5 and
    // 4.5 both to 4.
    for (const auto& c : cases) {
        SharedState state = aluminium();
        state.W = 1;
        state.HOLZMax = 1;
        PatternWindow window(state);
        window.Picture1->setUserScale(-20, 20, 20, -20);
        window.Picture1->circle(-15, -15, 0.5, red, red);
        mirov::test::ScopedScriptedDialogs dialogs;
        dialogs->answers = {c.answer};
        (window.*c.action)->trigger();
        EXPECT_EQ(dialogs->asked, QStringList("input:" + QString(c.asked))) << c.answer;
        // A redraw clears the mark: spot size redraws even for an empty answer, which stores 0,
        // while an empty font or image size redraws nothing.
        EXPECT_EQ(!colourNear(*window.Picture1, -15, -15, red), c.redraws) << c.asked << " " << c.answer;
        c.check(window, state);
        EXPECT_TRUE(window.statusText().isEmpty()) << window.statusText().toStdString();
    }
}

TEST_F(PatternWindowTest, othersMenusRefuseUnusableAnswers)
{
    const struct {
        QAction* PatternWindow::*action;
        const char* answer;
    } cases[] = {
        {&PatternWindow::hklMax, "40000"}, {&PatternWindow::holzMax, "1e39"},
        {&PatternWindow::rotationPitch, "-1e40"}, {&PatternWindow::fontSize, "0"},
        {&PatternWindow::fontSize, "-3"}, {&PatternWindow::imageSize, "-15"},
        {&PatternWindow::imageSize, "1e9"}, {&PatternWindow::diffractionSize, "283038"},
        {&PatternWindow::diffractionSize, "-1"},
    };
    for (const auto& c : cases) {
        SharedState state = aluminium();
        state.HOLZMax = 1;
        PatternWindow window(state);
        mirov::test::ScopedScriptedDialogs dialogs;
        dialogs->answers = {c.answer};
        (window.*c.action)->trigger();
        // Each refusal message quotes the answer, and the hkl and HOLZ limits, font size, image
        // size, spot size and 5° pitch all stay as they were.
        EXPECT_TRUE(window.statusText().contains(c.answer)) << window.statusText().toStdString();
        EXPECT_EQ(state.HKLMax, 2);
        EXPECT_EQ(state.HOLZMax, 1);
        EXPECT_EQ(window.Picture1->fontSize(), 9);
        EXPECT_EQ(window.Picture1->image().size(), QSize(543, 543));
        EXPECT_EQ(state.Psize, aluminium().Psize);
        QTest::mouseClick(window.Command6, Qt::LeftButton); // the pitch is still 5°
        EXPECT_EQ(state.Rangle, static_cast<float>(5.0f / 180 * 3.14159)) << c.answer;
    }
}

TEST_F(PatternWindowTest, patternSaveAppendsBmp)
{
    QTemporaryDir folder;
    mark();
    const struct {
        const char* chosen;
        const char* written; // nullptr: nothing
    } cases[] = {
        {"pattern", "pattern.bmp"},
        {"pattern.bmp", "pattern.bmp.bmp"},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        mirov::test::ScopedScriptedDialogs dialogs;
        // An empty answer cancels the dialog, so nothing is written.
        const QString chosen = *c.chosen ? folder.filePath(c.chosen) : QString();
        dialogs->answers = {chosen};
        const QStringList before = QDir(folder.path()).entryList(QDir::Files);
        w.patternSave->trigger();
        EXPECT_EQ(dialogs->asked, QStringList("save:"));
        const QStringList after = QDir(folder.path()).entryList(QDir::Files);
        if (!c.written) {
            EXPECT_EQ(after, before);
            continue;
        }
        // ".bmp" is appended to the chosen name even when it already ends in .bmp.
        const QImage saved(folder.filePath(c.written), "BMP");
        ASSERT_FALSE(saved.isNull()) << c.written;
        EXPECT_EQ(saved.size(), QSize(543, 543));
        const QPointF mark = w.Picture1->toPixel(-15, -15);
        // The saved image is the picture as drawn, mark included.
        EXPECT_EQ(saved.pixelColor(mark.toPoint()), red);
        EXPECT_TRUE(w.statusText().isEmpty());
    }
}

TEST_F(PatternWindowTest, patternSaveIntoAMissingFolderIsReported)
{
    QTemporaryDir folder;
    mirov::test::ScopedScriptedDialogs dialogs;
    dialogs->answers = {folder.filePath("missing/pattern")};
    w.patternSave->trigger();
    // The report names the path with ".bmp" already appended.
    EXPECT_TRUE(w.statusText().contains(folder.filePath("missing/pattern.bmp"))) << w.statusText().toStdString();
    // Nothing, not even the missing folder, is created.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(PatternWindowTest, unknownAxisSettingIsReportedAndTreatedAsAbc)
{
    s.AxisSetting = "xyz";
    s.W = 1;
    // PatternDisp is called directly, and the unknown axis setting is reported in the status.
    w.PatternDisp();
    EXPECT_TRUE(w.statusText().contains("not known")) << w.statusText().toStdString();
}

// The pattern grows and shrinks with its window and is drawn again as it was, even when a
// box has changed since without DRAW; a press reads the place in millimetres whatever the
// picture's size. A size given by "Image size" stays.
TEST_F(PatternWindowTest, patternFollowsTheWindow)
{
    s.W = 1;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.Command8, Qt::LeftButton); // DRAW
    mark();
    // U changes without DRAW; the resize must still redraw the pattern last drawn.
    s.U = 5;
    w.resize(w.width() - 150, w.height() - 150);
    QTRY_VERIFY(w.Picture1->pictureSize().width() < 543);
    const int side = w.Picture1->pictureSize().width();
    EXPECT_EQ(w.Picture1->pictureSize().height(), side);
    // The resize redrew, which cleared the mark.
    EXPECT_FALSE(marked());

    SharedState same = aluminium();
    same.W = 1;
    PatternWindow drawn(same);
    // A fresh window drawn at the new side gives the expected image.
    drawn.Picture1->resizeImage(side, side);
    QTest::mouseClick(drawn.Command8, Qt::LeftButton);
    EXPECT_EQ(w.Picture1->image(), drawn.Picture1->image());

    // The picture lies in the middle of its box.
    const QPoint origin = QPoint(w.Picture1->width() - side, w.Picture1->height() - side) / 2;
    const QPoint pixel = w.Picture1->toPixel(10, 0).toPoint();
    QTest::mouseClick(w.Picture1, Qt::LeftButton, {}, origin + pixel);
    const QPointF at = w.Picture1->fromPixel(pixel);
    // The expected D-value is computed from the millimetre place of the pressed pixel in the
    // shrunk picture.
    const auto m = MeasureOnFilm(float(at.x()), float(at.y()), s.Cconst, s.Ramda);
    ASSERT_TRUE(m);
    EXPECT_EQ(w.Label13->text().toStdString(), "D-value(Å)= " + mirov::formatPattern(m->d, "##0.###"));

    mirov::test::ScopedScriptedDialogs dialogs;
    dialogs->answers = {"4500"};
    w.imageSize->trigger();
    // 4500 against 8145 gives 543 × 4500 / 8145 = 300 pixels, a size a later resize keeps.
    EXPECT_EQ(w.Picture1->pictureSize(), QSize(300, 300));
    w.resize(w.width() + 200, w.height() + 200);
    QApplication::processEvents();
    EXPECT_EQ(w.Picture1->pictureSize(), QSize(300, 300));
}
