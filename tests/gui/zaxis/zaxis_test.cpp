/*
 * Tests the zone-axis map in two layers: the free functions that turn a cell, zone axis, reference
 * reflection, rotation and holder tilts into polar angles, map marks and table text, and the
 * window that draws them. The helpers build the shared state a drawn pattern leaves and derive the
 * map geometry from it, so the window's output can be checked against the core functions. Window
 * tests read the picture box, either one pixel at a point in map units or by counting colours near
 * a spot, and they read the seven table rows. The window keeps reading the test's SharedState, so
 * tests edit it to change what the next Calc or redraw sees.
 */
#include "core/zaxis/maptext.hpp"
#include "core/zaxis/zonemap.hpp"
#include "gui/zaxis/zaxiswindow.hpp"

#include "core/common/degrees.hpp"
#include "support/scripteddialogs.hpp"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace mirov;
using namespace mirov::zaxis;

namespace {

// Converts degrees to radians: degrees() divides by it, and angles given in degrees are multiplied
// by it.
constexpr double k = RdDouble;
// With a = b = 4, [-1 1 1] has a part of length 4√2 across [0 0 1] and c along it, so tan θ = 4√2
// / c; this c makes θ exactly 10°.
const double tenDegreeC = 4 * std::sqrt(2.0) / std::tan(10 * M_PI / 180); // [-1 1 1] at 10°

// Lattice lengths and angles in the order Cell::of takes them, angles in degrees.
struct CellConstants {
    double a, b, c, alpha, beta, gamma;
};
constexpr CellConstants Cubic{4.05, 4.05, 4.05, 90, 90, 90};

// A crystal as the Main window leaves it after drawing the pattern of [U V W].
SharedState crystalState(CellConstants c, Indices zone)
{
    SharedState s;
    s.cell = crystal::Cell::of(c.a, c.b, c.c, c.alpha, c.beta, c.gamma);
    s.rec = *crystal::Cellcalc(s.cell);
    s.U = zone.u;
    s.V = zone.v;
    s.W = zone.w;
    // The reference (w, w, -(u+v)) always lies in the zone, because u·w + v·w − w(u+v) = 0; for [0
    // 0 1] it gives (1 1 0). When w is 0 the formula could give (0 0 0), so (0 0 1) is used
    // instead, which is also perpendicular because w = 0.
    const Indices g0 = zone.w != 0 ? Indices{zone.w, zone.w, -(zone.u + zone.v)} : Indices{0, 0, 1};
    s.H0 = g0.u;
    s.K0 = g0.v;
    s.L0 = g0.w;
    return s;
}

// Tilts are passed in separately and default to all zero, so a call without them gives the
// untilted map.
MapGeometry geometryOf(const SharedState& s, Tilts tilts = {})
{
    MapGeometry g;
    g.cell = s.cell;
    g.rec = s.rec;
    g.centre = {s.U, s.V, s.W};
    g.reference = {s.H0, s.K0, s.L0};
    g.Rangle = s.Rangle;
    g.tilts = tilts;
    return g;
}

// Takes a float because Polar angles are float.
double degrees(float radians)
{
    return radians / k;
}

// Matches the exact indices, so [2 2 2] and [1 1 1] are different marks; returns nullptr when the
// direction was not drawn.
const Mark* findMark(const std::vector<Mark>& marks, int u, int v, int w)
{
    auto it = std::find_if(marks.begin(), marks.end(),
                           [&](const Mark& m) { return m.u == u && m.v == v && m.w == w; });
    return it == marks.end() ? nullptr : &*it;
}

// Colours as PictureBox::point gives them: 0x00BBGGRR.
constexpr qint32 BlackPixel = 0x000000;
constexpr qint32 WhitePixel = 0xFFFFFF;
// In this byte order 0xFF0000 is pure blue, the QColor(0, 0, 255) that the grid test counts.
constexpr qint32 EquatorPixel = 0xFF0000;

// Pixels of one colour in the square of half width `half` pixels about (x, y) on the map.
int pixelsAround(const ui::PictureBox& p, double x, double y, int half, QColor colour)
{
    // The square is centred on the rounded pixel and has (2·half + 1)² pixels, so half = 1 checks
    // 9. Pixels outside the image are skipped, so near an edge the count can only be smaller.
    const QPointF centre = p.toPixel(x, y);
    int count = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            const QPoint at(int(std::lround(centre.x())) + dx, int(std::lround(centre.y())) + dy);
            if (p.image().rect().contains(at) && p.image().pixelColor(at) == colour)
                count += 1;
        }
    return count;
}

