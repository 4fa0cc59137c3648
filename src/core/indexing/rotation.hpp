#pragma once
// The in-plane rotation that turns the calculated pattern of a chosen solution onto the
// observed direction of its first reflection.

#include "core/crystal/cell.hpp"

#include <optional>

namespace mirov::indexing {

struct Rotation {
    float H0 = 0, K0 = 0, L0 = 0; // reference reflection of the zone
    float Rangle = 0;             // radians
};

// The angle between the first reflection (h1 k1 l1) and the zone's reference reflection,
// from their scalar and triple products, less the observed direction AngleObserved.
// nullopt when a length involved is zero (no cell, no camera constant, a zero axis).
std::optional<Rotation> RotationCalc(const crystal::Cell& cell, const crystal::ReciprocalCell& rec,
                                     float U, float V, float W, float SelH1, float SelK1,
                                     float SelL1, float Cconst, float AngleObserved);

} // namespace mirov::indexing
