#pragma once
// The monkey's only source of chance: a seeded std::mt19937 read through plain
// arithmetic, so that a seed gives the same events on every machine and library.

#include <cstdint>
#include <random>

namespace mirov::test {

class Dice {
public:
    explicit Dice(uint32_t seed) : engine_(seed) {}

    // 0 .. n-1; n > 0.
    int below(int n) { return static_cast<int>(engine_() % static_cast<uint32_t>(n)); }
    bool chance(double p) { return engine_() < p * 4294967296.0; }
    // low .. high in steps of 1/10000, so that the printed value is the value used.
    double between(double low, double high)
    {
        return low + (high - low) * below(10001) / 10000.0;
    }

private:
    std::mt19937 engine_;
};

} // namespace mirov::test