// Counts over the whole image, for checks that a colour is absent or plentiful.
int pixelsOf(const ui::PictureBox& p, QColor colour)
{
    const QImage& image = p.image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// Replaces the text through key events, as a user would, so the box's edit handlers fire on the
// delete and on each character; an empty text leaves the box empty after the delete.
void retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace

// ---- the core

TEST(ZoneMapTest, rangesOfOneConsiderTheTwentySixNeighbours)
{
    // Ranges of 1 allow −1, 0 and 1 for each index: 27 triples less [0 0 0] gives 26.
    const SharedState s = crystalState(Cubic, {0, 0, 1});
    const std::vector<Mark> marks = zoneAxisMarks(geometryOf(s), {1, 1, 1}, true);
    ASSERT_EQ(marks.size(), 26u);
    EXPECT_EQ(findMark(marks, 0, 0, 0), nullptr);
    // Around [0 0 1] the nine directions with w = -1 lie beyond 90°.
    for (const Mark& m : marks)
        EXPECT_EQ(m.southern, m.w == -1) << m.u << m.v << m.w;
}

TEST(ZoneMapTest, polarAngleFromTheZoneAxis)
{
    const struct {
        Indices zone, direction;
        double theta; // degrees, by hand; the program's k and ArcCos add up to 0.0003°
    } cases[] = {
        {{1, 1, 1}, {1, 1, 1}, 0},
        {{1, 1, 1}, {2, 2, 2}, 0},
        {{1, 1, 1}, {-1, -1, -1}, 180},
        {{0, 0, 1}, {1, 0, 0}, 90},
        {{0, 0, 1}, {1, 0, 1}, 45},
        {{1, 1, 0}, {-1, 0, 1}, 120},
        {{1, 1, 1}, {1, 0, 0}, 54.7356},
    };
    // Worked cases: [1 1 0]·[-1 0 1] = −1 over lengths √2·√2 gives cos θ = −½, so 120°; [1 1 1]
    // against [1 0 0] gives arccos(1/√3) = 54.7356°.
    for (const auto& c : cases) {
        const auto p = directionAngles(geometryOf(crystalState(Cubic, c.zone)), c.direction);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(degrees(p->theta), c.theta, 1e-3) << c.direction.u << c.direction.v << c.direction.w;
    }
}

// Around [0 0 1] with the reference (1 1 0): the direction [1 1 0] lies along +x,
// [-1 1 0] along +y, and Rangle turns the map clockwise.
TEST(ZoneMapTest, azimuthFollowsTheReferenceAndTheRotation)
{
    const struct {
        Indices direction;
        float rangleDegrees;
        double phi; // degrees, 0 to 360 as TiltCalc leaves it
    } cases[] = {
        {{1, 1, 0}, 0, 0},   {{-1, 1, 0}, 0, 90}, {{-1, -1, 0}, 0, 180},
        {{1, -1, 0}, 0, 270}, {{1, 0, 0}, 0, 315}, {{0, 1, 0}, 0, 45},
        {{0, 1, 0}, 30, 15},  {{-1, 1, 0}, -30, 120},
    };
    for (const auto& c : cases) {
        SharedState s = crystalState(Cubic, {0, 0, 1});
        // Rd turns degrees into the radians Rangle holds. [0 1 0] moves from 45° to 15° with
        // Rangle 30°, so a positive Rangle lowers φ.
        s.Rangle = c.rangleDegrees * Rd;
        const auto p = directionAngles(geometryOf(s), c.direction);
        ASSERT_TRUE(p.has_value());
        // Wraps the difference into [−180, 180) so 359.999 against 0 passes: fmod(359.999 + 900,
        // 360) − 180 = −0.001.
        const double off = std::fmod(degrees(p->phi) - c.phi + 720 + 180, 360) - 180;
        EXPECT_NEAR(off, 0, 2e-3)
            << c.direction.u << c.direction.v << c.direction.w << " Rangle " << c.rangleDegrees;
    }
}

TEST(ZoneMapTest, projectionRadius)
{
    // Up to 90° the orthographic radius is sin θ and the latitude radius θ/90; beyond 90° both
    // fold back, so 120° gives sin 120° = 0.866 and (180 − 120)/90 = 0.667, and 180° returns to
    // the centre.
    const struct {
        double thetaDegrees;
        float orthographic, latitude;
    } cases[] = {
        {0, 0, 0}, {30, 0.5f, 0.33333f}, {90, 1, 1}, {120, 0.86603f, 0.66667f}, {180, 0, 0},
    };
    for (const auto& c : cases) {
        const auto theta = static_cast<float>(c.thetaDegrees * k);
        EXPECT_NEAR(projectionRadius(theta, false), c.orthographic, 1e-4) << c.thetaDegrees;
        EXPECT_NEAR(projectionRadius(theta, true), c.latitude, 1e-4) << c.thetaDegrees;
    }
}

// TiltCalc against the rotation it stands for: the unit vector turned by X about x, then by
// Y about y, both axes turned by TiltRot about the beam.
TEST(ZoneMapTest, tiltCalcIsTheRotationOfTheUnitVector)
{
    const Tilts tilts[] = {{0, 10, 0}, {0, 0, 20}, {30, 10, 20}, {-45, -25, 15}, {90, 60, -70}};
    for (const Tilts& t : tilts)
        for (double theta : {0.3, 1.0, 2.0, 2.8})
            for (double phi : {0.5, 2.0, 4.0, 5.5}) {
                // A reference rotation in double: φ is measured from TiltRot, the X tilt turns y
                // and z, then the Y tilt turns x and the new z. The components are compared in the
                // same turned frame, with 1e-4 allowing for TiltCalc's float arithmetic.
                const double rot = t.TiltRot * k, X = t.TiltX * k, Y = t.TiltY * k;
                const double x = std::sin(theta) * std::cos(phi - rot);
                const double y = std::sin(theta) * std::sin(phi - rot);
                const double z = std::cos(theta);
                const double y1 = y * std::cos(X) - z * std::sin(X);
                const double z1 = y * std::sin(X) + z * std::cos(X);
                const double x2 = x * std::cos(Y) + z1 * std::sin(Y);
                const double z2 = -x * std::sin(Y) + z1 * std::cos(Y);

                // TiltCalc rewrites th and ph in place.
                float th = static_cast<float>(theta), ph = static_cast<float>(phi);
                TiltCalc(th, ph, t);
                EXPECT_NEAR(std::sin(th) * std::cos(ph - rot), x2, 1e-4);
                EXPECT_NEAR(std::sin(th) * std::sin(ph - rot), y1, 1e-4);
                EXPECT_NEAR(std::cos(th), z2, 1e-4);
            }
}

// [-1 1 1] of a tetragonal cell lies 10° from [0 0 1] on the +y side; an X tilt of 10°
// brings it to the centre, and the zone axis to 10° on the -y side.
TEST(ZoneMapTest, xTiltBringsADirectionToTheCentre)
{
    const SharedState s = crystalState({4, 4, tenDegreeC, 90, 90, 90}, {0, 0, 1});
    // With the flag true, positions come out on the θ/90 scale, so 10° sits at radius 10/90.
    const std::vector<Mark> flat = zoneAxisMarks(geometryOf(s), {1, 1, 1}, true);
    const Mark* before = findMark(flat, -1, 1, 1);
    ASSERT_NE(before, nullptr);
    EXPECT_NEAR(before->x, 0, 1e-4);
    EXPECT_NEAR(before->y, 10 / 90.0, 1e-4);

    // The middle Tilts value is the X tilt, as the comment above the test says.
    const std::vector<Mark> tilted = zoneAxisMarks(geometryOf(s, {0, 10, 0}), {1, 1, 1}, true);
    const Mark* after = findMark(tilted, -1, 1, 1);
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->x, 0, 2e-3);
    EXPECT_NEAR(after->y, 0, 2e-3);
    const Mark* axis = findMark(tilted, 0, 0, 1);
    ASSERT_NE(axis, nullptr);
    EXPECT_NEAR(axis->x, 0, 1e-4);
    EXPECT_NEAR(axis->y, -10 / 90.0, 1e-4);
}

