// Water pictures: the caustic light network (tiling both ways) and the surface caustic (tiling
// along the surface, fading with depth), each a 25-frame loop, and the 16-frame splash crown.
// They are white on transparent: the water tints them and adds them as light.

#include "draw.hpp"
#include "paint.hpp"
#include "pixels.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {
namespace {

constexpr double kTau = 6.283185307179586;

double hashUnit(int a, int b, int c) {
    std::uint64_t z = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) ^ static_cast<std::uint32_t>(b) ^
                      (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c)) << 21) ^ 0xC2B2AE3D27D4EB4Full;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
}
int wrapi(int v, int n) {
    const int m = v % n;
    return m < 0 ? m + n : m;
}

// Caustic brightness at (x, y): the edges between Worley cells whose feature points circle
// round their home position once per loop, so the last frame leads back into the first.
double caustic(double x, double y, double phase, int period, int cells, int salt) {
    const double size = static_cast<double>(period) / cells;
    const int cx = static_cast<int>(std::floor(x / size)), cy = static_cast<int>(std::floor(y / size));
    double f1 = 1e9, f2 = 1e9;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const int hx = wrapi(gx, cells), hy = wrapi(gy, cells);
            const double a = kTau * (phase + hashUnit(hx, hy, salt));
            const double r = 0.25 * size;
            const double px = (gx + 0.5) * size + r * std::cos(a) + (hashUnit(hx, hy, salt + 1) - 0.5) * size * 0.3;
            const double py = (gy + 0.5) * size + r * std::sin(a) + (hashUnit(hx, hy, salt + 2) - 0.5) * size * 0.3;
            const double d = std::hypot(px - x, py - y);
            if (d < f1) {
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
    return std::exp(-(f2 - f1) * 0.5);
}

void causticFrame(cairo_t* cr, const FrameCtx& f, bool surface) {
    const int w = static_cast<int>(f.w), h = static_cast<int>(f.h);
    paintField(cr, w, h, [&](double x, double y) {
        double v = 0.6 * caustic(x, y, f.phase(), w, 4, 1) + 0.4 * caustic(x, y, -f.phase(), w, 5, 9);
        v = std::pow(v, 1.3);
        if (surface) {
            // Brightest just under the surface, fading to nothing at the bottom of the band.
            const double fade = std::pow(1 - y / f.h, 1.5);
            v = v * fade + 0.35 * std::exp(-y / 3.0);
        }
        return Rgba{1, 1, 1, std::clamp(v, 0.0, 1.0)};
    });
}

// Splash crown, 128 x 128, 16 frames: drops thrown up and out from the bottom centre, rising
// and falling back, with a ring of spray that opens and thins out.
void splash(cairo_t* cr, const FrameCtx& f) {
    const double t = f.progress();
    const double cx = 64, base = 66;
    // The crown: a sheet of water rising then collapsing.
    const double crown = std::sin(kPi * std::min(1.0, t * 1.6)) * 50;
    if (crown > 1) {
        cairo_move_to(cr, cx - 14 - 30 * t, base);
        cairo_curve_to(cr, cx - 18 - 20 * t, base - crown * 0.6, cx - 10 - 16 * t, base - crown, cx - 4, base - crown * 0.75);
        cairo_line_to(cr, cx, base - crown * 0.55);
        cairo_line_to(cr, cx + 4, base - crown * 0.75);
        cairo_curve_to(cr, cx + 10 + 16 * t, base - crown, cx + 18 + 20 * t, base - crown * 0.6, cx + 14 + 30 * t, base);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, base - crown, 0, base);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95 * (1 - t * 0.6));
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.3 * (1 - t));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Drops on ballistic paths: out and up, then down again.
    for (int k = 0; k < 14; ++k) {
        const double side = (k % 2) ? 1 : -1;
        const double vx = side * (10 + 38 * hashUnit(k, 1, 3));
        const double vy = 60 + 50 * hashUnit(k, 2, 3);
        const double x = cx + vx * t * 1.2, y = base - vy * t * 1.6 + 150 * t * t;
        const double r = (2.2 + 3.2 * hashUnit(k, 3, 3)) * (1 - 0.55 * t);
        if (y > base + 2 || r <= 0.3) continue;
        ellipse(cr, x, y, r, r * 1.25);
        setColor(cr, {1, 1, 1}, 0.95 * (1 - t * 0.7));
        cairo_fill(cr);
    }
    // Foam ring on the surface.
    ellipse(cr, cx, base, 18 + 40 * t, 5 + 3 * t);
    setColor(cr, {1, 1, 1}, 0.8 * (1 - t));
    cairo_set_line_width(cr, 3.0 * (1 - t) + 0.5);
    cairo_stroke(cr);
}

} // namespace

void addWaterImages(SpecList& out) {
    out.push_back(makeSpec("caustic", 64, 64, 25, 1, [](cairo_t* cr, const FrameCtx& f) { causticFrame(cr, f, false); }));
    out.push_back(makeSpec("surfaceCaustic", 64, 64, 25, 2, [](cairo_t* cr, const FrameCtx& f) { causticFrame(cr, f, true); }));
    out.push_back(makeSpec("splash", 128, 128, 16, 0, splash));
}

} // namespace assetgen
