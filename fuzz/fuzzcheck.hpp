#pragma once
// What the fuzz targets share: a broken property aborts with its reason, so libFuzzer
// reports it like a crash and keeps the input; readers that take a path get the input
// as a file in a private temporary folder.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (0)

namespace mirov::fuzz {

// In memory where the system has /dev/shm: on a disk, replacing a file each run waits
// for the disk (ext4 flushes a file rewritten in place; QSaveFile syncs).
class ScratchFolder {
public:
    ScratchFolder() : dir_(base() + "/mirov-fuzz-XXXXXX") { FUZZ_CHECK(dir_.isValid()); }

    QString path(const QString& name) const { return dir_.filePath(name); }

    // Writes the bytes as file `name` (replacing it) and returns its path.
    QString write(const QString& name, const void* data, std::size_t size) const
    {
        const QString path = this->path(name);
        std::FILE* f = std::fopen(path.toLocal8Bit().constData(), "wb");
        FUZZ_CHECK(f);
        FUZZ_CHECK(size == 0 || std::fwrite(data, 1, size, f) == size);
        FUZZ_CHECK(std::fclose(f) == 0);
        return path;
    }

private:
    static QString base()
    {
        const QFileInfo shm("/dev/shm");
        return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    }

    QTemporaryDir dir_;
};

} // namespace mirov::fuzz
