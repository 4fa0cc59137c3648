// mirov-cli gives the numbers the windows give, line for line.

#include "clirun.hpp"
#include "gui/shell/mainfixture.hpp"
#include "support/scripteddialogs.hpp"
#include "samplepattern.hpp"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cmath>

using namespace mirov;
using mirov::test::MainFixture;

namespace {

using CliAgainstWindows = MainFixture;

// The block of lines after "<title>:<count>" and the header line.
QStringList block(const QStringList& out, const QString& title)
{
    // The count after the colon says how many lines follow the header. For "solutions: 24" at
    // index 5, block returns indices 7 to 30. If the count cannot be read, toInt gives 0 and the
    // block is empty.
    for (int at = 0; at < out.size(); ++at)
        if (out[at].startsWith(title + ":"))
            return out.mid(at + 2, out[at].section(':', 1).trimmed().toInt());
    // When no line has the title the result is an empty list, so the comparison with a non-empty
    // window list fails instead of reading out of range.
    return {};
}

} // namespace

TEST_F(CliAgainstWindows, aluminiumWorkedExample)
{
    // The window lists that lines() reads below exist only after the calculation has run, so this
    // step comes before the comparisons.
    typeAluminium();
    clickCalc();
    const test::CliRun run = test::runCli(QStringList{"index"} + test::aluminium()
                                          + QStringList{"--d", "10.7", "12.4", "10.7", "--d-error", "0.2"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The split keeps empty parts, unlike CliRun::lines, so the offsets in block count every
    // printed line.
    const QStringList out = run.out.split('\n');
    EXPECT_EQ(block(out, "d1 candidates").join('\n').toStdString(), lines("List2").join('\n').toStdString());
    EXPECT_EQ(block(out, "d2 candidates").join('\n').toStdString(), lines("List3").join('\n').toStdString());
    const QStringList solutions = block(out, "solutions");
    EXPECT_EQ(solutions.join('\n').toStdString(), lines("List1").join('\n').toStdString());
    // The contents are compared before the size, so a mismatch is reported in full. This size
    // check also guards the solutions[0] access.
    ASSERT_EQ(solutions.size(), 24);
    EXPECT_TRUE(solutions[0].startsWith("   0   1  -1"));
}

namespace {

// The sample pattern marked in the image window, as its marking tests mark it.
class MeasureAgainstWindows : public MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        start();
        diff = &main->diffimage();
        main->findChild<QAction*>("IMAGEANALYSIS")->trigger();
        // The file answer must be queued before Image_Load fires.
        dialogs->answers = {QString(MIROV_EXAMPLES) + "/al_0-11.bmp"};
        diff->Image_Load->trigger();
        diff->Text30->setText("0.1");
        diff->parameters().LsmRange = 1;
        diff->Check3->setChecked(false);
    }

    // A box of ±10 image pixels about p, dragged where the view shows it.
    void mark(QPointF p)
    {
        // The box corners are converted from image pixels to widget positions through the current
        // view and rounded to the nearest pixel. p is truncated first, so for p = (123.7, 80.2)
        // the image corners are (113, 70) and (133, 90). The drag runs from corner a to corner b
        // on Picture2.
        const image::ImageView view = diff->imageView();
        auto shown = [&view](double x, double y) {
            return QPoint(static_cast<int>(std::lround(view.toShownX(x))), static_cast<int>(std::lround(view.toShownY(y))));
        };
        const int x = static_cast<int>(p.x()), y = static_cast<int>(p.y());
        const QPoint a = shown(x - 10, y - 10), b = shown(x + 10, y + 10);
        QTest::mousePress(diff->Picture2, Qt::LeftButton, {}, a);
        QTest::mouseMove(diff->Picture2, b);
        QTest::mouseRelease(diff->Picture2, Qt::LeftButton, {}, b);
    }

    // Three fixed decimals, so a point at x = 123.7 goes to the command line as "123.700".
    static QStringList position(QPointF p) { return {QString::number(p.x(), 'f', 3), QString::number(p.y(), 'f', 3)}; }

    // Lives as long as the fixture, so every dialog raised during the test takes its answers from
    // here.
    test::ScopedScriptedDialogs dialogs;
    image::DiffimageWindow* diff = nullptr;
};

} // namespace

