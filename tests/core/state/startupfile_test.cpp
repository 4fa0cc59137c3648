/*
 * Tests the camera-length magnification table, then the reading and writing of the startup file
 * that stores it. Table entries are keyed by camera length rounded to whole millimetres, and each
 * recording reports whether it appended, updated, was refused as full or was refused as out of
 * range. The file holds a default magnification on its first line, then one "length,magnification"
 * line per entry, each ending in CRLF. Reading keeps what comes before the first unsound line and
 * reports a problem. Writing refuses values that are not finite and leaves any earlier file
 * untouched.
 */
#include "core/state/startupfile.hpp"

#include "core/common/filestore.hpp"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

using namespace mirov;

namespace {

// Writes the given bytes to a fixed file name in the temporary directory; WriteOnly truncates, so
// a later call in the same directory replaces the earlier contents.
QString writeFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("Parameter_for_MIROV");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

} // namespace

// One entry per camera length in whole millimetres: the length in force of a shown 1200
// (30.08 / 0.02507 = 1199.84) and a half rounded to even are the entry of 1200.
TEST(MagnificationTableTest, oneEntryPerWholeCameraLength)
{
    MagnificationTable t;
    EXPECT_EQ(t.record(1200, 25), MagnificationTable::Record::Appended);
    EXPECT_EQ(t.record(800, 30), MagnificationTable::Record::Appended);
    EXPECT_EQ(t.record(1200, 26), MagnificationTable::Record::Updated);
    EXPECT_EQ(t.record(30.08f / 0.02507f, 27), MagnificationTable::Record::Updated);
    EXPECT_EQ(t.record(1199.5f, 28), MagnificationTable::Record::Updated);
    ASSERT_EQ(t.MagCount(), 2);
    EXPECT_EQ(t.CLengthTable(1), 1200);
    EXPECT_EQ(t.MagTable(1), 28);
    EXPECT_EQ(t.find(1200), 28);
    // 800.5 rounds half to even, giving 800, so it finds that entry's 30; 801 has no entry, so
    // find yields nothing.
    EXPECT_EQ(t.find(800.5f), 30);
    EXPECT_FALSE(t.find(801));
}

TEST(MagnificationTableTest, fullTableAndHugeLengthsChangeNothing)
{
    MagnificationTable t;
    for (int i = 1; i <= MagnificationTable::Capacity; ++i)
        ASSERT_EQ(t.record(static_cast<float>(i), 1), MagnificationTable::Record::Appended);
    EXPECT_EQ(t.record(5000, 1), MagnificationTable::Record::Full);
    // In a full table a length already present is still updated, and the count stays at Capacity.
    EXPECT_EQ(t.record(50, 9), MagnificationTable::Record::Updated);
    EXPECT_EQ(t.MagCount(), MagnificationTable::Capacity);

    MagnificationTable small;
    // Lengths of zero, negative lengths and lengths as large as 40000 are refused without adding
    // an entry.
    for (double length : {40000.0, 0.0, -800.0})
        EXPECT_EQ(small.record(length, 1), MagnificationTable::Record::OutOfRange) << length;
    EXPECT_EQ(small.MagCount(), 0);
    EXPECT_FALSE(small.find(0));
}

TEST(StartupFileTest, defaultMagnificationOnly)
{
    QTemporaryDir dir;
    // A file with only the first line gives the default magnification, no entries and no problem.
    const StartupFile f = readStartupFile(writeFile(dir, "1.5\r\n"));
    EXPECT_TRUE(f.found);
    EXPECT_EQ(f.ImageMagO, 1.5f);
    EXPECT_EQ(f.table.MagCount(), 0);
    EXPECT_TRUE(f.problem.isEmpty());
}

TEST(StartupFileTest, missingFileIsSimplyAbsent)
{
    QTemporaryDir dir;
    // A missing file is not an error: nothing is found and no problem is reported.
    const StartupFile f = readStartupFile(dir.filePath("nothing"));
    EXPECT_FALSE(f.found);
    EXPECT_FALSE(f.ImageMagO);
    EXPECT_TRUE(f.problem.isEmpty());
}

