/*
 * Checks the analysis-parameters window: its controls and captions, how its boxes map onto the
 * sixteen stored fields of the AnalysisParameters it holds by reference, and what OK, SAVE and the
 * live boxes do. OK copies every box into the parameters, clamps the index range and rounds the
 * move step, then hides; a box whose text cannot be taken keeps the window open with a status
 * message naming it. The scaling boxes and the font-size box act on each keystroke, and SAVE also
 * writes the parameter file in the parameter folder.
 */
#include "gui/image/paramwindow.hpp"

#include "core/common/filestore.hpp"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace mirov::image;
using mirov::ui::TextBox;

namespace {

// Replaces a box's whole text through real key events, so the window sees the same edits a user's
// typing would make.
void retype(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Near the left edge: a check or option button takes clicks only on its mark and caption.
void clickMark(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The boxes of the sixteen stored parameters, in the order the window fills them.
std::vector<TextBox*> storedBoxes(const ParamWindow& w)
{
    // Text15 and Text16 come before Text14, so index i of this list matches the i-th field in an
    // AnalysisParameters initialiser, which the fill-and-take test relies on.
    return {w.Text1, w.Text2,  w.Text3,  w.Text4,  w.Text5,  w.Text6,  w.Text7,  w.Text8,
            w.Text9, w.Text10, w.Text11, w.Text12, w.Text13, w.Text15, w.Text16, w.Text14};
}

class ParamWindowTest : public ::testing::Test {
protected:
    // Shown before each test so mouse clicks reach the buttons and visibility checks start from a
    // visible window.
    void SetUp() override { w.show(); }

    AnalysisParameters p;
    // Built after p, which it reads and writes, so p exists first.
    ParamWindow w{p};
};

} // namespace

TEST_F(ParamWindowTest, controlsCaptionsAndDefaults)
{
    EXPECT_EQ(w.objectName(), "Param");
    EXPECT_EQ(w.windowTitle(), "Parameters");
    // Nineteen numbered boxes exist, three more than the stored fields: 17 and 18 are the scaling
    // boxes and 19 the font size.
    for (int i = 1; i <= 19; ++i)
        EXPECT_NE(w.findChild<TextBox*>(QString("Text%1").arg(i)), nullptr) << i;
    const std::pair<QAbstractButton*, const char*> captions[] = {
        {w.Option1, "2 bytes signed "}, {w.Option2, "4 bytes signed"}, {w.Option3, "I-sum"},
        {w.Option4, "I-ave"}, {w.Option5, "I-peak"}, {w.Option6, "Black"}, {w.Option7, "White"},
        {w.Check1, "If the value in the data file is minus, set 0 "}, {w.Command1, "OK"}, {w.Command2, "SAVE"}};
    for (auto [button, text] : captions) {
        EXPECT_EQ(button->text(), text);
        // Each button must also be found by its object name, so its name is set as well as its
        // caption.
        EXPECT_EQ(w.findChild<QAbstractButton*>(button->objectName()), button) << text;
    }
    QStringList titles;
    for (const QGroupBox* g : w.findChildren<QGroupBox*>())
        titles << g->title();
    // Group titles are compared with their leading spaces, in the order findChildren returns them.
    EXPECT_EQ(titles, QStringList({" Data Only Format File Information", " Distortion Correction",
                                   "Parameters for Peak Search", "  Image Movements"}));
    QStringList labels;
    for (const QLabel* l : w.findChildren<QLabel*>())
        labels << l->text();
    for (const char* text : {"k-max.   ( k < 51)", "LSM Fitting               0 : not execute          1 : execute",
                             "   Intensity Display Data Type", "I / Io *N", "Io =", "N =", "font size"})
        EXPECT_TRUE(labels.contains(text)) << text;

    // Default texts in stored-field order.
    const char* shown[] = {"1344", "1030", "25", "0.982", "-50", "-50", "50", "50",
                           "0",    "256",  "0",  "4.294963E+09", "2", "0", "32", "0"};
    const auto boxes = storedBoxes(w);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->text(), shown[i]) << boxes[i]->objectName().toStdString();
    // The scaling and font-size boxes start empty.
    for (TextBox* b : {w.Text17, w.Text18, w.Text19})
        EXPECT_TRUE(b->text().isEmpty());

    // Default options: 2-byte data, negatives set to 0, sums for intensity and white text.
    EXPECT_FALSE(w.fourBytes());
    EXPECT_TRUE(w.negativeToZero());
    EXPECT_EQ(w.intensityKind(), IntensityKind::Sum);
    EXPECT_TRUE(w.whiteText());

    EXPECT_GE(w.width(), 519);
    EXPECT_GE(w.height(), 622);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A grab of the central widget shows a white background near its bottom-right corner.
    const QImage form = w.centralWidget()->grab().toImage();
    EXPECT_EQ(form.pixelColor(form.width() - 3, form.height() - 3), QColor(Qt::white));
}

TEST_F(ParamWindowTest, optionsAreLiveSettings)
{
    clickMark(w.Option2);
    clickMark(w.Check1);
    clickMark(w.Option6);
    EXPECT_TRUE(w.fourBytes());
    EXPECT_FALSE(w.negativeToZero());
    EXPECT_FALSE(w.whiteText());
    const std::pair<QRadioButton*, IntensityKind> kinds[] = {
        {w.Option5, IntensityKind::Peak}, {w.Option4, IntensityKind::Ave}, {w.Option3, IntensityKind::Sum}};
    for (auto [option, kind] : kinds) {
        clickMark(option);
        EXPECT_EQ(w.intensityKind(), kind) << option->objectName().toStdString();
    }
    // Clicking the intensity kinds changed neither the byte size nor the text colour chosen
    // earlier.
    EXPECT_TRUE(w.fourBytes()); // the groups are independent
    EXPECT_FALSE(w.whiteText());
}

// Each box to its own variable, both ways: distinct values in, distinct values out.
TEST(ParamWindowBoxes, fillAndTakeEveryVariable)
{
    // Every field gets a distinct value, so a box wired to the wrong field shows the wrong text.
    AnalysisParameters p{100, 200, 3.5f, 1.05f, -10, -11, 12, 13, 14.25f, 15, 16, 1e6f, 17.5f, 1, 18, 19};
    ParamWindow w(p);
    const auto boxes = storedBoxes(w);
    const char* shown[] = {"100", "200", "3.5", "1.05", "-10", "-11", "12", "13",
                           "14.25", "15", "16", "1000000", "17.5", "1", "18", "19"};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i]->text(), shown[i]) << boxes[i]->objectName().toStdString();

    const char* typed[] = {"640", "480", "-30", "0.95", "-20", "-21", "22", "23",
                           "1", "250", "5", "65535", "1.5", "0", "64", "3"};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        retype(boxes[i], typed[i]);
    // Shown only now, since the window was built hidden and OK is clicked with the mouse.
    w.show();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    const AnalysisParameters expected{640, 480, -30, 0.95f, -20, -21, 22, 23, 1, 250, 5, 65535, 1.5f, 0, 64, 3};
    // Every typed value reaches its own field unchanged, 65535 in the twelfth and -30 in the third
    // included.
    EXPECT_EQ(p, expected);
    // OK hides the window after taking the values.
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ParamWindowTest, okLimitsTheRangeAndRoundsHalvesToEven)
{
    const struct {
        const char* hMin;
        const char* kMax;
        const char* step;
        int16_t HMin, KMax, MoveStep;
    } cases[] = {
        {"-60", "70", "2.5", -50, 50, 2},
        {"-49", "49", "3.5", -49, 49, 4},
    };
    // -60 is clamped to -50 and 70 to 50 while -49 and 49 stay; a step of 2.5 rounds to 2 and 3.5
    // to 4, the even neighbour.
    for (const auto& c : cases) {
        w.show();
        retype(w.Text5, c.hMin);
        retype(w.Text8, c.kMax);
        retype(w.Text16, c.step);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        EXPECT_EQ(p.HMin, c.HMin) << c.hMin;
        EXPECT_EQ(p.KMax, c.KMax) << c.kMax;
        EXPECT_EQ(p.MoveStep, c.MoveStep) << c.step;
        EXPECT_FALSE(w.isVisible());
        // Clamping changes only the stored value, not the box's text.
        EXPECT_EQ(w.Text5->text(), c.hMin); // the boxes stay as typed
    }
}

