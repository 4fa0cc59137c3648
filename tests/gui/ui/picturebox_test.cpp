/*
 * Tests ui::PictureBox, an image-backed widget drawn in scale units. setUserScale maps a user
 * rectangle onto the picture, setPixelScale returns to one unit a pixel, and toPixel and fromPixel
 * convert between the two. Drawing calls such as line, box, circle, pset, print and lines take
 * scale units and move currentPosition, and point() reads pixels back as 0x00BBGGRR, or -1 outside
 * the picture. The tests also cover clipping of distant and NaN coordinates, exclusive-or drawing
 * that a second pass undoes, bitmap files, mouse signals in scale units, batching, pixel ratios
 * and resizable boxes.
 */
#include "gui/ui/picturebox.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using mirov::ui::PictureBox;

namespace {

// A fresh box reads back as White wherever nothing has been drawn.
constexpr qint32 White = 0xFFFFFF;
constexpr qint32 Red = 0x0000FF; // point() colours: 0x00BBGGRR

class PictureBoxTest : public ::testing::Test {
protected:
    // Each test gets its own box of 100 × 80 pixels.
    PictureBox box{"Picture1", 100, 80};

    // Pixels of the given colour within the rows and columns of `area`.
    int count(qint32 colour, QRect area) const
    {
        // QRect::bottom() and right() are the last row and column, so {0, 0, 100, 80} covers
        // exactly the whole picture.
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += box.point(x, y) == colour;
        return n;
    }
};

TEST_F(PictureBoxTest, PixelScaleByDefaultUserScaleMapsEdges)
{
    EXPECT_EQ(box.objectName(), "Picture1");
    EXPECT_EQ(box.size(), QSize(100, 80));
    EXPECT_EQ(box.scaleWidth(), 100);
    EXPECT_EQ(box.scaleHeight(), 80);
    EXPECT_EQ(box.toPixel(12.5, 7), QPointF(12.5, 7));

    // The arguments are left, top, right and bottom, so scaleWidth = 10 - (-10) = 20 and
    // scaleHeight = -20 - 20 = -40. For example, user (5, 10) maps to x = 15 / 20 × 100 = 75 and y
    // = (10 - 20) / -40 × 80 = 20.
    box.setUserScale(-10, 20, 10, -20); // y grows upwards
    EXPECT_EQ(box.scaleWidth(), 20);
    EXPECT_EQ(box.scaleHeight(), -40);
    const struct { QPointF user, pixel; } cases[] = {
        {{-10, 20}, {0, 0}}, {{10, -20}, {100, 80}}, {{0, 0}, {50, 40}}, {{5, 10}, {75, 20}}, {{-5, -10}, {25, 60}}};
    for (const auto& c : cases) {
        EXPECT_EQ(box.toPixel(c.user.x(), c.user.y()), c.pixel) << c.user.x() << "," << c.user.y();
        EXPECT_EQ(box.fromPixel(c.pixel), c.user);
    }

    // A left edge equal to the right edge gives zero width, so the call is ignored and the
    // previous scale stays.
    box.setUserScale(1, 1, 1, 5); // no width: refused, scale kept
    EXPECT_EQ(box.scaleWidth(), 20);
    box.setPixelScale();
    EXPECT_EQ(box.fromPixel({3, 4}), QPointF(3, 4));
}

TEST_F(PictureBoxTest, LineIncludesBothEndsAndPointEncodesColour)
{
    box.line(10, 10, 20, 10, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(box.point(10, 10), 0x563412);
    EXPECT_EQ(box.point(20, 10), 0x563412);
    // Both ends are drawn, so columns 10 to 20 give 11 pixels. The colour with red 0x12, green
    // 0x34 and blue 0x56 reads back as 0x563412.
    EXPECT_EQ(count(0x563412, {0, 0, 100, 80}), 11);
    EXPECT_EQ(box.currentPosition(), QPointF(20, 10));

    // A y of -0.6 counts as outside, so the position is not truncated toward zero, which would
    // give row 0.
    for (QPointF outside : {QPointF(-1, 0), QPointF(100, 0), QPointF(0, 80), QPointF(0, -0.6)})
        EXPECT_EQ(box.point(outside.x(), outside.y()), -1) << outside.x() << "," << outside.y();
    EXPECT_EQ(box.point(99, 79), White);
}

TEST_F(PictureBoxTest, DrawingFollowsUserScale)
{
    box.setUserScale(-10, 20, 10, -20);
    // Under this scale the line covers columns 25 to 75 of row 20, which is 51 pixels. Blue reads
    // back as 0xFF0000.
    box.line(-5, 10, 5, 10, Qt::red); // pixels (25,20) to (75,20)
    box.pset(5, -10, Qt::blue);       // pixel (75,60)
    box.setPixelScale();
    EXPECT_EQ(count(Red, {0, 0, 100, 80}), 51);
    EXPECT_EQ(count(Red, {25, 20, 51, 1}), 51);
    EXPECT_EQ(box.point(75, 60), 0xFF0000);
}

TEST_F(PictureBoxTest, BoxOutlinesTheRectangle)
{
    // The corners are normalised to x 10 to 30 and y 20 to 40, so each side has 21 pixels. The
    // four shared corners make the total 4 × 21 - 4 = 80. The position ends at the second corner
    // given.
    box.box(30, 20, 10, 40, Qt::red); // corners in any order
    EXPECT_EQ(count(Red, {10, 20, 21, 1}), 21);  // top side
    EXPECT_EQ(count(Red, {10, 40, 21, 1}), 21);  // bottom side
    EXPECT_EQ(count(Red, {10, 20, 1, 21}), 21);  // left side
    EXPECT_EQ(count(Red, {30, 20, 1, 21}), 21);  // right side
    EXPECT_EQ(count(White, {11, 21, 19, 19}), 19 * 19); // hollow
    EXPECT_EQ(count(Red, {0, 0, 100, 80}), 80);
    EXPECT_EQ(box.currentPosition(), QPointF(10, 40));
}

TEST_F(PictureBoxTest, FarAwayAndUndefinedPositionsAreHarmless)
{
    // The far endpoints are clipped before drawing, so the line fills the whole of row 40 and
    // nothing else.
    box.line(-1e300, 40, 1e300, 40, Qt::red); // its visible part is the whole row
    EXPECT_EQ(count(Red, {0, 40, 100, 1}), 100);
    const double nan = std::nan("");
    box.line(nan, 0, 10, 10, Qt::red);
    box.circle(nan, 1e300, 5, Qt::red, Qt::red);
    box.box(-1e300, -1e300, 1e300, 1e300, Qt::red);
    box.pset(1e300, nan, Qt::red);
    // The count is still the 100 pixels of row 40. The NaN positions draw nothing, and the box
    // with corners at ±1e300 lies entirely outside the picture.
    EXPECT_EQ(count(Red, {0, 0, 100, 80}), 100);
    EXPECT_EQ(box.point(nan, 0), -1);
    EXPECT_EQ(box.point(1e300, 0), -1);
}

TEST_F(PictureBoxTest, DottedLineHasGaps)
{
    // The last argument makes the line dotted, so only part of its 61 pixels is inked.
    box.line(0, 5, 60, 5, Qt::red, true);
    const int ink = count(Red, {0, 5, 61, 1});
    EXPECT_GT(ink, 10);
    EXPECT_LT(ink, 50);
}

TEST_F(PictureBoxTest, CircleRadiusAlongXOutlinedOrFilled)
{
    // 50 units over 100 columns gives 2 pixels a unit, and 80 units over 80 rows gives 1. The
    // radius is measured along x, so 10 units become 20 pixels, and the circle still reaches rows
    // 20 and 60.
    box.setUserScale(0, 0, 50, 80); // 2 pixels a unit along x, 1 along y
    box.circle(25, 40, 10, Qt::red); // pixel centre (50,40), radius 20 pixels
    box.setPixelScale();
    for (QPoint p : {QPoint(30, 40), QPoint(70, 40), QPoint(50, 20), QPoint(50, 60)})
        EXPECT_EQ(box.point(p.x(), p.y()), Red) << p.x() << "," << p.y();
    EXPECT_EQ(box.point(50, 40), White);
    EXPECT_EQ(box.point(29, 40), White);
    EXPECT_EQ(box.point(71, 40), White);

    // A second colour fills the inside. With radius 5 about (50, 40), the outline is at column 55
    // and column 56 stays white.
    box.circle(50, 40, 5, Qt::red, Qt::blue);
    EXPECT_EQ(box.point(50, 40), 0xFF0000);
    EXPECT_EQ(box.point(55, 40), Red);
    EXPECT_EQ(box.point(56, 40), White);
    EXPECT_EQ(box.currentPosition(), QPointF(50, 40));
}

TEST_F(PictureBoxTest, XorInvertsAndTwiceRestores)
{
    box.line(0, 40, 99, 40, Qt::green);
    const QImage before = box.image().copy();
    // In Xor mode each drawn pixel becomes its old colour exclusive-or the drawing colour. White
    // 0xFFFFFF with red 0x0000FF gives 0xFFFF00, and with yellow 0x00FFFF gives 0xFF0000.
    box.setDrawMode(PictureBox::DrawMode::Xor);
    auto draw = [&] {
        box.line(0, 0, 99, 79, Qt::red);
        box.box(10, 10, 60, 60, Qt::blue, true);
        box.circle(50, 40, 15, Qt::red, Qt::yellow);
        box.pset(5, 70, Qt::red);
    };

    draw();
    EXPECT_NE(box.image(), before);
    EXPECT_EQ(box.point(5, 70), 0xFFFF00);         // white ^ red
    EXPECT_EQ(box.point(50, 30), 0xFF0000); // filled: white ^ yellow, once
    EXPECT_EQ(box.point(50, 25), 0xFFFF00); // outline: white ^ red, once
    // The second pass restores the picture only if each call inverts each pixel once, including
    // line ends, box corners and the circle's outline where it meets its fill.
    draw();
    EXPECT_EQ(box.image(), before);
}

TEST_F(PictureBoxTest, XorFilledCircleInvertsEachPixelOnce)
{
    box.setDrawMode(PictureBox::DrawMode::Xor);
    box.circle(50, 40, 20, Qt::red, Qt::yellow);
    const int outline = count(0xFFFF00, {0, 0, 100, 80}); // white ^ red
    const int fill = count(0xFF0000, {0, 0, 100, 80});    // white ^ yellow
    EXPECT_GT(outline, 100);
    EXPECT_GT(fill, 1000);
    // Where outline and fill overlap, a pixel inverted twice would show a third colour.
    EXPECT_EQ(outline + fill + count(White, {0, 0, 100, 80}), 100 * 80);
}

TEST_F(PictureBoxTest, PrintDrawsBelowAndRightOfPositionThenMovesDownOneLine)
{
    // textHeight is in scale units. At pixel scale it is the font's height in 96-dpi pixels plus
    // leading.
    const double line = box.textHeight();
    ASSERT_GT(line, box.fontSize()); // points to 96-dpi pixels plus leading
    box.setForeColor(Qt::red);
    box.setCurrentPosition(30, 10);
    box.print("Wg|");
    // After print, x returns to the left edge of the scale and y moves down one text line.
    EXPECT_EQ(box.currentPosition(), QPointF(0, 10 + line));
    const int ink = count(Red, {0, 0, 100, 80});
    EXPECT_GT(ink, 20);
    // All of the ink lies in the line's band, starting at the position and extending to the right
    // edge.
    EXPECT_EQ(count(Red, {30, 10, 70, int(std::ceil(line))}), ink);

    // 100 units over 80 pixels makes a unit 1.25 pixels high, and y grows upwards, so a line down
    // is -1.25 × line units. The left edge is now -50.
    box.setUserScale(-50, 100, 50, 0); // 1.25 units a pixel, y upwards
    EXPECT_DOUBLE_EQ(box.textHeight(), -1.25 * line);
    box.setCurrentPosition(0, 50);
    box.print("x");
    EXPECT_EQ(box.currentPosition(), QPointF(-50, 50 - 1.25 * line));
}

TEST_F(PictureBoxTest, ClsFillsBackgroundAndResizeKeepsTopLeft)
{
    box.pset(5, 5, Qt::red);
    box.setBackColor(Qt::blue);
    // Growing the image keeps the old pixels at the top left, so (99, 49) is still white. New area
    // is filled with the back colour, blue, read as 0xFF0000. With the new height of 50, row 60 is
    // outside.
    box.resizeImage(120, 50);
    EXPECT_EQ(box.size(), QSize(120, 50));
    EXPECT_EQ(box.point(5, 5), Red);
    EXPECT_EQ(box.point(99, 49), White);
    EXPECT_EQ(box.point(110, 10), 0xFF0000);
    EXPECT_EQ(box.point(5, 60), -1);

    box.setCurrentPosition(7, 7);
    // cls paints every pixel with the back colour and moves the position to the origin.
    box.cls();
    EXPECT_EQ(count(0xFF0000, {0, 0, 120, 50}), 120 * 50);
    EXPECT_EQ(box.currentPosition(), QPointF(0, 0));
}

class PictureBoxFileTest : public PictureBoxTest {
protected:
    QTemporaryDir dir;

    void drawSomething()
    {
        box.line(0, 0, 99, 79, QColor(1, 2, 3));
        box.circle(50, 40, 20, Qt::red, QColor(200, 100, 50));
    }
};

TEST_F(PictureBoxFileTest, BitmapRoundTrip)
{
    drawSomething();
    const QString path = dir.filePath("pattern.bmp");
    ASSERT_TRUE(box.saveBitmap(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A BMP file starts with the two bytes "BM".
    EXPECT_EQ(file.read(2), "BM");

    PictureBox fitted("Picture2", 10, 10);
    // With fit set to true, the box takes the bitmap's 100 × 80 size. With false, below, the box
    // keeps its 120 × 90, the bitmap is copied into the top left, and the rest keeps the blue
    // background.
    ASSERT_TRUE(fitted.loadBitmap(path, true));
    EXPECT_EQ(fitted.size(), QSize(100, 80));
    EXPECT_EQ(fitted.image(), box.image());

    PictureBox larger("Picture3", 120, 90);
    larger.setBackColor(Qt::blue);
    larger.cls();
    ASSERT_TRUE(larger.loadBitmap(path, false));
    EXPECT_EQ(larger.size(), QSize(120, 90));
    EXPECT_EQ(larger.image().copy(0, 0, 100, 80), box.image());
    EXPECT_EQ(larger.point(110, 85), 0xFF0000);
}

TEST_F(PictureBoxFileTest, LoadOfNonPictureChangesNothing)
{
    drawSomething();
    const QImage before = box.image().copy();
    const QString garbage = dir.filePath("garbage.bmp");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts with the BMP signature but holds no bitmap. Like the missing file, it must
    // fail with either fit value and leave the picture and size unchanged.
    file.write("BM not really a bitmap");
    file.close();
    for (const QString& path : {garbage, dir.filePath("missing.bmp")})
        for (bool fit : {true, false}) {
            EXPECT_FALSE(box.loadBitmap(path, fit));
            EXPECT_EQ(box.image(), before);
            EXPECT_EQ(box.size(), QSize(100, 80));
        }
}

TEST_F(PictureBoxFileTest, SaveIntoMissingFolderFailsWithoutFile)
{
    const QString path = dir.filePath("missing/pattern.bmp");
    EXPECT_FALSE(box.saveBitmap(path));
    EXPECT_FALSE(QFile::exists(path));
    // A failed save creates neither the file nor the missing folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(PictureBoxTest, MouseEventsInScaleUnits)
{
    struct Event { QString kind; int buttons; double x, y; };
    std::vector<Event> events;
    QObject::connect(&box, &PictureBox::mousePressed,
                     [&](Qt::MouseButton b, double x, double y) { events.push_back({"press", int(b), x, y}); });
    QObject::connect(&box, &PictureBox::mouseMoved,
                     [&](Qt::MouseButtons b, double x, double y) { events.push_back({"move", int(b), x, y}); });
    QObject::connect(&box, &PictureBox::mouseReleased,
                     [&](Qt::MouseButton b, double x, double y) { events.push_back({"release", int(b), x, y}); });
    box.setUserScale(-10, 20, 10, -20);
    // The box is shown and exposed before mouse events are sent to it.
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));

    QTest::mouseMove(&box, {50, 40});
    QTest::mousePress(&box, Qt::LeftButton, {}, {25, 60});
    QTest::mouseMove(&box, {75, 20});
    QTest::mouseRelease(&box, Qt::LeftButton, {}, {75, 20});

    // Under this scale, widget (25, 60) maps to user (-5, -10) and (75, 20) to (5, 10). The first
    // move reports no button, while the move during the press reports the left button.
    const std::vector<Event> expected = {{"move", Qt::NoButton, 0, 0},
                                         {"press", Qt::LeftButton, -5, -10},
                                         {"move", Qt::LeftButton, 5, 10},
                                         {"release", Qt::LeftButton, 5, 10}};
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].buttons, expected[i].buttons) << i;
        EXPECT_DOUBLE_EQ(events[i].x, expected[i].x) << i;
        EXPECT_DOUBLE_EQ(events[i].y, expected[i].y) << i;
    }
}

} // namespace

