#include "gui/image/diffimagewindow.hpp"
#include "gui/image/paramwindow.hpp"

#include "support/scripteddialogs.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

using namespace mirov;
using mirov::image::DiffimageWindow;
using mirov::test::ScopedScriptedDialogs;

namespace {

class DiffimageTest : public ::testing::Test {
protected:
    // A raw file of 16-bit or 32-bit little-endian values.
    QString writeRaw(const std::vector<int32_t>& values, int bytes)
    {
        QByteArray raw;
        for (int32_t v : values)
            for (int i = 0; i < bytes; ++i)
                raw.append(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff));
        const QString path = dir.filePath(QString("data%1.raw").arg(++files));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(raw);
        return path;
    }

    QString writeBitmap(const QImage& image)
    {
        const QString path = dir.filePath(QString("picture%1.bmp").arg(++files));
        image.save(path, "BMP");
        return path;
    }

    void loadData(const QString& path)
    {
        dialogs->answers = {path};
        window.DataLoad->trigger();
    }

    void loadBitmap(const QString& path)
    {
        dialogs->answers = {path};
        window.Image_Load->trigger();
    }

    QTemporaryDir dir;
    int files = 0;
    ScopedScriptedDialogs dialogs;
    SharedState state;
    DiffimageWindow window{state};
};

} // namespace

TEST_F(DiffimageTest, twoByTwoDataFileWithAndWithoutTheNegativeRule)
{
    window.parameters().Nwidth = 2;
    window.parameters().Nheight = 2;
    const QString path = writeRaw({-5, 7, 300, -1}, 2);
    loadData(path);
    EXPECT_EQ(window.ImageKind, 1);
    EXPECT_EQ(window.store().DataI(0, 0), 0);
    EXPECT_EQ(window.store().DataI(0, 1), 7);
    EXPECT_EQ(window.store().DataI(1, 0), 300);
    EXPECT_EQ(window.store().DataI(1, 1), 0);
    EXPECT_EQ(window.Label22->text(), "Imax=300");

    window.param().Check1->setChecked(false);
    loadData(path);
    EXPECT_EQ(window.store().DataI(0, 0), -5);
    EXPECT_EQ(window.store().DataI(1, 1), -1);
    EXPECT_EQ(window.Label22->text(), "Imax=300");
}

TEST_F(DiffimageTest, fourByteValuesAndRefusedFiles)
{
    window.parameters().Nwidth = 2;
    window.parameters().Nheight = 1;
    window.param().Option2->setChecked(true);
    loadData(writeRaw({-70000, 2000000000}, 4));
    EXPECT_EQ(window.store().DataL(0, 0), 0);
    EXPECT_EQ(window.store().DataL(0, 1), 2000000000);

    // Too short, or larger than the store: refused, the values stay.
    window.parameters().Nwidth = 3;
    loadData(writeRaw({1, 2}, 4));
    EXPECT_TRUE(window.statusText().contains("holds 2 values")) << window.statusText().toStdString();
    window.parameters().Nwidth = 3000;
    loadData(writeRaw({1, 2}, 4));
    EXPECT_TRUE(window.statusText().contains("does not fit"));
    EXPECT_EQ(window.store().DataL(0, 1), 2000000000);
}

// A shown pixel reads the data pixel the view shows there: at half zoom on a 100-pixel
// area from (5, 3), shown (10, 20) shows image (5 + 10.5 / 2, 3 + 20.5 / 2), rounded down.
TEST_F(DiffimageTest, intensityReadsTheImagePixelUnderTheShownOne)
{
    window.parameters().Nwidth = 30;
    window.parameters().Nheight = 30;
    std::vector<int32_t> values(900);
    for (int i = 0; i < 900; ++i)
        values[static_cast<size_t>(i)] = i;
    loadData(writeRaw(values, 2));
    window.Picture2->resizeImage(100, 100);
    window.ShiftX = 5;
    window.ShiftY = 3;
    window.ZoomRatio = 0.5f;
    EXPECT_EQ(window.IntensityP(10, 20), 13 * 30 + 10);
    window.ZoomRatio = 2;
    EXPECT_EQ(window.IntensityP(10, 4), 12 * 30 + 26);
    EXPECT_EQ(window.IntensityP(-20, 0), 0); // left of the data
    EXPECT_EQ(window.IntensityP(13, 0), 0);  // column 32: beyond the 30 loaded
    window.ShiftX = -32000;
    EXPECT_EQ(window.IntensityP(0, 0), 0);
}

