#include "mainfixture.hpp"

#include "core/pattern/simulation.hpp"
#include "gui/image/paramwindow.hpp"
#include "samplepattern.hpp"
#include "support/scripteddialogs.hpp"

#include <QAbstractItemModel>
#include <QDir>
#include <array>
#include <cmath>
#include <set>

using namespace mirov;
using mirov::test::MainFixture;

namespace {

// The sample pattern: aluminium along [0 1 -1], camera constant 25.07, 0.1 mm a pixel,
// the direct beam at (511.3, 497.6) and 2 0 0 turned 17° counter-clockwise from +x.
const QPointF Centre = sample::Centre;
constexpr double Turn = sample::TurnDegrees * M_PI / 180;
QPointF spot(int h, int k) { return sample::spot(h, k); }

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
        diff->Text30->setText("0.1");
        diff->parameters().LsmRange = 1;
    }

    // Drags a box of ±r image pixels around the image position p, wherever the view
    // shows it.
    void mark(QPointF p, int r = 10)
    {
        const image::ImageView view = diff->imageView();
        auto shown = [&view](double x, double y) {
            return QPoint(static_cast<int>(std::lround(view.toShownX(x))), static_cast<int>(std::lround(view.toShownY(y))));
        };
        const int x = static_cast<int>(p.x()), y = static_cast<int>(p.y());
        const QPoint a = shown(x - r, y - r), b = shown(x + r, y + r);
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
    EXPECT_NEAR(state().AngleObserved, Turn + std::atan(std::sqrt(2.0)), 1e-3);
    // The lattice cell 1 0 holds one step: a third of the way out.
    EXPECT_NEAR(diff->lattice().SpotX(1, 0), spot(1, 1).x(), 0.05);

    mark(spot(2, 0));
    EXPECT_EQ(text("Text17"), "10.72");
    EXPECT_EQ(text("Text18"), "12.38");
    EXPECT_EQ(text("Text19"), "10.72");
    EXPECT_EQ(text("Text20"), "0.54");
    EXPECT_EQ(state().ImageUsed, 1);
    EXPECT_EQ(diff->Label7->text(), "d1(mm)=10.72");
    EXPECT_EQ(diff->Label13->text(), "d1(Å)=2.338");
    EXPECT_TRUE(diff->Label15->text().startsWith("d1^d2(°)=54.7")) << diff->Label15->text().toStdString();
    EXPECT_TRUE(diff->Option1->isChecked());

    QTest::mouseClick(diff->Command14, Qt::LeftButton); // "Calc"
    QAbstractItemModel* solutions = find<QListView>("List1")->model();
    ASSERT_GT(solutions->rowCount(), 0);
    bool zone = false;
    for (int i = 0; i < solutions->rowCount(); ++i) {
        const QStringList columns = solutions->index(i, 0).data().toString().split(' ', Qt::SkipEmptyParts);
        zone |= columns.mid(0, 3) == QStringList{"0", "1", "-1"} || columns.mid(0, 3) == QStringList{"0", "-1", "1"};
    }
    EXPECT_TRUE(zone);
}

TEST_F(MarkingTest, freshCentreMeasuresFromTheOrigin)
{
    mark(Centre);
    const double toOrigin = std::hypot(diff->CenterX, diff->CenterY) * 0.1;
    EXPECT_NEAR(state().D1, toOrigin, 1e-3);
    EXPECT_NEAR(state().D2, toOrigin, 1e-3);
}

