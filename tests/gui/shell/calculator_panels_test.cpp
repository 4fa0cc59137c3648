/*
 * Tests for the calculator panels, driven through MainFixture by typing into named boxes and
 * reading back their texts and the shared state() fields. startCubic() sets up a known cubic cell
 * and camera constant that most tests build on. enter() adds the Return key that the quantity
 * boxes need before they compute. results() returns the five quantity boxes in a fixed order, so
 * whole QStringLists can be compared in one check.
 */
#include "mainfixture.hpp"

#include <QRadioButton>

using namespace mirov;
using mirov::test::MainFixture;

namespace {

class CalculatorPanelsTest : public MainFixture {
protected:
    // Cubic a = 4 Å through space group 221; wavelength 0.02507 Å from the start-up.
    void startCubic()
    {
        start();
        type("Text1", "4");
        type("Text7", "221");
        type("Text36", "30");
        ASSERT_EQ(text("Text3"), "4");
        // Checks that the camera constant typed into Text36 reached the state, because every
        // expected radius below is 30 times the value of 1/d.
        ASSERT_FLOAT_EQ(state().Cconst, 30);
    }

    void enter(const char* name, const QString& typed)
    {
        type(name, typed);
        QTest::keyClick(box(name), Qt::Key_Return);
    }

    QStringList results()
    {
        QStringList r;
        // The order is 1/d, d, radius, then two angles. For the 1 1 1 reflection, d = 4/√3 =
        // 2.309, and the radius is 30 × 0.43301 = 12.99.
        for (const char* name : {"Text24", "Text25", "Text37", "Text38", "Text39"})
            r << text(name);
        return r;
    }

    QString status() { return main->statusText(); }
};

} // namespace

TEST_F(CalculatorPanelsTest, indicesComputeAtEveryChange)
{
    startCubic();
    type("Text21", "1");
    type("Text22", "1");
    type("Text23", "1");
    // Typing in the index boxes recomputes at once, without Return.
    EXPECT_EQ(results(), (QStringList{"0.43301", "2.309", "12.99", "0.311", "0.622"}));
    type("Text23", "2");
    EXPECT_EQ(results(), (QStringList{"0.61237", "1.633", "18.37", "0.44", "0.88"}));

    // Clearing h and k computes 0 1 2 and then 0 0 2; clearing l computes nothing.
    type("Text21", "");
    type("Text22", "");
    type("Text23", "");
    // These are the 0 0 2 values (d = 4/2 = 2, radius 30 × 0.5 = 15), which stay because the empty
    // l triggers no computation.
    EXPECT_EQ(results(), (QStringList{"0.5", "2.", "15.", "0.359", "0.718"}));
}

TEST_F(CalculatorPanelsTest, indicesBeforeAnyCellComputeNothing)
{
    start();
    type("Text21", "1");
    // With no cell entered, the indices alone leave every result box empty.
    EXPECT_EQ(results(), (QStringList{"", "", "", "", ""}));
}

// Ramda 0.02507 Å and Cconst 30 Å·mm; each row starts from the texts the row before left.
TEST_F(CalculatorPanelsTest, enterInAQuantityComputesTheOthers)
{
    startCubic();
    const struct {
        const char* box;
        const char* typed;
        QStringList shown;
    } cases[] = {
        {"Text24", "0.5", {"0.5", "2.", "15.", "0.3591", "0.7182"}},
        {"Text39", "1.5", {"1.0442", "0.9576", "31.33", "0.75", "1.5"}},
        {"Text38", "0", {"1.0442", "0.9576", "31.33", "0", "0."}},
        {"Text25", "0.01", {"100.", "0.01", "3000.", "0.", "0."}}, // d below λ/2
        {"Text37", "15", {"0.5", "2.", "15", "0.3591", "0.7182"}},
    };
    // The cases run in order, so each row depends on the texts left by the row before it.
    for (const auto& c : cases) {
        enter(c.box, c.typed);
        EXPECT_EQ(results(), c.shown) << c.box << ' ' << c.typed;
    }
}

// Typing without Enter, and the calculator's own writes, start nothing in these boxes.
TEST_F(CalculatorPanelsTest, quantityBoxesComputeOnlyOnEnter)
{
    startCubic();
    type("Text24", "0.5");
    EXPECT_EQ(results(), (QStringList{"0.5", "", "", "", ""}));
    // Key_Enter also computes. The key is consumed, so the box text stays "0.5".
    QTest::keyClick(box("Text24"), Qt::Key_Enter);
    EXPECT_EQ(text("Text24"), "0.5"); // swallowed
    EXPECT_EQ(text("Text25"), "2.");
}

