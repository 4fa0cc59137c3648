#pragma once
// The kinematic pattern of a zone axis: every reflection near enough to the Ewald
// sphere, with its excitation error, shade, place on the film and systematic absence.

#include "core/crystal/cell.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirov::pattern {

struct PatternRequest {
    float U = 0, V = 0, W = 0; // zone axis
    float Ramda = 0;           // wavelength, Å
    float CLength = 0;         // camera length, mm
    float Cconst = 0;          // camera constant, Å·mm
    float DispMax = 0;         // half width of the drawn square, mm
    float Rangle = 0;          // in-plane rotation, radians
    float Smax = 0;            // excitation-error limit of spot mode, 1/Å
    float Iangle = 0;          // convergence semi-angle of disc mode, radians
    int16_t HKLMax = 0;        // margin of the index ranges
    float HOLZMax = 0;         // highest Laue zone drawn
    bool cbed = false;         // disc mode
    bool colorInverse = false; // white on black
    // The two reflections of a chosen solution, marked with a second circle.
    std::optional<std::array<int16_t, 6>> selected;
    char LatticeType = 'P';
    int16_t SpaceGroupNo = 0;
    std::string AxisSetting = "abc";
    crystal::Cell cell;
    crystal::ReciprocalCell rec;
};

// Why a request cannot be drawn (a zero camera constant, wavelength, reciprocal cell
// length or zone axis), as a sentence for the status line; nullopt when it can.
std::optional<std::string> PatternProblem(const PatternRequest& request);

struct Spot {
    int16_t h = 0, k = 0, l = 0;
    float x = 0, y = 0;  // on the film, mm, y up
    float S = 0;         // excitation error, 1/Å
    int E = 0;           // shade 0..255
    bool absent = false; // systematically absent in the space group
    bool selected = false;
    float chordFrom = 0, chordTo = 0; // disc mode: polar angles of the chord ends, radians
};

// The index ranges ±hmax, ±kmax, ±lmax a simulation visits: those reaching DispMax plus
// the margin HKLMax, each within a 16-bit index and together at most 8 million triples.
struct IndexRanges {
    long hmax = 0, kmax = 0, lmax = 0;
    bool limited = false; // cut to keep a redraw quick
};
IndexRanges IndexRangesOf(const PatternRequest& request);

// The most spots a simulation keeps: those nearest the centre. More cannot be told apart
// on the picture, and drawing them would take seconds.
inline constexpr std::size_t MaxSpots = 50000;

struct PatternSimulation {
    float H0 = 0, K0 = 0, L0 = 0;  // reference reflection: azimuths are counted from it
    std::optional<float> folz;     // first-order Laue zone radius, 1/Å
    int F = 0, G = 255;            // foreground and background grey
    std::vector<Spot> spots;       // in enumeration order, at most MaxSpots
    long spotsLeftOut = 0;         // spots farther out than those kept
    IndexRanges ranges;
};

// Simulates a request that PatternProblem accepts.
PatternSimulation Simulate(const PatternRequest& request);

} // namespace mirov::pattern