TEST(ZoneMapTest, directionsWithAllIndicesEvenAreLeftToTheirHalves)
{
    const SharedState s = crystalState(Cubic, {1, 1, 1});
    const std::vector<Mark> marks = zoneAxisMarks(geometryOf(s), {3, 3, 3}, false);
    // From −3 to 3 gives 7³ = 343 triples; those built only from −2, 0 and 2 number 3³ = 27, [0 0
    // 0] included, leaving 316.
    EXPECT_EQ(marks.size(), 7u * 7 * 7 - 3 * 3 * 3); // less those of -2, 0, 2 only
    EXPECT_NE(findMark(marks, 1, 1, 0), nullptr);
    EXPECT_EQ(findMark(marks, 2, 2, 0), nullptr);
    const Mark* m303 = findMark(marks, 3, 0, 3);
    const Mark* m101 = findMark(marks, 1, 0, 1);
    ASSERT_NE(m303, nullptr);
    ASSERT_NE(m101, nullptr);
    // [3 0 3] is not reduced, but it points where [1 0 1] does and so lands on the same spot.
    EXPECT_NEAR(m303->x, m101->x, 1e-5);
    EXPECT_NEAR(m303->y, m101->y, 1e-5);
}

TEST(ZoneMapTest, noAnglesWithoutAZoneAxisOrACell)
{
    // A zone axis of [0 0 0] with a real cell.
    const SharedState cubic = crystalState(Cubic, {0, 0, 0});
    // A nonzero zone axis with a default, empty cell.
    const SharedState noCell = [] {
        SharedState n;
        n.U = 1;
        return n;
    }();
    for (const SharedState* s : {&cubic, &noCell}) {
        EXPECT_FALSE(directionAngles(geometryOf(*s), {1, 0, 0}).has_value());
        EXPECT_TRUE(zoneAxisMarks(geometryOf(*s), {1, 1, 1}, true).empty());
    }
    const SharedState s = crystalState(Cubic, {0, 0, 1});
    EXPECT_FALSE(directionAngles(geometryOf(s), {0, 0, 0}).has_value());
    // Squaring 3e38 goes far past the float maximum of about 3.4e38.
    EXPECT_FALSE(directionAngles(geometryOf(s), {3e38f, 3e38f, 0}).has_value()); // too long
}

