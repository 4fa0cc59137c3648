// Marking one spot, search only (the whole release is BM_MarkSpot): a 41 x 41 box of a 2048 x 2048 16-bit image summed through
// a pixel accessor into both profiles, then both axis searches with the least-squares
// refinement on (three fit steps each). Target: well under 1 ms.

#include "core/measure/peaksearch.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace mirov;

namespace {

constexpr int Side = 2048;

std::vector<int16_t> spotImage()
{
    std::vector<int16_t> pixels(static_cast<std::size_t>(Side) * Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            const double r2 = (x - 520.3) * (x - 520.3) + (y - 610.7) * (y - 610.7);
            pixels[static_cast<std::size_t>(y) * Side + x] =
                static_cast<int16_t>(100 + 3000 * std::exp(-r2 / 8) + (x * 7 + y * 13) % 5);
        }
    return pixels;
}

void BM_MarkSpotSearch(benchmark::State& state)
{
    const std::vector<int16_t> pixels = spotImage();
    auto intensity = [&](int x, int y) -> int32_t {
        return pixels[static_cast<std::size_t>(y) * Side + x];
    };
    measure::BoxProfiles box;
    measure::ProfileFit fit;
    float px = 0, py = 0;
    for (auto _ : state) {
        measure::sumBox(500, 590, 540, 630, Side - 1, Side - 1, intensity, box);
        px = measure::searchAxis(box.columns, box.x1, 1, fit).peak;
        py = measure::searchAxis(box.rows, box.y1, 1, fit).peak;
        benchmark::DoNotOptimize(px);
        benchmark::DoNotOptimize(py);
    }
    state.counters["px"] = px;
    state.counters["py"] = py;
}
BENCHMARK(BM_MarkSpotSearch)->Unit(benchmark::kMicrosecond);

} // namespace
