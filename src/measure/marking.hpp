#pragma once
// The geometry of a marked pattern: the distortion correction of a marked reflection, the
// direction of d1 and the three distances in millimetres.

namespace mirov::measure {

struct Point {
    float x = 0, y = 0;
};

// Stretches the offset from the centre across the axis at Distangle degrees (clockwise
// from the horizontal, y of the picture downwards) by Distratio. With Distratio 1 the
// offset comes back mirrored in y, which keeps every distance.
Point CorrectMarked(Point marked, Point centre, float Distangle, float Distratio);

// Direction of d1 in radians, counter-clockwise from +x of the screen (y up); 0 when the
// reflection is straight above or below the centre.
float ObservedAngle(Point diff1, Point centre);

struct Distances {
    float D1 = 0, D2 = 0, D1D2 = 0; // mm
    float Derror = 0;               // mm, 5 % of D1
    float Angle1 = 0;               // direction of the Diff 1 offset, y down, 0..2π
};

// The distances of one lattice step along Diff 1 and Diff 2 and between them, with M
// millimetres per display pixel. Intervals of 0 or less count as 1.
Distances Measure(Point centre, Point diff1, Point diff2, int IntervalD1, int IntervalD2, float M);

} // namespace mirov::measure