TEST(ZoneMapTest, patternReferenceLiesInTheZone)
{
    const Indices zones[] = {{1, 1, 1}, {1, 2, 3}, {1, -1, 0}, {0, 0, 1}, {2, 0, 0}};
    for (Indices z : zones) {
        const Indices g = patternReference(z);
        // Only perpendicularity and a nonzero result are checked, not which reflection is chosen.
        EXPECT_EQ(g.u * z.u + g.v * z.v + g.w * z.w, 0) << z.u << z.v << z.w;
        EXPECT_GT(g.u * g.u + g.v * g.v + g.w * g.w, 0) << z.u << z.v << z.w;
    }
}

TEST(MapTextTest, markText)
{
    // Each index gets a sign slot (space when not negative), its digits and a trailing space, so
    // fields widen with the digits, as 10 and -15 show.
    EXPECT_EQ(markText(1, 0, -1), " 1  0 -1 ");
    EXPECT_EQ(markText(-1, -1, 2), "-1 -1  2 ");
    EXPECT_EQ(markText(10, 0, -15), " 10  0 -15 ");
}

TEST(MapTextTest, tableAngleTextRoundsDownToOneDecimal)
{
    const struct {
        double degrees;
        const char* text;
    } cases[] = {
        {90.00029, "90"}, {45.36, "45.3"}, {-0.05, "-0.1"}, {-90.00029, "-90.1"},
        {0, "0"}, {359.99, "359.9"}, {400.02, "400"},
    };
    // Rounds toward negative infinity at 0.1°, so −0.05 becomes −0.1; a trailing ".0" is dropped,
    // and values past 360 are not wrapped.
    for (const auto& c : cases)
        EXPECT_EQ(tableAngleText(static_cast<float>(c.degrees * k)), c.text) << c.degrees;
}

TEST(MapTextTest, rangeOfText)
{
    const struct {
        const char* text;
        int16_t value;
        bool limited;
    } cases[] = {
        {"", 1, false},     {"abc", 0, false},  {"2.5", 2, false},       {"3.5", 4, false},
        {"-2", -2, false},  {"7x", 7, false},   {"15", 15, false},       {"16", 15, true},
        {"70000", 15, true}, {"1e999", 15, true}, {"-100000", -15, true},
    };
    // Per the table: empty text means 1 and non-numbers 0; halves round to even (2.5 → 2, 3.5 →
    // 4); a leading number is read from "7x"; anything beyond ±15, even 1e999, is clamped and
    // flagged.
    for (const auto& c : cases) {
        const Range r = rangeOfText(c.text);
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.limited, c.limited) << c.text;
    }
}

// ---- the window

class ZaxisWindowTest : public ::testing::Test {
protected:
    // Replaces both the state and the window. s is declared before w, so the window is destroyed
    // before the state it reads.
    void open(CellConstants cell, Indices zone)
    {
        s = crystalState(cell, zone);
        w = std::make_unique<ZaxisWindow>(s);
    }
    ui::PictureBox& map() { return *w->Picture1; }
    // The colour in 0x00BBGGRR at a point given in map units.
    qint32 at(double x, double y) { return map().point(x, y); }
    // Rows 0 to 5 follow the labels [100] to [011]; row 6 shows the direction typed into Text4 to
    // Text6.
    QString phi(int row) { return w->Label_phi[row]->text(); }
    QString theta(int row) { return w->Label_theta[row]->text(); }

    SharedState s;
    std::unique_ptr<ZaxisWindow> w;
};

