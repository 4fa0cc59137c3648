// The zone-axis map of a cubic crystal around [1 1 1], ranges 3 (316 directions), tilts
// TiltRot 10°, TiltX 5°, TiltY 20°. Target for the whole Calc, drawing included: under 5 ms.

#include "gui/zaxis/zaxiswindow.hpp"

#include <benchmark/benchmark.h>

using namespace mirov;
using mirov::zaxis::ZaxisWindow;

namespace {

SharedState cubicAround111()
{
    SharedState s;
    s.cell = crystal::Cell::of(4.05, 4.05, 4.05, 90, 90, 90);
    s.rec = *crystal::Cellcalc(s.cell);
    s.U = s.V = s.W = 1;
    s.H0 = 1; // (W, W, -(U+V)) as the pattern sets it
    s.K0 = 1;
    s.L0 = -2;
    return s;
}

void setUp(ZaxisWindow& w, const char* range, bool southern)
{
    w.Check1->setChecked(southern);
    for (ui::TextBox* b : {w.Text1, w.Text2, w.Text3})
        b->setText(range);
    w.Text7->setText("10");
    w.Text8->setText("5");
    w.Text9->setText("20");
}

// 2.3 ms here (2.6 GHz): the angles of 316 directions, the northern marks and the grid.
void BM_ZoneAxisMap(benchmark::State& state)
{
    SharedState s = cubicAround111();
    ZaxisWindow w(s);
    setUp(w, "3", false);
    for (auto _ : state)
        w.Calc();
}
BENCHMARK(BM_ZoneAxisMap)->Unit(benchmark::kMillisecond);

// The largest map the range boxes allow, every mark drawn: about 0.3 s, the reason for the
// limit of 15.
void BM_ZoneAxisMapAtRangeLimit(benchmark::State& state)
{
    SharedState s = cubicAround111();
    ZaxisWindow w(s);
    setUp(w, "1000", true);
    for (auto _ : state)
        w.Calc();
}
BENCHMARK(BM_ZoneAxisMapAtRangeLimit)->Unit(benchmark::kMillisecond);

} // namespace
