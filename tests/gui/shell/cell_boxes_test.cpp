/*
 * Drive the Main window's cell boxes by simulated typing and check what the window derives from
 * them. It checks the reciprocal cell from Text8 onwards and the cell volume, the cell that the
 * space group number in Text7 imposes on b, c and the angles, and the label and lattice letter
 * that follow the group. It also covers the space-group list and the two combo boxes. Each test
 * starts a fresh window with start(). type() replaces a box's text keystroke by keystroke, so
 * every intermediate text reaches the window, whereas setText() hands over the whole value in one
 * change.
 */
#include "mainfixture.hpp"

#include "core/crystal/spacegroups.hpp"

using namespace mirov;
using mirov::test::MainFixture;

using CellBoxesTest = MainFixture;

TEST_F(CellBoxesTest, typedCubicCellShowsReciprocalCell)
{
    start();
    // For a cubic cell a* = 1/5.43 = 0.18416, shown as 0.1842, and the volume is 5.43³ = 160.103;
    // the reciprocal angles of a right-angled cell stay 90.
    const std::pair<const char*, const char*> cell[] = {{"Text1", "5.43"}, {"Text2", "5.43"},
                                                        {"Text3", "5.43"}, {"Text4", "90"},
                                                        {"Text5", "90"},   {"Text6", "90"}};
    for (auto [name, value] : cell)
        type(name, value);
    EXPECT_EQ(text("Text8"), "0.1842");
    EXPECT_EQ(text("Text10"), "0.1842");
    EXPECT_EQ(text("Text11"), "90.");
    EXPECT_EQ(text("Text13"), "90.");
    EXPECT_NEAR(state().rec.CellVolume, 160.103, 1e-3);
}

TEST_F(CellBoxesTest, hexagonalCellAndImpossibleAnglesKeepTheLastResult)
{
    start();
    // With a = b = 3, c = 5 and gamma 120, a* = b* = 2/(3·√3) = 0.3849, c* = 1/5 = 0.2 and gamma*
    // = 180 − 120 = 60.
    for (auto [name, value] : {std::pair{"Text1", "3"}, {"Text2", "3"}, {"Text3", "5"},
                               {"Text4", "90"}, {"Text5", "90"}, {"Text6", "120"}})
        type(name, value);
    EXPECT_EQ(text("Text8"), "0.3849");
    EXPECT_EQ(text("Text9"), "0.3849");
    EXPECT_EQ(text("Text10"), "0.2");
    EXPECT_EQ(text("Text13"), "60.");

    // 120/120/120 allows no cell: the last change leaves the previous result.
    box("Text4")->setText("120");
    // Alpha 120 with beta 90 and gamma 120 is still a valid cell, so Text8 takes a new value;
    // keeping it lets the next step show that an impossible cell leaves it untouched.
    const QString before = text("Text8");
    EXPECT_NE(before, "0.3849");
    // setText hands 120 over in one change, so the box never holds the partial texts 1 and 12 that
    // typing would pass through.
    box("Text5")->setText("120");
    EXPECT_EQ(text("Text8"), before);
    // An empty box stops the recomputation too.
    type("Text5", "");
    // Typing a while beta is still empty must not recompute.
    type("Text1", "4");
    EXPECT_EQ(text("Text8"), before);
}

TEST_F(CellBoxesTest, spaceGroupFixesTheCell)
{
    start();
    const struct {
        const char* number;
        const char* label;
        const char* letter;
        const char* b;
        const char* c;
        const char* alpha;
        const char* beta;
        const char* gamma;
    } cases[] = {
        {"225", "Fm3m CUBIC", "F", "4.05", "4.05", "90", "90", "90"},
        {"194", "P63/mmc HEXA", "P", "4.05", "7", "90", "90", "120"},
        {"167", "R-3c TRIGO", "R", "4.05", "7", "90", "90", "120"},
        {"70", "Fddd ORTHO", "F", "6", "7", "90", "90", "90"},
        {"14", "P21/c MONO", "P", "6", "7", "90", "100", "90"},
    };
    // All six boxes are retyped before each group, so every case starts from the same triclinic
    // cell 4.05, 6, 7, 80, 100, 110. Cubic copies a into b and c. The hexagonal and trigonal rows
    // set b = a and the angles to 90, 90, 120. Orthorhombic keeps b and c and sets every angle to
    // 90. Monoclinic keeps beta 100.
    for (const auto& c : cases) {
        type("Text1", "4.05");
        type("Text2", "6");
        type("Text3", "7");
        type("Text4", "80");
        type("Text5", "100");
        type("Text6", "110");
        type("Text7", c.number);
        EXPECT_EQ(label("Label40"), shownSpaceGroup(c.label)) << c.number;
        EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), c.letter) << c.number;
        // LatticeType holds the letter as a single char, so it is compared with the first
        // character of the row's letter.
        EXPECT_EQ(state().LatticeType, c.letter[0]) << c.number;
        EXPECT_EQ(text("Text2"), c.b) << c.number;
        EXPECT_EQ(text("Text3"), c.c) << c.number;
        EXPECT_EQ(text("Text4"), c.alpha) << c.number;
        EXPECT_EQ(text("Text5"), c.beta) << c.number;
        EXPECT_EQ(text("Text6"), c.gamma) << c.number;
    }
}

