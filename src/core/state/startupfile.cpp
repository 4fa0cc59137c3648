/*
 * Reads and writes the start-up file through ListReader and ListLine. Reading stops at the first
 * unsound pair or when the table is full, and keeps the entries taken so far along with a message
 * in problem. Writing checks every value before anything reaches the disk.
 */
#include "core/state/startupfile.hpp"

#include "core/common/filestore.hpp"
#include "core/common/listfile.hpp"
#include "core/common/numtext.hpp"

#include <cmath>

namespace mirov {

StartupFile readStartupFile(const QString& path)
{
    StartupFile result;
    QByteArray bytes;
    // When readWholeFile fails, found stays false and everything else is left empty.
    if (!readWholeFile(path, bytes, 1 << 20))
        return result;
    result.found = true;

    ListReader reader(bytes.toStdString());
    // An empty file counts as found, with no ImageMagO and no problem.
    if (reader.atEnd())
        return result;
    // A value a single cannot hold is refused like a typed one.
    const std::optional<double> first = reader.number();
    result.ImageMagO = first ? toSingle(*first) : std::nullopt;
    if (!result.ImageMagO) {
        result.problem = "its first value is not a number of a usable size";
        return result;
    }
    int entry = 0;
    while (!reader.atEnd()) {
        ++entry;
        const std::optional<double> length = reader.number();
        // If no length is read, its magnification is not read either, and any missing or
        // unconvertible part turns the pair into OutOfRange. For example, a third line "-5,0.03"
        // ends reading with "entry 2 and after".
        const std::optional<double> read = length ? reader.number() : std::nullopt;
        const std::optional<float> mag = read ? toSingle(*read) : std::nullopt;
        const MagnificationTable::Record r =
            mag ? result.table.record(*length, *mag) : MagnificationTable::Record::OutOfRange;
        if (r == MagnificationTable::Record::OutOfRange) {
            result.problem = QString("entry %1 and after are not sound").arg(entry);
            break;
        }
        if (r == MagnificationTable::Record::Full) {
            result.problem = QString("entries beyond %1 camera lengths were skipped").arg(MagnificationTable::Capacity);
            break;
        }
    }
    return result;
}

FileWrite writeStartupFile(const QString& path, float ImageMagO, const MagnificationTable& table)
{
    // The reader refuses what is not finite, so it is never written.
    bool finite = std::isfinite(ImageMagO);
    // The whole text is built before the check, so a non-finite value means nothing is written at
    // all; lengths are written as integers.
    std::string text = ListLine().num(ImageMagO).str();
    for (int j = 1; j <= table.MagCount(); ++j) {
        finite = finite && std::isfinite(table.MagTable(j));
        text += ListLine().num(static_cast<int>(table.CLengthTable(j))).num(table.MagTable(j)).str();
    }
    if (!finite)
        return {"a magnification is not a finite number"};
    return writeFileAtomically(path, QByteArray::fromStdString(text));
}

} // namespace mirov
