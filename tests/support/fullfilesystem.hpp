#pragma once
// A small file system of our own that a test fills to the last byte, to see what the
// writers do on a full disk. It needs the right to mount (root); without it the test
// skips.

#include <QFile>
#include <QTemporaryDir>

#include <sys/mount.h>

namespace mirov::test {

class FullFileSystem {
public:
    FullFileSystem() { mounted_ = dir_.isValid() && ::mount("tmpfs", path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") == 0; }
    ~FullFileSystem()
    {
        if (mounted_)
            ::umount2(path().toLocal8Bit().constData(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Takes every free byte.
    void fill() const
    {
        QFile filler(filePath(".filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(512, 'f');
        while (filler.write(block) == block.size()) {
        }
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace mirov::test
