/*
 * Computes the colour of one ground pixel from its coordinates, with no stored texture and no
 * state kept between calls. materialAt wraps the coordinates into one period, then either hands
 * them to a pattern function or combines noise, Worley cells and sine bands itself. Random choices
 * come from hashing cell indices with the seed, so equal arguments give equal colours. Cell
 * indices are wrapped before hashing, which makes cells on opposite edges of the period agree.
 */
#include "materials.hpp"

#include "noise.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {
namespace {

constexpr double kTau = 6.283185307179586;

// Puts a in the high half of the key and b in the low half, folds in c, then scrambles the bits so
// that neighbouring cells get unrelated values. The casts through 32 bits stop a negative b from
// spreading its sign over a.
std::uint64_t hash3(int a, int b, unsigned c) {
    std::uint64_t z = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) ^
                      static_cast<std::uint32_t>(b) ^ (static_cast<std::uint64_t>(c) << 17) ^ 0x5851F42D4C957F2Dull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// Keeps the top 53 bits, the precision of a double, and divides by 2 to the 53rd. The result can
// be 0 but stays below 1, so the floor of four times it is 0 to 3.
double hashUnit(int a, int b, unsigned c) { return static_cast<double>(hash3(a, b, c) >> 11) / 9007199254740992.0; }
// The C++ remainder takes the sign of v, so negative results are lifted: wrapi(-1, 8) gives 7. n
// must be positive.
int wrapi(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}
double wrapd(double v, double n) {
    const double m = std::fmod(v, n);
    return m < 0 ? m + n : m;
}

Rgb scale(Rgb c, double k) {
    return {std::clamp(c.r * k, 0.0, 1.0), std::clamp(c.g * k, 0.0, 1.0), std::clamp(c.b * k, 0.0, 1.0)};
}

// Periodic Worley cells: distance to the nearest and second nearest feature point, and the id
// of the nearest cell. `cells` cells per period.
struct Worley {
    double f1, f2;
    int id;
};
Worley worley(double x, double y, int period, int cells, unsigned seed) {
    // The cell size is derived from a whole number of cells, so they fill the period exactly: rock
    // with period 64 asks for 64 / 12 = 5 cells, each 12.8 pixels wide.
    const double size = static_cast<double>(period) / cells;
    const int cx = static_cast<int>(std::floor(x / size)), cy = static_cast<int>(std::floor(y / size));
    Worley w{1e9, 1e9, 0};
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            // The wrapped index feeds the hash while the position uses the unwrapped one. A cell
            // beyond the edge thus repeats its twin's random offset but lies next to the sample,
            // which keeps distances continuous across the seam.
            const int hx = wrapi(gx, cells), hy = wrapi(gy, cells);
            const double px = (gx + 0.15 + 0.7 * hashUnit(hx, hy, seed)) * size;
            const double py = (gy + 0.15 + 0.7 * hashUnit(hy, hx, seed + 7)) * size;
            const double d = std::hypot(px - x, py - y);
            if (d < w.f1) {
                // The old nearest distance becomes the second nearest before it is overwritten.
                w.f2 = w.f1;
                w.f1 = d;
                w.id = hy * cells + hx;
            } else if (d < w.f2) {
                w.f2 = d;
            }
        }
    }
    return w;
}

// Small round pebbles scattered on a grid of cells, one possible pebble per cell.
double pebble(double x, double y, int period, int cells, unsigned seed, double* shade) {
    const double size = static_cast<double>(period) / cells;
    const int cx = static_cast<int>(std::floor(x / size)), cy = static_cast<int>(std::floor(y / size));
    // A pebble can reach past its own cell, as its centre moves up to 0.3 of a cell and its radius
    // is up to 0.32, so the neighbours are searched too. The first hit in scan order wins.
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const int hx = wrapi(gx, cells), hy = wrapi(gy, cells);
            // About 45 percent of the cells hold a pebble.
            if (hashUnit(hx, hy, seed + 3) > 0.45) continue;
            const double px = (gx + 0.5) * size + (hashUnit(hx, hy, seed + 4) - 0.5) * size * 0.6;
            const double py = (gy + 0.5) * size + (hashUnit(hx, hy, seed + 5) - 0.5) * size * 0.6;
            const double r = size * (0.18 + 0.14 * hashUnit(hx, hy, seed + 6));
            // Shrinking the horizontal distance makes the pebble slightly wider than tall.
            const double d = std::hypot((x - px) * 0.85, y - py);
            if (d < r) {
                // Light from the upper left on each pebble.
                *shade = 1.0 + 0.35 * ((px - x) + (py - y)) / (r * 1.5);
                return 1.0;
            }
        }
    }
    return 0.0;
}

