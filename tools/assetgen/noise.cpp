/*
 * Produces repeatable noise by hashing lattice points and blending between them, without a stored
 * table. Both at and fractal fetch corner values through lattice, which wraps the indices and so
 * makes the pattern periodic.
 */
#include "noise.hpp"

#include <cmath>

namespace assetgen {
namespace {
std::uint64_t mixBits(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// The slope is zero at both 0 and 1, so neighbouring cells join without visible creases.
double fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
int wrap(int v, int period) {
    const int m = v % period;
    return m < 0 ? m + period : m;
}
} // namespace

// Periods below 1 become 1, which keeps the modulo in wrap from dividing by zero.
PeriodicNoise::PeriodicNoise(std::uint64_t seed, int periodX, int periodY)
    : m_seed(seed), m_periodX(periodX < 1 ? 1 : periodX), m_periodY(periodY < 1 ? 1 : periodY) {}

double PeriodicNoise::lattice(int ix, int iy, int octave) const {
    // The period doubles with each octave because fractal doubles the coordinates: 4 cells become
    // 16 at octave 2, the same distance. The octave also enters the key, so layers differ.
    const int px = m_periodX << octave, py = m_periodY << octave;
    const std::uint64_t key = (static_cast<std::uint64_t>(wrap(ix, px)) << 32) ^
                              static_cast<std::uint64_t>(wrap(iy, py)) ^
                              (static_cast<std::uint64_t>(octave) << 58);
    return static_cast<double>(mixBits(key ^ m_seed) >> 11) * (1.0 / 9007199254740992.0);
}

double PeriodicNoise::at(double x, double y) const {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const double tx = fade(x - fx), ty = fade(y - fy);
    const double a = lattice(ix, iy, 0), b = lattice(ix + 1, iy, 0);
    const double c = lattice(ix, iy + 1, 0), d = lattice(ix + 1, iy + 1, 0);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

double PeriodicNoise::fractal(double x, double y, int octaves) const {
    double sum = 0, weight = 1, total = 0, scale = 1;
    for (int o = 0; o < octaves; ++o) {
        const double sx = x * scale, sy = y * scale;
        const double fx = std::floor(sx), fy = std::floor(sy);
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        const double tx = fade(sx - fx), ty = fade(sy - fy);
        const double a = lattice(ix, iy, o), b = lattice(ix + 1, iy, o);
        const double c = lattice(ix, iy + 1, o), d = lattice(ix + 1, iy + 1, o);
        sum += weight * ((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty);
        total += weight;
        weight *= 0.5;
        scale *= 2;
    }
    // Dividing by the summed weights, 1.75 for three octaves, keeps the result in 0..1. At least
    // one octave is needed, or this is 0 / 0.
    return sum / total;
}

double smoothstep(double a, double b, double x) {
    // Equal edges give a hard step and avoid a division by zero.
    if (a == b) return x < a ? 0.0 : 1.0;
    double t = (x - a) / (b - a);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

} // namespace assetgen
