/*
 * Tests what choosing a search solution does. SolutionTest runs the aluminium search and clicks a
 * row of List1 as a user would. The tests then check that the zone axis and the reference
 * reflection reach the shared state, the Main window's boxes and the pattern window. The same
 * pattern is rebuilt with pattern::Simulate to check that only the two chosen reflections get the
 * extra circle. Other tests cover the Pattern button, the zone-axis boxes mirrored between
 * windows, and the question asked when the camera constant is too small.
 */
#include "mainfixture.hpp"

#include "core/pattern/simulation.hpp"
#include "gui/pattern/patternwindow.hpp"
#include "gui/zaxis/zaxiswindow.hpp"
#include "support/scripteddialogs.hpp"

#include <QAbstractItemModel>

using namespace mirov;
using mirov::test::MainFixture;

namespace {

class SolutionTest : public MainFixture {
protected:
    void searchAluminium()
    {
        typeAluminium();
        clickCalc();
    }

    void clickSolution(int row)
    {
        // The list is shown and scrolled to the row so that visualRect gives an on-screen
        // rectangle. The click goes to the viewport, which is the widget that receives clicks on
        // items.
        auto* list = find<QListView>("List1");
        list->show();
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }

    // Whether the picture has ink of the colour at the film position (x, y) mm.
    static bool inked(const ui::PictureBox& p, double x, double y, qint32 colour)
    {
        // point() returns the colour packed as 0x00BBGGRR, so the caller passes its colour in that
        // form.
        return p.point(x, y) == colour;
    }
};

} // namespace

TEST_F(SolutionTest, firstSolutionOfAluminium)
{
    searchAluminium();
    // A zero Smax is replaced with 0.02 when a solution is chosen, as checked below.
    state().Smax = 0;
    clickSolution(0);
    EXPECT_EQ(state().U, 0);
    EXPECT_EQ(state().V, 1);
    EXPECT_EQ(state().W, -1);
    EXPECT_EQ(state().H0, -1);
    EXPECT_EQ(state().K0, -1);
    EXPECT_EQ(state().L0, -1);
    EXPECT_EQ(state().IPatternDisp, 1);
    EXPECT_FLOAT_EQ(state().Smax, 0.02f);
    EXPECT_EQ(text("Text26"), "0.");
    EXPECT_EQ(text("Text27"), "1.");
    EXPECT_EQ(text("Text28"), "-1.");

    pattern::PatternWindow& p = main->pattern();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.Text3->text(), "0.");
    EXPECT_EQ(p.Text5->text(), "-1.");
    EXPECT_EQ(p.Text1->text(), "50.14"); // 2 × DispMax = 2 × camera constant

    // Both chosen reflections carry the larger second circle; another one does not.
    pattern::PatternRequest q;
    q.U = 0;
    q.V = 1;
    q.W = -1;
    q.Ramda = state().Ramda;
    q.CLength = state().CLength;
    q.Cconst = state().Cconst;
    q.DispMax = state().DispMax;
    q.Rangle = state().Rangle;
    q.Smax = state().Smax;
    q.HKLMax = state().HKLMax;
    q.HOLZMax = state().HOLZMax;
    q.LatticeType = 'F';
    q.cell = state().cell;
    q.rec = state().rec;
    const pattern::PatternSimulation sim = pattern::Simulate(q);
    // Each spot is probed at a point `outer` film units to its right. Only the larger second
    // circle drawn around a chosen reflection is expected to pass there.
    const double outer = state().Psize * state().DispMax * 0.97;
    int marked = 0;
    for (const pattern::Spot& s : sim.spots) {
        const bool chosen = (s.h == -1 && s.k == -1 && s.l == -1) || (s.h == -2 && s.k == 0 && s.l == 0);
        // Spots more than 20 mm out in x or y are left out, so every probe stays within that area.
        if (std::abs(s.x) > 20 || std::abs(s.y) > 20)
            continue;
        // s.E is repeated in each of the three colour bytes, which gives the grey of level E in
        // point()'s 0x00BBGGRR form.
        const bool ring = inked(*p.Picture1, s.x + outer, s.y, s.E | s.E << 8 | s.E << 16);
        EXPECT_EQ(ring, chosen) << s.h << " " << s.k << " " << s.l;
        marked += ring;
    }
    EXPECT_EQ(marked, 2);
}

TEST_F(SolutionTest, patternButtonNeedsThreeNonZeroIndicesDrawDoesNot)
{
    start();
    type("Text1", "4.05");
    box("Text7")->setText("225");
    type("Text26", "0");
    type("Text27", "0");
    type("Text28", "1");
    QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
    pattern::PatternWindow& p = main->pattern();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.Text5->text(), "1.");
    // The picture as left by the Pattern button is kept as a reference, and DRAW must change it.
    const QImage blank = p.Picture1->image();
    QTest::mouseClick(p.Command8, Qt::LeftButton); // DRAW
    EXPECT_NE(p.Picture1->image(), blank);
    // W ≠ 0, so the reference reflection is (W, W, -(U+V)) = 1 1 0.
    EXPECT_EQ(state().H0, 1);
    EXPECT_EQ(state().L0, 0);
}

// The zone-axis boxes are linked both ways. Typing 2 in the Main window's Text26 fills the pattern
// window's Text3 and sets U. Setting the pattern window's Text4 to 3 fills Text27 and sets V.
TEST_F(SolutionTest, zoneAxisBoxesMirrorEachOther)
{
    start();
    type("Text26", "2");
    EXPECT_EQ(main->pattern().Text3->text(), "2");
    EXPECT_EQ(state().U, 2);
    main->pattern().Text4->setText("3");
    EXPECT_EQ(text("Text27"), "3");
    EXPECT_EQ(state().V, 3);
}

TEST_F(SolutionTest, missingCameraConstantIsAskedFor)
{
    searchAluminium();
    test::ScopedScriptedDialogs dialogs;
    // A camera constant of 0.5 makes the click on a solution ask for a new one. The scripted
    // answer is written back into Text36.
    box("Text36")->setText("0.5");
    dialogs->answers = {"0.8"}; // still below 1: nothing is drawn
    clickSolution(0);
    ASSERT_EQ(dialogs->asked.size(), 1);
    // ScriptedDialogs records an input box as "input:" followed by the title, a bar and the
    // prompt.
    EXPECT_EQ(dialogs->asked[0], "input:Camera Constant|Input Camera Constant (Larger than 2)");
    EXPECT_EQ(text("Text36"), "0.8");
    EXPECT_EQ(main->pattern().Text3->text(), "0."); // the boxes are still filled
}
