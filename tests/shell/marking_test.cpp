/*
 * Drives the image-analysis window of the main fixture on the example aluminium pattern. SetUp
 * enters the cell, opens the window, loads the bitmap through a scripted dialog answer and sets
 * the pixel size. Each test then marks spots by dragging boxes on Picture2 and checks the centre,
 * distances, angles, lattice and indexing. Expected positions come from spot(), which rebuilds the
 * pattern's geometry from Step, Turn and Centre. The centre is marked before any reflection.
 */
#include "mainfixture.hpp"

#include "image/paramwindow.hpp"
#include "support/scripteddialogs.hpp"

#include <QAbstractItemModel>
#include <cmath>

using namespace mirov;
using mirov::test::MainFixture;

namespace {

// The sample pattern: aluminium along [0 1 -1], camera constant 25.07, 0.1 mm a pixel,
// the direct beam at (511.3, 497.6) and 2 0 0 turned 17° counter-clockwise from +x.
constexpr double Step = 25.07 / 4.05 / 0.1; // pixels per 1/a
constexpr double Turn = 17 * M_PI / 180;
const QPointF Centre(511.3, 497.6);

// Reflection h k k of the zone on the screen (y down).
QPointF spot(int h, int k)
{
    // u runs along h 0 0 and v along 0 k k, which lies √2 longer per step. Step is about 61.9
    // pixels, so spot(2, 0) has u = 123.8 and v = 0 and lands near (629.7, 461.4).
    const double u = h * Step, v = k * std::sqrt(2.0) * Step;
    // The y part is negated because screen y grows downward, so a counter-clockwise turn moves
    // spots up.
    return Centre + QPointF(u * std::cos(Turn) - v * std::sin(Turn), -(u * std::sin(Turn) + v * std::cos(Turn)));
}

class MarkingTest : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        start();
        type("Text1", "4.05");
        box("Text7")->setText("225");
        type("Text16", "1000");
        diff = &main->diffimage();
        main->findChild<QAction*>("IMAGEANALYSIS")->trigger();
        dialogs->answers = {QString(MIROV_EXAMPLES) + "/al_0-11.bmp"};
        diff->Image_Load->trigger();
        // The 0.1 matches the pixel size built into Step.
        diff->Text30->setText("0.1");
        // A nonzero range lets marked positions fall between pixels;
        // wholePixelsWithoutLeastSquares sets it to 0.
        diff->parameters().LsmRange = 1;
    }

    // Drags a box of ±r pixels around p.
    void mark(QPointF p, int r = 10)
    {
        // The point is truncated before the ±r offset. spot(2, 0) at about (629.7, 461.4) gives a
        // drag from (619, 451) to (639, 471).
        const QPoint a(static_cast<int>(p.x()) - r, static_cast<int>(p.y()) - r);
        const QPoint b(static_cast<int>(p.x()) + r, static_cast<int>(p.y()) + r);
        QTest::mousePress(diff->Picture2, Qt::LeftButton, {}, a);
        QTest::mouseMove(diff->Picture2, b);
        QTest::mouseRelease(diff->Picture2, Qt::LeftButton, {}, b);
    }

    test::ScopedScriptedDialogs dialogs;
    image::DiffimageWindow* diff = nullptr;
};

} // namespace

