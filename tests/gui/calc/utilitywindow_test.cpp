/*
 * Drives the calculator's utility window with simulated keys and checks what its labels show. The
 * first test finds the labels and text boxes by object name, checks one label's font and text, and
 * samples rendered pixels. The remaining tests type into the boxes and check that each change
 * recomputes either the polar angle in Label6 or the voltage and wavelength labels. Refused input
 * leaves the label unchanged and is named in the status text. Each test builds its own window, so
 * no typed value carries over between tests.
 */
#include "gui/calc/utilitywindow.hpp"

#include "core/common/numtext.hpp"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using mirov::valueOf;
using mirov::calc::UtilityWindow;

namespace {

// Clearing with Delete and then typing means every intermediate text, from empty through each
// prefix, reaches the window as a separate change.
void retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

double shownValue(const QLabel* label)
{
    // This only works for labels whose whole text is a number; the angle label has a prefix and
    // uses shownAngle instead.
    return valueOf(label->text().toStdString());
}

// The number after "Angle(°)= ".
double shownAngle(const QLabel* label)
{
    const QString prefix = "Angle(°)= ";
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // a missing prefix is reported and parsing still goes on.
    EXPECT_TRUE(label->text().startsWith(prefix)) << label->text().toStdString();
    return valueOf(label->text().mid(prefix.size()).toStdString());
}

} // namespace

TEST(UtilityWindowTest, controlsAndLooks)
{
    UtilityWindow w;
    // Looks up Label1 to Label13 and Text1 to Text6 by object name, so renaming a widget breaks
    // this test.
    for (int i = 1; i <= 13; ++i)
        EXPECT_NE(w.findChild<QLabel*>(QString("Label%1").arg(i)), nullptr) << i;
    for (int i = 1; i <= 6; ++i)
        EXPECT_NE(w.findChild<mirov::ui::TextBox*>(QString("Text%1").arg(i)), nullptr) << i;
    EXPECT_EQ(w.Label6->font().pointSize(), 12);
    EXPECT_EQ(w.Label6->text(), "angle (°) =");
    EXPECT_GE(w.width(), 503);
    EXPECT_GE(w.height(), 208);

    // The grabs below only show painted colours once the window is exposed.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (QLabel* result : {w.Label10, w.Label11})
        EXPECT_EQ(result->grab().toImage().pixelColor(2, 2), QColor(224, 224, 224))
            << result->objectName().toStdString();
    // Samples three pixels in from the bottom-right corner of the central widget's grab.
    const QImage form = w.centralWidget()->grab().toImage();
    EXPECT_EQ(form.pixelColor(form.width() - 3, form.height() - 3), QColor(Qt::white));
}

// phi1, Enter, theta1, Enter, phi2, Enter, theta2: each Enter is swallowed and moves on,
// and every change recomputes the angle.
TEST(UtilityWindowTest, polarAngleAsTyped)
{
    // Each case gives the text for Text1 to Text4, in typing order, and the angle Label6 should
    // show after the last one.
    const struct {
        const char* typed[4];
        double degrees;
    } cases[] = {
        {{"0", "90", "90", "90"}, 90.0002},
        {{"0", "45", "0", "90"}, 45.0002},
        {{"30", "0", "70", "0"}, 0},
    };
    for (const auto& c : cases) {
        // A fresh window for each case, so angles from the previous case cannot stand in for
        // untyped ones.
        UtilityWindow w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Text1->setFocus();
        mirov::ui::TextBox* boxes[] = {w.Text1, w.Text2, w.Text3, w.Text4};
        for (int i = 0; i < 4; ++i) {
            // Focus is never set after Text1, so this checks that each Return moved it to the next
            // box.
            ASSERT_EQ(QApplication::focusWidget(), boxes[i]) << i;
            QTest::keyClicks(boxes[i], c.typed[i]);
            if (i == 0) { // the other angles count as 0 until typed
                EXPECT_EQ(w.Label6->text(), "Angle(°)= 0");
            }
            // No Return after Text4; the angle is read with focus still there.
            if (i < 3)
                QTest::keyClick(boxes[i], Qt::Key_Return);
            // The Return must leave no trace in the box's text.
            EXPECT_EQ(boxes[i]->text(), c.typed[i]);
        }
        // A failure is labelled with the second typed angle to tell the cases apart.
        EXPECT_NEAR(shownAngle(w.Label6), c.degrees, 5e-5) << c.typed[1];
    }
}

TEST(UtilityWindowTest, polarAngleRefusesAnAngleOutOfRange)
{
    UtilityWindow w;
    // The window is never shown; keyClicks still sends keys to each box, and Text1 is left to
    // count as 0.
    QTest::keyClicks(w.Text2, "90");
    QTest::keyClicks(w.Text3, "90");
    QTest::keyClicks(w.Text4, "90");
    ASSERT_NEAR(shownAngle(w.Label6), 90.0002, 5e-5);
    // Typing 1e4 first makes an accepted value, so the single following key produces the refused
    // one.
    retype(w.Text4, "1e4");
    const QString shown = w.Label6->text();
    QTest::keyClicks(w.Text4, "1"); // 1e41 degrees: beyond 32 bits in radians
    // A refused angle leaves the previous result on the label, and the status text names the
    // refused value.
    EXPECT_EQ(w.Label6->text(), shown);
    EXPECT_TRUE(w.statusText().contains("1e41")) << w.statusText().toStdString();
}

TEST(UtilityWindowTest, voltageAndWavelength)
{
    UtilityWindow w;
    QTest::keyClicks(w.Text5, "100000");
    EXPECT_NEAR(shownValue(w.Label10), 0.03700, 5e-6);
    // The wavelength text keeps a leading space, which shownValue still parses.
    EXPECT_TRUE(w.Label10->text().startsWith(' '));
    QTest::keyClicks(w.Text6, "0.02507");
    EXPECT_NEAR(shownValue(w.Label11), 199999, 1);

    // Empty, zero or negative voltages leave the last wavelength.
    const QString shown = w.Label10->text();
    // Each text replaces the voltage in turn, and retype also passes an empty box each time; none
    // of these may change Label10.
    for (const char* typed : {"", "0", "-5"}) {
        retype(w.Text5, typed);
        EXPECT_EQ(w.Label10->text(), shown) << typed;
    }
    // A zero wavelength likewise keeps the last voltage on Label11.
    retype(w.Text6, "0");
    EXPECT_NEAR(shownValue(w.Label11), 199999, 1);

    retype(w.Text5, "1e40"); // "1e4" on the way shows its wavelength
    EXPECT_NEAR(shownValue(w.Label10), 0.1220, 1e-4);
    // Label10 keeps the result for 1e4, while the status text names the refused 1e40.
    EXPECT_TRUE(w.statusText().contains("1e40")) << w.statusText().toStdString();
}