// A batch draws exactly what single calls draw.
TEST_F(PictureBoxTest, batchDrawsLikeSingleCalls)
{
    mirov::ui::PictureBox single("Picture1", 60, 60), batched("Picture2", 60, 60);
    auto draw = [](mirov::ui::PictureBox& p) {
        p.box(5, 5, 20, 20, Qt::green);
        p.circle(30, 30, 6, Qt::red, Qt::red);
        p.line(0, 59, 59, 0, Qt::blue, true);
        p.setCurrentPosition(2, 40);
        p.print("1 0 0");
    };
    draw(single);
    {
        mirov::ui::PictureBox::Batch outer(batched);
        mirov::ui::PictureBox::Batch inner(batched); // nested: the outer keeps its painter
        draw(batched);
    }
    // A Batch keeps one painter open across calls. Pixels drawn inside two nested batches must
    // match those drawn by separate calls.
    EXPECT_EQ(single.image(), batched.image());
}

// Drawing many lines at once leaves the same pixels as drawing them one by one.
TEST_F(PictureBoxTest, linesDrawLikeSingleLines)
{
    mirov::ui::PictureBox single("Picture1", 200, 200), many("Picture2", 200, 200);
    std::vector<QLineF> segments;
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed gives the same 300 segments on every run.
    // (seed >> 8) % 2000 / 10 yields coordinates from 0 to 199.9 in steps of 0.1.
    auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return (seed >> 8) % 2000 / 10.0; };
    for (int i = 0; i < 300; ++i)
        segments.emplace_back(next(), next(), next(), next());
    for (const QLineF& s : segments)
        single.line(s.x1(), s.y1(), s.x2(), s.y2(), Qt::blue);
    // lines draws all segments in one call, and the result must match the single calls pixel for
    // pixel.
    many.lines(segments, Qt::blue);
    EXPECT_EQ(single.image(), many.image());
}

