/*
 * Keeps camera-length and magnification pairs in parallel arrays numbered from 1, so an index of 0
 * can mean "not found". wholeLength first turns a length into positive whole millimetres, and find
 * and record then look it up by linear search.
 */
#include "core/state/magnificationtable.hpp"

#include "core/common/numtext.hpp"

namespace mirov {

std::optional<int16_t> MagnificationTable::wholeLength(double cameraLength)
{
    const std::optional<int16_t> length = toInt16(cameraLength);
    // Zero and negative lengths are refused in the same way as lengths toInt16 cannot convert.
    if (!length || *length <= 0)
        return std::nullopt;
    return length;
}

int MagnificationTable::indexOf(int16_t length) const
{
    for (int i = 1; i <= count_; ++i)
        if (lengths_[i] == length)
            return i;
    return 0;
}

std::optional<float> MagnificationTable::find(double cameraLength) const
{
    const std::optional<int16_t> length = wholeLength(cameraLength);
    const int i = length ? indexOf(*length) : 0;
    if (i == 0)
        return std::nullopt;
    return mags_[i];
}

MagnificationTable::Record MagnificationTable::record(double cameraLength, float ImageMag)
{
    const std::optional<int16_t> length = wholeLength(cameraLength);
    if (!length)
        return Record::OutOfRange;
    // A length already in the table keeps its place and only takes the new magnification.
    if (const int i = indexOf(*length)) {
        mags_[i] = ImageMag;
        return Record::Updated;
    }
    if (count_ >= Capacity)
        return Record::Full;
    // The first free slot is count_ + 1, so after three entries a new length goes to slot 4.
    ++count_;
    lengths_[count_] = *length;
    mags_[count_] = ImageMag;
    return Record::Appended;
}

} // namespace mirov
