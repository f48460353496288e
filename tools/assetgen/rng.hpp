#pragma once
// Small deterministic random source: the same seed gives the same numbers on every machine
// (the standard distributions are not specified bit for bit, so they are not used).

#include <cstdint>

namespace assetgen {

/// SplitMix64 generator with helpers for uniform numbers.
class Rng {
public:
    /// Starts the sequence from `seed`.
    explicit Rng(std::uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    /// Next raw 64-bit value.
    std::uint64_t next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    /// Uniform double in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    /// Uniform double in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    /// Uniform integer in [lo, hi] (inclusive).
    int integer(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }

private:
    std::uint64_t m_state;
};

/// Seed derived from a text (FNV-1a), so each asset has its own fixed random stream.
inline std::uint64_t seedOf(const char* text, std::uint64_t salt = 0) {
    std::uint64_t h = 1469598103934665603ull ^ salt;
    for (const char* p = text; *p; ++p) {
        h ^= static_cast<unsigned char>(*p);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace assetgen