TEST_F(MarkingTest, centreAndTwoReflectionsGiveTheDistancesAndTheZone)
{
    diff->Check3->setChecked(false);
    mark(Centre);
    EXPECT_NEAR(diff->CenterX, Centre.x(), 0.1);
    EXPECT_NEAR(diff->CenterY, Centre.y(), 0.1);
    EXPECT_TRUE(diff->Option2->isChecked());

    diff->Text1->setText("3"); // Diff 1 three steps out: 3 3 3
    mark(spot(3, 3));
    EXPECT_NEAR(diff->Diff1X, spot(3, 3).x(), 0.1);
    EXPECT_NEAR(diff->Diff1Y, spot(3, 3).y(), 0.1);
    // 3 3 3 lies at atan(3√2 / 3) = atan √2 ≈ 54.7° from the 2 0 0 direction, and that direction
    // is itself turned by 17°.
    EXPECT_NEAR(state().AngleObserved, Turn + std::atan(std::sqrt(2.0)), 1e-3);
    // The lattice cell 1 0 holds one step: a third of the way out.
    EXPECT_NEAR(diff->lattice().SpotX(1, 0), spot(1, 1).x(), 0.05);

    mark(spot(2, 0));
    // 25.07/4.05·√3 = 10.72 mm for 1 1 1 and 25.07/4.05·2 = 12.38 mm for 2 0 0. The third distance
    // runs from 1 1 1 to 2 0 0, again √3/a. 4.05/√3 = 2.338 Å, and the angle between 111 and 200
    // is arccos(1/√3) ≈ 54.7°.
    EXPECT_EQ(text("Text17"), "10.72");
    EXPECT_EQ(text("Text18"), "12.38");
    EXPECT_EQ(text("Text19"), "10.72");
    EXPECT_EQ(text("Text20"), "0.54");
    EXPECT_EQ(state().ImageUsed, 1);
    EXPECT_EQ(diff->Label7->text(), "d1(mm)=10.72");
    EXPECT_EQ(diff->Label13->text(), "d1(A)=2.338");
    EXPECT_TRUE(diff->Label15->text().startsWith("d1^d2(deg.)=54.7")) << diff->Label15->text().toStdString();
    EXPECT_TRUE(diff->Option1->isChecked());

    QTest::mouseClick(diff->Command14, Qt::LeftButton); // "Calc"
    QAbstractItemModel* solutions = find<QListView>("List1")->model();
    ASSERT_GT(solutions->rowCount(), 0);
    bool zone = false;
    for (int i = 0; i < solutions->rowCount(); ++i) {
        const QStringList columns = solutions->index(i, 0).data().toString().split(' ', Qt::SkipEmptyParts);
        // The first three columns of a solution are the zone; either sign of [0 1 -1] counts.
        zone |= columns.mid(0, 3) == QStringList{"0", "1", "-1"} || columns.mid(0, 3) == QStringList{"0", "-1", "1"};
    }
    EXPECT_TRUE(zone);
}

TEST_F(MarkingTest, freshCentreMeasuresFromTheOrigin)
{
    mark(Centre);
    // With only the centre marked, both distances run from pixel (0, 0): hypot(511.3, 497.6)·0.1 ≈
    // 71.35 mm.
    const double toOrigin = std::hypot(diff->CenterX, diff->CenterY) * 0.1;
    EXPECT_NEAR(state().D1, toOrigin, 1e-3);
    EXPECT_NEAR(state().D2, toOrigin, 1e-3);
}

TEST_F(MarkingTest, wholePixelsWithoutLeastSquares)
{
    diff->parameters().LsmRange = 0;
    mark(Centre);
    // A value equal to its own rounding is a whole pixel.
    EXPECT_EQ(diff->CenterX, std::round(diff->CenterX));
    EXPECT_EQ(diff->CenterY, std::round(diff->CenterY));
}

TEST_F(MarkingTest, distortionCorrectionWithRatioOneKeepsTheDistances)
{
    diff->parameters().Distratio = 1;
    mark(Centre);
    mark(spot(1, 1));
    mark(spot(2, 0));
    const QString d1 = text("Text17"), d2 = text("Text18"), d3 = text("Text19");
    diff->ImageDisp(); // the red marks on the bitmap would be measured too
    diff->Check3->setChecked(false);
    mark(Centre);
    mark(spot(1, 1));
    mark(spot(2, 0));
    EXPECT_EQ(text("Text17"), d1);
    EXPECT_EQ(text("Text18"), d2);
    EXPECT_EQ(text("Text19"), d3);
}

