#pragma once
// Correction of an elliptically stretched recording: each observed distance becomes a
// vector in the pattern plane, its component across the long axis is multiplied by the
// long/short ratio, and the corrected distance is the vector's new length.

namespace mirov::indexing {

struct DistortionInput {
    float D1o = 0, D2o = 0, D1D2o = 0; // observed distances, mm
    float D1phi = 0;                   // direction of d1, degrees
    float EllipseAngle = 0;            // long-axis direction, degrees
    float EllipseRatio = 0;            // long/short
    int D2Side = 1;                    // d2 counter-clockwise (1) or clockwise (-1) of d1
};

struct DistortionResult {
    float D2phi = 0, D1D2phi = 0; // directions of d2 and of d3, degrees
    float D1 = 0, D2 = 0, D1D2 = 0; // corrected distances, mm
    // False when a ratio or distance took a value beyond single precision (or 0 / 0).
    bool finite() const;
};

// The directions of d2 and d3 follow from the triangle of the three distances, turned
// from d1 to the side of d2. With a distance of 0 there is no triangle: everything stays 0.
DistortionResult Distortion(const DistortionInput& in);

} // namespace mirov::indexing
