#pragma once
// Where the low-index directions of a crystal lie around the beam: polar angle θ from the
// zone axis, azimuth φ in the orientation of the calculated pattern, the holder tilts, and
// the azimuthal projection onto the unit disc of the map.

#include "core/crystal/cell.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace mirov::zaxis {

// Indices of a direction [u v w] or a reflection (h k l), as 32-bit floats.
struct Indices {
    float u = 0, v = 0, w = 0;
};

// Holder tilts, degrees.
struct Tilts {
    float TiltRot = 0; // tilt axis rotation
    float TiltX = 0;   // holder (X) tilt
    float TiltY = 0;   // stage (Y) tilt
};

// Everything the angles of a direction depend on.
struct MapGeometry {
    crystal::Cell cell;
    crystal::ReciprocalCell rec;
    Indices centre;    // the zone axis [U V W]
    Indices reference; // the reflection (H0 K0 L0) that sets φ = 0 before the rotation
    float Rangle = 0;  // rotation of the pattern, radians
    Tilts tilts;
};

// Polar angle from the beam and azimuth on the map, radians.
struct Polar {
    float theta = 0;
    float phi = 0;
};

// The reflection the calculated pattern takes as its reference for the zone [U V W]:
// (W, W, -(U+V)), or (0, 0, 1) when W = 0. Both lie in the zone.
Indices patternReference(Indices zone);

// θ and φ of the direction d after the tilts; nullopt when d or the zone axis has no
// length in the cell, or anything on the way is not a finite number.
std::optional<Polar> directionAngles(const MapGeometry& g, Indices d);

// Turns (θ, φ) by the X tilt about x, then the Y tilt about y, both about axes rotated by
// TiltRot. Radians in and out.
void TiltCalc(float& theta, float& phi, const Tilts& tilts);

// Distance from the map centre: sin θ (orthographic), or θ / 90° with "Theta as latitude",
// where the southern half folds onto the same disc.
float projectionRadius(float theta, bool thetaAsLatitude);

// Beyond this polar angle (radians) a direction is on the southern half.
inline constexpr float SouthernTheta = 1.571f;

struct Mark {
    int16_t u, v, w;
    float x, y;    // on the map, unit circle = 90°
    bool southern; // more than 90° from the zone axis
};

// Index ranges of the map: u from -UMax to UMax, and so on.
struct Ranges {
    int16_t UMax = 1, VMax = 1, WMax = 1;
};

// Every direction in the ranges except those with all indices even ([2 2 0] is left to
// [1 1 0], while [3 0 3] stays beside [1 0 1]), in u, v, w order, with its place on the
// map. Directions without angles (no cell, zero zone axis) are left out.
std::vector<Mark> zoneAxisMarks(const MapGeometry& g, Ranges ranges, bool thetaAsLatitude);

} // namespace mirov::zaxis
