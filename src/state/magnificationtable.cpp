/*
 * Keeps camera lengths and magnifications in parallel 1-based arrays, with slot 0 never used. find
 * and record match a length by exact float equality, so 250.4 never matches a stored 250. record
 * changes a matching entry or falls back to append, which refuses once Capacity entries are held.
 */
#include "state/magnificationtable.hpp"

#include "common/numtext.hpp"

namespace mirov {

std::optional<float> MagnificationTable::find(float CLength) const
{
    for (int i = 1; i <= count_; ++i)
        if (static_cast<float>(lengths_[i]) == CLength)
            return mags_[i];
    return std::nullopt;
}

MagnificationTable::Record MagnificationTable::record(float CLength, float ImageMag)
{
    for (int i = 1; i <= count_; ++i) {
        if (static_cast<float>(lengths_[i]) == CLength) {
            mags_[i] = ImageMag;
            return Record::Updated;
        }
    }
    // An empty result from toInt16 is reported as OutOfRange, and the table is left unchanged.
    const std::optional<int16_t> rounded = toInt16(CLength);
    if (!rounded)
        return Record::OutOfRange;
    return append(*rounded, ImageMag) ? Record::Appended : Record::Full;
}

bool MagnificationTable::append(int16_t cameraLength, float magnification)
{
    if (count_ >= Capacity)
        return false;
    // count_ is raised first so the new entry lands in slot count_, keeping entries 1-based.
    ++count_;
    lengths_[count_] = cameraLength;
    mags_[count_] = magnification;
    return true;
}

} // namespace mirov