TEST_F(CellBoxesTest, numbersWithoutASpaceGroupChangeNoBox)
{
    start();
    type("Text7", "225");
    type("Text1", "3");
    type("Text2", "5");
    // Setting 225 and then typing b = 5 leaves a b that differs from what the cubic group would
    // impose. Each number below has no group, so b and the label keep their state while
    // SpaceGroupNo still stores the raw number.
    for (const char* number : {"0", "-3", "231"}) {
        box("Text7")->setText(number);
        EXPECT_EQ(label("Label40"), shownSpaceGroup("Fm3m CUBIC")) << number;
        EXPECT_EQ(text("Text2"), "5") << number;
        EXPECT_EQ(state().SpaceGroupNo, QString(number).toInt()) << number;
    }
    // 231..250 count as cubic for a later change of a.
    type("Text1", "6");
    EXPECT_EQ(text("Text2"), "6");
    EXPECT_EQ(text("Text6"), "90");

    // Beyond a cubic slot, or beyond 16 bits: nothing changes, nothing wraps.
    box("Text7")->setText("300");
    type("Text1", "7");
    EXPECT_EQ(text("Text2"), "6");
    // Cut to 16 bits, 70000 would read 4464; SpaceGroupNo staying at 300 shows the value was
    // refused, not wrapped.
    box("Text7")->setText("70000");
    EXPECT_EQ(state().SpaceGroupNo, 300);
    EXPECT_TRUE(main->statusText().contains("out of range"));
}

TEST_F(CellBoxesTest, aWithoutSpaceGroupLeavesTheOtherBoxes)
{
    start();
    type("Text2", "5");
    type("Text1", "3");
    EXPECT_EQ(text("Text2"), "5");
    // The angle boxes start empty, so an empty Text4 proves that typing a filled in no angle.
    EXPECT_EQ(text("Text4"), "");
}

TEST_F(CellBoxesTest, listAndCombos)
{
    start();
    auto* list = find<QListWidget>("List5");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(text("Text7"), " 1");
    // Item 99 lies outside the visible part of the list, so it is scrolled into view before the
    // click at its rectangle's centre. Indices count from 0, so this row stands for group 100.
    list->scrollToItem(list->item(99));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(99)).center());
    EXPECT_EQ(text("Text7"), " 100");
    EXPECT_EQ(label("Label40"), shownSpaceGroup("P4bm TETRA"));

    // Each combo writes its text straight into the shared state.
    find<QComboBox>("Combo1")->setCurrentText("I");
    EXPECT_EQ(state().LatticeType, 'I');
    find<QComboBox>("Combo2")->setCurrentText("c-ba");
    EXPECT_EQ(state().AxisSetting, "c-ba");
}

// Cmcm in the "cab" setting is Amma: the letter follows the setting, whichever is set
// first, so that 0 1 1 and 2 1 1 are admitted; a letter picked afterwards still wins.
TEST_F(CellBoxesTest, latticeLetterFollowsTheAxisSetting)
{
    start();
    auto* letter = find<QComboBox>("Combo1");
    auto* setting = find<QComboBox>("Combo2");
    // Here the setting is chosen before the group; the loop below changes the setting after the
    // group, so both orders are covered.
    setting->setCurrentText("cab");
    type("Text7", "63");
    EXPECT_EQ(letter->currentText(), "A");
    EXPECT_EQ(state().LatticeType, 'A');
    EXPECT_TRUE(crystal::LatticeAdmits(state().LatticeType, 0, 1, 1));
    EXPECT_TRUE(crystal::LatticeAdmits(state().LatticeType, 2, 1, 1));

    const std::pair<const char*, char> settings[] = {
        {"abc", 'C'}, {"ac-b", 'B'}, {"bca", 'B'}, {"ba-c", 'C'}, {"cab", 'A'}, {"c-ba", 'A'},
    };
    for (auto [name, expected] : settings) {
        setting->setCurrentText(name);
        EXPECT_EQ(state().LatticeType, expected) << name;
    }

    // A letter picked by hand is kept until the group is set again.
    letter->setCurrentText("P");
    EXPECT_EQ(state().LatticeType, 'P');
    type("Text1", "5"); // other changes leave the chosen letter alone
    EXPECT_EQ(state().LatticeType, 'P');

    type("Text7", "225"); // F stays F in every setting
    setting->setCurrentText("bca");
    EXPECT_EQ(state().LatticeType, 'F');
}

// A click on the line already selected sets its space group again, after another
// number was typed.
TEST_F(CellBoxesTest, clickOnTheSelectedLineSetsTheSpaceGroupAgain)
{
    start();
    auto* list = find<QListWidget>("List5");
    // Item 224 is group 225; the list is scrolled before each click, as in listAndCombos.
    auto click = [list] {
        list->scrollToItem(list->item(224));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(224)).center());
    };
    click();
    EXPECT_EQ(text("Text7"), " 225");
    type("Text7", "14");
    EXPECT_EQ(state().SpaceGroupNo, 14);
    // The typed 14 does not move the list selection, so the next click hits a row that is already
    // selected, the case this test is about.
    ASSERT_TRUE(list->item(224)->isSelected());
    click();
    EXPECT_EQ(text("Text7"), " 225");
    EXPECT_EQ(state().SpaceGroupNo, 225);
    EXPECT_EQ(label("Label40"), shownSpaceGroup("Fm3m CUBIC"));
    // With the group still shown, a letter and a b changed by hand come back too.
    find<QComboBox>("Combo1")->setCurrentText("P");
    type("Text1", "4");
    type("Text2", "5");
    // The click restores letter F and b = a = 4 even though neither the group nor the selection
    // changed.
    click();
    EXPECT_EQ(state().LatticeType, 'F');
    EXPECT_EQ(text("Text2"), "4");
}
