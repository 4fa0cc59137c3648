// mirov-cli gives the numbers the windows give, line for line.

#include "clirun.hpp"
#include "gui/shell/mainfixture.hpp"

using namespace mirov;
using mirov::test::MainFixture;

namespace {

using CliAgainstWindows = MainFixture;

// The block of lines after "<title>:<count>" and the header line.
QStringList block(const QStringList& out, const QString& title)
{
    for (int at = 0; at < out.size(); ++at)
        if (out[at].startsWith(title + ":"))
            return out.mid(at + 2, out[at].section(':', 1).trimmed().toInt());
    return {};
}

} // namespace

TEST_F(CliAgainstWindows, aluminiumWorkedExample)
{
    typeAluminium();
    clickCalc();
    const test::CliRun run = test::runCli(QStringList{"index"} + test::aluminium()
                                          + QStringList{"--d", "10.7", "12.4", "10.7", "--d-error", "0.2"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList out = run.out.split('\n');
    EXPECT_EQ(block(out, "d1 candidates").join('\n').toStdString(), lines("List2").join('\n').toStdString());
    EXPECT_EQ(block(out, "d2 candidates").join('\n').toStdString(), lines("List3").join('\n').toStdString());
    const QStringList solutions = block(out, "solutions");
    EXPECT_EQ(solutions.join('\n').toStdString(), lines("List1").join('\n').toStdString());
    ASSERT_EQ(solutions.size(), 24);
    EXPECT_TRUE(solutions[0].startsWith("   0   1  -1"));
}
