#pragma once
// A small, fast random generator (SplitMix64) that gives the same numbers
// on every machine, for deterministic generated data.

#include <cstdint>

namespace fc2gpx {

class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    double uniform() // [0, 1)
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

    int below(int n) { return static_cast<int>(uniform() * n); } // [0, n)

private:
    std::uint64_t m_state;
};

} // namespace fc2gpx