Rgb dirt(double x, double y, int period, unsigned seed, bool wave) {
    // One lattice cell covers 8 pixels, so the noise wraps after period / 8 cells, exactly one
    // period.
    const PeriodicNoise n(0xD1A7 + seed, period / 8, period / 8);
    const double v = n.fractal(x / 8.0, y / 8.0, 3);
    Rgb c = mix(hex(0x7A4A26), hex(0x9A6434), v);
    if (wave) {
        // Bands repeat every 16 pixels in y, bent by one sine cycle per period in x and a little
        // noise. Crests turn light, troughs dark, and values between keep the plain dirt colour.
        const double band = std::sin(kTau * (y / 16.0 + 0.12 * std::sin(kTau * x / period) + 0.05 * v));
        c = mix(c, band > 0.55 ? hex(0xB07840) : (band < -0.6 ? hex(0x5E381C) : c), 0.6);
    }
    double shade = 1;
    if (pebble(x, y, period, period / 8, seed + 11, &shade) > 0) c = scale(hex(0x9A8A78), shade);
    return c;
}

Rgb rock(double x, double y, int period, unsigned seed, Rgb light, Rgb dark) {
    const Worley w = worley(x, y, period, period / 12, 0xBEEF + seed);
    const PeriodicNoise n(0x51A7 + seed, period / 4, period / 4);
    const double grain = n.fractal(x / 4.0, y / 4.0, 2);
    // Hashing the cell id gives the whole stone one tone; the grain then varies it from pixel to
    // pixel.
    const double tone = hashUnit(w.id, 3, seed);
    Rgb c = mix(dark, light, 0.35 + 0.45 * tone + 0.2 * (grain - 0.5));
    // Stones are lit from the upper left; the cracks between them are dark.
    const double edge = w.f2 - w.f1;
    // The two distances are equal on the border between cells, so a small difference marks a crack
    // and a slightly larger one the stone's rim.
    if (edge < 1.3) c = scale(dark, 0.55);
    else if (edge < 2.6) c = scale(c, 0.85);
    return c;
}

Rgb plank(double x, double y, int period, unsigned seed, Rgb base) {
    const double boardH = 8.0;
    const int row = static_cast<int>(std::floor(y / boardH));
    const int rows = static_cast<int>(period / boardH);
    const double inRow = y - row * boardH;
    // Each row has one joint, at a quarter step of the period: 0, 16, 32 or 48 for period 64.
    // Measuring x from it makes a board run one full period.
    const double joint = std::floor(hashUnit(wrapi(row, rows), 1, seed) * 4) * period / 4.0;
    const double xr = wrapd(x - joint, period);
    // The row number goes into the seed so that the grain does not continue from one board to the
    // next.
    const PeriodicNoise n(0x9A1 + seed + wrapi(row, rows) * 31, period / 16, 1);
    const double grain = n.fractal(xr / 16.0, inRow / 8.0, 2);
    const double stripes = 0.5 + 0.5 * std::sin(kTau * (inRow / 3.2 + grain * 1.6));
    Rgb c = scale(base, 0.86 + 0.2 * stripes + 0.12 * (hashUnit(wrapi(row, rows), 2, seed) - 0.5));
    if (inRow < 1.0) c = scale(base, 0.45);          // gap above each board
    else if (inRow < 2.0) c = scale(base, 1.18);     // lit top edge
    else if (inRow > boardH - 1.0) c = scale(base, 0.7);
    if (xr < 1.0 || xr > period - 0.01) c = scale(base, 0.5);  // board ends
    const double nail = std::hypot(xr - 3.0, inRow - 4.5);
    if (nail < 1.1) c = hex(0x5A5A60);
    return c;
}

Rgb bricks(double x, double y, int period, Rgb base, Rgb mortar, double bw, double bh, unsigned seed) {
    const int row = static_cast<int>(std::floor(y / bh));
    // Odd rows shift by half a brick. The pattern closes vertically only if the period holds an
    // even number of rows, as 32 / 8 = 4 does.
    const double off = (row % 2) ? bw / 2 : 0;
    const double xb = wrapd(x + off, period);
    const int col = static_cast<int>(std::floor(xb / bw));
    const double bx = xb - col * bw, by = y - row * bh;
    // Mortar takes the first pixel at the left and top of each brick, so neighbours share one
    // joint.
    if (bx < 1.0 || by < 1.0) return mortar;
    // Column and row form one brick id, distinct while a row has at most 100 bricks.
    const double tone = hashUnit(col + 100 * wrapi(row, static_cast<int>(period / bh)), 9, seed);
    Rgb c = scale(base, 0.88 + 0.22 * tone);
    if (by < 2.2 || bx < 2.2) c = lighter(c, 0.25);
    if (by > bh - 1.6 || bx > bw - 1.6) c = darker(c, 0.2);
    return c;
}

} // namespace

Rgb shadowed(Rgb c) { return mix(scale(c, 0.45), hex(0x1A1E34), 0.25); }

