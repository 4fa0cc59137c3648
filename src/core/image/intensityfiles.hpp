#pragma once
// The intensity data files: the measured reflections of the lattice, renumbered about a
// chosen centre index, with their spacings, as plain rows, Friedel pairs or sets of four.

#include "core/measure/lattice.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace mirov::image {

// The base spacings (Å), the angle between them (degrees) and the indices given to the
// marked centre spot: lattice point (h, k) is written as (h + hc, k + kc).
struct IndexFrame {
    float d10 = 0, d01 = 0, gamma = 0;
    int16_t hc = 0, kc = 0;
};

// d10 = Cconst/D1, d01 = Cconst/D2, gamma from the triangle of D1, D2, D1D2 (mm);
// hc = kc = 0. Nullopt when D1 or D2 is 0.
std::optional<IndexFrame> intensityStartFrame(float Cconst, float D1, float D2, float D1D2);

// Largest |hc| or |kc| for which every index the files compute (h + hc, -h - 2 hc and
// their negatives, h from -50 to 50) stays within 16 bits.
inline constexpr int MaxCentreIndex = 16358;

// d(H, K) in Å from the frame's d10, d01 and gamma, in double precision rounded to a
// single; 10000 for (0, 0). Nullopt when the radicand is not positive and finite
// (gamma 0 or 180, or a base spacing of 0).
std::optional<float> latticeSpacing(const IndexFrame& frame, int H, int K);

enum class IntensityLayout {
    Plain,       // every measured reflection
    FriedelPair, // (H, K) with (-H, -K), both measured
    FourSpots,   // (±H, ±K), all four measured
};

struct IntensityFile {
    std::string contents; // header and rows, CR LF line ends; empty when refused
    int rows = 0;
    std::string problem;  // why no file can be made; empty when it can
};

// The whole file text. Each pair or set of four is written once, at the member met
// first with h outer and k inner; the lattice is only read. Refused when any row
// written would have no spacing.
IntensityFile intensityFile(const measure::ReflectionLattice& lattice, const IndexFrame& frame,
                            IntensityLayout layout);

} // namespace mirov::image
