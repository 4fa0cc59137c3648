// Opening a camera file in the image window: shown with an automatic contrast, measured on
// its own values (the same distances as the data file they came from), a page picked from a
// stack, the magnification from a reciprocal calibration, and refusals that keep the image.

#include "gui/image/diffimagewindow.hpp"

#include "samplepattern.hpp"
#include "support/scripteddialogs.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

using namespace mirov;
using mirov::image::DiffimageWindow;
using mirov::test::ScopedScriptedDialogs;

namespace {

// The sample files are read from the directory given by the MIROV_EXAMPLES macro.
const QString Examples = MIROV_EXAMPLES;

// The sample's raw counts as an MRC file of `sections` copies, each the counts times its
// number (first row at the bottom, as MRC files hold them).
QString sampleMrc(const QTemporaryDir& dir, int sections)
{
    QFile data(Examples + "/al_0-11_1024x1024.raw");
    EXPECT_TRUE(data.open(QIODevice::ReadOnly));
    // Reads 1024 × 1024 two-byte values, 2 097 152 bytes.
    const QByteArray counts = data.read(1024 * 1024 * 2);
    // A 1024-byte header of zeros; only the fields written below are set.
    QByteArray mrc(1024, '\0');
    // The first four 32-bit header words, written in the host's byte order.
    const int32_t header[] = {1024, 1024, sections, 1};
    std::memcpy(mrc.data(), header, sizeof header);
    // Six bytes at header offset 208, the only other field set.
    std::memcpy(mrc.data() + 208, "MAP \x44\x44", 6);
    for (int z = 1; z <= sections; ++z)
        for (int row = 1023; row >= 0; --row)
            for (int x = 0; x < 1024; ++x) {
                int16_t v;
                std::memcpy(&v, counts.constData() + (row * 1024 + x) * 2, 2);
                // Multiplying by the section number gives section z values z times the counts; the
                // cast narrows the int product back to 16 bits.
                v = static_cast<int16_t>(v * z);
                mrc.append(reinterpret_cast<const char*>(&v), 2);
            }
    // The name carries the section count, so files for different counts can sit in one directory;
    // the same count rewrites the same file.
    const QString path = dir.filePath(QString("sample%1.mrc").arg(sections));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(mrc);
    return path;
}

// Members are built in declaration order, so state exists before the window that takes it, and
// each test gets its own temporary directory and scripted dialogs.
class DiffimageOpenTest : public ::testing::Test {
protected:
    DiffimageOpenTest()
    {
        window.Text30->setText("0.1");
        window.parameters().LsmRange = 1;
        window.Check3->setChecked(false);
        window.resize(1100, 820);
        // The drags in mark need a shown, exposed Picture2.
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Converts p ± 10 image pixels to shown coordinates with the current view, rounding to the
    // nearest shown pixel, and drags between them.
    void mark(QPointF p)
    {
        const image::ImageView view = window.imageView();
        auto shown = [&view](QPointF q) {
            return QPoint(static_cast<int>(std::lround(view.toShownX(q.x()))),
                          static_cast<int>(std::lround(view.toShownY(q.y()))));
        };
        const QPoint a = shown(p - QPointF(10, 10)), b = shown(p + QPointF(10, 10));
        QTest::mousePress(window.Picture2, Qt::LeftButton, {}, a);
        QTest::mouseMove(window.Picture2, b);
        QTest::mouseRelease(window.Picture2, Qt::LeftButton, {}, b);
    }

    // Marks the centre, then spots (1, 1) and (2, 0), and returns the texts of Label7 to Label9
    // after the third mark.
    std::array<QString, 3> markSample()
    {
        mark(sample::Centre);
        mark(sample::spot(1, 1));
        mark(sample::spot(2, 0));
        return {window.Label7->text(), window.Label8->text(), window.Label9->text()};
    }

    QTemporaryDir dir;
    ScopedScriptedDialogs dialogs;
    SharedState state;
    DiffimageWindow window{state};
};

} // namespace

TEST_F(DiffimageOpenTest, aCameraFileIsMeasuredOnItsOwnValues)
{
    // The raw load takes its size from these parameters.
    window.parameters().Nwidth = window.parameters().Nheight = 1024;
    dialogs->answers = {Examples + "/al_0-11_1024x1024.raw"};
    window.DataLoad->trigger();
    // DataLoad leaves ImageKind at 1; OpenImage below leaves it at 2.
    ASSERT_EQ(window.ImageKind, 1);
    const std::array<QString, 3> fromData = markSample();
    EXPECT_EQ(fromData[0], "d1(mm)=10.72");

    dialogs->answers = {sampleMrc(dir, 1)};
    window.OpenImage->trigger();
    ASSERT_EQ(window.ImageKind, 2) << window.statusText().toStdString();
    EXPECT_EQ(window.imageArea(), QSize(1024, 1024));
    EXPECT_TRUE(window.statusText().contains("1024 × 1024 pixels, shown from")) << window.statusText().toStdString();
    // The shown picture spans the grey levels; the measured values are the counts.
    EXPECT_EQ(window.Picture1.size(), QSize(1024, 1024));
    const QPointF c = sample::Centre;
    // At the centre the shown blue is saturated at 255 while the reader returns a count above 255.
    EXPECT_EQ(qBlue(window.Picture1.pixel(int(c.x()), int(c.y()))), 255);
    EXPECT_GT(window.pixelReader()(int(c.x()), int(c.y())), 255);
    // The MRC copy must give the same three label texts as the raw file.
    EXPECT_EQ(markSample(), fromData);
}

TEST_F(DiffimageOpenTest, aSectionOfAStackAndTheCalibration)
{
    // Section 2 holds twice the counts.
    dialogs->answers = {sampleMrc(dir, 2), "2"};
    window.OpenImage->trigger();
    ASSERT_EQ(window.ImageKind, 2) << window.statusText().toStdString();
    QFile data(Examples + "/al_0-11_1024x1024.raw");
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray counts = data.read(1024 * 1024 * 2);
    int16_t first;
    std::memcpy(&first, counts.constData() + (500 * 1024 + 510) * 2, 2);
    // Row 500 of the raw file was written last-row-first into the MRC file, so this equal read
    // shows the loader restores the row order and picks section 2.
    EXPECT_EQ(window.pixelReader()(510, 500), 2 * first);

    // A two-section file has no section 3; the load is refused with the message below.
    dialogs->answers = {sampleMrc(dir, 2), "3"};
    window.OpenImage->trigger();
    EXPECT_EQ(window.statusText().toStdString(), "There is no image \"3\" in " + dir.filePath("sample2.mrc").toStdString()
                                                     + "; the previous image stays.");
    dialogs->answers = {Examples + "/aluminium.cif"};
    window.OpenImage->trigger();
    EXPECT_TRUE(window.statusText().contains("is not an image the program reads")) << window.statusText().toStdString();
    // After both refusals, the section-2 values are still in place.
    EXPECT_EQ(window.pixelReader()(510, 500), 2 * first);
}

TEST(ReciprocalScale, unitsOfADiffractionCalibration)
{
    const struct {
        const char* unit;
        double scale;
        std::optional<double> perAngstrom;
    } cases[] = {{"1/nm", 0.05, 0.005}, {"1/Å", 0.005, 0.005}, {"nm", 0.05, std::nullopt}, {"1/nm", 0, std::nullopt}};
    for (const auto& c : cases) {
        image::ImageCalibration cal;
        cal.scaleX = c.scale;
        cal.unit = c.unit;
        const std::optional<double> s = image::reciprocalScale(cal);
        // ASSERT stops the case before *s could be read when no value came back.
        ASSERT_EQ(s.has_value(), c.perAngstrom.has_value()) << c.unit;
        if (s) {
            EXPECT_DOUBLE_EQ(*s, *c.perAngstrom);
        }
    }
}