Rgb materialAt(Material m, double x, double y, int period, unsigned seed) {
    // The pattern functions rely on coordinates from 0 up to the period.
    x = wrapd(x, period);
    y = wrapd(y, period);
    switch (m) {
    case Material::Dirt: return dirt(x, y, period, seed, false);
    case Material::DirtWave: return dirt(x, y, period, seed, true);
    case Material::Rock: return rock(x, y, period, seed, hex(0xB4AEA4), hex(0x6E6860));
    case Material::RockDark: return rock(x, y, period, seed + 5, hex(0x6E7484), hex(0x3A3E4C));
    case Material::Plank: return plank(x, y, period, seed, hex(0xB07A44));
    case Material::PlankDark: return plank(x, y, period, seed + 2, hex(0x6E4628));
    case Material::BrickIce: {
        Rgb c = bricks(x, y, period, hex(0x9AD4F0), hex(0xE8F8FF), 16, 8, seed);
        // The threshold leaves a thin diagonal glint, about 2 pixels in every 16.
        const double streak = std::sin(kTau * (x + y) / 16.0);
        return streak > 0.92 ? lighter(c, 0.5) : c;
    }
    case Material::Cave: {
        const PeriodicNoise n(0xCA7E + seed, period / 8, period / 8);
        const double v = n.fractal(x / 8.0, y / 8.0, 3);
        const Worley w = worley(x, y, period, period / 16, 0xCA5 + seed);
        Rgb c = mix(hex(0x2E2634), hex(0x4A3E4E), v);
        if (w.f2 - w.f1 < 1.2) c = hex(0x1C1620);
        return c;
    }
    case Material::Sand: {
        const PeriodicNoise n(0x5A4D + seed, period / 4, period / 4);
        const double v = n.fractal(x / 4.0, y / 4.0, 2);
        const double ripple = std::sin(kTau * (y / 10.0 + 0.2 * std::sin(kTau * x / period)));
        Rgb c = mix(hex(0xD8B070), hex(0xEAC888), v);
        return ripple > 0.7 ? scale(c, 0.93) : c;
    }
    case Material::Snow: {
        const PeriodicNoise n(0x5E0 + seed, period / 8, period / 8);
        const double v = n.fractal(x / 8.0, y / 8.0, 3);
        return mix(hex(0xD6E4F2), hex(0xFAFCFF), v);
    }
    case Material::Brick: return bricks(x, y, period, hex(0xB4543A), hex(0xD8C8B0), 16, 8, seed + 1);
    case Material::Metal: {
        const double px = wrapd(x, 16), py = wrapd(y, 16);
        Rgb c = mix(hex(0x8A94A2), hex(0xA8B2C0), 0.5 + 0.5 * std::sin(kTau * (x + 2 * y) / period));
        // Plates are 16 pixels square: a dark seam, a bright edge inside it, then two rivets drawn
        // over the top.
        if (px < 1 || py < 1) c = hex(0x5A626E);
        else if (px < 2 || py < 2) c = hex(0xC8D0DA);
        if (std::hypot(px - 4, py - 4) < 1.2 || std::hypot(px - 12, py - 12) < 1.2) c = hex(0x50565E);
        return c;
    }
    case Material::Turf: {
        const PeriodicNoise n(0x7F + seed, period / 4, period / 4);
        const double v = n.fractal(x / 4.0, y / 4.0, 2);
        const double blades = 0.5 + 0.5 * std::sin(kTau * (x / 3.0 + 2.0 * v));
        // The blade stripes are strongest at the top of each 6-pixel band and fade towards its
        // bottom.
        return mix(hex(0x3E8A2E), hex(0x6CBA44), 0.5 * v + 0.5 * blades * (1 - wrapd(y, 6) / 6.0));
    }
    case Material::Crystal: {
        const Worley w = worley(x, y, period, period / 10, 0xC7 + seed);
        const double tone = hashUnit(w.id, 5, seed);
        Rgb c = mix(hex(0x7A4AC8), hex(0xC89AF8), tone);
        const double edge = w.f2 - w.f1;
        if (edge < 1.0) c = hex(0x3A1E6A);
        else if (edge < 2.5) c = lighter(c, 0.35);
        return c;
    }
    case Material::Clay: {
        const PeriodicNoise n(0xC1A + seed, period / 8, period / 8);
        const double v = n.fractal(x / 8.0, y / 8.0, 3);
        const double band = std::sin(kTau * (y / 8.0 + 0.25 * v));
        Rgb c = mix(hex(0xC0603A), hex(0xD88050), v);
        return band > 0.8 ? scale(c, 1.1) : (band < -0.85 ? scale(c, 0.85) : c);
    }
    case Material::Wood: {
        // Lattice cells of 32 by 4 pixels stretch the grain along x.
        const PeriodicNoise n(0x3D + seed, period / 32, period / 4);
        const double g = n.fractal(x / 32.0, y / 4.0, 2);
        const double rings = 0.5 + 0.5 * std::sin(kTau * (y / 5.0 + 2.2 * g));
        return mix(hex(0x8A5A30), hex(0xB47C44), rings);
    }
    }
    // Magenta marks a value outside the enumeration.
    return {1, 0, 1};
}

} // namespace assetgen
