#include "core/image/imageview.hpp"
#include "core/image/scalebar.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using namespace mirov::image;

// Whatever the zoom, pan and pointer, the image pixel under the pointer stays under it.
TEST(ImageViewTest, zoomAboutAPointKeepsItsImagePixel)
{
    const float zooms[] = {1, 1 / 1.4142f, 0.25f, 1.4142f, 3.7f, 1 / 16.0f};
    const int shifts[] = {0, -96, 37, 700};
    const int positions[] = {0, 1, 313, 640, 826};
    for (float from : zooms)
        for (float to : zooms)
            for (int shift : shifts)
                for (int x : positions) {
                    const int y = 690 - x % 691;
                    const ViewPlacement now{from, shift, -shift};
                    const ImageView before = ImageView::of(827, 691, from, shift, -shift);
                    const ViewPlacement p = ImageView::zoomedAbout(827, 691, now, to, x, y);
                    const ImageView after = ImageView::of(827, 691, p.ZoomRatio, p.ShiftX, p.ShiftY);
                    EXPECT_EQ(p.ZoomRatio, to);
                    EXPECT_EQ(after.imageX(x), before.imageX(x)) << from << " " << to << " " << shift << " " << x;
                    EXPECT_EQ(after.imageY(y), before.imageY(y)) << from << " " << to << " " << shift << " " << y;
                }
}

// The whole image in view, its spare room shared out on both sides.
TEST(ImageViewTest, fittingShowsTheWholeImageCentred)
{
    const struct {
        int W, H, width, height;
    } cases[] = {{827, 691, 1024, 1024}, {827, 691, 700, 300}, {1600, 1000, 4096, 4096}, {320, 240, 2049, 17},
                 {827, 691, 10, 10}};
    for (const auto& c : cases) {
        const ViewPlacement p = ImageView::fitting(c.W, c.H, c.width, c.height);
        const ImageView v = ImageView::of(c.W, c.H, p.ZoomRatio, p.ShiftX, p.ShiftY);
        // The image's edges (half a pixel beyond its first and last pixel centres) and the
        // view's, in shown pixels.
        const double left = v.toShownX(-0.5) + 0.5, right = c.W - 0.5 - v.toShownX(c.width - 0.5);
        const double top = v.toShownY(-0.5) + 0.5, bottom = c.H - 0.5 - v.toShownY(c.height - 0.5);
        EXPECT_GE(std::min({left, right, top, bottom}), -1e-9) << c.width << " " << c.height;
        EXPECT_LT(std::min(left + right, top + bottom), 1 / v.kx) << c.width << " " << c.height; // it fills one way
        // As much room before the image as after it, to an image pixel.
        EXPECT_NEAR(left, right, 1 / v.kx + 1e-9) << c.width;
        EXPECT_NEAR(top, bottom, 1 / v.ky + 1e-9) << c.height;
    }
}

// 0.1 mm a pixel: 160 pixels are 16 mm, so the bar is 10 mm (100 pixels). At 25.07 Å·mm
// a pixel is 0.1 / 25.07 1/Å: 160 pixels are 0.638, so the bar is 0.5 (125.35 pixels).
TEST(ScaleBarTest, roundLengthsNoLongerThanAllowed)
{
    const ScaleBars sample = scaleBars(0.1, 1, 25.07, 160);
    ASSERT_TRUE(sample.mm && sample.inverseAngstrom);
    EXPECT_DOUBLE_EQ(sample.mm->length, 10);
    EXPECT_DOUBLE_EQ(sample.mm->pixels, 100);
    EXPECT_DOUBLE_EQ(sample.inverseAngstrom->length, 0.5);
    EXPECT_NEAR(sample.inverseAngstrom->pixels, 125.35, 1e-9);
    // Half zoom: a shown pixel spans two image pixels.
    EXPECT_DOUBLE_EQ(scaleBars(0.1, 2, 25.07, 160).mm->length, 20);

    const struct {
        double perPixel, length;
    } cases[] = {{0.1, 10}, {0.0125, 2}, {3.3e-4, 0.05}, {7, 1000}, {1, 100}};
    for (const auto& c : cases) {
        const auto bar = roundBar(c.perPixel, 160);
        ASSERT_TRUE(bar) << c.perPixel;
        EXPECT_NEAR(bar->length, c.length, c.length * 1e-12) << c.perPixel;
        EXPECT_LE(bar->pixels, 160 * (1 + 1e-12));
    }
    EXPECT_FALSE(scaleBars(0.1, 1, 0, 160).inverseAngstrom); // no camera constant
    EXPECT_FALSE(roundBar(0, 160));
    EXPECT_FALSE(roundBar(-1, 160));
    EXPECT_FALSE(roundBar(std::numeric_limits<double>::infinity(), 160));
}