TEST_F(MarkingTest, wholePixelsWithoutLeastSquares)
{
    diff->parameters().LsmRange = 0;
    mark(Centre);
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

// Degrees from +x, counter-clockwise with y up, of the screen offset d.
double azimuth(QPointF d) { return std::atan2(-d.y(), d.x()) * 180 / M_PI; }

double turn(double a, double b) { return std::remainder(a - b, 360.0); }

// On the sample d2 (2 0 0) lies clockwise of d1 (1 1 1). The Main window's correction
// turns d2 that way, and the chosen solution is drawn with both reflections where they
// were recorded.
TEST_F(MarkingTest, theRecordedSideOfTheSecondReflectionIsKept)
{
    // The Main window's correction, a stretch of 1.05 across the long axis at 40°.
    find<QCheckBox>("Check1")->setChecked(true);
    type("Text14", "40");
    type("Text29", "1.05");
    diff->Check3->setChecked(false);
    mark(Centre);
    mark(spot(1, 1));
    mark(spot(2, 0));
    const double phi1 = azimuth(spot(1, 1) - Centre), phi2 = azimuth(spot(2, 0) - Centre);
    EXPECT_EQ(state().D2Side, -1);
    EXPECT_NEAR(text("Text31").toDouble(), phi1, 0.05);

    // The d2 it corrects is the recorded one.
    const double d2 = text("Text18").toDouble(), t = 40 * M_PI / 180, a2 = phi2 * M_PI / 180;
    const double along = d2 * std::cos(a2 - t), across = d2 * std::sin(a2 - t) * 1.05;
    EXPECT_NEAR(label("Label44").toDouble(), std::hypot(along, across), 2e-3);
    EXPECT_NEAR(state().D2phi, phi2, 0.1);
    find<QCheckBox>("Check1")->setChecked(false);

    QTest::mouseClick(diff->Command14, Qt::LeftButton); // Calc
    auto* list = find<QListView>("List1");
    int row = -1;
    for (int i = 0; i < list->model()->rowCount() && row < 0; ++i) {
        const QStringList c = list->model()->index(i, 0).data().toString().split(' ', Qt::SkipEmptyParts);
        if (c.mid(0, 3) == QStringList{"0", "1", "-1"})
            row = i;
    }
    ASSERT_GE(row, 0);
    list->show();
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    // Seen from the recorded side, the beam runs along [0 -1 1].
    EXPECT_EQ(state().U, 0);
    EXPECT_EQ(state().V, -1);
    EXPECT_EQ(state().W, 1);

    pattern::PatternRequest q;
    q.U = state().U;
    q.V = state().V;
    q.W = state().W;
    q.Ramda = state().Ramda;
    q.CLength = state().CLength;
    q.Cconst = state().Cconst;
    q.DispMax = state().DispMax;
    q.Rangle = state().Rangle;
    q.Smax = state().Smax;
    q.LatticeType = 'F';
    q.cell = state().cell;
    q.rec = state().rec;
    const QStringList line = index.data().toString().split(' ', Qt::SkipEmptyParts);
    int drawn = 0;
    for (const pattern::Spot& sp : pattern::Simulate(q).spots) {
        const QString hkl = QString("%1 %2 %3").arg(sp.h).arg(sp.k).arg(sp.l);
        const double a = std::atan2(sp.y, sp.x) * 180 / M_PI;
        if (hkl == line.mid(3, 3).join(' ')) {
            EXPECT_NEAR(turn(a, phi1), 0, 0.5) << hkl.toStdString();
            ++drawn;
        } else if (hkl == line.mid(6, 3).join(' ')) {
            EXPECT_NEAR(turn(a, phi2), 0, 0.5) << hkl.toStdString();
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, 2) << index.data().toString().toStdString();
}

namespace {

constexpr double D111 = sample::Cconst / sample::A * 1.7320508075688772; // mm
constexpr double D200 = sample::Cconst / sample::A * 2;

// How the sample is recorded and looked at.
struct Recording {
    const char* name;
    int zoomUps = 0, zoomDowns = 0; // ZOOM UP and ZOOM DWN clicks
    int panRight = 0, panDown = 0;  // arrow clicks of 32 pixels
    sample::Stretch stretch = {};   // an elliptically distorted copy, corrected with the same axis and ratio
};

// ZOOM UP shows 585 × 489 image pixels: panned so that the centre and both reflections
// stay in view.
const Recording AtZoom1{"zoom1"}, ZoomedUp{"zoomedUp", 1, 0, 7, 8}, ZoomedDown{"zoomedDown", 0, 1},
    Stretched{"stretched", 0, 0, 0, 0, {1.05, 30}};

class RecordedPatternTest : public MarkingTest, public ::testing::WithParamInterface<Recording> {
protected:
    // Loads the bitmap and the data of the recording, sets the correction and the view,
    // and marks the centre, 1 1 1 and 2 0 0.
    void markRecording(const Recording& r)
    {
        QString files = MIROV_EXAMPLES;
        if (r.stretch.ratio != 1) {
            files = folder.filePath("stretched");
            ASSERT_TRUE(QDir().mkpath(files));
            ASSERT_TRUE(sample::write(sample::make(r.stretch), files));
        }
        dialogs->answers = {files + "/al_0-11.bmp"};
        diff->Image_Load->trigger();
        diff->parameters().Nwidth = sample::Size;
        diff->parameters().Nheight = sample::Size;
        dialogs->answers = {files + "/al_0-11_1024x1024.raw"};
        diff->DataLoad->trigger();
        ASSERT_EQ(diff->ImageKind, 1) << diff->statusText().toStdString();
        ASSERT_FLOAT_EQ(state().ImageMag, 0.1f); // the typed magnification stays through the loads

        diff->Check3->setChecked(r.stretch.ratio != 1);
        diff->parameters().Distangle = static_cast<float>(r.stretch.degrees);
        diff->parameters().Distratio = static_cast<float>(r.stretch.ratio);
        for (int i = 0; i < r.zoomUps; ++i)
            QTest::mouseClick(diff->Command1, Qt::LeftButton);
        for (int i = 0; i < r.zoomDowns; ++i)
            QTest::mouseClick(diff->Command2, Qt::LeftButton);
        for (int i = 0; i < r.panRight; ++i)
            QTest::mouseClick(diff->Command6, Qt::LeftButton);
        for (int i = 0; i < r.panDown; ++i)
            QTest::mouseClick(diff->Command8, Qt::LeftButton);

        mark(sample::Centre);
        mark(sample::spot(1, 1, r.stretch));
        mark(sample::spot(2, 0, r.stretch));
    }

    // d1, d2, d3 of the marking, mm, before the Main window rounds them.
    std::array<double, 3> marked() const
    {
        const double x1 = diff->Diff1X - diff->CenterX, y1 = diff->Diff1Y - diff->CenterY;
        const double x2 = diff->Diff2X - diff->CenterX, y2 = diff->Diff2Y - diff->CenterY;
        return {std::hypot(x1, y1) * sample::ImageMag, std::hypot(x2, y2) * sample::ImageMag,
                std::hypot(x1 - x2, y1 - y2) * sample::ImageMag};
    }

    std::set<std::pair<int, int>> found() const
    {
        std::set<std::pair<int, int>> cells;
        for (int h = -50; h <= 50; ++h)
            for (int k = -50; k <= 50; ++k)
                if (diff->lattice().SpotState(h, k) == measure::ReflectionLattice::PositionFound)
                    cells.insert({h, k});
        return cells;
    }
};

} // namespace

// The same spots marked at any zoom and pan give the same spacings and EXPAND finds the
// same reflections: every measurement reads and counts image pixels.
TEST_F(RecordedPatternTest, markingAndExpandDoNotDependOnTheView)
{
    markRecording(AtZoom1);
    const std::array<double, 3> reference = marked();
    QTest::mouseClick(diff->Command15, Qt::LeftButton); // EXPAND
    const std::set<std::pair<int, int>> cells = found();
    const float d1 = state().D1, d2 = state().D2;
    ASSERT_GT(cells.size(), 50u);

    for (const Recording& r : {ZoomedUp, ZoomedDown}) {
        SCOPED_TRACE(r.name);
        markRecording(r);
        const std::array<double, 3> d = marked();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(d[i], reference[i], reference[i] * 0.001) << i;
        QTest::mouseClick(diff->Command15, Qt::LeftButton);
        EXPECT_EQ(found(), cells);
        EXPECT_NEAR(state().D1, d1, d1 * 0.001);
        EXPECT_NEAR(state().D2, d2, d2 * 0.001);
    }
}

// From the recorded pattern to its zone: mark, expand over the lattice, index; as loaded,
// after ZOOM UP, and on a copy stretched by 5 % along 30° with that correction on.
TEST_P(RecordedPatternTest, expandAveragesTheLatticeAndIndexesIt)
{
    markRecording(GetParam());
    const std::array<double, 3> d = marked();
    EXPECT_NEAR(d[0], D111, D111 * 0.002);
    EXPECT_NEAR(d[1], D200, D200 * 0.002);
    EXPECT_NEAR(d[2], D111, D111 * 0.002);

    QTest::mouseClick(diff->Command15, Qt::LeftButton); // EXPAND
    EXPECT_NEAR(state().D1, D111, D111 * 0.002);
    EXPECT_NEAR(state().D2, D200, D200 * 0.002);
    EXPECT_NEAR(state().D1D2, D111, D111 * 0.002);
    EXPECT_NEAR(text("Text17").toDouble(), state().D1, 0.001);
    EXPECT_TRUE(diff->Label7->text().startsWith("D1(mm)=" + text("Text17") + "("))
        << diff->Label7->text().toStdString();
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
        dialogs->answers = {"", "", "", "", "", path};
        f.command->trigger();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << f.name << diff->statusText().toStdString();
        const QStringList lines = QString::fromLatin1(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 4) << f.name;
        EXPECT_EQ(lines[0], f.header);
        // The centre is 0 0 with the d-value 10000; ±1 0 has the d1 spacing, 2.338 Å (a pair
        // is written at its member met first, -1 0).
        bool centre = false, first = false;
        for (const QString& line : lines.mid(1)) {
            const QStringList v = line.split(',');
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

INSTANTIATE_TEST_SUITE_P(Recordings, RecordedPatternTest, ::testing::Values(AtZoom1, ZoomedUp, Stretched),
                         [](const ::testing::TestParamInfo<Recording>& info) { return std::string(info.param.name); });

// A window that receives new results comes forward: the profiles of each marked spot
// when they are shown, and the Main window with the solutions of "Calc".
TEST_F(MarkingTest, windowsWithNewResultsComeForward)
{
    main->show();
    diff->Check5->setChecked(true); // "Show peak profile"
    measure::ProfileWindow& profile = diff->profile();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&profile));
    diff->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(diff));

    mark(Centre);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&profile));
    diff->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(diff));
    mark(spot(1, 1));
    mark(spot(2, 0));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&profile));

    diff->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(diff));
    QTest::mouseClick(diff->Command14, Qt::LeftButton); // "Calc"
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    EXPECT_GT(lines("List1").size(), 0);

    // Hidden, the profiles stay hidden.
    diff->Check5->setChecked(false);
    diff->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(diff));
    mark(Centre);
    EXPECT_FALSE(profile.isVisible());
    EXPECT_NE(QApplication::activeWindow(), &profile);
}
