/*
 * Exercises the intensity-file export of the diffraction image window: the start frame derived
 * from the shared measured distances, the lattice spacing formula, and the three save commands
 * (plain, Friedel pair, four spots). The fixture sets Cconst 25, D1 = D2 = 10 and D1D2 = 10√2, so
 * every command starts from d10 = d01 = 2.5 at a right angle. A test marks spots in the window's
 * lattice through measured(), then save() queues scripted dialog answers, triggers the layout's
 * action and reads back whatever file appeared. Each save removes the previous file first, so an
 * empty result always means this command wrote nothing.
 */
#include "core/image/intensityfiles.hpp"
#include "gui/image/diffimagewindow.hpp"

#include "core/common/numtext.hpp"
#include "core/crystal/spacing.hpp"
#include "support/scripteddialogs.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace mirov;
using mirov::image::DiffimageWindow;
using mirov::image::IndexFrame;
using mirov::image::IntensityLayout;
using mirov::measure::ReflectionLattice;
using mirov::test::ScopedScriptedDialogs;

namespace {

// Each header ends in CRLF like every row, and the tests count lines by counting "\r\n", so the
// header is one of the counted lines.
const QByteArray PlainHeader = "\"h\",\"k\",\"d-value\",\"I-integral\",\"I-average\",\"I-background\",\"I-peak\"\r\n";
const QByteArray PairHeader = "\"h\",\"k\",\"d-value\",\"I(-h,-k)\",\"I(h,k)\"\r\n";
// The four-spot header; a written row gives its four sums in the order of the spots named in the
// test comment at its use, not necessarily the header's literal signs.
const QByteArray FourHeader = "\"h\",\"k\",\"d-value\",\"I(-h,-k)\",\"I(-h,k)\",\"I(h, -k)\",\"I(h, k)\"\r\n";

// A right angle through the program's arc cosine: 1.5708 / Rd, about 90.00029.
float rightAngle()
{
    float zero = 0;
    return crystal::ArcCos(zero);
}

TEST(IntensitySpacing, startValuesFromTheMeasuredDistances)
{
    // Cconst 25 over a distance of 10 gives d10 = d01 = 2.5, and a third side of 10√2 closes a
    // right triangle, so the angle between the two directions is 90 degrees as the program's arc
    // cosine gives it.
    const auto frame = image::intensityStartFrame(25, 10, 10, static_cast<float>(10 * std::sqrt(2.0)));
    ASSERT_TRUE(frame);
    EXPECT_FLOAT_EQ(frame->d10, 2.5f);
    EXPECT_FLOAT_EQ(frame->d01, 2.5f);
    // Compared with rightAngle() rather than 90, since the program's arc cosine gives about
    // 90.00029 for a cosine of 0.
    EXPECT_FLOAT_EQ(frame->gamma, rightAngle());
    EXPECT_NEAR(frame->gamma, 90.00029, 1e-5);
    EXPECT_EQ(frame->hc, 0);
    EXPECT_EQ(frame->kc, 0);
    // An impossible triangle is clamped to a straight angle, not refused.
    EXPECT_FLOAT_EQ(image::intensityStartFrame(25, 10, 10, 30)->gamma, 180);
    // A zero distance in either direction gives no frame at all, unlike an impossible triangle,
    // which is clamped.
    EXPECT_FALSE(image::intensityStartFrame(25, 0, 10, 10));
    EXPECT_FALSE(image::intensityStartFrame(25, 10, 0, 10));
}

TEST(IntensitySpacing, spacingsAndRefusedRadicands)
{
    // An empty d means latticeSpacing must refuse the point.
    struct Case {
        float gamma;
        int H, K;
        std::optional<float> d;
    };
    // d = 1 / sqrt((H^2 + K^2 + 2 H K cos gamma) / 2.5^2) by hand.
    const Case cases[] = {
        {rightAngle(), 1, 1, 1.76777f}, // 2.5 / sqrt(2), cos slightly below 0
        {rightAngle(), 0, 0, 10000},
        {rightAngle(), -1, 0, 2.5f},
        {60, 1, 1, 1.443376f},        // 2.5 / sqrt(3)
        {0, 1, -1, std::nullopt},      // radicand exactly 0
        {0, 0, 0, 10000},              // the centre needs no radicand
        {0, 2, 1, 2.5f / 3},
    };
    // The refusal check comes first as an ASSERT, so a wrong refusal stops the loop before the
    // value comparison; gamma, H and K are printed to name the failing case.
    for (const Case& c : cases) {
        // The frame is d10 = d01 = 2.5 at gamma with its centre at (0, 0); for gamma 0 and (2, 1)
        // the radicand is (4 + 1 + 4) / 6.25 = 1.44, so d = 1 / 1.2 = 2.5 / 3.
        const std::optional<float> d = image::latticeSpacing({2.5f, 2.5f, c.gamma, 0, 0}, c.H, c.K);
        ASSERT_EQ(d.has_value(), c.d.has_value()) << c.gamma << " " << c.H << " " << c.K;
        if (d) {
            EXPECT_NEAR(*d, *c.d, 1e-5) << c.gamma << " " << c.H << " " << c.K;
        }
    }
    EXPECT_FALSE(image::latticeSpacing({0, 2.5f, 90, 0, 0}, 0, 1)); // a base spacing of 0
}

// Fixture: a diffraction image window over shared state whose measured distances give the 2.5,
// 2.5, right-angle start frame, with scripted dialogs answering every question for the fixture's
// lifetime.
class IntensityFilesTest : public ::testing::Test {
protected:
    IntensityFilesTest()
    {
        state.Cconst = 25;
        state.D1 = state.D2 = 10;
        state.D1D2 = static_cast<float>(10 * std::sqrt(2.0));
    }