TEST_F(ParamWindowTest, overflowingIntegerIsRefused)
{
    retype(w.Text1, "70000");
    retype(w.Text2, "640");
    // 70000 is refused while 640 in the next box is still taken, so each box is taken on its own;
    // 32767 is accepted below.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(p.Nwidth, 1344);
    EXPECT_EQ(p.Nheight, 640);
    EXPECT_TRUE(w.statusText().contains("Horizontal pixel for data file \"70000\"")) << w.statusText().toStdString();
    // A refused box keeps the window open for correction.
    EXPECT_TRUE(w.isVisible());

    retype(w.Text1, "32767");
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    EXPECT_EQ(p.Nwidth, 32767);
    EXPECT_TRUE(w.statusText().isEmpty());
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ParamWindowTest, scalingBoxesTakeEveryKeystroke)
{
    // Each keystroke takes the whole box: "2" then "20" leave Izero at 20.
    QTest::keyClicks(w.Text17, "2");
    EXPECT_EQ(p.Izero, 2.0f);
    QTest::keyClicks(w.Text17, "0");
    QTest::keyClicks(w.Text18, "1000");
    EXPECT_EQ(p.Izero, 20.0f);
    EXPECT_EQ(p.NforMax, 1000.0f);
    // An emptied box reads as 0.
    retype(w.Text18, "");
    EXPECT_EQ(p.NforMax, 0.0f);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ParamWindowTest, fontSizeFollowsTheBox)
{
    QSignalSpy sizes(&w, &ParamWindow::fontSizeChanged);
    // Typing "1" then "2" emits once for the box reading 1 and once for 12.
    QTest::keyClicks(w.Text19, "12");
    ASSERT_EQ(sizes.count(), 2);
    EXPECT_EQ(sizes.at(0).at(0).toDouble(), 1.0);
    EXPECT_EQ(sizes.at(1).at(0).toDouble(), 12.0);
    EXPECT_TRUE(w.statusText().isEmpty());

    // 0, negatives and 300 are refused, and each refusal message names the font size.
    for (const char* refused : {"0", "-4", "300"}) {
        retype(w.Text19, refused);
        EXPECT_TRUE(w.statusText().contains("font size")) << refused;
    }
    EXPECT_EQ(sizes.count(), 4); // and the 3 and 30 on the way to 300
}