// At any pixel ratio the scale, the positions read back and the sizes stay those of
// device-independent pixels, while the image has ratio times the pixels, each dot a
// whole block of them.
TEST(PictureBoxPixelRatioTest, drawingAndReadingStayInScaleUnits)
{
    for (double ratio : {1.0, 1.5, 2.0, 3.0}) {
        PictureBox box("Picture1", 100, 80);
        box.setUserScale(-10, 20, 10, -20);
        box.pset(-8, 18, Qt::green); // dot (10, 8) before the ratio changes
        // Changing the ratio scales the content already drawn, so the green dot drawn before stays
        // at the same scale position.
        box.setPixelRatio(ratio);
        // A dot is ratio image pixels wide, rounded and at least 1. For example, 1.5 gives 2, and
        // the image grows to 150 × 120.
        const int dot = std::max(1, int(std::lround(ratio)));
        EXPECT_EQ(box.image().size(), QSize(std::lround(100 * ratio), std::lround(80 * ratio))) << ratio;
        EXPECT_EQ(box.pictureSize(), QSize(100, 80));
        EXPECT_EQ(box.toPixel(5, 10), QPointF(75, 20));
        EXPECT_EQ(box.fromPixel({25, 60}), QPointF(-5, -10));
        EXPECT_EQ(box.point(-8, 18), 0x00FF00) << ratio; // the content is scaled along

        box.line(-5, 10, 5, 10, Qt::red); // dots (25,20) to (75,20)
        // 20 units over 100 pixels is 5 pixels a unit, so a radius of 2 becomes 10 dots about (50,
        // 60). The outline passes through (40, 60) and (60, 60) and leaves the centre white.
        box.circle(0, -10, 2, Qt::blue);  // radius 10 dots about (50, 60)
        box.pset(-5, -10, Qt::blue);      // dot (25, 60)
        box.setPixelScale();
        for (int x = 25; x <= 75; ++x)
            ASSERT_EQ(box.point(x, 20), Red) << ratio << " " << x;
        EXPECT_EQ(box.point(24, 20), White) << ratio;
        EXPECT_EQ(box.point(75, 21), White) << ratio;
        EXPECT_EQ(box.point(60, 60), 0xFF0000) << ratio;
        EXPECT_EQ(box.point(40, 60), 0xFF0000) << ratio;
        EXPECT_EQ(box.point(50, 60), White) << ratio;
        // Each dot of the line fills dot x dot image pixels and nothing around it.
        const QImage& image = box.image();
        // first is the top-left image pixel of dot (25, 20). The loop also checks the row and
        // column just before the dot and the row just below it, which must stay white.
        const QPoint first(std::lround(25 * ratio), std::lround(20 * ratio));
        for (int dy = -1; dy <= dot; ++dy)
            for (int dx = -1; dx < dot; ++dx) {
                const bool inDot = dx >= 0 && dy >= 0 && dy < dot;
                EXPECT_EQ(image.pixelColor(first + QPoint(dx, dy)), inDot ? QColor(Qt::red) : QColor(Qt::white))
                    << ratio << " " << dx << "," << dy;
            }
        const QPoint blue(std::lround(25 * ratio), std::lround(60 * ratio));
        // The bottom-right image pixel of the blue dot is still blue, and the pixel diagonally
        // past it is white.
        EXPECT_EQ(image.pixelColor(blue + QPoint(dot - 1, dot - 1)), QColor(Qt::blue)) << ratio;
        EXPECT_EQ(image.pixelColor(blue + QPoint(dot, dot)), QColor(Qt::white)) << ratio;

        // Exclusive-or twice gives the picture back, pixel for pixel.
        const QImage before = box.image().copy();
        box.setDrawMode(PictureBox::DrawMode::Xor);
        for (int i = 0; i < 2; ++i) {
            box.box(10, 10, 60, 50, Qt::yellow, true);
            box.circle(50, 40, 12, Qt::green, Qt::green);
            box.pset(33, 33, Qt::cyan);
        }
        EXPECT_EQ(box.image(), before) << ratio;
    }
}

