#pragma once
// The expanded measurement: every reflection of the lattice spanned by the marked centre
// and the one-step cells (1,0) and (0,1) is boxed, integrated, searched, refined and
// accepted or rejected; the accepted neighbours give the mean lattice spacings.

#include "core/measure/integration.hpp"
#include "core/measure/lattice.hpp"
#include "core/measure/pixels.hpp"

#include <functional>

namespace mirov::measure {

struct ExpandSettings {
    int HMin = -50, HMax = 50, KMin = -50, KMax = 50; // within the lattice's ±50
    float Rmin = 2;          // least peak-to-background ratio
    int EdgeAvoid = 0;       // pixels a peak must stay inside its box
    float Imin = 0, Imax = 256; // accepted peak values
    int16_t LsmRange = 0;    // refine positions when above 0
    float centreX1 = 0, centreY1 = 0, centreX2 = 0, centreY2 = 0; // the centre's box
    int width = 0, height = 0; // the measurable image, pixels: boxes stay wholly inside
    bool correct = false;    // distortion correction of the found positions
    float Distangle = 0, Distratio = 1;
    float M = 0;             // millimetres per image pixel
};

struct DistanceStats {
    int n = 0;
    float mean = 0, deviation = 0; // mm
};

struct ExpandResult {
    DistanceStats d1, d2, d3; // along h, along k, between (h+1,k) and (h,k+1)
};

// What the picture shows as the run goes, in the order it happens.
struct ExpandMarks {
    std::function<void(const Box&)> boxPlaced;          // green frame around the box
    std::function<void(float x, float y)> peakAccepted; // red circle
    std::function<void(float x1, float y1, float x2, float y2)> neighbours; // blue line
};

ExpandResult Expand(ReflectionLattice& lattice, const ExpandSettings& settings, Pixels I,
                    const ExpandMarks& marks);

} // namespace mirov::measure
