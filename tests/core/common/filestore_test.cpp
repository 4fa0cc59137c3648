/*
 * Checks the file storage helpers against a real temporary folder. It covers where parameter files
 * go, whether an atomic write replaces a file completely or leaves the old one untouched, and how
 * reads refuse unsuitable files. The fixture owns a QTemporaryDir created for each test. put and
 * get write and read raw bytes around the calls under test, and entries lists the folder with
 * hidden files included, so any leftover temporary file shows up. A full disk is staged by a
 * file-size limit, by /dev/full and by a small mounted file system, because a short write and a
 * failed flush fail at different points.
 */
#include "core/common/filestore.hpp"
#include "support/fullfilesystem.hpp"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace mirov {
namespace {

class FileStoreTest : public testing::Test {
protected:
    // Every helper builds its paths inside this folder, so a test cannot run if the folder was not
    // created.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString path(const QString& name) const { return folder_.filePath(name); }

    static void put(const QString& path, const QByteArray& contents)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(contents), contents.size());
    }

    static QByteArray get(const QString& path)
    {
        QFile file(path);
        // A fixed marker instead of an empty array lets a missing file be told apart from an empty
        // one in comparisons.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // QDir::Hidden is included so that a dot-named temporary file left behind by a write would
    // still be counted.
    QStringList entries() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder_;
};

TEST_F(FileStoreTest, parameterFilesLiveInTheChosenFolder)
{
    // The current folder is saved and put back at the end, because the parameter folder is
    // process-wide state that later tests see.
    const QString testFolder = parameterFolder();
    setParameterFolder(folder_.path());
    EXPECT_EQ(parameterFilePath("Parameter_for_MIROV"), folder_.path() + "/Parameter_for_MIROV");
    // An empty folder falls back to the user's documents location, as the next check shows.
    setParameterFolder(QString());
    EXPECT_EQ(parameterFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    setParameterFolder(testFolder);
}

TEST_F(FileStoreTest, writeReplacesTheWholeFileAndLeavesNoTemporary)
{
    const QString file = path("cell.txt");
    put(file, QByteArray(1000, 'o'));
    ASSERT_TRUE(writeFileAtomically(file, "new\r\n"));
    EXPECT_EQ(get(file), "new\r\n");
    // Only the target remains, so the temporary used for the write did not survive it.
    EXPECT_EQ(entries(), QStringList{"cell.txt"});
}

TEST_F(FileStoreTest, writeIntoAMissingFolderFails)
{
    EXPECT_FALSE(writeFileAtomically(path("missing/cell.txt"), "x"));
    // The write must not create the parent folder on its way.
    EXPECT_FALSE(QFile::exists(path("missing")));
}

// A file size limit makes the write fail half-way, as a full disk would.
TEST_F(FileStoreTest, failedWriteLeavesTheOldFileWhole)
{
    const QString file = path("cell.txt");
    put(file, "old contents\r\n");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // 4096 bytes is far below the 1 MiB (1 << 20 bytes) written next, so the write stops part-way.
    small.rlim_cur = 4096;
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; ignoring it makes
    // the write return an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = static_cast<bool>(writeFileAtomically(file, QByteArray(1 << 20, 'n')));
    // The limit and the handler are restored before any assertion, so a failing check cannot leave
    // them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(get(file), "old contents\r\n");
    EXPECT_EQ(entries(), QStringList{"cell.txt"});
}

// A full disk shows only when the buffered bytes are flushed.
TEST_F(FileStoreTest, aFailingFlushIsReported)
{
    QFile full("/dev/full");
    if (!full.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no /dev/full here";
    // writeAndFlush reports a problem as non-empty text; an empty result would mean the flush
    // succeeded.
    EXPECT_FALSE(writeAndFlush(full, "a few bytes\r\n").isEmpty());
}

// On a full file system a small file fits Qt's buffer: the write seems to succeed and only
// the flush fails. The old file stays whole and no temporary file is left.
TEST_F(FileStoreTest, fullDiskKeepsTheOldFile)
{
    test::FullFileSystem disk;
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small file system here";
    const QString file = disk.filePath("cell.txt");
    put(file, "old contents\r\n");
    disk.fill();
    // 30 bytes fits in the write buffer and 100000 bytes does not, so both a flush-time failure
    // and a write-time failure are covered, and both must end the same way.
    for (qsizetype size : {qsizetype{30}, qsizetype{100000}}) {
        const FileWrite w = writeFileAtomically(file, QByteArray(size, 'n'));
        EXPECT_FALSE(w) << size;
        // The problem text must mention space, so the user can tell the disk is full.
        EXPECT_TRUE(w.problem.contains("space", Qt::CaseInsensitive)) << w.problem.toStdString();
        EXPECT_EQ(get(file), "old contents\r\n");
        EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files), QStringList{"cell.txt"});
    }
}

TEST_F(FileStoreTest, readRefusesMissingFoldersAndTooLargeFiles)
{
    const QString file = path("data.txt");
    const QByteArray hundred(100, 'd');
    put(file, hundred);
    put(path("empty.txt"), "");

    // A file exactly at the limit passes and one byte over fails, an empty file passes a zero
    // limit, and a missing file or a folder fails.
    const struct {
        QString path;
        qint64 maxBytes;
        bool ok;
    } cases[] = {
        {file, 100, true},
        {file, 99, false},
        {file, 0, false},
        {path("empty.txt"), 0, true},
        {path("nothing.txt"), 100, false},
        {folder_.path(), 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " max " + std::to_string(c.maxBytes));
        // The buffer starts with a marker, so a refused read can be shown to leave it untouched.
        QByteArray contents = "before";
        EXPECT_EQ(readWholeFile(c.path, contents, c.maxBytes), c.ok);
        if (c.ok)
            EXPECT_EQ(contents, get(c.path));
        else
            EXPECT_EQ(contents, "before");
    }
}

} // namespace
} // namespace mirov
