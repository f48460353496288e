/*
 * Produces repeatable pseudo-random numbers from two shared state words. Each draw calls advance
 * once and then shapes the combined value, or the two words themselves, into the requested type
 * and range. The ranged functions step even when both bounds are equal, so the position in the
 * sequence depends on the number of draws and not on their arguments.
 */
#include "shell/core/random.hpp"

namespace {
std::uint32_t s1 = 4919;
std::uint32_t s2 = 66;

// 2^31 - 65537: dividing the masked value by it maps the draws onto [0, ~1].
constexpr double kUnitFactor = 1.0 / 2147418111.0;
constexpr float kUnitFactorFloat = static_cast<float>(1.0 / 2147418111.0);

// One step of both generators; returns the combined value v.
std::uint32_t advance() {
    // The low half is multiplied and the high half is added as the carry from the previous step.
    s1 = (s1 & 0xFFFFu) * 36969u + (s1 >> 16);
    s2 = (s2 & 0xFFFFu) * 18000u + (s2 >> 16);
    return (s1 << 16) + s2;
}

// The subtraction wraps: v = 65537 gives 0, while v = 65536 gives 2147483647, which scales to
// about 1.00003.
std::uint32_t unitNumerator(std::uint32_t v) { return (v - 65537u) & 0x7FFFFFFFu; }
} // namespace

void seedRandom(int seed) {
    s1 = static_cast<std::uint32_t>(seed);
    s2 = 66;
    // A zero word would stay zero at every step, leaving only the second generator at work.
    if (s1 == 0) s1 = 4919;
}

int randomInt(int a, int b) {
    std::uint32_t v = advance();
    if (a == b) return a;
    std::uint32_t r = v & 0x7FFFFFFFu;
    int lo = a < b ? a : b;
    int hi = a < b ? b : a;
    // Unsigned arithmetic handles negative bounds without signed overflow: -3 and 2 give a span of
    // 6, and a remainder of 4 yields 1.
    std::uint32_t span = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
    return static_cast<int>(static_cast<std::uint32_t>(lo) + r % span);
}

double randomDouble(double a, double b) {
    std::uint32_t v = advance();
    if (a == b) return a;
    double u = static_cast<double>(unitNumerator(v)) * kUnitFactor;
    double lo = a < b ? a : b;
    double hi = a < b ? b : a;
    return lo + (hi - lo) * u;
}

float randomFloat(float a, float b) {
    std::uint32_t v = advance();
    if (a == b) return a;
    // The product and sum are taken in extended precision, only the result is rounded.
    long double u = static_cast<long double>(unitNumerator(v)) * static_cast<long double>(kUnitFactorFloat);
    long double lo = a < b ? a : b;
    long double hi = a < b ? b : a;
    return static_cast<float>(lo + (hi - lo) * u);
}

int randomBits() { return static_cast<int>(advance()); }

int randomPositiveBits() { return static_cast<int>(advance() & 0x7FFFFFFFu); }

double randomUnitDouble() { return static_cast<double>(unitNumerator(advance())) * kUnitFactor; }

float randomUnitFloat() { return static_cast<float>(unitNumerator(advance())) * kUnitFactorFloat; }

std::int64_t randomLong() {
    advance();
    std::int64_t high = static_cast<std::int32_t>(s1);
    // After a step s2 is at most 65535 * 18000 + 65535 = 1179695535, so this half is never
    // negative.
    std::int64_t low = static_cast<std::int32_t>(s2);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32) + low;
}

std::int64_t randomPositiveLong() {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(randomLong()) & 0x7FFFFFFFFFFFFFFFull);
}

// This equals the seed only until the first draw. Seeding with a later value does not resume the
// sequence, because seedRandom resets s2.
int getRandomSeed() { return static_cast<int>(s1); }
