#pragma once
// The reflection lattice of a recorded pattern: for every h, k from -50 to 50 (h steps of
// the Diff 1 vector, k steps of the Diff 2 vector, 0 0 the centre) where the reflection
// was found and what was measured there.

#include <array>
#include <cstddef>
#include <cstdint>

namespace mirov::measure {

class ReflectionLattice {
public:
    static constexpr int Limit = 50;
    static constexpr int Side = 2 * Limit + 1;

    enum State : int16_t { Nothing = 0, IntensityMeasured = 1, PositionFound = 2 };

    template <class T> class Array {
    public:
        T& operator()(int h, int k) { return cells_[index(h, k)]; }
        const T& operator()(int h, int k) const { return cells_[index(h, k)]; }
        void fill(T v) { cells_.fill(v); }

    private:
        static std::size_t index(int h, int k)
        {
            return static_cast<std::size_t>(h + Limit) * Side + static_cast<std::size_t>(k + Limit);
        }
        std::array<T, Side * Side> cells_{};
    };

    static bool holds(int h, int k)
    {
        return h >= -Limit && h <= Limit && k >= -Limit && k <= Limit;
    }

    Array<float> SpotX, SpotY;       // position as found, display pixels
    Array<float> SpotXCor, SpotYCor; // the same after the distortion correction
    Array<int16_t> SpotState;
    Array<float> SpotSum;  // background-subtracted intensity over the box
    Array<float> SpotBack; // mean of the four box corners
    Array<float> SpotPeak; // highest pixel in the box
    Array<float> SpotAve;  // SpotSum per pixel of the box
};

} // namespace mirov::measure
