/*
 * Tests the Main window's zone-axis search through the fixture: typeAluminium fills in an
 * aluminium case, clickCalc runs the search, and the results are read from the counts in Label26
 * and Label28, the candidate lists List2 and List3 and the solution list List1. The tests check a
 * worked result, that refused input empties every list and count, that a missing reciprocal cell
 * is named on the status line, and that a very large search can be cancelled from its modal
 * progress dialog while the earlier result stays.
 */
#include "mainfixture.hpp"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>

using namespace mirov;
using mirov::test::MainFixture;

namespace {

using SearchWindowTest = MainFixture;

} // namespace

TEST_F(SearchWindowTest, aluminiumWorkedExample)
{
    typeAluminium();
    clickCalc();
    // The two counts match the sizes of List2 (eight d1 candidates) and List3 (six d2 candidates)
    // asserted below.
    EXPECT_EQ(label("Label26"), " 8");
    EXPECT_EQ(label("Label28"), " 6");
    const QStringList d1 = lines("List2"), d2 = lines("List3"), solutions = lines("List1");
    ASSERT_EQ(d1.size(), 8);
    ASSERT_EQ(d2.size(), 6);
    ASSERT_EQ(solutions.size(), 24);
    EXPECT_EQ(d1[0], " -1 -1 -1   2.338   10.72");
    EXPECT_EQ(d2[0], " -2 0 0   2.025   12.38");
    // The first row starts with the zone axis 0 1 -1, then the d1 and d2 indices and the three
    // distances; the rest of the row is compared character for character.
    EXPECT_EQ(solutions[0], "   0   1  -1   -1  -1  -1   -2   0   0  10.722 12.380 10.722  54.74"
                            "   .998 1.002  .998    0.20    0.36");
    EXPECT_EQ(main->searchResult().solutions[0].cand1, 0);
    // The state keeps the typed 10.7, not the calculated 10.722 shown in the solution row.
    EXPECT_FLOAT_EQ(state().D1, 10.7f); // the search copies the observed distances

    // With Text30 at 0.1, all eight d1 candidates remain but no solution passes, so List1 can
    // empty while List2 does not.
    type("Text30", "0.1");
    clickCalc();
    EXPECT_EQ(lines("List2").size(), 8);
    EXPECT_TRUE(lines("List1").isEmpty());
}

// A refused search leaves no result of an earlier one to choose from.
TEST_F(SearchWindowTest, refusedSearchNamesTheInputAndClearsTheLists)
{
    typeAluminium();
    const struct {
        const char* box;
        const char* text;
        const char* named;
    } cases[] = {
        {"Text20", "0", "d-error"},
        {"Text36", "0", "camera constant"},
        {"Text17", "-10.7", "distances"},
    };
    // Each case first runs a valid search so that List1 holds 24 rows. The refused search must
    // then empty it, which proves an earlier result is cleared. Restoring the box afterwards gives
    // the next case valid input.
    for (const auto& c : cases) {
        clickCalc();
        ASSERT_EQ(lines("List1").size(), 24) << c.box;
        const QString before = box(c.box)->text();
        box(c.box)->setText(c.text);
        clickCalc();
        EXPECT_TRUE(main->statusText().contains(c.named)) << main->statusText().toStdString();
        EXPECT_TRUE(lines("List1").isEmpty()) << c.box;
        EXPECT_TRUE(lines("List2").isEmpty()) << c.box;
        EXPECT_TRUE(lines("List3").isEmpty()) << c.box;
        EXPECT_EQ(label("Label26"), " 0") << c.box;
        EXPECT_EQ(label("Label28"), " 0") << c.box;
        EXPECT_TRUE(main->searchResult().solutions.empty()) << c.box;
        box(c.box)->setText(before);
    }
}

TEST_F(SearchWindowTest, withoutACellTheStatusLineSaysSo)
{
    // Nothing but the distances and d-error is typed, so no lattice constants are set and Calc
    // stops before counting any candidates.
    start();
    type("Text17", "10.7");
    type("Text20", "0.2");
    clickCalc();
    EXPECT_TRUE(main->statusText().contains("reciprocal cell"));
    EXPECT_EQ(label("Label26"), " 0");
    EXPECT_EQ(label("Label28"), " 0");
}

// A search over about 2.6e14 index triples would run for weeks: its progress dialog shows
// within seconds, blocks every window and its Cancel ends the search.
TEST_F(SearchWindowTest, endlessSearchShowsItsProgressAndCancels)
{
    typeAluminium();
    clickCalc();
    // The first clickCalc leaves 24 solutions. Distances of 198000 then make the next Calc the
    // endless one.
    type("Text17", "198000");
    type("Text18", "198000");
    bool blocksAll = false;
    QTimer watch;
    // QTimer fires only from an event loop, so the timer can act while clickCalc is blocked, as
    // long as the running search keeps processing events. It records whether the dialog blocks the
    // whole application and then presses Cancel.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* progress = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            progress && progress->isVisible()) {
            blocksAll = progress->windowModality() == Qt::ApplicationModal;
            progress->cancel();
        }
    });
    watch.start(50);
    clickCalc();
    EXPECT_TRUE(main->statusText().startsWith("Search cancelled")) << main->statusText().toStdString();
    EXPECT_TRUE(blocksAll);
    // After Cancel the lists keep the 24 rows of the first search.
    EXPECT_EQ(lines("List1").size(), 24); // the previous result stays
}
