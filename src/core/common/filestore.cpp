#include "core/common/filestore.hpp"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace mirov {
namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

QString parameterFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void setParameterFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString parameterFilePath(const QString& fileName)
{
    return parameterFolder() + QLatin1Char('/') + fileName;
}

QString writeAndFlush(QFileDevice& file, const QByteArray& contents)
{
    if (file.write(contents) != contents.size() || !file.flush() || file.error() != QFileDevice::NoError)
        return file.errorString();
    return {};
}

FileWrite writeFileAtomically(const QString& path, const QByteArray& contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {file.errorString()};
    // Qt's commit() renames even after a failed flush, so the flush is checked first.
    if (QString problem = writeAndFlush(file, contents); !problem.isEmpty()) {
        file.cancelWriting();
        file.commit(); // only removes the temporary file
        return {problem};
    }
    if (!file.commit() || file.error() != QFileDevice::NoError)
        return {file.errorString()};
    return {};
}

bool readWholeFile(const QString& path, QByteArray& contents, qint64 maxBytes)
{
    QFile file(path);
    if (maxBytes < 0 || !file.open(QIODevice::ReadOnly))
        return false;
    if (!file.isSequential() && file.size() > maxBytes)
        return false;
    // Reading in chunks up to one byte past the limit tells a too-long file (or a
    // pipe whose size is unknown) from one that fits, without a huge allocation.
    QByteArray data;
    while (data.size() <= maxBytes) {
        const QByteArray chunk = file.read(std::min<qint64>(1 << 16, maxBytes + 1 - data.size()));
        if (chunk.isEmpty())
            break;
        data += chunk;
    }
    if (data.size() > maxBytes || file.error() != QFileDevice::NoError)
        return false;
    contents = std::move(data);
    return true;
}

} // namespace mirov
