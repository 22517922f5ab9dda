#pragma once

#include <cstdint>

// A small fixed generator (splitmix64): the same numbers on every platform and library, so the
// town and its picture come out the same everywhere.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) { }
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % std::uint64_t(n)); }
    double uniform() { return double(next() >> 11) / double(1ull << 53); }
    double between(double a, double b) { return a + (b - a) * uniform(); }

private:
    std::uint64_t m_state;
};
