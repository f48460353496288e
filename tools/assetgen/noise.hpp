#pragma once
// Periodic value noise: a texture made from it repeats exactly every period, so tiles,
// strips and parallax layers built on it join without a seam.

#include <cstdint>

namespace assetgen {

/// Value noise on an integer lattice that wraps every (periodX, periodY) lattice cells.
class PeriodicNoise {
public:
    /// Noise with its own seed, repeating every `periodX` x `periodY` cells (at least 1 each).
    PeriodicNoise(std::uint64_t seed, int periodX, int periodY);
    /// Smooth noise in 0..1 at lattice coordinates (x, y).
    double at(double x, double y) const;
    /// Fractal sum of `octaves` layers (each twice the frequency and half the weight), 0..1.
    /// The period stays exact because every octave's lattice divides the first one's.
    double fractal(double x, double y, int octaves) const;

private:
    double lattice(int ix, int iy, int octave) const;
    std::uint64_t m_seed;
    int m_periodX, m_periodY;
};

/// Smooth 0..1 step between edges a and b.
double smoothstep(double a, double b, double x);

} // namespace assetgen
