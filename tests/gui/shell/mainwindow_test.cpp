/*
 * Check the Main window right after start(). This covers its default parameters in the boxes and
 * the shared state, the space-group list, and reading the start-up parameter file that
 * writeStartupFile puts in place. It also covers captions and menus, Enter moving focus, and the
 * menu items that open the other windows.
 */
#include "mainfixture.hpp"

#include <QAbstractItemModel>
#include <QMenuBar>

#include "gui/calc/utilitywindow.hpp"
#include "gui/zaxis/zaxiswindow.hpp"

using namespace mirov;
using mirov::test::MainFixture;

using MainWindowTest = MainFixture;

TEST_F(MainWindowTest, startUpDefaults)
{
    start();
    EXPECT_EQ(main->windowTitle(), "MIROV");
    EXPECT_EQ(text("Text15"), "0.02507");
    EXPECT_EQ(text("Text16"), "1200");
    EXPECT_EQ(text("Text36"), "30.08");
    EXPECT_EQ(text("Text30"), "5");
    EXPECT_FLOAT_EQ(state().Ramda, 0.02507f);
    EXPECT_FLOAT_EQ(state().Cconst, 30.08f);
    // Compared exactly, so CLength must be the float quotient 30.08 / 0.02507, about 1199.84, even
    // though Text16 shows it as 1200.
    EXPECT_EQ(state().CLength, 30.08f / 0.02507f);
    EXPECT_EQ(state().RError, 5);
    EXPECT_FLOAT_EQ(state().Smax, 0.02f);
    EXPECT_FLOAT_EQ(state().Iangle, 0.005f);
    EXPECT_FLOAT_EQ(state().Psize, 0.015f);
    EXPECT_EQ(state().HKLMax, 3);
    EXPECT_EQ(state().HOLZMax, 10);
    EXPECT_EQ(state().LatticeType, 'P');
    EXPECT_EQ(state().AxisSetting, "abc");
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), "P");
    EXPECT_EQ(find<QComboBox>("Combo1")->count(), 7);
    EXPECT_EQ(find<QComboBox>("Combo2")->currentText(), "abc");
    EXPECT_EQ(find<QComboBox>("Combo2")->count(), 6);

    // No start-up file: no magnification and an empty table.
    EXPECT_EQ(state().ImageMagO, 0);
    EXPECT_EQ(state().ImageMag, 0);
    EXPECT_EQ(state().magnifications.MagCount(), 0);
    // Without a start-up file the image window's magnification box shows 0.
    EXPECT_EQ(main->diffimage().Text30->text(), "0");
    EXPECT_FALSE(main->diffimage().isVisible());
}

TEST_F(MainWindowTest, spaceGroupList)
{
    start();
    auto* list = find<QListWidget>("List5");
    ASSERT_EQ(list->count(), 230);
    // Each line is the group number with a leading space, then the symbol; row 229 is the last of
    // the 230 groups.
    EXPECT_EQ(list->item(0)->text(), " 1 P1");
    EXPECT_EQ(list->item(229)->text(), " 230 Ia3d");
}

TEST_F(MainWindowTest, startUpFileWithDefaultMagnificationOnly)
{
    // A file with only its first line sets the default magnification and leaves the table empty.
    writeStartupFile("1.5\r\n");
    start();
    EXPECT_EQ(state().ImageMagO, 1.5f);
    EXPECT_EQ(state().ImageMag, 1.5f);
    EXPECT_EQ(state().magnifications.MagCount(), 0);
    EXPECT_EQ(main->diffimage().Text30->text(), " 1.5");
}

TEST_F(MainWindowTest, unsoundStartUpFileIsReportedOnTheStatusLine)
{
    // The first line sets the default, the second is one table entry and the third cannot be read;
    // the good entry is kept and the status line names the file.
    writeStartupFile("2\r\n1200,25\r\ngarbage\r\n");
    start();
    EXPECT_EQ(state().magnifications.MagCount(), 1);
    EXPECT_TRUE(main->statusText().contains("Parameter_for_MIROV")) << main->statusText().toStdString();
}

TEST_F(MainWindowTest, groupsAndCaptions)
{
    start();
    EXPECT_EQ(label("Label60"), "Ver 10.00 (14/12/30)");
    EXPECT_EQ(find<QPushButton>("Calcstart")->text(), "CALC");
    EXPECT_EQ(find<QPushButton>("Command2")->text(), "Pattern");
    EXPECT_EQ(find<QCheckBox>("Check1")->text(), "ellipsoid distort. ");
    EXPECT_TRUE(label("Label30").startsWith("  [  u       v       w ]"));
    const char* present[] = {"Text1", "Text7", "Text14", "Text17", "Text20", "Text21", "Text26",
                             "Text29", "Text31", "Text37", "Text39", "Text46", "Text52"};
    for (const char* name : present)
        EXPECT_NE(main->findChild<ui::TextBox*>(name), nullptr) << name;
    for (const char* name : {"List1", "List2", "List3", "Option1", "Option2", "Option3"})
        EXPECT_NE(main->findChild<QWidget*>(name), nullptr) << name;

    QStringList menus;
    for (QAction* a : main->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"File", "Observed Pattern Analysis", "Utility", "Help"}));
    for (const char* name : {"DATA_LOAD", "DATA_SAVE", "end2"})
        EXPECT_NE(main->findChild<QAction*>(name), nullptr) << name;
}

TEST_F(MainWindowTest, enterMovesToTheNextBox)
{
    start();
    main->show();
    QApplication::setActiveWindow(main.get());
    // Each pair is a box and the box that Return must move focus to.
    const std::pair<const char*, const char*> moves[] = {
        {"Text1", "Text2"},   {"Text5", "Text6"},   {"Text17", "Text18"}, {"Text19", "Text20"},
        {"Text21", "Text22"}, {"Text26", "Text27"}, {"Text48", "Text49"}, {"Text50", "Text51"},
    };
    for (auto [from, to] : moves) {
        box(from)->setFocus();
        // keyClicks appends to whatever the box holds, so only the last two characters are
        // checked; Return must not clear them.
        QTest::keyClicks(box(from), "12");
        QTest::keyClick(box(from), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), box(to)) << from;
        EXPECT_EQ(text(from).right(2), "12") << from;
    }
}

TEST_F(MainWindowTest, menusShowTheirWindows)
{
    start();
    find<QAction>("IMAGEANALYSIS")->trigger();
    EXPECT_TRUE(main->diffimage().isVisible());
    find<QAction>("utilityshow")->trigger();
    EXPECT_TRUE(main->utility().isVisible());
    // The zone-axis window's own "Utility" menu shows the same window.
    main->utility().hide();
    main->zaxis().utilityshow->trigger();
    EXPECT_TRUE(main->utility().isVisible());
}
