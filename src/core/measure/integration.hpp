#pragma once
// Integration of one reflection box above the background of its corners, and the
// placing of the boxes over the reflection lattice.

#include <cstdint>
#include <string>

namespace mirov::measure {

struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // corners, inclusive
};

struct BoxIntegral {
    float B = 0;   // background: mean of the four corners
    float S = 0;   // sum of (value - B) over the box
    int32_t N = 0; // pixels in the box
    float P = 0;   // highest value, at least 0
};

// Corners, edges included; each step of the sums is kept in single precision.
template <class Intensity> BoxIntegral IntegrateBox(const Box& b, Intensity&& I)
{
    BoxIntegral r;
    float corners = static_cast<float>(I(b.x1, b.y1));
    corners += static_cast<float>(I(b.x2, b.y1));
    corners += static_cast<float>(I(b.x1, b.y2));
    corners += static_cast<float>(I(b.x2, b.y2));
    r.B = corners / 4;
    for (int x = b.x1; x <= b.x2; ++x) {
        for (int y = b.y1; y <= b.y2; ++y) {
            const double v = I(x, y);
            ++r.N;
            r.S = static_cast<float>(r.S + (v - r.B));
            if (v > r.P)
                r.P = static_cast<float>(v);
        }
    }
    return r;
}

// The printed intensity: v, or v / Izero × NforMax when both are set, taken down to a
// whole number and written as spaced number text (" 20", "-3").
std::string IntensityText(float v, float Izero, float NforMax);

// The lattice step vectors a = (1,0) − (0,0) and b = (0,1) − (0,0), in display pixels.
struct LatticeSteps {
    float ax = 0, ay = 0, bx = 0, by = 0;
};

// The centre box moved by h·a + k·b, each corner taken down to a whole pixel. inside is
// true when every corner lies strictly between 0 and the width or height of the area.
struct PlacedBox {
    Box box;
    bool inside = false;
};
PlacedBox PlaceBox(int h, int k, const LatticeSteps& steps, float centreX1, float centreY1,
                   float centreX2, float centreY2, int width, int height);

} // namespace mirov::measure
