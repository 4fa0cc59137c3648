#pragma once
// Image magnification (mm on the recording per image pixel) by camera length, kept for
// the whole run and in the start-up parameter file.

#include <array>
#include <cstdint>
#include <optional>

namespace mirov {

// One entry per camera length in whole millimetres, as the camera-length box shows it.
// Callers pass the box's value, not the length in force: that one follows from the
// rounded camera constant (30.08 / 0.02507 = 1199.84 for a shown 1200).
class MagnificationTable {
public:
    static constexpr int Capacity = 100;

    int MagCount() const { return count_; }
    // Entries are numbered 1..MagCount.
    int16_t CLengthTable(int i) const { return lengths_[i]; }
    float MagTable(int i) const { return mags_[i]; }

    // Magnification of the entry for cameraLength, rounded half to even to whole mm.
    std::optional<float> find(double cameraLength) const;

    enum class Record { Updated, Appended, Full, OutOfRange };
    // Replaces the magnification of the entry for cameraLength (rounded half to even),
    // or appends one. A full table, or a length that does not round to 1..32767 mm, is
    // left unchanged.
    Record record(double cameraLength, float ImageMag);

private:
    static std::optional<int16_t> wholeLength(double cameraLength);
    int indexOf(int16_t length) const; // 0 when absent

    int count_ = 0;
    std::array<int16_t, Capacity + 1> lengths_{}; // slot 0 unused
    std::array<float, Capacity + 1> mags_{};
};

} // namespace mirov
