// The search on a large orthorhombic cell: 3714 and 4732 candidates, about 195 600
// solutions. Target: under 50 ms.

#include "core/indexing/search.hpp"

#include <benchmark/benchmark.h>

using namespace mirov;

namespace {

// Times one indexing search over a 25 × 30 × 40 Å orthogonal cell: largeCell fills the request
// once, with distances 20, 22 and 25 and error 0.2, and each iteration reruns Calcbegin on it. The
// last result's candidate and solution counts are reported as counters after the loop.
indexing::SearchRequest largeCell()
{
    indexing::SearchRequest q;
    q.rec = *crystal::Cellcalc(crystal::Cell::of(25, 30, 40, 90, 90, 90));
    q.Cconst = 25.07f;
    q.D1 = 20;
    q.D2 = 22;
    q.D1D2 = 25;
    q.Derror = 0.2f;
    q.RError = 5;
    q.HKLMax = 3;
    return q;
}

void BM_SearchLargeCell(benchmark::State& state)
{
    const indexing::SearchRequest q = largeCell();
    indexing::SearchResult r;
    for (auto _ : state) {
        r = indexing::Calcbegin(q);
        benchmark::DoNotOptimize(r.solutions.data());
    }
    state.counters["cand1"] = static_cast<double>(r.cand1.size());
    state.counters["cand2"] = static_cast<double>(r.cand2.size());
    state.counters["solutions"] = static_cast<double>(r.solutions.size());
}
BENCHMARK(BM_SearchLargeCell)->Unit(benchmark::kMillisecond);

} // namespace
