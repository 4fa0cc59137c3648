/*
 * Reads and writes the start-up parameter file: a list of numbers whose first is ImageMagO,
 * followed by camera-length and magnification pairs kept in a MagnificationTable. Reading keeps
 * every pair accepted before a bad pair or a full table, and then describes why it stopped in
 * problem. Writing rebuilds the whole text and replaces the file through writeFileAtomically.
 */
#include "state/startupfile.hpp"

#include "common/filestore.hpp"
#include "common/listfile.hpp"

namespace mirov {

StartupFile readStartupFile(const QString& path)
{
    StartupFile result;
    QByteArray bytes;
    if (!readWholeFile(path, bytes, 1 << 20))
        return result;
    // found stays false only when the file cannot be read, so a present but empty file still
    // counts as found.
    result.found = true;

    ListReader reader(bytes.toStdString());
    if (reader.atEnd())
        return result;
    result.ImageMagO = reader.number();
    if (!result.ImageMagO) {
        result.problem = "its first value is not a number";
        return result;
    }
    int entry = 0;
    while (!reader.atEnd()) {
        ++entry;
        const std::optional<double> length = reader.number();
        // A missing length skips reading the magnification, and either gap is treated as
        // OutOfRange, which ends the loop with entry as the first unsound pair.
        const std::optional<double> mag = length ? reader.number() : std::nullopt;
        const MagnificationTable::Record r =
            mag ? result.table.record(*length, static_cast<float>(*mag)) : MagnificationTable::Record::OutOfRange;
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

bool writeStartupFile(const QString& path, float ImageMagO, const MagnificationTable& table)
{
    std::string text = ListLine().num(ImageMagO).str();
    for (int j = 1; j <= table.MagCount(); ++j)
        text += ListLine().num(static_cast<int>(table.CLengthTable(j))).num(table.MagTable(j)).str();
    return writeFileAtomically(path, QByteArray::fromStdString(text));
}

} // namespace mirov