TEST_F(ZaxisWindowTest, controlsAtLoad)
{
    open(Cubic, {0, 0, 1});
    EXPECT_EQ(w->objectName(), "Zaxis");
    EXPECT_EQ(w->windowTitle(), "Zone Axis");
    EXPECT_EQ(map().size(), QSize(480, 480));
    for (const char* name : {"Text1", "Text2", "Text3"})
        EXPECT_EQ(w->findChild<ui::TextBox*>(name)->text(), "1") << name;
    for (const char* name : {"Text4", "Text5", "Text6", "Text7", "Text8", "Text9"})
        EXPECT_EQ(w->findChild<ui::TextBox*>(name)->text(), "") << name;
    EXPECT_EQ(w->findChild<QCheckBox*>("Check1")->text(), "Draw the southern semisphere");
    EXPECT_FALSE(w->Check1->isChecked());
    EXPECT_EQ(w->findChild<QCheckBox*>("Check2")->text(), "Theta as latitude");
    EXPECT_TRUE(w->Check2->isChecked());
    EXPECT_EQ(w->findChild<QPushButton*>("Command1")->text(), "Calc");
    const std::pair<const char*, const char*> labels[] = {
        {"Label4", "[uvw]"},  {"Label5", "Phi"},    {"Label6", "Theta"},  {"Label7", "[100]"},
        {"Label8", "[010]"},  {"Label9", "[001]"},  {"Label10", "[110]"}, {"Label11", "[101]"},
        {"Label12", "[011]"}};
    for (auto [name, text] : labels)
        EXPECT_EQ(w->findChild<QLabel*>(name)->text(), text) << name;
    // Seven rows each, numbered from 0 in the object names.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(w->findChild<QLabel*>(QString("Label_phi%1").arg(i)), w->Label_phi[i]);
        EXPECT_EQ(w->findChild<QLabel*>(QString("Label_theta%1").arg(i)), w->Label_theta[i]);
    }
    QStringList menus;
    for (QAction* a : w->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"File", "SAVE", "Utility", "Help"}));

    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QImage form = w->centralWidget()->grab().toImage();
    // A corner of the form away from all controls.
    EXPECT_EQ(form.pixelColor(form.width() - 3, form.height() - 3), QColor(Qt::white));
    // 480 × 480 = 230400 pixels, every one white.
    EXPECT_EQ(pixelsOf(map(), Qt::white), 480 * 480); // blank until the first Calc
}

// The map and the table of [0 0 1] in a cubic crystal.
TEST_F(ZaxisWindowTest, calcDrawsTheMapAndTheTable)
{
    open(Cubic, {0, 0, 1});
    w->Command1->click();
    EXPECT_EQ(w->statusText(), "");
    // Equator and grid, untouched where no mark is.
    EXPECT_EQ(at(std::cos(22.5 * k), std::sin(22.5 * k)), EquatorPixel);
    EXPECT_EQ(at(0.5, 0.05), WhitePixel);
    // [0 0 1] at the centre, [1 0 0] and [0 1 0] on the unit circle at -45° and 45°.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.7071, -0.7071}, {0.7071, 0.7071}})
        EXPECT_EQ(at(x, y), BlackPixel) << x << "," << y;
    // The label's top-left corner at the dot: black to the right and below, none above.
    EXPECT_GT(pixelsAround(map(), 0.7071 + 0.12, -0.7071 - 0.03, 8, Qt::black), 10);
    // A square just above the dot, which the label must not reach.
    EXPECT_EQ(pixelsAround(map(), 0.7071 + 0.12, -0.7071 + 0.05, 6, Qt::black), 0);

    // Right angles come out slightly above 90° and 315° a little below, which the table
    // rounds down; along the zone axis and on the +x axis φ is 360, not 0.
    const char* expected[6][2] = {{"314.9", "90"}, {"45", "90"},    {"360", "0"},
                                  {"360", "90"},   {"314.9", "45"}, {"45", "45"}};
    // Row 2 is [0 0 1] at θ 0 and row 3 is [1 1 0] along +x, both with φ 360.
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(phi(row).toStdString(), expected[row][0]) << row;
        EXPECT_EQ(theta(row).toStdString(), expected[row][1]) << row;
    }
}

TEST_F(ZaxisWindowTest, directionsAtNinetyDegreesLieOnTheUnitCircleInBothProjections)
{
    open(Cubic, {0, 0, 1});
    w->Command1->click();
    for (bool latitude : {true, false}) {
        // The click alone redraws the map; no Calc follows it.
        if (w->Check2->isChecked() != latitude)
            QTest::mouseClick(w->Check2, Qt::LeftButton);
        EXPECT_EQ(at(0.7071, -0.7071), BlackPixel) << latitude; // [1 0 0]
        EXPECT_EQ(at(1, 0), BlackPixel) << latitude;            // [1 1 0]
        // The circle of 80° from the centre: at 80/90 as latitude, else at cos 10°.
        const double here = latitude ? 80 / 90.0 : std::cos(10 * k);
        // The other projection's radius must stay white: about 0.889 against 0.985, far enough
        // apart for a 3 × 3 square.
        const double there = latitude ? std::cos(10 * k) : 80 / 90.0;
        const double c = std::cos(25 * k), s = std::sin(25 * k);
        EXPECT_GE(pixelsAround(map(), here * c, here * s, 1, QColor(127, 127, 255)), 1) << latitude;
        EXPECT_EQ(pixelsAround(map(), there * c, there * s, 1, Qt::white), 9) << latitude;
    }
}