// A resizable box follows its layout and keeps the scale: a square picture in the
// middle of a wide box, the mouse read in the scale whatever the box's size.
TEST(PictureBoxResizableTest, pictureFollowsTheBoxAtItsPixelRatio)
{
    QWidget window;
    auto* box = new PictureBox("Picture1", 120, 120, &window);
    // The box sits in a window so that it can take a size other than its picture's.
    box->setResizable(true, true);
    box->setMinimumSize(50, 50);
    EXPECT_EQ(box->sizeHint(), QSize(120, 120));
    int redraws = 0;
    // The resized signal is where the picture is redrawn: the scale is set again and a filled
    // circle is drawn about the centre.
    QObject::connect(box, &PictureBox::resized, [&] {
        ++redraws;
        box->setUserScale(-1, 1, 1, -1);
        box->circle(0, 0, 0.5, Qt::red, Qt::red);
    });
    std::vector<QPointF> pressed;
    QObject::connect(box, &PictureBox::mousePressed,
                     [&](Qt::MouseButton, double x, double y) { pressed.emplace_back(x, y); });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // At ratio 1 the image already fits, so no redraw happens. Otherwise, adopting the screen's
    // ratio causes one.
    EXPECT_EQ(redraws, box->devicePixelRatioF() == 1 ? 0 : 1); // already of its size

    box->resize(300, 200);
    EXPECT_EQ(redraws, 1 + (box->devicePixelRatioF() == 1 ? 0 : 1));
    const double ratio = box->devicePixelRatioF();
    // In a 300 × 200 box the picture stays square at 200 × 200 and is centred, which leaves (300 -
    // 200) / 2 = 50 pixels on each side.
    EXPECT_EQ(box->pictureSize(), QSize(200, 200));
    EXPECT_EQ(box->image().size(), QSize(200, 200) * ratio);
    EXPECT_EQ(box->pixelRatio(), ratio);
    // The scale runs from -1 to 1, so the filled circle of radius 0.5 covers (0, 0), while (0.9,
    // 0.9) lies outside it.
    EXPECT_EQ(box->point(0, 0), Red);
    EXPECT_EQ(box->point(0.9, 0.9), White);

    // The picture sits 50 pixels from the left; its centre is the scale's origin.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(150, 100));
    // Widget (50, 0) is the picture's top-left corner, which is (-1, 1) in the scale. Widget (150,
    // 100) is the picture's centre, (0, 0).
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(50, 0));
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed[0], QPointF(0, 0));
    EXPECT_EQ(pressed[1], QPointF(-1, 1));
    const QImage shown = box->grab().toImage();
    EXPECT_EQ(shown.pixelColor(QPoint(150, 100) * ratio), QColor(Qt::red));
    // Column 2 lies in the margin left of the picture, so the grab shows the window's palette
    // colour there.
    EXPECT_EQ(shown.pixelColor(QPoint(2, 100) * ratio), window.palette().color(QPalette::Window));

    // Fixed again, the box takes the picture's size.
    box->setResizable(false);
    // Once the box is fixed, it takes the picture's size, and resizeImage resizes the widget along
    // with the image.
    EXPECT_EQ(box->size(), QSize(200, 200));
    box->resizeImage(70, 60);
    EXPECT_EQ(box->size(), QSize(70, 60));
}