TEST_F(DiffimageTest, bitmapValuesAreTheBlueOfTheShownPixel)
{
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0, 0, 255));
    image.setPixel(1, 0, qRgb(255, 0, 0));
    image.setPixel(2, 0, qRgb(128, 128, 128));
    loadBitmap(writeBitmap(image));
    EXPECT_EQ(window.ImageKind, 0);
    EXPECT_EQ(window.IntensityP(0, 0), 255);
    EXPECT_EQ(window.IntensityP(1, 0), 0);
    EXPECT_EQ(window.IntensityP(2, 0), 128);
    EXPECT_EQ(window.IntensityP(-1, 0), -1);

    // Not a picture: the image stays.
    const QString junk = dir.filePath("junk.bmp");
    QFile f(junk);
    f.open(QIODevice::WriteOnly);
    f.write("no picture");
    f.close();
    loadBitmap(junk);
    EXPECT_EQ(window.IntensityP(0, 0), 255);
    EXPECT_TRUE(window.statusText().contains("not a picture"));
}

TEST_F(DiffimageTest, zoomPanAndClear)
{
    QImage image(1600, 800, QImage::Format_RGB32);
    for (int x = 0; x < 1600; ++x)
        for (int y = 0; y < 800; ++y)
            image.setPixel(x, y, qRgb(0, 0, x / 8));
    window.Picture2->resizeImage(800, 600);
    loadBitmap(writeBitmap(image));
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    EXPECT_NEAR(window.ZoomRatio, 0.50001, 1e-5);
    // 800 × 0.50001 rounds to a 400-pixel source: the right edge shows column 399.
    EXPECT_EQ(window.IntensityP(799, 0), 399 / 8);
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    QTest::mouseClick(window.Command2, Qt::LeftButton);
    EXPECT_NEAR(window.ZoomRatio, 1, 1e-6);

    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(window.ShiftX, -96);
    EXPECT_EQ(window.IntensityP(96, 0), 0); // the picture starts 96 pixels to the right
    EXPECT_EQ(window.IntensityP(95, 0), -1); // nothing of it before

    QTest::mouseClick(window.Command7, Qt::LeftButton);
    window.show();
    QTest::mouseMove(window.Picture2, QPoint(50, 50));
    EXPECT_EQ(window.Label16->text(), "224");
}

TEST_F(DiffimageTest, displayAreaResizesInsteadOfPanning)
{
    window.Check4->setChecked(true);
    const int before = window.Picture2->image().width();
    QTest::mouseClick(window.Command3, Qt::LeftButton);
    EXPECT_EQ(window.Picture2->image().width(), before + 67);
    EXPECT_EQ(window.ShiftX, 0);
}

TEST_F(DiffimageTest, intervals)
{
    QTest::mouseClick(window.Command11, Qt::LeftButton);
    EXPECT_EQ(window.IntervalD1, 1);
    window.Text1->setText("3");
    EXPECT_EQ(window.IntervalD1, 3);
    QTest::mouseClick(window.Command10, Qt::LeftButton);
    EXPECT_EQ(window.IntervalD1, 4);
    EXPECT_EQ(window.Text1->text(), " 4");
    window.Text2->setText("70000");
    EXPECT_EQ(window.IntervalD2, 1);
    EXPECT_TRUE(window.statusText().contains("out of range"));
    // A negative count is taken (it turns the lattice axis round); 0 counts as 1.
    window.Text1->setText("-2");
    EXPECT_EQ(window.IntervalD1, -2);
    window.Text1->setText("0");
    EXPECT_EQ(window.IntervalD1, 1);
    EXPECT_TRUE(window.statusText().contains("counts as 1"));
}

