/*
 * Tests for TextBox, a QLineEdit whose Enter key can run a rule instead of reaching the line edit.
 * The tests cover four behaviours: an Enter rule can move focus to another box, textChanged is
 * emitted only when the text differs, value() reads the leading number of the text, and typing a
 * decimal comma puts a warning on the owning Window's status line. The last tests build
 * BoxInWindow so the box sits in a real Window, as change handling does in the program.
 */
#include "gui/ui/textbox.hpp"
#include "gui/ui/window.hpp"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using mirov::ui::TextBox;

namespace {

// Run once for Return on the main keyboard and once for Enter on the keypad, as instantiated
// below.
class TextBoxEnter : public ::testing::TestWithParam<Qt::Key> {};

TEST_P(TextBoxEnter, RuleSwallowsTheKeyAndRuns)
{
    TextBox box("Text1");
    int runs = 0;
    box.setEnterRule([&] { ++runs; });
    QSignalSpy returned(&box, &QLineEdit::returnPressed);
    QSignalSpy finished(&box, &QLineEdit::editingFinished);

    // The rule takes only the Enter key: the digits typed before it must still be in the box
    // afterwards.
    QTest::keyClicks(&box, "12");
    QTest::keyClick(&box, GetParam());

    EXPECT_EQ(runs, 1);
    // With a rule set, the key never reaches QLineEdit, so neither of its Enter signals is
    // emitted.
    EXPECT_EQ(returned.count(), 0);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(box.text(), "12");
}

TEST_P(TextBoxEnter, WithoutRuleBehavesAsLineEdit)
{
    TextBox box("Text1");
    QSignalSpy returned(&box, &QLineEdit::returnPressed);
    // Without setEnterRule the key goes to QLineEdit, which emits returnPressed once.
    QTest::keyClick(&box, GetParam());
    EXPECT_EQ(returned.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(ReturnAndKeypad, TextBoxEnter, ::testing::Values(Qt::Key_Return, Qt::Key_Enter));

TEST(TextBoxTest, OtherKeysStillReachTheBoxWithARule)
{
    TextBox box("Text1");
    box.setEnterRule([] {});
    QTest::keyClicks(&box, "3.5");
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.text(), "3.");
}

TEST(TextBoxTest, EnterMovesFocusToNextBoxWithItsTextSelected)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new TextBox("Text1");
    auto* second = new TextBox("Text2");
    layout->addWidget(first);
    layout->addWidget(second);
    first->setEnterMovesTo(second);
    second->setText("7.5");
    form.show();
    form.activateWindow();
    // Keyboard focus only moves within an active window, so the test stops here if the platform
    // cannot activate the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), first);

    QTest::keyClick(first, Qt::Key_Return);

    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(second->selectedText(), "7.5");
}

TEST(TextBoxTest, ChangeHandlingRunsOnlyWhenTextDiffers)
{
    TextBox box("Text1");
    QSignalSpy changed(&box, &QLineEdit::textChanged);

    box.setText("1");
    EXPECT_EQ(changed.count(), 1); // at once, not queued
    // The same text again emits nothing: the count stays at 1.
    box.setText("1");
    EXPECT_EQ(changed.count(), 1);
    // setText leaves the cursor at the end, so typing "2" after "1" gives "12".
    QTest::keyClicks(&box, "2");
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.last().at(0).toString(), "12");
}

TEST(TextBoxTest, ValueIsTheLeadingNumber)
{
    // Leading spaces are skipped; empty text and text that does not start with a number give 0.
    const std::pair<QString, double> cases[] = {{"12.5abc", 12.5}, {"  -3", -3}, {"", 0}, {"x1", 0}};
    TextBox box("Text1");
    for (const auto& [text, value] : cases) {
        box.setText(text);
        EXPECT_DOUBLE_EQ(box.value(), value) << text.toStdString();
    }
}

} // namespace

namespace {

// A window whose box keeps the value of its text, as every window's change handling does.
struct BoxInWindow {
    mirov::ui::Window window{"Test", "Test"};
    TextBox* box = new TextBox("Text1");
    // Starts at -1, a value no case expects, so a handler that never ran shows up as a failure.
    double taken = -1;

    BoxInWindow()
    {
        window.setCentralWidget(box);
        QObject::connect(box, &QLineEdit::textChanged, &window, [this] { taken = box->value(); });
    }
    void type(const QString& text)
    {
        // Replaces the whole text by key events as a user would, not by setText, because only
        // typed text raises the comma warning.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
};

TEST(TextBoxTest, DecimalCommaIsReadUpToTheCommaAndTheStatusLineSaysSo)
{
    BoxInWindow w;
    w.type("4,05");
    // "4,05" is read only up to the comma: 4.
    EXPECT_EQ(w.taken, 4);
    EXPECT_EQ(w.window.statusText(),
              "\"4,05\" is read as 4: the part after the comma (\",05\") was ignored; type a point for decimals.");

    // Put right, the warning goes; a point never raises it.
    w.type("4.05");
    EXPECT_EQ(w.taken, 4.05);
    EXPECT_EQ(w.window.statusText(), "");

    // Text set by the program is not typed: no warning.
    w.box->setText("1,5");
    EXPECT_EQ(w.window.statusText(), "");
}

TEST(TextBoxTest, DecimalCommaWarningKeepsTheHandlersOwnMessage)
{
    BoxInWindow w;
    // A second handler that sets its own status message; the warning must come first and this
    // message follow after a space.
    QObject::connect(w.box, &QLineEdit::textChanged, &w.window,
                     [&w] { w.window.showStatus(w.box->value() > 100 ? "Too large." : ""); });
    w.type("200,5");
    EXPECT_TRUE(w.window.statusText().startsWith("\"200,5\" is read as 200")) << w.window.statusText().toStdString();
    EXPECT_TRUE(w.window.statusText().endsWith(" Too large.")) << w.window.statusText().toStdString();
}

} // namespace