// From the recorded pattern to its zone: mark, expand over the lattice, index.
TEST_F(MarkingTest, expandAveragesTheLatticeAndIndexesIt)
{
    // The size must be set before loading so that the raw file is read as 1024 × 1024.
    diff->parameters().Nwidth = 1024;
    diff->parameters().Nheight = 1024;
    dialogs->answers = {QString(MIROV_EXAMPLES) + "/al_0-11_1024x1024.raw"};
    diff->DataLoad->trigger();
    ASSERT_EQ(diff->ImageKind, 1) << diff->statusText().toStdString();
    diff->Check3->setChecked(false);
    mark(Centre);
    mark(spot(1, 1));
    mark(spot(2, 0));

    QTest::mouseClick(diff->Command15, Qt::LeftButton); // EXPAND
    // These are the same 10.72 and 12.38 mm as the marked distances, now allowed 0.5%. D1D2 equals
    // d111 because 1 1 1 and 2 0 0 lie √3/a apart.
    const double d111 = 25.07 / 4.05 * std::sqrt(3.0), d200 = 25.07 / 4.05 * 2;
    EXPECT_NEAR(state().D1, d111, d111 * 0.005);
    EXPECT_NEAR(state().D2, d200, d200 * 0.005);
    EXPECT_NEAR(state().D1D2, d111, d111 * 0.005);
    EXPECT_NEAR(text("Text17").toDouble(), d111, 0.01);
    EXPECT_TRUE(diff->Label7->text().startsWith("D1(mm)=10.72")) << diff->Label7->text().toStdString();
    EXPECT_EQ(diff->lattice().SpotState(2, 0), measure::ReflectionLattice::PositionFound);

    QTest::mouseClick(diff->Command14, Qt::LeftButton); // Calc
    QAbstractItemModel* solutions = find<QListView>("List1")->model();
    ASSERT_GT(solutions->rowCount(), 0);
    const QStringList first = solutions->index(0, 0).data().toString().split(' ', Qt::SkipEmptyParts);
    bool zone = false;
    for (int i = 0; i < solutions->rowCount(); ++i) {
        const QStringList c = solutions->index(i, 0).data().toString().split(' ', Qt::SkipEmptyParts);
        zone |= c.mid(0, 3) == QStringList{"0", "1", "-1"} || c.mid(0, 3) == QStringList{"0", "-1", "1"};
    }
    EXPECT_TRUE(zone) << first.join(' ').toStdString();

    // The three intensity files, each answered with the proposed values.
    const struct {
        QAction* command;
        const char* name;
        const char* header;
    } files[] = {
        {diff->IntensitySave, "plain.txt",
         "\"h\",\"k\",\"d-value\",\"I-integral\",\"I-average\",\"I-background\",\"I-peak\""},
        {diff->IntensitySaveT, "friedel.txt", "\"h\",\"k\",\"d-value\",\"I(-h,-k)\",\"I(h,k)\""},
        {diff->IntensitySaveF, "four.txt",
         "\"h\",\"k\",\"d-value\",\"I(-h,-k)\",\"I(-h,k)\",\"I(h, -k)\",\"I(h, k)\""},
    };
    for (const auto& f : files) {
        const QString path = folder.filePath(f.name);
        // The sixth answer is the file path.
        dialogs->answers = {"", "", "", "", "", path};
        f.command->trigger();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.name << diff->statusText().toStdString();
        // The file is read as Latin-1 and split on CRLF line ends.
        const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 4) << f.name;
        EXPECT_EQ(lines[0], f.header);
        // The centre is 0 0 with the d-value 10000; ±1 0 has the d1 spacing, 2.338 Å (a pair
        // is written at its member met first, -1 0).
        bool centre = false, first = false;
        for (const QString& line : lines.mid(1)) {
            const QStringList v = line.split(',');
            // The fields are h, k and the d-value, in the order of the header.
            centre |= v[0] == "0" && v[1] == "0" && v[2] == "10000";
            first |= std::abs(v[0].toInt()) == 1 && v[1] == "0" && std::abs(v[2].toDouble() - 2.338) < 0.01;
        }
        EXPECT_TRUE(centre) << f.name;
        EXPECT_TRUE(first) << f.name;
    }

    // "Intensity" clears what EXPAND measured.
    QTest::mouseClick(diff->Command16, Qt::LeftButton);
    EXPECT_EQ(diff->lattice().SpotState(2, 0), measure::ReflectionLattice::Nothing);
}
