// PatternDisp of the Calculated Pattern window for a large cubic F cell (a = 20 Å) along
// [1 1 1], indices on, drawn into its picture. Target: under 16 ms, so that rotating and
// stepping the zone axis stay fluid.

#include "pattern/patternwindow.hpp"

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
