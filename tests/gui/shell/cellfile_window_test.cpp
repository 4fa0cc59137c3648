/*
 * Exercise the Main window's File menu, saving and loading a cell file. Every file dialog is
 * answered from the queue in ScopedScriptedDialogs, and every question is recorded in its asked
 * list. The file holds one CRLF-ended line: a, b, c and the three angles, the quoted lattice
 * letter, the space group number and the quoted axis setting. Failures are checked on the status
 * line and on Label49, which shows the current file and stays empty when nothing was read or
 * written.
 */
#include "mainfixture.hpp"

#include "support/fullfilesystem.hpp"
#include "support/scripteddialogs.hpp"

using namespace mirov;
using mirov::test::MainFixture;
using mirov::test::ScopedScriptedDialogs;

namespace {

class CellFileWindowTest : public MainFixture {
protected:
    void menu(const char* name) { find<QAction>(name)->trigger(); }

    // EXPECT rather than ASSERT, since a gtest ASSERT can only return from a function that returns
    // void; a failed open then yields an empty array.
    QByteArray contents(const QString& path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    // A failed ASSERT here only leaves this helper; the test itself goes on.
    void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    ScopedScriptedDialogs dialogs;
};

} // namespace

TEST_F(CellFileWindowTest, saveThenLoadAluminium)
{
    start();
    type("Text1", "4.05");
    box("Text7")->setText("225");
    const QString path = folder.filePath("a rather long folder name/aluminium.cell");
    QDir().mkpath(folder.filePath("a rather long folder name"));
    dialogs->answers = {path};
    menu("DATA_SAVE");
    EXPECT_EQ(contents(path), QByteArray("4.05,4.05,4.05,90,90,90,\"F\",225,\"abc\"\r\n"));
    // The long folder name makes the path longer than 30 characters, so the label's shortening to
    // the last 30 is exercised.
    EXPECT_EQ(label("Label49"), path.right(30));

    // A new window is built so the loaded values cannot be left over from typing; the parameter
    // folder stays the same.
    main.reset();
    start();
    dialogs->answers = {path};
    menu("DATA_LOAD");
    for (const char* name : {"Text1", "Text2", "Text3"})
        EXPECT_EQ(text(name), " 4.05") << name;
    for (const char* name : {"Text4", "Text5", "Text6"})
        EXPECT_EQ(text(name), "90") << name; // the cubic system sets them after the file
    EXPECT_EQ(text("Text7"), " 225");
    EXPECT_EQ(label("Label40"), shownSpaceGroup("Fm3m CUBIC"));
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), "F");
    EXPECT_EQ(find<QComboBox>("Combo2")->currentText(), "abc");
    EXPECT_EQ(label("Label49"), path);
    // 1/4.05 = 0.2469.
    EXPECT_EQ(text("Text8"), "0.2469");
}

TEST_F(CellFileWindowTest, cancellingChangesNothing)
{
    start();
    type("Text1", "3");
    menu("DATA_SAVE");
    menu("DATA_LOAD");
    // No answer is queued, so each dialog is cancelled, yet both were still asked.
    EXPECT_EQ(dialogs->asked.size(), 2);
    EXPECT_EQ(text("Text1"), "3");
    EXPECT_EQ(label("Label49"), "");
}

TEST_F(CellFileWindowTest, theFilesLetterAndSettingWin)
{
    start();
    const QString path = folder.filePath("body-centred.cell");
    writeFile(path, "5,5,5,90,90,90,\"I\",225,\"bca\"\r\n");
    dialogs->answers = {path};
    menu("DATA_LOAD");
    EXPECT_EQ(state().LatticeType, 'I');
    EXPECT_EQ(find<QComboBox>("Combo1")->currentText(), "I");
    EXPECT_EQ(state().AxisSetting, "bca");
    EXPECT_EQ(label("Label40"), shownSpaceGroup("Fm3m CUBIC"));
}

TEST_F(CellFileWindowTest, unreadableFilesChangeNothing)
{
    start();
    type("Text1", "3");
    const QString garbage = folder.filePath("garbage.cell");
    writeFile(garbage, "4.05,4.05,hello\r\n");
    // A malformed line and a missing file must both be refused in the same way.
    for (const QString& path : {garbage, folder.filePath("missing.cell")}) {
        dialogs->answers = {path};
        menu("DATA_LOAD");
        EXPECT_EQ(text("Text1"), "3");
        EXPECT_EQ(label("Label49"), "");
        EXPECT_TRUE(main->statusText().contains("nothing was changed")) << main->statusText().toStdString();
    }
}

TEST_F(CellFileWindowTest, unwritablePathIsReported)
{
    start();
    dialogs->answers = {folder.filePath("no such folder/x.cell")};
    menu("DATA_SAVE");
    EXPECT_TRUE(main->statusText().contains("Could not write"));
    EXPECT_EQ(label("Label49"), "");
}

// On a full disk the old file stays and the status line says why nothing was saved.
TEST_F(CellFileWindowTest, saveOnAFullDiskKeepsTheOldFile)
{
    test::FullFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString path = disk.filePath("aluminium.cell");
    writeFile(path, "4,4,4,90,90,90,\"P\",1,\"abc\"\r\n");
    // The old file is written first, then the disk is filled so that the new, longer contents
    // cannot fit.
    disk.fill();
    start();
    type("Text1", "4.05");
    box("Text7")->setText("225");
    dialogs->answers = {path};
    menu("DATA_SAVE");
    EXPECT_EQ(contents(path), QByteArray("4,4,4,90,90,90,\"P\",1,\"abc\"\r\n"));
    EXPECT_TRUE(main->statusText().startsWith("Could not write " + path)) << main->statusText().toStdString();
    EXPECT_TRUE(main->statusText().contains("space", Qt::CaseInsensitive));
}
