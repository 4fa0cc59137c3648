// PatternDisp of the Calculated Pattern window for a large cubic F cell (a = 20 Å) along
// [1 1 1], indices on, drawn into its picture. Target: under 16 ms, so that rotating and
// stepping the zone axis stay fluid.

#include "gui/pattern/patternwindow.hpp"

#include <benchmark/benchmark.h>

using namespace mirov;

namespace {

void BM_PatternLargeCell(benchmark::State& state)
{
    SharedState s;
    s.U = s.V = s.W = 1;
    s.Ramda = 0.02507f;
    s.CLength = 1000;
    s.Cconst = 25.07f;
    s.DispMax = 40;
    s.Smax = 0.02f;
    s.Iangle = 0.005f;
    s.Psize = 0.015f;
    s.HKLMax = 3;
    s.HOLZMax = 10;
    s.LatticeType = 'F';
    s.SpaceGroupNo = 225;
    s.cell = crystal::Cell::of(20, 20, 20, 90, 90, 90);
    s.rec = *crystal::Cellcalc(s.cell);

    pattern::PatternWindow window(s);
    window.Check3->setChecked(true); // Index
    for (auto _ : state)
        window.PatternDisp();
}
BENCHMARK(BM_PatternLargeCell)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The largest redraws the program allows, through the window's PatternDisp. Target: each
// under about a second.
SharedState largestRedraw(const crystal::Cell& cell, char lattice, int16_t group, float U, float V, float W,
                          float DispMax, float Smax)
{
    SharedState s;
    s.U = U;
    s.V = V;
    s.W = W;
    s.Ramda = 0.02507f;
    s.CLength = 1000;
    s.Cconst = 25.07f;
    s.DispMax = DispMax;
    s.Smax = Smax;
    s.Psize = 0.015f;
    s.HOLZMax = 10;
    s.LatticeType = lattice;
    s.SpaceGroupNo = group;
    s.cell = cell;
    s.rec = *crystal::Cellcalc(s.cell);
    return s;
}

// Aluminium along [0 1 -1] over an area of 10000 mm with every excitation error let in.
void BM_PatternEverySpot(benchmark::State& state)
{
    SharedState s = largestRedraw(crystal::Cell::of(4.05, 4.05, 4.05, 90, 90, 90), 'F', 225, 0, 1, -1, 5000, 1e30f);
    pattern::PatternWindow window(s);
    for (auto _ : state)
        window.PatternDisp();
}
BENCHMARK(BM_PatternEverySpot)->Unit(benchmark::kMillisecond);

// A cell of 1e20 Å by 4 Å along [0 0 1]: the index ranges meet their 16-bit limits.
void BM_PatternHugeCell(benchmark::State& state)
{
    SharedState s = largestRedraw(crystal::Cell::of(1e20, 1e20, 4, 90, 90, 90), 'P', 134, 0, 0, 1, 25.07f, 0.02f);
    pattern::PatternWindow window(s);
    for (auto _ : state)
        window.PatternDisp();
}
BENCHMARK(BM_PatternHugeCell)->Unit(benchmark::kMillisecond);

} // namespace
