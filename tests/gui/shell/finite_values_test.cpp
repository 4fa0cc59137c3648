// Every value the windows show or hand on stays finite: an input that would overflow is
// refused with a status message, and the old values stay.

#include "mainfixture.hpp"

#include "gui/pattern/patternwindow.hpp"
#include "support/scripteddialogs.hpp"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace mirov;
using mirov::test::MainFixture;

namespace {

class FiniteValuesTest : public MainFixture {
protected:
    // Every box and label of every window, without "nan" or "inf".
    void expectNoInfinity()
    {
        static const QRegularExpression bad("(^|[^a-z])-?(nan|inf)([^a-z]|$)",
                                            QRegularExpression::CaseInsensitiveOption);
        for (QWidget* top : {static_cast<QWidget*>(main.get()), static_cast<QWidget*>(&main->pattern()),
                             static_cast<QWidget*>(&main->diffimage())}) {
            for (const QLineEdit* box : top->findChildren<QLineEdit*>())
                EXPECT_FALSE(bad.match(box->text()).hasMatch()) << box->objectName().toStdString() << ": "
                                                                  << box->text().toStdString();
            for (const QLabel* label : top->findChildren<QLabel*>())
                EXPECT_FALSE(bad.match(label->text()).hasMatch()) << label->objectName().toStdString() << ": "
                                                                    << label->text().toStdString();
        }
    }
    QString status() { return main->statusText(); }

    test::ScopedScriptedDialogs dialogs;
};

} // namespace

// Wavelength 10 and camera length 1e38: their product is beyond a single.
TEST_F(FiniteValuesTest, cameraConstantBeyondSinglePrecisionIsRefused)
{
    start();
    type("Text15", "10");
    const QString before = text("Text36");
    const float length = state().CLength;
    box("Text16")->setText("1e38");
    EXPECT_TRUE(status().contains("camera constant is out of range")) << status().toStdString();
    EXPECT_EQ(text("Text36"), before);
    EXPECT_EQ(state().CLength, length);
    expectNoInfinity();
}

// The input box of a missing wavelength answered with 1e39.
TEST_F(FiniteValuesTest, anAnswerBeyondSinglePrecisionIsRefused)
{
    start();
    type("Text1", "4.05");
    box("Text7")->setText("225");
    type("Text15", "0");
    type("Text26", "0");
    type("Text27", "1");
    type("Text28", "1");
    dialogs->answers = {"1e39"};
    QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_TRUE(status().contains("\"1e39\" is out of range")) << status().toStdString();
    EXPECT_EQ(state().Ramda, 0);
    expectNoInfinity();
}

// An area of 6e38 mm: twice DispMax and the zoom stay finite on every box.
TEST_F(FiniteValuesTest, aHugeAreaShowsFinitely)
{
    start();
    type("Text1", "4.05");
    box("Text7")->setText("225");
    type("Text26", "0");
    type("Text27", "1");
    type("Text28", "1");
    QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
    pattern::PatternWindow& p = main->pattern();
    p.Text1->setText("6e38");
    EXPECT_FLOAT_EQ(state().DispMax, 3e38f);
    QTest::mouseClick(p.Command3, Qt::LeftButton); // ZOOM DWN: beyond a single, refused
    EXPECT_FLOAT_EQ(state().DispMax, 3e38f);
    QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton); // fills the boxes again
    EXPECT_TRUE(p.Text1->text().startsWith("6")) << p.Text1->text().toStdString();
    expectNoInfinity();
}

// A magnification of 1e37 mm a pixel: a marked distance beyond a single is not handed over.
TEST_F(FiniteValuesTest, markedDistancesBeyondSinglePrecisionAreNotHandedOver)
{
    start();
    image::DiffimageWindow& d = main->diffimage();
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixel(40, 30, qRgb(255, 255, 255));
    const QString path = folder.filePath("spot.bmp");
    picture.save(path, "BMP");
    dialogs->answers = {path};
    d.Image_Load->trigger();
    d.Text30->setText("1e37");
    type("Text17", "5");
    d.Check3->setChecked(false);
    d.Option2->setChecked(true); // Diff 1, 40 pixels from a centre at the origin
    QTest::mousePress(d.Picture2, Qt::LeftButton, {}, QPoint(37, 27));
    QTest::mouseRelease(d.Picture2, Qt::LeftButton, {}, QPoint(43, 33));
    EXPECT_TRUE(d.statusText().contains("too large")) << d.statusText().toStdString();
    EXPECT_EQ(text("Text17"), "5");
    expectNoInfinity();
}

// d1 = 1e20 with the correction on: its square would overflow.
TEST_F(FiniteValuesTest, distancesWhoseSquaresOverflowAreRefused)
{
    start();
    find<QCheckBox>("Check1")->setChecked(true);
    type("Text14", "30");
    type("Text29", "1.1");
    type("Text17", "10");
    type("Text18", "10");
    type("Text19", "10");
    const QString corrected = label("Label29");
    box("Text17")->setText("1e20");
    EXPECT_TRUE(status().contains("too large")) << status().toStdString();
    EXPECT_EQ(state().D1o, 10);
    EXPECT_EQ(label("Label29"), corrected);
    type("Text17", "10");
    box("Text29")->setText("3e38"); // a ratio that overflows the corrected length
    box("Text17")->setText("11");   // the next distance runs the correction
    EXPECT_EQ(label("Label29"), corrected);
    EXPECT_TRUE(status().contains("out of range")) << status().toStdString();
    expectNoInfinity();
}

// a = b = c = 1e200: the volume overflows a double; typed or from a cell file.
TEST_F(FiniteValuesTest, cellsWhoseVolumeOverflowsAreRefused)
{
    start();
    box("Text7")->setText("225");
    type("Text1", "4.05");
    box("Text1")->setText("1e200");
    EXPECT_TRUE(status().contains("too large or too small")) << status().toStdString();
    EXPECT_EQ(state().cell.CellA(), 4.05);
    EXPECT_EQ(text("Text8"), "0.2469");
    // A b of 1e38 Å in a triclinic cell: its spacings would read INF.
    box("Text7")->setText("1");
    box("Text2")->setText("1e38");
    EXPECT_TRUE(status().contains("too large or too small")) << status().toStdString();
    EXPECT_EQ(state().cell.CellB(), 4.05);
    expectNoInfinity();

    const QString path = folder.filePath("huge.cell");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1e200,1e200,1e200,90,90,90,\"F\",225,\"abc\"\r\n");
    f.close();
    dialogs->answers = {path};
    find<QAction>("DATA_LOAD")->trigger();
    EXPECT_TRUE(status().contains("too large or too small")) << status().toStdString();
    EXPECT_EQ(state().cell.CellA(), 4.05);
    expectNoInfinity();
}

// Without wavelength and camera constant a press on the pattern gives no reading.
TEST_F(FiniteValuesTest, aPressWithoutACameraReadsNothing)
{
    start();
    pattern::PatternWindow& p = main->pattern();
    state().Cconst = 0;
    state().Ramda = 0;
    p.Picture1->setUserScale(-100, 100, 443, -443);
    QTest::mousePress(p.Picture1, Qt::LeftButton, {}, QPoint(100, 80));
    expectNoInfinity();
}
