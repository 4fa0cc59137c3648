/*
 * Checks that the profile window's two pictures follow its size and are drawn again exactly as a
 * fresh window drawn at the new sizes would show them.
 */
#include "gui/measure/profilewindow.hpp"

#include <QTest>
#include <gtest/gtest.h>

using mirov::measure::findPeak;
using mirov::measure::ProfileWindow;

namespace {

// Each profile grows and shrinks with the window and is drawn again as it was, its peak
// line where the peak is.
TEST(ProfileWindowTest, profilesFollowTheWindow)
{
    const std::vector<float> columns{1, 3, 9, 20, 9, 3, 1}, rows{2, 8, 30, 12, 2};
    ProfileWindow w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ProfileWindow::drawProfile(*w.Picture1, columns, 40, findPeak(columns, 40), 43);
    ProfileWindow::drawProfile(*w.Picture2, rows, 10, findPeak(rows, 10), 12);
    const QSize before = w.Picture1->pictureSize();
    w.resize(w.width() + 150, w.height() + 120);
    // QTRY_VERIFY waits, since the resize reaches the picture only through the event loop.
    QTRY_VERIFY(w.Picture1->pictureSize().width() > before.width());
    EXPECT_GT(w.Picture2->pictureSize().height(), before.height());

    // A second window, drawn directly at the enlarged sizes, gives the expected images.
    ProfileWindow drawn;
    drawn.Picture1->resizeImage(w.Picture1->pictureSize().width(), w.Picture1->pictureSize().height());
    drawn.Picture2->resizeImage(w.Picture2->pictureSize().width(), w.Picture2->pictureSize().height());
    ProfileWindow::drawProfile(*drawn.Picture1, columns, 40, findPeak(columns, 40), 43);
    ProfileWindow::drawProfile(*drawn.Picture2, rows, 10, findPeak(rows, 10), 12);
    EXPECT_EQ(w.Picture1->image(), drawn.Picture1->image());
    EXPECT_EQ(w.Picture2->image(), drawn.Picture2->image());
    // Points on the peak columns given to drawProfile, 43 and 12, hold the peak line's colour.
    EXPECT_EQ(w.Picture1->point(43, 10), 0x0000FF); // the red peak line
    EXPECT_EQ(w.Picture2->point(12, 15), 0x0000FF);
}

} // namespace
