#include "render/viewdrawing.hpp"

#include <gtest/gtest.h>
#include <set>
#include <vector>

using namespace mirov;
using image::ImageView;
using image::Raster;
using image::ToneTable;

namespace {

constexpr QRgb Back = 0xFFE0E0E0;

// 2-byte data whose colour tells the value: 0xFF000000 + value + 32768.
ToneTable tellingTones()
{
    ToneTable t{-32768, 1, std::vector<uint32_t>(65536)};
    for (uint32_t i = 0; i < 65536; ++i)
        t.colours[i] = 0xFF000000u | i;
    return t;
}

struct Data {
    int width = 50, height = 40;
    std::vector<int16_t> values;
    Data() : values(static_cast<size_t>(width * height))
    {
        for (int i = 0; i < width * height; ++i)
            values[static_cast<size_t>(i)] = static_cast<int16_t>(i - 1000);
    }
    Raster<int16_t> raster() const { return {values.data(), width, width, height}; }
    QRgb shown(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return Back;
        return 0xFF000000u | static_cast<uint32_t>(values[static_cast<size_t>(y * width + x)] + 32768);
    }
};

QImage blank(int w, int h)
{
    QImage out(w, h, QImage::Format_RGB32);
    out.fill(0xFF123456);
    return out;
}

} // namespace

// Each shown pixel shows the image pixel that ImageView names for it, the pixel the
// measurements read there.
TEST(ViewDrawingTest, showsThePixelsTheViewNames)
{
    const Data d;
    const ToneTable tones = tellingTones();
    const float zooms[] = {1, 0.5f, 2, 1.4142f, 0.3f};
    const int shifts[] = {0, -7, 13};
    for (float zoom : zooms)
        for (int shift : shifts) {
            QImage out = blank(60, 45);
            const ImageView view = ImageView::of(60, 45, zoom, shift, -shift);
            render::drawView(d.raster(), tones, view, {out, out.rect(), 1, Back});
            for (int y = 0; y < 45; ++y)
                for (int x = 0; x < 60; ++x)
                    ASSERT_EQ(out.pixel(x, y), d.shown(view.imageX(x), view.imageY(y)))
                        << zoom << " " << shift << " at " << x << "," << y;
        }
}

// At two device pixels a shown pixel, a shrunken view shows every image pixel it spans,
// where one device pixel a shown pixel skips every second.
TEST(ViewDrawingTest, devicePixelsShowTheFinerPicture)
{
    const Data d;
    const ToneTable tones = tellingTones();
    const ImageView view = ImageView::of(20, 15, 2, 3, 4);
    auto columns = [&](double ratio) {
        QImage out = blank(static_cast<int>(20 * ratio), static_cast<int>(15 * ratio));
        render::drawView(d.raster(), tones, view, {out, out.rect(), ratio, Back});
        std::set<QRgb> seen;
        for (int x = 0; x < out.width(); ++x)
            seen.insert(out.pixel(x, 0));
        return seen;
    };
    EXPECT_EQ(columns(1).size(), 20u);
    EXPECT_EQ(columns(2).size(), 40u);
    // Device pixel (u, v) shows image column floor(3 + (u + 0.5) / 2 * 2) = 3 + u.
    QImage out = blank(40, 30);
    render::drawView(d.raster(), tones, view, {out, out.rect(), 2, Back});
    for (int u = 0; u < 40; ++u)
        EXPECT_EQ(out.pixel(u, 1), d.shown(3 + u, 5)) << u; // row floor(4 + 1.5 / 2 * 2)
}

TEST(ViewDrawingTest, bitmapsFourByteDataAndParts)
{
    // A bitmap in its own colours, or the colour of its blue.
    const std::vector<uint32_t> pixels = {0xFF102030, 0xFFA0B0C0, 0xFF000001, 0xFFFFFFFF};
    const Raster<uint32_t> bitmap{pixels.data(), 2, 2, 2};
    const ImageView one = ImageView::of(2, 2, 1, 0, 0);
    QImage out = blank(2, 2);
    render::drawView(bitmap, nullptr, one, {out, out.rect(), 1, Back});
    EXPECT_EQ(out.pixel(1, 0), 0xFFA0B0C0);
    ToneTable blues{0, 1, std::vector<uint32_t>(256)};
    for (uint32_t i = 0; i < 256; ++i)
        blues.colours[i] = 0xFF000000u | (255 - i) << 8;
    render::drawView(bitmap, &blues, one, {out, out.rect(), 1, Back});
    EXPECT_EQ(out.pixel(0, 0), 0xFF000000u | (255 - 0x30) << 8);
    EXPECT_EQ(out.pixel(1, 1), 0xFF000000u);

    // 4-byte data take the nearest entry; beyond the run, its ends.
    const std::vector<int32_t> values = {-100, 1000, 1049, 1051, 5000, 2000000000};
    const Raster<int32_t> data{values.data(), 6, 6, 1};
    const ToneTable tens{1000, 100, {0xFF000001, 0xFF000002, 0xFF000003}}; // 1000, 1100, 1200
    QImage row = blank(6, 1);
    render::drawView(data, tens, ImageView::of(6, 1, 1, 0, 0), {row, row.rect(), 1, Back});
    const QRgb expected[] = {0xFF000001, 0xFF000001, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000003};
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(row.pixel(x, 0), expected[x]) << x;

    // Only the part asked for is drawn.
    const Data d;
    QImage partly = blank(30, 30);
    render::drawView(d.raster(), tellingTones(), ImageView::of(30, 30, 1, 0, 0), {partly, QRect(10, 5, 4, 3), 1, Back});
    EXPECT_EQ(partly.pixel(9, 5), 0xFF123456u);
    EXPECT_EQ(partly.pixel(10, 5), d.shown(10, 5));
    EXPECT_EQ(partly.pixel(13, 7), d.shown(13, 7));
    EXPECT_EQ(partly.pixel(14, 7), 0xFF123456u);
    EXPECT_EQ(partly.pixel(13, 8), 0xFF123456u);
}

// New colours reach the pixels that still show the old picture; marks drawn over it stay.
TEST(ViewDrawingTest, recolouringKeepsTheMarks)
{
    QImage before = blank(3, 1), after = blank(3, 1), picture = blank(3, 1);
    after.fill(0xFF00FF00);
    picture.setPixel(1, 0, 0xFFFF0000); // a red mark
    render::replaceUnmarked(picture, before, after);
    EXPECT_EQ(picture.pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(picture.pixel(1, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.pixel(2, 0), 0xFF00FF00u);
}
