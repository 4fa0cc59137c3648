#include "mainfixture.hpp"

#include "support/scripteddialogs.hpp"

using namespace mirov;
using mirov::test::MainFixture;

using CameraBoxesTest = MainFixture;

// The shown camera constant is rounded to two decimals and the camera length in force
// follows from it, while the length box keeps what was typed.
TEST_F(CameraBoxesTest, cameraLengthAndConstantFollowEachOther)
{
    start();
    const struct {
        const char* length;
        const char* constant;
        float CLength;
    } cases[] = {
        {"800", "20.06", 20.06f / 0.02507f},
        {"1000", "25.07", 25.07f / 0.02507f},
    };
    for (const auto& c : cases) {
        type("Text16", c.length);
        EXPECT_EQ(text("Text36"), c.constant);
        EXPECT_EQ(text("Text16"), c.length);
        EXPECT_FLOAT_EQ(state().CLength, c.CLength);
    }
    EXPECT_NEAR(30.08f / 0.02507f, 1199.84, 0.01);
    EXPECT_NEAR(20.06f / 0.02507f, 800.16, 0.01);

    type("Text36", "30");
    EXPECT_NEAR(state().CLength, 1196.65, 0.01);
    EXPECT_EQ(text("Text16"), "1000");

    // Without a wavelength the constant stays.
    type("Text15", "0");
    type("Text16", "500");
    EXPECT_EQ(text("Text36"), "30");
    EXPECT_EQ(state().Cconst, 30);
}

TEST_F(CameraBoxesTest, imageWindowMirrorsTheCameraBoxes)
{
    start();
    image::DiffimageWindow& diff = main->diffimage();
    EXPECT_EQ(diff.Text15->text(), "0.02507");
    EXPECT_EQ(diff.Text16->text(), "1200");
    EXPECT_EQ(diff.Text36->text(), "30.08");

    QTest::keyClicks(diff.Text16, "0"); // 12000 typed in the image window
    EXPECT_EQ(text("Text16"), "12000");
    EXPECT_EQ(text("Text36"), "300.84");
    EXPECT_EQ(diff.Text36->text(), "300.84");
}

TEST_F(CameraBoxesTest, magnificationFollowsTheCameraLength)
{
    writeStartupFile("2\r\n800,4.5\r\n");
    start();
    image::DiffimageWindow& diff = main->diffimage();
    type("Text16", "800");
    EXPECT_EQ(diff.Text30->text(), "4.5");
    EXPECT_EQ(state().ImageMag, 4.5f);
    type("Text16", "900");
    EXPECT_EQ(diff.Text30->text(), "2");
    EXPECT_EQ(state().ImageMag, 2.0f);
}

TEST_F(CameraBoxesTest, enterInImageMagnificationAppendsAndRewritesTheFile)
{
    writeStartupFile("1.5\r\n800,4.5\r\n");
    start();
    type("Text16", "1200");
    image::DiffimageWindow& diff = main->diffimage();
    diff.Text30->setText("25");
    QTest::keyClick(diff.Text30, Qt::Key_Return);
    EXPECT_EQ(diff.Text30->text(), "25"); // the key is swallowed

    QFile f(parameterFilePath("Parameter_for_MIROV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1.5\r\n800,4.5\r\n1200,25\r\n"));
}

// The entry is the camera length the box shows, not the length in force (1199.84 here,
// 1196.65 after a typed camera constant): Enter replaces it, and choosing the length
// again or restarting brings back the value entered last.
TEST_F(CameraBoxesTest, lastEnteredMagnificationIsTheOneUsed)
{
    start();
    image::DiffimageWindow& diff = main->diffimage();
    diff.Text30->setText("0.2");
    QTest::keyClick(diff.Text30, Qt::Key_Return);
    type("Text36", "30");
    diff.Text30->setText("0.1");
    QTest::keyClick(diff.Text30, Qt::Key_Return);
    EXPECT_EQ(state().magnifications.MagCount(), 1);
    QFile f(parameterFilePath("Parameter_for_MIROV"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0\r\n1200,0.1\r\n"));

    type("Text16", "800");
    EXPECT_EQ(diff.Text30->text(), "0");
    type("Text16", "1200");
    EXPECT_EQ(diff.Text30->text(), "0.1");
    EXPECT_EQ(state().ImageMag, 0.1f);

    start();
    EXPECT_EQ(main->diffimage().Text30->text(), "0.1");
    EXPECT_EQ(state().ImageMag, 0.1f);
}

// The "Magnification" dialog puts its value in force, and the image window's box shows it.
TEST_F(CameraBoxesTest, magnificationDialogShowsItsValueInTheBox)
{
    test::ScopedScriptedDialogs dialogs;
    start();
    image::DiffimageWindow& diff = main->diffimage();
    dialogs->answers = {"0.25"};
    diff.Magnification->trigger();
    EXPECT_EQ(state().ImageMagO, 0.25f);
    EXPECT_EQ(state().ImageMag, 0.25f);
    EXPECT_EQ(diff.Text30->text(), "0.25");
}

TEST_F(CameraBoxesTest, tolerancesAndDistancesAreStored)
{
    start();
    type("Text20", "0.2");
    type("Text30", "3");
    type("Text17", "10.7");
    type("Text18", "12.4");
    type("Text19", "10.7");
    EXPECT_FLOAT_EQ(state().Derror, 0.2f);
    EXPECT_EQ(state().RError, 3);
    EXPECT_FLOAT_EQ(state().D1o, 10.7f);
    EXPECT_FLOAT_EQ(state().D2o, 12.4f);
    EXPECT_FLOAT_EQ(state().D1D2o, 10.7f);

    state().ImageUsed = 1;
    type("Text18", "12.5");
    EXPECT_EQ(state().ImageUsed, 0);
    box("Text31")->setText("30"); // written by the image window while the box is disabled
    EXPECT_FLOAT_EQ(state().AngleObserved, 30 * 0.017453277777777776f);
}

TEST_F(CameraBoxesTest, ellipseCorrectionRunsOnlyWhenTicked)
{
    start();
    auto* check = find<QCheckBox>("Check1");
    for (const char* name : {"Text14", "Text29", "Text31", "Label29", "Label41", "Label46"})
        EXPECT_FALSE(find(name)->isEnabled()) << name;

    type("Text17", "10");
    type("Text18", "10");
    type("Text19", "14.1421");
    EXPECT_EQ(label("Label29"), ""); // off: nothing corrected
    QTest::mouseClick(check, Qt::LeftButton);
    for (const char* name : {"Text14", "Text29", "Text31", "Label29", "Label41", "Label46"})
        EXPECT_TRUE(find(name)->isEnabled()) << name;
    EXPECT_EQ(label("Label29"), ""); // the click recomputes nothing

    type("Text29", "1.1");
    EXPECT_EQ(label("Label29"), ""); // nor does the ratio
    type("Text31", "0");
    EXPECT_EQ(label("Label29"), " 10");
    EXPECT_EQ(label("Label44"), " 11");
    EXPECT_TRUE(label("Label45").startsWith(" 14.86")) << label("Label45").toStdString();
    EXPECT_TRUE(label("Label41").startsWith("90.0")) << label("Label41").toStdString();
    EXPECT_NEAR(state().D1D2, 14.866, 1e-3);
}

TEST_F(CameraBoxesTest, outOfRangeValuesAreRefused)
{
    start();
    box("Text16")->setText("1e60");
    EXPECT_NEAR(state().CLength, 1199.84, 0.01);
    EXPECT_TRUE(main->statusText().contains("camera length"));
}