// With γ = 120°, [0 1 0] lies 120° from [1 0 0], on the -y side: drawn only with the
// southern half, outlined in cyan, at sin 120° or at (180° - 120°) / 90° with "Theta as
// latitude". b = 2.5 a keeps any northern direction from the same place.
TEST_F(ZaxisWindowTest, southernDirectionsOnlyWithTheOption)
{
    open({2, 5, 5, 90, 90, 120}, {1, 0, 0});
    const struct {
        bool latitude;
        double radius;
    } cases[] = {{false, 0.866}, {true, 0.667}};
    for (const auto& c : cases) {
        // setChecked is followed by a Calc. On the second pass Check1 was left checked by the
        // first, so it is cleared first.
        w->Check2->setChecked(c.latitude);
        w->Check1->setChecked(false);
        w->Command1->click();
        const double x = 0, y = -c.radius;
        EXPECT_EQ(pixelsOf(map(), Qt::cyan), 0) << c.latitude;
        EXPECT_EQ(pixelsAround(map(), x, y, 1, Qt::black), 0) << c.latitude;

        // The click alone redraws the map with the southern half.
        QTest::mouseClick(w->Check1, Qt::LeftButton);
        ASSERT_TRUE(w->Check1->isChecked());
        EXPECT_EQ(at(x, y), BlackPixel) << c.latitude;
        EXPECT_GE(pixelsAround(map(), x, y, 2, Qt::cyan), 4) << c.latitude;
    }
}

TEST_F(ZaxisWindowTest, holderTiltMovesADirectionToTheCentre)
{
    open({4, 4, tenDegreeC, 90, 90, 90}, {0, 0, 1});
    w->Command1->click();
    EXPECT_EQ(at(0, 10 / 90.0), BlackPixel); // [-1 1 1]
    EXPECT_EQ(at(0, -10 / 90.0), BlackPixel); // [1 -1 1]
    // Kept as a separate copy to compare against after typing.
    const QImage flat = map().image().copy();

    QTest::keyClicks(w->Text8, "10");
    EXPECT_EQ(map().image(), flat); // the tilt waits for Calc
    w->Command1->click();
    // An X tilt of 10° moves each of these marks by −10/90 along y.
    EXPECT_EQ(at(0, 0), BlackPixel);                // [-1 1 1]
    EXPECT_NE(at(0, 10 / 90.0), BlackPixel);        // left empty
    EXPECT_EQ(at(0, -10 / 90.0), BlackPixel);       // [0 0 1]
    EXPECT_EQ(at(0, -20 / 90.0), BlackPixel);       // [1 -1 1]
    EXPECT_EQ(theta(2), "10");
    EXPECT_EQ(phi(2), "269.9"); // 3π/2 through the program's 3.14159, rounded down
}

// Each tilt box stores its value without a redraw; the next Calc uses it.
TEST_F(ZaxisWindowTest, tiltBoxesTakeEffectAtTheNextCalc)
{
    const struct {
        const char* preset8; // holder tilt typed and drawn first
        const char* box;
        const char* typed;
        Tilts tilts;
    } cases[] = {
        {"", "Text8", "12", {0, 12, 0}},
        {"", "Text9", "-7.5", {0, 0, -7.5f}},
        {"12", "Text7", "40", {40, 12, 0}},
    };
    for (const auto& c : cases) {
        // Opened again for each case, so earlier tilts do not carry over.
        open(Cubic, {1, 1, 1});
        QTest::keyClicks(w->Text8, c.preset8);
        w->Command1->click();
        const QImage before = map().image().copy();
        const QString shown = phi(0) + theta(0);

        QTest::keyClicks(w->findChild<ui::TextBox*>(c.box), c.typed);
        EXPECT_EQ(map().image(), before) << c.box;
        EXPECT_EQ(phi(0) + theta(0), shown) << c.box;

        w->Command1->click();
        EXPECT_NE(map().image(), before) << c.box;
        // The expected table text comes from the core with the same tilts.
        const Polar p = *directionAngles(geometryOf(s, c.tilts), {1, 0, 0});
        EXPECT_EQ(phi(0).toStdString(), tableAngleText(p.phi)) << c.box;
        EXPECT_EQ(theta(0).toStdString(), tableAngleText(p.theta)) << c.box;
    }
}

TEST_F(ZaxisWindowTest, aTiltOutOfRangeIsRefused)
{
    open(Cubic, {1, 1, 1});
    QTest::keyClicks(w->Text8, "5");
    // setText, not keystrokes: the value is refused and named in the status, and the last accepted
    // 5 stays in use.
    w->Text8->setText("5e99");
    EXPECT_TRUE(w->statusText().contains("5e99")) << w->statusText().toStdString();
    w->Command1->click();
    const Polar p = *directionAngles(geometryOf(s, {0, 5, 0}), {1, 0, 0});
    EXPECT_EQ(theta(0).toStdString(), tableAngleText(p.theta));
}

// Each range box redraws on every change; empty means 1, "0" keeps only index 0.
TEST_F(ZaxisWindowTest, rangeBoxesRedrawAndEmptyMeansOne)
{
    const struct {
        const char* box;
        double x, y; // [1 0 0], [0 1 0] and [0 0 1] around [0 0 1]
    } cases[] = {{"Text1", 0.7071, -0.7071}, {"Text2", 0.7071, 0.7071}, {"Text3", 0, 0}};
    for (const auto& c : cases) {
        open(Cubic, {0, 0, 1});
        auto* box = w->findChild<ui::TextBox*>(c.box);
        // A range of "0" allows only index 0 in that box's index, so the direction with a 1 there
        // disappears with no Calc.
        retype(box, "0");
        EXPECT_NE(at(c.x, c.y), BlackPixel) << c.box;
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), "");
        EXPECT_EQ(at(c.x, c.y), BlackPixel) << c.box;
        // "x" reads as 0, so the mark goes again.
        retype(box, "x");
        EXPECT_NE(at(c.x, c.y), BlackPixel) << c.box;
    }
}

