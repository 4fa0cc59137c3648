#include "render/canvas.hpp"

#include <gtest/gtest.h>

using mirov::render::Canvas;

namespace {

constexpr qint32 White = 0xFFFFFF, Red = 0x0000FF; // point() colours: 0x00BBGGRR

} // namespace

// At two image pixels a unit the pixel scale counts logical pixels: drawings land at twice
// their coordinates, reads find them there, and text keeps its size in those units.
TEST(CanvasRatioTest, pixelScaleInLogicalPixels)
{
    Canvas one(100, 50), two(100, 50);
    two.setPixelRatio(2);
    EXPECT_EQ(two.image().size(), QSize(200, 100));
    EXPECT_EQ(two.scaleWidth(), 100);
    EXPECT_EQ(two.scaleHeight(), 50);
    EXPECT_EQ(two.toPixel(10, 5), QPointF(10, 5));
    EXPECT_EQ(two.fromPixel({10, 5}), QPointF(10, 5));

    two.line(10, 10, 20, 10, Qt::red);
    EXPECT_EQ(two.point(15, 10), Red);
    EXPECT_EQ(two.point(15, 11), White);
    EXPECT_EQ(qRed(two.image().pixel(40, 20)), 255); // the far end, in image pixels

    two.circle(50, 25, 5, Qt::red); // radius 5 units: 10 image pixels
    EXPECT_EQ(qRed(two.image().pixel(110, 50)), 255);
    EXPECT_EQ(qGreen(two.image().pixel(100, 50)), 255); // the centre stays white

    EXPECT_NEAR(two.textHeight(), one.textHeight(), 1);

    two.setPixelRatio(0); // refused
    EXPECT_EQ(two.pixelRatio(), 2);
}