    // Maps a layout to the menu action that saves it; any layout not named in the switch falls to
    // the plain save.
    QAction* action(IntensityLayout layout)
    {
        switch (layout) {
        case IntensityLayout::FriedelPair:
            return window.IntensitySaveT;
        case IntensityLayout::FourSpots:
            return window.IntensitySaveF;
        default:
            return window.IntensitySave;
        }
    }

    // Marks spot (h, k) with a state and an integrated sum; the parameter named state shadows the
    // fixture's shared state inside this method, and tests that pass
    // ReflectionLattice::PositionFound get their spot written just as with the default 1.
    void measured(int h, int k, float sum, int16_t state = 1)
    {
        lattice().SpotState(h, k) = state;
        lattice().SpotSum(h, k) = sum;
    }

    // Runs a command with the five answers (hc, kc given; the rest accepted) and the
    // path; returns the file's bytes, empty when none was written.
    QByteArray save(IntensityLayout layout, const QString& hc = {}, const QString& kc = {})
    {
        return saveAnswering(layout, {"", "", "", hc, kc, path()});
    }

    // Removing the old file first keeps a refused command from passing on a file left by an
    // earlier save, and clearing asked makes the dialog log hold only this command's questions.
    QByteArray saveAnswering(IntensityLayout layout, std::deque<QString> answers)
    {
        QFile::remove(path());
        dialogs->answers = std::move(answers);
        dialogs->asked.clear();
        action(layout)->trigger();
        QFile f(path());
        // A file that cannot be opened reads as empty bytes, the same result as a command that
        // wrote nothing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // One fixed name inside the fixture's temporary folder, so every save in a test overwrites the
    // same file.
    QString path() const { return dir.filePath("intensities.txt"); }
    ReflectionLattice& lattice() { return window.lattice(); }

    QTemporaryDir dir;
    ScopedScriptedDialogs dialogs;
    SharedState state;
    // Declared after state, which it is built from, so state is initialised first; later changes
    // to state.D1 and D2 in a test reach the window's commands.
    DiffimageWindow window{state};
};

// The three layouts, for loops that must run every save command.
constexpr IntensityLayout AllLayouts[] = {IntensityLayout::Plain, IntensityLayout::FriedelPair,
                                          IntensityLayout::FourSpots};

TEST_F(IntensityFilesTest, asksFiveQuestionsWithStartValuesThenThePath)
{
    measured(1, 1, 7);
    const QByteArray file = save(IntensityLayout::Plain);
    // Each dialog is logged as its kind, title and bracketed default; the defaults are the start
    // frame's values and the centre 0, and the save dialog comes last.
    const QStringList expected = {
        "input:d(10) input|[ 2.5] d(10)",
        "input:d(01) input|[ 2.5] d(01)",
        "input:Angle|[ 90.00029] [10]^[01] (deg.)",
        "input:H FOR CENTER|[ 0] H FOR CENTER",
        "input:K FOR CENTER|[ 0] K FOR CENTER",
        "save:",
    };
    EXPECT_EQ(dialogs->asked, expected);
    // Point (1, 1) at the right angle has spacing 2.5 / √2 ≈ 1.76777 in the third column.
    ASSERT_TRUE(file.startsWith(PlainHeader + "1,1,"));
    const QList<QByteArray> row = file.mid(PlainHeader.size()).trimmed().split(',');
    EXPECT_NEAR(row[2].toDouble(), 1.76777, 1e-5);

    // hc is not remembered: the next command starts at 0 again.
    save(IntensityLayout::Plain, "3");
    save(IntensityLayout::Plain);
    // asked[3] is the fourth question of the last save, H FOR CENTER, whose default is back to 0
    // after the previous save answered 3.
    EXPECT_EQ(dialogs->asked[3], "input:H FOR CENTER|[ 0] H FOR CENTER");
}

TEST_F(IntensityFilesTest, plainRowHoldsEveryMeasuredValue)
{
    // d01 so large that only H counts: d(-2, 1) = d10 / 2.
    measured(-3, 1, 1523.5f);
    lattice().SpotAve(-3, 1) = 12.3f;
    lattice().SpotBack(-3, 1) = 48.25f;
    lattice().SpotPeak(-3, 1) = 180;
    // Answers d10 = 6.2832, d01 = 1E+30, the angle kept, hc = 1 and kc = 0; lattice point (-3, 1)
    // is written as (-3 + 1, 1) = (-2, 1), whose spacing is 6.2832 / 2 = 3.1416.
    const QByteArray file = saveAnswering(IntensityLayout::Plain, {"6.2832", "1E+30", "", "1", "0", path()});
    // After d come the integrated sum, average, background and peak, each in its shortest text
    // form.
    EXPECT_EQ(file, PlainHeader + "-2,1,3.1416,1523.5,12.3,48.25,180\r\n");
    // The status reports the number of rows written, with the singular "row" for one.
    EXPECT_EQ(window.statusText(), "1 row of intensities saved in " + path() + ".");
}

TEST_F(IntensityFilesTest, onlyTheHeaderWhenNothingIsMeasured)
{
    // Each call removes the previous file, so each comparison is of that layout's own file.
    EXPECT_EQ(save(IntensityLayout::Plain), PlainHeader);
    EXPECT_EQ(save(IntensityLayout::FriedelPair), PairHeader);
    EXPECT_EQ(save(IntensityLayout::FourSpots), FourHeader);
}

TEST_F(IntensityFilesTest, centreIsWrittenWithSpacing10000InEveryLayout)
{
    // The centre is its own Friedel partner and its own set of four, so its single sum fills every
    // intensity column of the paired layouts.
    measured(0, 0, 55, ReflectionLattice::PositionFound);
    lattice().SpotAve(0, 0) = 1;
    lattice().SpotBack(0, 0) = 2;
    lattice().SpotPeak(0, 0) = 3;
    EXPECT_EQ(save(IntensityLayout::Plain), PlainHeader + "0,0,10000,55,1,2,3\r\n");
    EXPECT_EQ(save(IntensityLayout::FriedelPair), PairHeader + "0,0,10000,55,55\r\n");
    EXPECT_EQ(save(IntensityLayout::FourSpots), FourHeader + "0,0,10000,55,55,55,55\r\n");
}

TEST_F(IntensityFilesTest, friedelPartnerAboutAShiftedCentre)
{
    // With hc = 1, lattice (0, 0) is (1, 0) and its partner (-1, 0) is lattice (-2, 0).
    measured(0, 0, 100);
    measured(-2, 0, 200, ReflectionLattice::PositionFound);
    // With hc = 1 the pair of lattice points (0, 0) and (-2, 0) is written once under the index
    // (-1, 0), and |H| = 1 at d10 = 2.5 gives spacing 2.5.
    EXPECT_EQ(save(IntensityLayout::FriedelPair, "1"), PairHeader + "-1,0,2.5,200,100\r\n");
}

TEST_F(IntensityFilesTest, fourSpotRowTakesItsMembersInColumnOrder)
{
    measured(1, 2, 12);
    measured(-1, 2, 2);
    measured(1, -2, 10);
    measured(-1, -2, 0.5f);
    measured(3, 1, 31); // (-3, 1) missing: no row for this set
    measured(-3, -1, 31);
    measured(3, -1, 31);
    const QByteArray file = save(IntensityLayout::FourSpots);
    // The expected spacing goes through the same latticeSpacing and plainText formatting as the
    // window, so the comparison is exact byte for byte.
    const QByteArray d = QByteArray::fromStdString(plainText(*image::latticeSpacing({2.5f, 2.5f, rightAngle(), 0, 0}, -1, -2)));
    // Met first at (-1, -2): then (1, -2), (-1, 2), (1, 2).
    EXPECT_EQ(file, FourHeader + "-1,-2," + d + ",0.5,10,2,12\r\n");
}

TEST_F(IntensityFilesTest, centreIndexIsRoundedHalfToEven)
{
    measured(0, 0, 1);
    // 1.5 and 2.5 both give 2 and -0.5 gives 0; an empty answer keeps the default 0; ±16358 is
    // accepted, while ±16359 is refused in the refusal test below.
    const struct {
        const char* answer;
        const char* H;
    } cases[] = {{"1.5", "2"}, {"2.5", "2"}, {"-0.5", "0"}, {"", "0"}, {"16358", "16358"}, {"-16358", "-16358"}};
    for (const auto& c : cases) {
        // The same answer goes to hc and kc, so both leading columns of the row show the rounded
        // value.
        const QByteArray file = save(IntensityLayout::Plain, c.answer, c.answer);
        EXPECT_TRUE(file.startsWith(PlainHeader + c.H + "," + c.H + ",")) << c.answer << " " << file.toStdString();
    }
}

TEST_F(IntensityFilesTest, edgeRowIsListedButNeverPaired)
{
    // (-50, 0) and (50, 0) are partners, but partners on the outermost rows are not used.
    measured(-50, 0, 1);
    measured(50, 0, 2);
    measured(-50, 3, 1);
    measured(50, -3, 2);
    measured(-50, -3, 1);
    measured(50, 3, 2);
    // The plain layout lists all six points, plus the header: seven line ends.
    EXPECT_EQ(save(IntensityLayout::Plain).count("\r\n"), 7);
    EXPECT_EQ(save(IntensityLayout::FriedelPair), PairHeader);
    EXPECT_EQ(save(IntensityLayout::FourSpots), FourHeader);
}

TEST_F(IntensityFilesTest, savingLeavesEveryStateAsItWasAndWritesEachGroupOnce)
{
    // States alternate between 1 and 2 in a checkerboard over the whole -50..50 lattice; adding
    // 100 keeps the remainder non-negative for negative indices.
    for (int h = -50; h <= 50; ++h)
        for (int k = -50; k <= 50; ++k)
            lattice().SpotState(h, k) = static_cast<int16_t>(1 + (h + k + 100) % 2);
    ASSERT_EQ(lattice().SpotState(0, 0), 1);
    // The centre's even index sum gives it state 1 from the checkerboard; this sets it to 2 so
    // both states are seen on a self-partner.
    lattice().SpotState(0, 0) = 2; // its own partner
    // A full copy of the lattice before any save, against which every state is compared after each
    // command.
    const auto before = std::make_unique<ReflectionLattice>(lattice());

    // Every point in -49..49 measured: (99 * 99 - 1) / 2 pairs plus the centre,
    // 50 * 50 sets of four.
    struct {
        IntensityLayout layout;
        qsizetype lines;
    } cases[] = {{IntensityLayout::Plain, 1 + 101 * 101},
                 {IntensityLayout::FriedelPair, 1 + 4900 + 1},
                 {IntensityLayout::FourSpots, 1 + 50 * 50}};
    // Plain lists all 101 × 101 points, edge rows included, while pairing uses only -49..49: (99 ×
    // 99 - 1) / 2 = 4900 pairs plus the centre row, and 50 × 50 sets of four.
    for (const auto& c : cases) {
        EXPECT_EQ(save(c.layout).count("\r\n"), c.lines);
        // Compared point by point so a failure names the first (h, k) whose state a save changed.
        for (int h = -50; h <= 50; ++h)
            for (int k = -50; k <= 50; ++k)
                ASSERT_EQ(lattice().SpotState(h, k), before->SpotState(h, k)) << h << " " << k;
    }
    // Shifted centres too, whose self-partner lies elsewhere.
    for (IntensityLayout layout : AllLayouts)
        save(layout, "-7", "3");
    // The states must match the copy after the shifted saves as well.
    for (int h = -50; h <= 50; ++h)
        for (int k = -50; k <= 50; ++k)
            ASSERT_EQ(lattice().SpotState(h, k), before->SpotState(h, k)) << h << " " << k;
}

TEST_F(IntensityFilesTest, refusedCommandsWriteNothingAndSaySo)
{
    // (1, -1) is the only measured point; at an angle of 0 its radicand is 0, which the last case
    // relies on.
    measured(1, -1, 5);
    const struct {
        const char* what;
        float D1, D2;
        std::deque<QString> answers; // the path is added
        int asked;                   // dialogs shown before the refusal
    } cases[] = {
        {"D1 of 0", 0, 10, {}, 0},
        {"D2 of 0", 10, 0, {}, 0},
        {"d10 beyond a single", 10, 10, {"1e39"}, 1},
        {"angle beyond a single", 10, 10, {"", "", "-4e38"}, 3},
        {"hc beyond 16 bits", 10, 10, {"", "", "", "40000"}, 4},
        {"hc whose partners leave 16 bits", 10, 10, {"", "", "", "16359"}, 4},
        {"kc whose partners leave 16 bits", 10, 10, {"", "", "", "", "-16359"}, 5},
        {"radicand 0 for (1, -1)", 10, 10, {"", "", "0", "", ""}, 5},
    };
    for (const auto& c : cases) {
        // D1 or D2 of 0 gives no start frame, so the command stops before its first question, with
        // asked 0.
        state.D1 = c.D1;
        state.D2 = c.D2;
        // The status is cleared first so the last check shows that each refusal sets its own
        // message.
        window.showStatus({});
        std::deque<QString> answers = c.answers;
        // The path is always queued last; a command that stops early leaves the rest of the
        // answers unused.
        answers.push_back(path());
        EXPECT_TRUE(saveAnswering(IntensityLayout::Plain, answers).isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(path())) << c.what;
        // The count of questions shows where each refusal happened: after d10, after the angle,
        // after hc, after kc, or only at writing time for the radicand case.
        EXPECT_EQ(dialogs->asked.size(), c.asked) << c.what;
        EXPECT_FALSE(window.statusText().isEmpty()) << c.what;
    }
}

TEST_F(IntensityFilesTest, zeroAngleRefusesOnlyFilesWithARowOfNoSpacing)
{
    // At gamma 0, (1, -1) and (-1, 1) have a radicand of 0; (-1, -1) has d = 2.5 / 2.
    measured(1, -1, 5);
    measured(-1, 1, 6);
    measured(1, 1, 7);
    measured(-1, -1, 8);
    const struct {
        IntensityLayout layout;
        QByteArray file; // empty: refused
    } cases[] = {{IntensityLayout::Plain, {}},
                 {IntensityLayout::FriedelPair, {}},
                 {IntensityLayout::FourSpots, FourHeader + "-1,-1,1.25,8,5,6,7\r\n"}};
    // The plain and Friedel files would each need a row indexed (1, -1) or (-1, 1), whose radicand
    // is 0, so the whole file is refused; the four spots form one set written under (-1, -1),
    // where d = 2.5 / 2 = 1.25.
    for (const auto& c : cases)
        EXPECT_EQ(saveAnswering(c.layout, {"", "", "0", "", "", path()}), c.file);
}

TEST_F(IntensityFilesTest, cancelledDialogOrUnwritableFolderLeaveNoFile)
{
    measured(0, 0, 1);
    window.showStatus({});
    // An empty answer to the save dialog cancels it: nothing is written and the status stays
    // empty.
    EXPECT_TRUE(saveAnswering(IntensityLayout::Plain, {"", "", "", "", "", ""}).isEmpty());
    EXPECT_EQ(dialogs->asked.last(), "save:");
    EXPECT_TRUE(window.statusText().isEmpty());

    // A file in a folder that does not exist cannot be created, whichever layout is saved.
    const QString unwritable = dir.filePath("missing/intensities.txt");
    for (IntensityLayout layout : AllLayouts) {
        dialogs->answers = {"", "", "", "", "", unwritable};
        action(layout)->trigger();
        EXPECT_FALSE(QFile::exists(unwritable));
        // The failure message names the path that could not be written.
        EXPECT_TRUE(window.statusText().contains(unwritable)) << window.statusText().toStdString();
    }
    // The temporary folder is left empty, so no command created the missing folder or any other
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

} // namespace
