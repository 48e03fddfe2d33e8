// A small, fast pseudo-random generator with a fixed algorithm (SplitMix64),
// so that a seed gives the same numbers with every compiler and C runtime.
// Only integer operations and + - * / on doubles: no std:: distributions and
// no transcendental functions, whose results differ between runtimes.
#pragma once

#include <cstdint>

class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : m_state(seed) {}

    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1), 53 random bits.
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

    // Uniform integer in [0, n) for n > 0.
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

    bool Chance(double p) { return Uniform() < p; }

    // Approximately standard normal: the sum of four uniforms, centred and
    // scaled to unit variance (Irwin-Hall), bounded by +-3.46.
    double Normal() {
        const double sum = Uniform() + Uniform() + Uniform() + Uniform();
        return (sum - 2.0) * 1.7320508075688772;
    }

private:
    uint64_t m_state;
};
