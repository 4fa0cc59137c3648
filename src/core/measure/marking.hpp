#pragma once
// The geometry of a marked pattern: the distortion correction of a marked reflection, the
// direction of d1 and the three distances in millimetres.

#include <optional>

namespace mirov::measure {

struct Point {
    float x = 0, y = 0;
};

// Undoes an elliptical stretch of the recording. The recording is taken as stretched by
// Distratio (long over short axis of a ring) along the axis at Distangle degrees,
// clockwise from the horizontal (y of the picture downwards); the component of the offset
// from the centre along that axis is divided by Distratio, the component across it kept.
// A ratio that is not above 0 leaves the position as it is. The marking and the expansion
// both correct through this one function.
Point CorrectMarked(Point marked, Point centre, float Distangle, float Distratio);

// Direction of d1 in radians, counter-clockwise from +x of the screen (y up); 0 when the
// reflection is straight above or below the centre.
float ObservedAngle(Point diff1, Point centre);

struct Distances {
    float D1 = 0, D2 = 0, D1D2 = 0; // mm
    float Derror = 0;               // mm, 5 % of D1
    float Angle1 = 0;               // direction of the Diff 1 offset, y down, 0..2π
    int D2Side = 1;                 // the step to Diff 2 lies counter-clockwise (1) or
                                    // clockwise (-1) on the screen of the step to Diff 1
};

// The distances of one lattice step along Diff 1 and Diff 2 and between them, with M
// millimetres per pixel. An interval counts the lattice steps between the centre and its
// reflection; a negative one turns that step round (the distances stay positive), and 0
// counts as 1.
Distances Measure(Point centre, Point diff1, Point diff2, int IntervalD1, int IntervalD2, float M);

// The offset of one lattice step: (marked - centre) / interval, an interval of 0 taken as 1.
Point OneStep(Point marked, Point centre, int interval);

// The elliptical stretch of a recording (see CorrectMarked).
struct Stretch {
    float Distangle = 0; // degrees clockwise from the horizontal
    float Distratio = 1; // long over short axis of a ring
};

// A reflection as the marking takes it: the one-step offset that places the lattice, and
// its position corrected for the stretch (as marked without one).
struct TakenReflection {
    Point step;
    Point position;
};
TakenReflection TakeReflection(Point marked, Point centre, int interval, const std::optional<Stretch>& stretch);

// A whole marking at once: the centre and two reflections as marked (image pixels), their
// intervals, the stretch and M millimetres per pixel.
struct Marks {
    Point centre, diff1, diff2;
    int IntervalD1 = 1, IntervalD2 = 1;
    std::optional<Stretch> stretch;
    float M = 0;
};
struct MarkedPattern {
    TakenReflection diff1, diff2;
    float AngleObserved = 0; // direction of d1, radians (see ObservedAngle)
    Distances distances;
};
MarkedPattern MeasureMarks(const Marks& marks);

} // namespace mirov::measure
