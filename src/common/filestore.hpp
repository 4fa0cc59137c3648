#pragma once
// Where the program keeps its parameter files, and how every file is written.

#include <QByteArray>
#include <QString>

namespace mirov {

// The user's documents folder, or the folder a test set with setParameterFolder.
QString parameterFolder();
void setParameterFolder(const QString& folder); // empty restores the documents folder
QString parameterFilePath(const QString& fileName);

// Writes the whole file through a temporary file in the same folder renamed over the
// old one, so a failed write never leaves half a file. False when anything failed.
bool writeFileAtomically(const QString& path, const QByteArray& contents);

// Reads a whole file of at most maxBytes. False when it is missing, unreadable or larger;
// contents then stay as they were.
bool readWholeFile(const QString& path, QByteArray& contents, qint64 maxBytes = 64 << 20);

} // namespace mirov
