#include "gui/ui/window.hpp"

#include <QStatusBar>
#include <gtest/gtest.h>

using mirov::ui::Window;

namespace {

TEST(WindowTest, NameCaptionAndLatestStatusMessage)
{
    Window window("Main", "MIROV");
    EXPECT_EQ(window.objectName(), "Main");
    EXPECT_EQ(window.windowTitle(), "MIROV");
    EXPECT_EQ(window.statusText(), "");

    window.showStatus("The file could not be read.");
    window.showStatus("The cell file was not found.");
    EXPECT_EQ(window.statusText(), "The cell file was not found.");
    EXPECT_EQ(window.statusBar()->currentMessage(), window.statusText());
}

} // namespace
