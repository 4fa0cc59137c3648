#pragma once
// The state of the Main window that every window reads and writes directly. Start
// values are set by the Main window's start-up; everything begins at zero here.

#include "core/crystal/cell.hpp"
#include "core/state/magnificationtable.hpp"

#include <cstdint>
#include <string>

namespace mirov {

struct SharedState {
    // Camera.
    float Ramda = 0;   // electron wavelength, Å
    float CLength = 0; // camera length in force, mm
    float Cconst = 0;  // camera constant, Å·mm

    // Observed pattern and search tolerances (mm unless noted).
    float D1 = 0, D2 = 0, D1D2 = 0;    // distances the search uses (corrected when asked)
    float D1o = 0, D2o = 0, D1D2o = 0; // distances as typed or measured
    float Derror = 0;                  // distance tolerance
    float RError = 0;                  // ratio tolerance, %
    float D1phi = 0, D2phi = 0, D1D2phi = 0; // directions on the recording, degrees
    float Angle1 = 0;                  // direction measured on the image, radians
    float AngleObserved = 0;           // direction of d1 on the recording, radians
    int16_t D2Side = 1;                // d2 lies counter-clockwise (1) or clockwise (-1) of d1
                                       // on the recording; known when ImageUsed is 1
    int16_t ImageUsed = 0;             // 1 when d1, d2, d3 were measured on the image

    // Elliptical distortion of the recording.
    float EllipseAngle = 0; // long-axis direction, degrees
    float EllipseRatio = 0; // long/short

    // Calculated pattern.
    float U = 0, V = 0, W = 0;       // zone axis
    float H0 = 0, K0 = 0, L0 = 0;    // reference reflection of the zone
    float DispMax = 0;               // half width of the shown pattern, mm
    float Rangle = 0;                // rotation of the pattern, radians
    float Smax = 0;                  // excitation-error limit, 1/Å
    float Iangle = 0;                // beam convergence, radians
    float Psize = 0;                 // spot size as a fraction of DispMax
    int16_t HKLMax = 0;              // margin of the index limits
    float HOLZMax = 0;               // largest h·u + k·v + l·w drawn
    int16_t IPatternDisp = 0;        // 1 when drawn for a chosen solution

    // Image magnification, mm on the recording per image pixel.
    float ImageMag = 0;
    float ImageMagO = 0; // default
    MagnificationTable magnifications;

    // Crystal.
    crystal::Cell cell;
    crystal::ReciprocalCell rec;
    char LatticeType = 'P';
    int16_t SpaceGroupNo = 0;
    std::string AxisSetting = "abc";
};

} // namespace mirov