TEST_F(MeasureAgainstWindows, sampleMarkedAtTheSameBoxes)
{
    const QPointF centre = sample::Centre, first = sample::spot(1, 1), second = sample::spot(2, 0);
    // The points are marked in the same order the command line gets them: centre, spot 1, spot 2.
    for (QPointF p : {centre, first, second})
        mark(p);
    const test::CliRun run = test::runCli(QStringList{"measure", "--bitmap", QString(MIROV_EXAMPLES) + "/al_0-11.bmp",
                                                      "--magnification", "0.1", "--refine", "--centre"}
                                          + position(centre) + QStringList{"--spot1"} + position(first)
                                          + QStringList{"--spot2"} + position(second));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The three labels are joined with two spaces, and the command line output has to contain
    // exactly that text.
    const QString shown = diff->Label7->text() + "  " + diff->Label8->text() + "  " + diff->Label9->text();
    EXPECT_TRUE(run.out.contains(shown)) << run.out.toStdString() << " / " << shown.toStdString();
    EXPECT_EQ(shown, "d1(mm)=10.72  d2(mm)=12.38  d3(mm)=10.72");

    // EXPAND over the whole lattice: the same averages, deviations and pairs.
    QTest::mouseClick(diff->Command15, Qt::LeftButton);
    // The window expanded through Command15, and this run asks for the same expansion with
    // --expand. Its averages and status text must both appear in the command line output.
    const test::CliRun expanded = test::runCli(
        QStringList{"measure", "--bitmap", QString(MIROV_EXAMPLES) + "/al_0-11.bmp", "--magnification", "0.1",
                    "--refine", "--expand", "--centre"}
        + position(centre) + QStringList{"--spot1"} + position(first) + QStringList{"--spot2"} + position(second));
    ASSERT_EQ(expanded.status, 0) << expanded.err.toStdString();
    const QString averages = diff->Label7->text() + "  " + diff->Label8->text() + "  " + diff->Label9->text();
    EXPECT_TRUE(averages.startsWith("D1(mm)=10.72")) << averages.toStdString();
    EXPECT_TRUE(expanded.out.contains(averages)) << expanded.out.toStdString() << " / " << averages.toStdString();
    EXPECT_TRUE(expanded.out.contains(diff->statusText())) << diff->statusText().toStdString();

    // The intensity files of the expanded lattice, byte for byte.
    state().Cconst = 25.07f;
    // The directory and both copies of each file go away when the test ends.
    const QTemporaryDir dir;
    const struct {
        QAction* command;
        QString layout, hc, kc;
    } files[] = {{diff->IntensitySave, "plain", "0", "0"},
                 {diff->IntensitySaveT, "friedel", "1", "-2"},
                 {diff->IntensitySaveF, "four", "0", "0"}};
    for (const auto& f : files) {
        const QString byWindow = dir.filePath(f.layout + ".window"), byCli = dir.filePath(f.layout + ".cli");
        // The last answer is the path the window writes to. hc and kc are the same centre index
        // that is passed as --centre-index.
        dialogs->answers = {"", "", "", f.hc, f.kc, byWindow};
        f.command->trigger();
        const test::CliRun run = test::runCli(
            QStringList{"measure", "--bitmap", QString(MIROV_EXAMPLES) + "/al_0-11.bmp", "--magnification", "0.1",
                        "--refine", "--cconst", "25.07", "--intensities", byCli, "--layout", f.layout,
                        "--centre-index", f.hc, f.kc, "--centre"}
            + position(centre) + QStringList{"--spot1"} + position(first) + QStringList{"--spot2"} + position(second));
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        QFile window(byWindow), cli(byCli);
        ASSERT_TRUE(window.open(QIODevice::ReadOnly) && cli.open(QIODevice::ReadOnly)) << f.layout.toStdString();
        const QByteArray expected = window.readAll();
        // Requiring more than four lines stops two empty or truncated files from matching each
        // other.
        EXPECT_GT(expected.count('\n'), 4) << f.layout.toStdString();
        EXPECT_EQ(cli.readAll().toStdString(), expected.toStdString()) << f.layout.toStdString();
    }
}