TEST_F(ZaxisWindowTest, hugeRangesAreLimitedAndSaidSo)
{
    open(Cubic, {1, 1, 1});
    retype(w->Text1, "70000"); // beyond 16 bits
    EXPECT_TRUE(w->statusText().contains("U Max \"70000\"")) << w->statusText().toStdString();
    EXPECT_TRUE(w->statusText().contains("15 is used")) << w->statusText().toStdString();

    // The largest map there is, every mark drawn (its time: BM_ZoneAxisMapAtRangeLimit).
    w->Check1->setChecked(true);
    w->Text2->setText("1e9");
    w->Text3->setText("-1e9");
    // The box is limited both ways before it ends at 1e9, so it is limited to 15.
    w->Text3->setText("1e9");
    w->Command1->click();
    const std::vector<Mark> limited = zoneAxisMarks(geometryOf(s), {15, 15, 15}, true);
    // Each index runs from −15 to 15, 31 values; the all-even triples use the 15 even values from
    // −14 to 14: 29791 − 3375 = 26416 marks.
    EXPECT_EQ(limited.size(), 31u * 31 * 31 - 15 * 15 * 15);
    EXPECT_GT(pixelsOf(map(), Qt::cyan), 0);

    // Each box's limit message goes with its own box: fixing U leaves the one for V.
    retype(w->Text1, "3");
    EXPECT_FALSE(w->statusText().contains("U Max")) << w->statusText().toStdString();
    EXPECT_TRUE(w->statusText().contains("V Max")) << w->statusText().toStdString();
}

TEST_F(ZaxisWindowTest, noZoneAxisDrawsTheGridAndDashes)
{
    const struct {
        const char* what;
        bool cell;
        Indices zone;
    } cases[] = {{"[0 0 0]", true, {0, 0, 0}}, {"no cell", false, {1, 1, 0}}};
    for (const auto& c : cases) {
        // The no-cell case starts from a default SharedState, so the window is built here rather
        // than through open, which always gives a cell.
        s = c.cell ? crystalState(Cubic, c.zone) : SharedState{};
        s.U = c.zone.u;
        s.V = c.zone.v;
        s.W = c.zone.w;
        w = std::make_unique<ZaxisWindow>(s);
        // Makes row 6 show a nonzero typed direction, so it is checked too.
        w->Text4->setText("1"); // also row 6
        EXPECT_EQ(pixelsOf(map(), Qt::black), 0) << c.what;
        EXPECT_GT(pixelsOf(map(), QColor(0, 0, 255)), 1000) << c.what;
        EXPECT_GT(pixelsOf(map(), QColor(127, 127, 255)), 1000) << c.what;
        for (int row = 0; row < 7; ++row) {
            EXPECT_EQ(phi(row), "\u2014") << c.what << row;
            EXPECT_EQ(theta(row), "\u2014") << c.what << row;
        }
        EXPECT_TRUE(w->statusText().contains("zone axis")) << w->statusText().toStdString();
    }
}

TEST_F(ZaxisWindowTest, missingReferenceReflectionTakesThePatternsOwn)
{
    open(Cubic, {0, 0, 1});
    w->Command1->click();
    const QImage withReference = map().image().copy();
    // With the reference zeroed, the one used is (1 1 0), which crystalState chose anyway, so the
    // image must be unchanged.
    s.H0 = s.K0 = s.L0 = 0;
    w->Command1->click();
    EXPECT_EQ(map().image(), withReference);
    EXPECT_TRUE(w->statusText().contains("(1 1 0)")) << w->statusText().toStdString();
}

// Row 6 shows the typed direction; while it is [0 0 0] the row keeps its angles.
TEST_F(ZaxisWindowTest, typedDirectionRow)
{
    open(Cubic, {0, 0, 1});
    w->Command1->click();
    // Text4 starts empty, so this makes the typed direction [1 0 0].
    QTest::keyClicks(w->Text4, "1");
    EXPECT_EQ(phi(6), phi(0));
    EXPECT_EQ(theta(6), theta(0));
    QTest::keyClicks(w->Text6, "1");
    EXPECT_EQ(phi(6), phi(4));
    EXPECT_EQ(theta(6), theta(4));

    retype(w->Text6, "");
    retype(w->Text4, ""); // now [0 0 0]: row 6 keeps [1 0 0]
    const QString phi100 = phi(0), theta100 = theta(0);
    EXPECT_EQ(phi(6), phi100);
    s.Rangle = 30 * Rd;
    // Keeps the typed direction at zero while forcing a redraw with the new Rangle.
    retype(w->Text5, "0");
    EXPECT_NE(phi(0), phi100); // redrawn with the new rotation
    EXPECT_EQ(phi(6), phi100);
    EXPECT_EQ(theta(6), theta100);
}

