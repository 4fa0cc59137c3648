#pragma once
// Image magnification (mm on the recording per image pixel) by camera length, kept for
// the whole run and in the start-up parameter file.

#include <array>
#include <cstdint>
#include <optional>

namespace mirov {

class MagnificationTable {
public:
    static constexpr int Capacity = 100;

    int MagCount() const { return count_; }
    // Entries are numbered 1..MagCount.
    int16_t CLengthTable(int i) const { return lengths_[i]; }
    float MagTable(int i) const { return mags_[i]; }

    // Magnification of the first entry whose camera length equals CLength exactly.
    std::optional<float> find(float CLength) const;

    enum class Record { Updated, Appended, Full, OutOfRange };
    // Sets the first entry equal to CLength, or appends (CLength rounded half to even).
    // A table already holding Capacity entries, or a length beyond 16 bits, is left
    // unchanged.
    Record record(float CLength, float ImageMag);

    // Appends an entry as read from the file; false when the table is full.
    bool append(int16_t cameraLength, float magnification);

private:
    int count_ = 0;
    std::array<int16_t, Capacity + 1> lengths_{}; // slot 0 unused
    std::array<float, Capacity + 1> mags_{};
};

} // namespace mirov
