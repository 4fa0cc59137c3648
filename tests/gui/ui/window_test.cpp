/*
 * Tests for Window: its object name and caption, a status line that holds the latest message, and
 * the pure keptInside function that moves and clips a frame into an available area. The remaining
 * tests cover remembered placement under "windows/<name>/geometry" in QSettings and comeForward.
 * WideWindow gives its central widget any size hint, so a window can ask for more room than a
 * screen has. The fixture clears the "windows" settings group around each test, so one test's
 * saved place never opens another's window.
 */
#include "gui/ui/window.hpp"

#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using mirov::ui::FrameAllowance;
using mirov::ui::keptInside;
using mirov::ui::Window;

namespace {

TEST(WindowTest, NameCaptionAndLatestStatusMessage)
{
    // The first argument becomes the object name, the second the caption.
    Window window("Main", "MIROV");
    EXPECT_EQ(window.objectName(), "Main");
    EXPECT_EQ(window.windowTitle(), "MIROV");
    EXPECT_EQ(window.statusText(), "");

    window.showStatus("The file could not be read.");
    window.showStatus("The cell file was not found.");
    EXPECT_EQ(window.statusText(), "The cell file was not found.");
    // statusText is what the status bar currently shows.
    EXPECT_EQ(window.statusBar()->currentMessage(), window.statusText());
}

TEST(WindowPlaceTest, frameKeptInsideTheAvailableArea)
{
    const QRect screen(0, 0, 1366, 720);
    // In the 1366 x 720 area, a frame past the right edge moves to x = 1366 - 400 = 966; half off
    // the bottom right it also moves up to y = 720 - 300 = 420. Too large in both directions, it
    // is clipped to the area itself. Too wide at x = -50, it becomes 1366 wide at x = 0 and keeps
    // its y and height.
    const struct {
        QRect frame, kept;
    } cases[] = {
        {{100, 50, 400, 300}, {100, 50, 400, 300}},    // inside: unchanged
        {{5000, 100, 400, 300}, {966, 100, 400, 300}},  // beyond the right edge
        {{-900, -700, 400, 300}, {0, 0, 400, 300}},     // beyond the top left
        {{1200, 600, 400, 300}, {966, 420, 400, 300}},  // half off the bottom right
        {{50, 40, 3000, 900}, {0, 0, 1366, 720}},       // larger than the screen
        {{-50, 100, 1400, 200}, {0, 100, 1366, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keptInside(c.frame, screen), c.kept) << c.frame.x() << "," << c.frame.y();
    // An area that does not start at the origin: x = 10 lies left of its edge at 1366, so the
    // frame moves there, while y = 10 is kept.
    EXPECT_EQ(keptInside({10, 10, 100, 100}, {1366, 0, 1920, 1080}), QRect(1366, 10, 100, 100));
}

// A window whose form asks for much more room than any screen has.
class WideWindow : public Window {
public:
    // The name "Wide" is also the key under which its place is remembered.
    explicit WideWindow(QSize wanted) : Window("Wide", "Wide")
    {
        auto* form = new Form(wanted);
        setCentralWidget(form);
    }

private:
    struct Form : QWidget {
        explicit Form(QSize wanted) : wanted_(wanted) {}
        // Window sizes itself from this hint, so the form asks for exactly the size given.
        QSize sizeHint() const override { return wanted_; }
        QSize wanted_;
    };
};

class WindowPlaceFixture : public ::testing::Test {
protected:
    void SetUp() override { QSettings().remove("windows"); }
    void TearDown() override { QSettings().remove("windows"); }
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(WindowPlaceFixture, opensWhereItWasClosed)
{
    {
        WideWindow first({300, 200});
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        // The inner scope destroys this window before the second is built, so the second can only
        // find this place in the settings.
        first.setGeometry(200, 150, 420, 310);
        first.close();
    }
    WideWindow second({300, 200});
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    EXPECT_EQ(second.geometry(), QRect(200, 150, 420, 310));
}

// Wherever it was left, and however large it wants to be, a window opens on the screen.
TEST_F(WindowPlaceFixture, opensOnTheScreen)
{
    // No remembered place (a null rectangle), two places off the screen and one larger than the
    // screen.
    const QRect places[] = {{}, {4000, 3000, 400, 300}, {-2000, 100, 400, 300}, {10, 10, 2800, 1900}};
    for (const QRect& place : places) {
        QSettings().setValue("windows/Wide/geometry", place);
        WideWindow window({3000, 2000});
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Without a remembered place the window manager chooses where; the size is ours.
        const QRect frame = window.geometry().marginsAdded(FrameAllowance);
        // Without a place, only the size is checked: expandedTo returns the available size
        // unchanged exactly when the frame fits. A 1400-wide frame on a 1366-wide area yields
        // 1400, which fails.
        EXPECT_TRUE(place.isNull() ? available().size().expandedTo(frame.size()) == available().size()
                                   : available().contains(frame))
            << place.x() << "," << place.y() << ": " << frame.x() << "," << frame.y() << " " << frame.width()
            << "x" << frame.height();
        window.close();
    }
}

TEST_F(WindowPlaceFixture, comesForwardOnlyWhenShown)
{
    WideWindow back({200, 100}), front({200, 100});
    back.show();
    front.show();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    // Visible, the back window is raised and becomes active.
    back.comeForward();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&back));
    back.hide();
    front.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&front));
    // Hidden, it must stay hidden and leave the front window active.
    back.comeForward();
    EXPECT_FALSE(back.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &front);
}

} // namespace
