#pragma once
// Where the program keeps its parameter files, and how every file is written.

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace mirov {

// The user's documents folder, or the folder a test set with setParameterFolder.
QString parameterFolder();
void setParameterFolder(const QString& folder); // empty restores the documents folder
QString parameterFilePath(const QString& fileName);

// The outcome of a write: empty when the whole file was written, else why not.
struct FileWrite {
    QString problem;
    explicit operator bool() const { return problem.isEmpty(); }
};

// Writes the whole file through a temporary file in the same folder renamed over the
// old one. Every write, the flush and the rename are checked (a full disk shows only at
// the flush); on any failure the old file stays whole and the temporary file is removed.
FileWrite writeFileAtomically(const QString& path, const QByteArray& contents);

// Writes everything to an open file and flushes it; empty, or why it failed.
QString writeAndFlush(QFileDevice& file, const QByteArray& contents);

// Reads a whole file of at most maxBytes. False when it is missing, unreadable or larger;
// contents then stay as they were.
bool readWholeFile(const QString& path, QByteArray& contents, qint64 maxBytes = 64 << 20);

} // namespace mirov