TEST_F(CalculatorPanelsTest, refusedInputsLeaveTheBoxesAndSaySo)
{
    startCubic();
    // type() sends one key at a time, so 4000 is accepted on the way (1/d = 4000/4 = 1000) before
    // 40000 is refused.
    type("Text21", "40000"); // 4000 on the way is taken
    EXPECT_EQ(text("Text24"), "1000.");
    EXPECT_TRUE(status().contains("40000")) << status().toStdString();
    // Clearing the status lets the next check prove that the refusal is reported again on an
    // unrelated change.
    main->showStatus({});
    type("Text22", "1"); // h still refused
    EXPECT_EQ(text("Text24"), "1000.");
    EXPECT_TRUE(status().contains("40000")) << status().toStdString();
    type("Text21", "1");
    // Indices 1 1 0 give 1/d = √2/4 = 0.35355.
    EXPECT_EQ(text("Text24"), "0.35355");

    QStringList before = results();
    enter("Text38", "1e40");
    // The refused value stays in its own box while all the other results keep their earlier texts.
    before[3] = "1e40";
    EXPECT_EQ(results(), before);
    EXPECT_TRUE(status().contains("1e40")) << status().toStdString();
    for (const QString& t : results())
        EXPECT_FALSE(t.contains("inf", Qt::CaseInsensitive) || t.contains("nan", Qt::CaseInsensitive));
}

TEST_F(CalculatorPanelsTest, angleBetweenTwoVectors)
{
    startCubic();
    QRadioButton* options[] = {find<QRadioButton>("Option1"), find<QRadioButton>("Option2"),
                               find<QRadioButton>("Option3")};
    for (QRadioButton* o : options)
        EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();

    // No kind selected: the vectors compute nothing.
    const char* vector[] = {"Text46", "Text47", "Text48", "Text49", "Text50", "Text51"};
    const char* typed[] = {"1", "0", "0", "1", "1", "0"};
    // Until an option is chosen, nothing is computed and D1 keeps its zero.
    for (int i = 0; i < 6; ++i)
        type(vector[i], typed[i]);
    EXPECT_EQ(text("Text52"), "");
    EXPECT_EQ(state().D1, 0);

    const struct {
        int option;
        const char* second[3];
        const char* angle;
        float D1, D2, D1D2;
    } cases[] = {
        {0, {"1", "1", "0"}, "45.000", 4, 5.656854f, 4},
        {1, {"1", "1", "0"}, "45.000", 0.25f, 0.3535534f, 0.25f},
        {2, {"1", "1", "0"}, "135.000", 0.25f, 0.3535534f, 0.25f},
        {0, {"-1", "0", "0"}, "180.000", 4, 4, 8},
        {2, {"-1", "0", "0"}, "0.000", 0.25f, 0.25f, 0.5f},
        {0, {"0", "1", "0"}, "90.000", 4, 4, 5.656854f},
        {0, {"0", "0", "0"}, "90.000", 4, 0, 4}, // a zero vector keeps the last angle
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i)
            type(vector[3 + i], c.second[i]);
        QTest::mouseClick(options[c.option], Qt::LeftButton);
        // The three options behave as an exclusive group, with only the clicked one checked.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(options[i]->isChecked(), i == c.option);
        EXPECT_EQ(text("Text52"), c.angle) << c.option << ' ' << c.second[0] << c.second[1];
        EXPECT_NEAR(state().D1, c.D1, 1e-5);
        EXPECT_NEAR(state().D2, c.D2, 1e-5);
        // D1D2 is the length of the difference between the vectors. For example, (1,0,0) and
        // (-1,0,0) give 2 × 4 = 8 with option 0, and 2 × 0.25 = 0.5 with option 2.
        EXPECT_NEAR(state().D1D2, c.D1D2, 1e-5);
    }

    // A change of a component recomputes at once with the selected kind.
    type("Text49", "1");
    // The second vector becomes (1,0,0), the same as the first, so the angle is 0.
    EXPECT_EQ(text("Text52"), "0.000");
    type("Text50", "1");
    EXPECT_EQ(text("Text52"), "45.000");

    type("Text49", "1e4");
    const QString shown = text("Text52");
    // Appending "0" turns 1e4 into 1e40. That value is refused and named in the status, and the
    // angle keeps its earlier text.
    QTest::keyClicks(box("Text49"), "0");
    EXPECT_TRUE(status().contains("1e40")) << status().toStdString();
    EXPECT_EQ(text("Text52"), shown);
}