TEST(StartupFileTest, writeThenReadRoundTrip)
{
    QTemporaryDir dir;
    MagnificationTable t;
    t.record(1200, 25);
    // 0.125 is exact in binary, so its written text "0.125" reads back equal.
    t.record(800, 0.125f);
    const QString path = dir.filePath("Parameter_for_MIROV");
    ASSERT_TRUE(writeStartupFile(path, 1.5f, t));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1.5\r\n1200,25\r\n800,0.125\r\n"));

    const StartupFile back = readStartupFile(path);
    EXPECT_EQ(back.ImageMagO, 1.5f);
    ASSERT_EQ(back.table.MagCount(), 2);
    // CLengthTable and MagTable count from 1, so index 2 is the second recorded length, 800.
    EXPECT_EQ(back.table.CLengthTable(2), 800);
    EXPECT_EQ(back.table.MagTable(2), 0.125f);
}

// Files that repeat a camera length: the last magnification wins, and the next write
// holds one line for it.
TEST(StartupFileTest, repeatedCameraLengthsFoldIntoOneEntry)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "1.5\r\n1200,25\r\n800,4\r\n1200,26\r\n1200,27\r\n");
    const StartupFile f = readStartupFile(path);
    EXPECT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
    ASSERT_EQ(f.table.MagCount(), 2);
    EXPECT_EQ(f.table.find(1200), 27);
    EXPECT_EQ(f.table.find(800), 4);

    // The rewrite keeps 1200 in its first position, holding the last magnification read, 27.
    ASSERT_TRUE(writeStartupFile(path, *f.ImageMagO, f.table));
    QFile back(path);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("1.5\r\n1200,27\r\n800,4\r\n"));
}

// Read as far as it is sound, and say what was skipped.
TEST(StartupFileTest, unsoundFilesAreReadAsFarAsTheyGo)
{
    QTemporaryDir dir;
    // Each case gives the entries kept before the first unsound line and whether the default
    // survived; anything after that line is dropped, so the "800,3" after "rubbish" is not read.
    const struct {
        QByteArray bytes;
        int entries;
        bool hasDefault;
    } cases[] = {
        {"2\r\n1200,25\r\nrubbish\r\n800,3\r\n", 1, true},
        {"2\r\n1200,25\r\n99999,3\r\n", 1, true},
        {"2\r\n1200,25\r\n0,3\r\n", 1, true},
        {"2\r\n1200\r\n", 0, true},
        {"x\r\n1200,25\r\n", 0, false},
        {"1e300\r\n1200,25\r\n", 0, false}, // beyond a single
        {"2\r\n1200,25\r\n800,1e39\r\n", 1, true},
        {QByteArray("\x01\x02\xff", 3), 0, false},
    };
    for (const auto& c : cases) {
        const StartupFile f = readStartupFile(writeFile(dir, c.bytes));
        EXPECT_EQ(f.table.MagCount(), c.entries) << c.bytes.toStdString();
        EXPECT_EQ(f.ImageMagO.has_value(), c.hasDefault) << c.bytes.toStdString();
        EXPECT_FALSE(f.problem.isEmpty()) << c.bytes.toStdString();
    }

    // 101 distinct lengths: only 100 entries are kept, and the overflow is reported.
    QByteArray many = "1\r\n";
    for (int i = 1; i <= 101; ++i)
        many += QByteArray::number(i) + ",2\r\n";
    const StartupFile f = readStartupFile(writeFile(dir, many));
    EXPECT_EQ(f.table.MagCount(), 100);
    EXPECT_FALSE(f.problem.isEmpty());
}

TEST(StartupFileTest, unwritableFolderFailsAndLeavesNoFile)
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the write fails and no file appears.
    const QString path = dir.filePath("missing/Parameter_for_MIROV");
    EXPECT_FALSE(writeStartupFile(path, 1, MagnificationTable{}));
    EXPECT_FALSE(QFile::exists(path));
}

// Nothing that is not finite is ever written: the file would be refused at the next start.
TEST(StartupFileTest, valuesThatAreNotFiniteAreNotWritten)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, "2\r\n1200,25\r\n");
    MagnificationTable t;
    t.record(1200, 25);
    // An infinite default or a NaN magnification makes the write fail, and the earlier contents
    // stay as they were.
    EXPECT_FALSE(writeStartupFile(path, std::numeric_limits<float>::infinity(), t));
    t.record(800, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(writeStartupFile(path, 2, t));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("2\r\n1200,25\r\n"));
}