TEST_F(ParamWindowTest, saveWritesTheFileAndHides)
{
    const QString path = analysisParameterFilePath();
    // Removed first so the later read proves that SAVE wrote the file.
    QFile::remove(path);
    retype(w.Text5, "-60");
    retype(w.Text4, "1.02");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(p.HMin, -50);
    // The file holds the clamped HMin of -50, not the -60 typed, and loads back to the same
    // parameters.
    EXPECT_EQ(loadAnalysisParameters(path).values, p);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines end in CRLF, so splitting on "\n" leaves "\r" on each line and an empty piece after
    // the last line end.
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(lines.size(), 26); // 25 lines and nothing after the last line end
    EXPECT_EQ(lines[3], "1.02\r");
    EXPECT_EQ(lines[4], "-50\r");
    EXPECT_EQ(lines[11], "4.294963E+09\r"); // the box's 4294962944 reads back from 7 digits
    // The nine lines after the sixteen stored values all hold 0.
    for (int i = 16; i < 25; ++i)
        EXPECT_EQ(lines[i], "0\r") << i;
    EXPECT_TRUE(lines[25].isEmpty());
}

TEST_F(ParamWindowTest, saveIntoMissingFolderKeepsTheWindowOpen)
{
    QTemporaryDir root;
    const QString previous = mirov::parameterFolder();
    // A folder that does not exist makes the write fail.
    mirov::setParameterFolder(root.filePath("missing"));
    retype(w.Text1, "640");
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    // Read before the folder is restored, so the path names the file that would have been in the
    // missing folder.
    const QString path = analysisParameterFilePath();
    // Restored at once so the shared setting is back to its earlier value for what follows.
    mirov::setParameterFolder(previous);

    EXPECT_EQ(p.Nwidth, 640); // taken, only not written
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.statusText().contains("could not be written")) << w.statusText().toStdString();
    EXPECT_FALSE(QFile::exists(path));
}
