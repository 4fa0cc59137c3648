// Simulating and drawing the pattern of a large cubic F cell (a = 20 Å) along [1 1 1],
// indices on, into the 543-pixel picture. Target: under 16 ms, so that rotating and
// stepping the zone axis stay fluid.

#include "pattern/painting.hpp"
#include "ui/picturebox.hpp"

#include <benchmark/benchmark.h>

using namespace mirov;

namespace {

void BM_PatternLargeCell(benchmark::State& state)
{
    pattern::PatternRequest q;
    q.U = q.V = q.W = 1;
    q.Ramda = 0.02507f;
    q.CLength = 1000;
    q.Cconst = 25.07f;
    q.DispMax = 40;
    q.Smax = 0.02f;
    q.Iangle = 0.005f;
    q.HKLMax = 3;
    q.HOLZMax = 10;
    q.LatticeType = 'F';
    q.SpaceGroupNo = 225;
    q.cell.setCellA(20);
    q.cell.setCellB(20);
    q.cell.setCellC(20);
    q.cell.setCellAlpha(90);
    q.cell.setCellBeta(90);
    q.cell.setCellGamma(90);
    q.rec = *crystal::Cellcalc(q.cell);
    pattern::PaintOptions o;
    o.index = true;

    ui::PictureBox picture("Picture1", 543, 543);
    size_t spots = 0;
    for (auto _ : state) {
        const pattern::PatternSimulation sim = pattern::Simulate(q);
        pattern::PaintPattern(picture, q, sim, o);
        spots = sim.spots.size();
    }
    state.counters["spots"] = static_cast<double>(spots);
}
BENCHMARK(BM_PatternLargeCell)->Unit(benchmark::kMillisecond);

} // namespace