TEST_F(ZaxisWindowTest, enterMovesThroughTheTypedDirection)
{
    open(Cubic, {0, 0, 1});
    w->show();
    w->activateWindow();
    // Focus moves only take effect in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Text4->setFocus();
    const std::pair<ui::TextBox*, ui::TextBox*> moves[] = {{w->Text4, w->Text5}, {w->Text5, w->Text6}};
    for (auto [from, to] : moves) {
        QTest::keyClicks(from, "1");
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
        EXPECT_EQ(from->text(), "1");
    }
}

// Any key in Text6 redraws first, even one that changes nothing.
TEST_F(ZaxisWindowTest, everyKeyInText6Redraws)
{
    open(Cubic, {0, 0, 1});
    w->Command1->click();
    const QString before = phi(0);
    s.Rangle = 30 * Rd;
    // Left in Text5 changes nothing and does not redraw, so the new Rangle is not yet shown.
    QTest::keyClick(w->Text5, Qt::Key_Left);
    EXPECT_EQ(phi(0), before);
    QTest::keyClick(w->Text6, Qt::Key_Left);
    EXPECT_EQ(phi(0).toStdString(), tableAngleText(directionAngles(geometryOf(s), {1, 0, 0})->phi));
    EXPECT_NE(phi(0), before);
}

TEST_F(ZaxisWindowTest, saveWritesTheMapAsABitmap)
{
    open(Cubic, {1, 1, 1});
    w->Command1->click();
    QTemporaryDir folder;
    test::ScopedScriptedDialogs dialogs;
    const struct {
        QString answer, written;
    } cases[] = {{"map", "map.bmp"}, {"map.bmp", "map.bmp.bmp"}};
    for (const auto& c : cases) {
        dialogs->answers.push_back(folder.filePath(c.answer));
        w->SAVE->trigger();
        QImage saved(folder.filePath(c.written), "BMP");
        ASSERT_FALSE(saved.isNull()) << c.written.toStdString();
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), map().image());
    }
    // Each save asks once, and both requests are recorded as "save:".
    EXPECT_EQ(dialogs->asked, (QStringList{"save:", "save:"}));

    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    // No scripted answer is left, which this test treats as a cancelled dialog.
    w->SAVE->trigger(); // cancelled
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), files);
}

TEST_F(ZaxisWindowTest, aFailedSaveIsReportedAndLeavesNoFile)
{
    open(Cubic, {1, 1, 1});
    w->Command1->click();
    QTemporaryDir folder;
    // A folder named taken.bmp blocks the file that the answer "taken" would write.
    QDir(folder.path()).mkdir("taken.bmp"); // a folder where the file should go
    test::ScopedScriptedDialogs dialogs;
    for (const QString& answer : {folder.filePath("taken"), folder.filePath("missing/map")}) {
        dialogs->answers.push_back(answer);
        w->SAVE->trigger();
        EXPECT_TRUE(w->statusText().startsWith("Could not write")) << w->statusText().toStdString();
        EXPECT_TRUE(w->statusText().contains(answer + ".bmp")) << w->statusText().toStdString();
        // Hidden files are listed too, so a leftover temporary file would be caught.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
}

TEST_F(ZaxisWindowTest, utilityMenuAsksForTheUtilityWindow)
{
    open(Cubic, {1, 1, 1});
    // The menu only emits the signal; the spy counts it.
    QSignalSpy asked(w.get(), &ZaxisWindow::utilityRequested);
    w->utilityshow->trigger();
    EXPECT_EQ(asked.count(), 1);
}

// The map grows and shrinks with its window and is drawn again as it was, even when the
// zone axis has changed since, without a Calc.
TEST(ZaxisResizeTest, mapFollowsTheWindow)
{
    SharedState s = crystalState(Cubic, {1, 1, 2});
    ZaxisWindow w(s);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Calc is called directly; no button is needed.
    w.Calc();
    // A change after Calc that the redraw on resize must not pick up.
    s.U = 5;
    w.resize(w.width() + 120, w.height() + 100);
    // Waits, processing events, until the layout hands the picture its larger size.
    QTRY_VERIFY(w.Picture1->pictureSize().width() > 480);
    const int side = w.Picture1->pictureSize().width();
    EXPECT_EQ(w.Picture1->pictureSize().height(), side);

    SharedState same = crystalState(Cubic, {1, 1, 2});
    ZaxisWindow drawn(same);
    // A fresh window drawn at the same side gives the image the resized map must match.
    drawn.Picture1->resizeImage(side, side);
    drawn.Calc();
    EXPECT_EQ(w.Picture1->image(), drawn.Picture1->image());
}