// EXPAND measures only boxes wholly on the loaded data: past its edge the reads are no
// values, and noise over a dark background would pass for a peak.
TEST_F(DiffimageTest, expandMeasuresOnlyBoxesWhollyOnTheData)
{
    const int W = 60, H = 50;
    window.parameters().Nwidth = W;
    window.parameters().Nheight = H;
    window.parameters().HMin = window.parameters().KMin = -3;
    window.parameters().HMax = window.parameters().KMax = 3;
    window.parameters().ImaxD = 1e9f;
    std::vector<int32_t> values;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const double dx = std::remainder(x - 20.3, 19.0), dy = std::remainder(y - 19.6, 19.0);
            values.push_back(static_cast<int32_t>(100 + (x * 7 + y * 13) % 11 + 2000 * std::exp(-(dx * dx + dy * dy) / 6)));
        }
    loadData(writeRaw(values, 2));
    measure::ReflectionLattice& L = window.lattice();
    L.SpotX(0, 0) = 20.3f;
    L.SpotY(0, 0) = 19.6f;
    L.SpotX(1, 0) = 39.3f;
    L.SpotY(1, 0) = 19.6f;
    L.SpotX(0, 1) = 20.3f;
    L.SpotY(0, 1) = 38.6f;
    window.CenterBoxX1 = 14;
    window.CenterBoxY1 = 13;
    window.CenterBoxX2 = 26;
    window.CenterBoxY2 = 25;
    QTest::mouseClick(window.Command15, Qt::LeftButton);

    std::set<std::pair<int, int>> found;
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            if (L.SpotState(h, k) == measure::ReflectionLattice::PositionFound)
                found.insert({h, k});
    const std::set<std::pair<int, int>> inside = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    EXPECT_EQ(found, inside);
    EXPECT_EQ(L.SpotState(2, 0), measure::ReflectionLattice::Nothing); // its box reaches x = 64
}

// The magnification belongs to the camera, not to the picture: a load keeps the one
// typed into "Image_Mag=", an empty box takes the one stored for the camera length shown
// (else the default), and the box, the value in force and the status line agree.
TEST_F(DiffimageTest, loadsKeepTheMagnificationTheBoxShows)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QString bitmap = writeBitmap(image);
    window.parameters().Nwidth = 2;
    window.parameters().Nheight = 1;
    const QString data = writeRaw({1, 2}, 2);
    state.magnifications.record(1200, 0.3f);

    const struct {
        const char* typed;
        const char* cameraLength;
        float ImageMagO;
        const char* shown;
        const char* status;
    } cases[] = {
        {"0.1", "1200", 0.5f, "0.1", "Image magnification in force: 0.1 mm per pixel."},
        {"", "1200", 0.5f, "0.3", "Image magnification in force: 0.3 mm per pixel (stored for camera length 1200 mm)."},
        {"0", "800", 0.5f, "0.5", "Image magnification in force: 0.5 mm per pixel (the default)."},
        {"", "800", 0, "0", "No image magnification is in force"},
    };
    for (const auto& c : cases) {
        for (const QString& file : {bitmap, data}) {
            window.Text16->setText(c.cameraLength);
            state.ImageMagO = c.ImageMagO;
            window.Text30->clear();
            QTest::keyClicks(window.Text30, c.typed);
            if (file == bitmap)
                loadBitmap(file);
            else
                loadData(file);
            const std::string which = std::string(c.typed) + " " + file.toStdString();
            EXPECT_EQ(window.Text30->text(), c.shown) << which;
            EXPECT_EQ(state.ImageMag, static_cast<float>(window.Text30->value())) << which;
            EXPECT_TRUE(window.statusText().contains(c.status)) << which << ": " << window.statusText().toStdString();
        }
    }
}

// The analysis parameter file is read when the window is created, as far as it goes;
// the status line names the items that kept their defaults.
TEST(DiffimageParameterFileTest, itemsOnOneLineAndWhatWasSkipped)
{
    QFile file(image::analysisParameterFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("640,480,abc\r\n0.99\r\n");
    file.close();
    SharedState state;
    DiffimageWindow window{state};
    file.remove();
    EXPECT_EQ(window.parameters().Nwidth, 640);
    EXPECT_EQ(window.parameters().Nheight, 480);
    EXPECT_EQ(window.parameters().Distangle, 25);
    EXPECT_EQ(window.parameters().Distratio, 0.99f);
    EXPECT_TRUE(window.statusText().contains("Parameter_New_for_MIROV: item 3 is not a number"))
        << window.statusText().toStdString();
}

// The save dialog of the intensity files keeps the filter of the last load.
TEST_F(DiffimageTest, intensityFilesUseTheLastLoadsFilter)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::gray);
    loadBitmap(writeBitmap(image));
    state.Cconst = 25;
    state.D1 = state.D2 = 10;
    state.D1D2 = 14;
    dialogs->answers = {"", "", "", "", "", ""}; // keep the values, cancel the dialog
    window.IntensitySave->trigger();
    EXPECT_EQ(dialogs->asked.back(), "save:BMP (*.bmp)");
}
