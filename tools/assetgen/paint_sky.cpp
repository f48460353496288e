// Backdrops: parallax skies, mountain ranges, valleys and cloud bands (all repeating
// horizontally every 1024 pixels), starfields, sun, moons, gradients, the night vignette and
// the light halo. Layers are meant to stack: opaque skies at the back, mountains and valleys
// transparent above their ridges, clouds transparent everywhere but the clouds.

#include "draw.hpp"
#include "noise.hpp"
#include "paint.hpp"
#include "pixels.hpp"
#include "rng.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// One full turn in radians. A sine of kTau times a whole number times x / period comes back to its
// start after one period, which is what lets the ridges tile.
constexpr double kTau = 6.283185307179586;

// A vertical gradient through colour stops (position 0..1 from the top).
struct Stop {
    double at;
    Rgb color;
};
// Needs at least one stop, with positions in ascending order. Values of t before the first or
// after the last stop take that stop's colour unchanged.
Rgb gradientAt(const std::vector<Stop>& stops, double t) {
    if (t <= stops.front().at) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].at) {
            // The earlier stops were already rejected, so t is greater than the previous position
            // and the divisor is above zero even if two stops share a position.
            const double u = (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at);
            // The easing flattens the blend at each stop, so no hard band shows where two segments
            // meet. A quarter of the way along, u = 0.25 gives a weight of 0.156 instead of 0.25.
            return mix(stops[i - 1].color, stops[i].color, u * u * (3 - 2 * u));
        }
    }
    return stops.back().color;
}

// A ridge line repeating every `period` pixels: a few whole-period sines plus periodic noise.
struct Ridge {
    double base;        // mean height (y of the ridge, pixels from the top)
    double amplitude;   // pixels
    // Feeds the noise and also shifts the main sine by seed % 7 radians, so ranges with equal
    // bumps still differ: seed 11 gives 4, seed 23 gives 2.
    std::uint64_t seed;
    // Has to stay a whole number, otherwise the ridge would not meet itself at the end of the
    // period.
    int bumps;          // main peaks per period
    double sharpness;   // 0 rounded hills .. 1 jagged peaks

    // Sums the waves into a height h, where positive means up, then flips it into a y value
    // because y grows downwards. The noise is built anew on each call, so callers should sample
    // once per column, as RangeShape does, and not once per pixel.
    double at(double x, double period) const {
        const PeriodicNoise n(seed, 16, 1);
        const double u = x / period;
        double h = 0.55 * std::sin(kTau * (bumps * u) + seed % 7) + 0.25 * std::sin(kTau * (2 * bumps + 1) * u + 1.3);
        // u * 16 crosses 16 noise units per period, the same count the noise was built with, so
        // this term repeats too. Its weight grows from 0.3 for rounded hills to 2.5 at full
        // sharpness.
        h += (n.fractal(u * 16, 0.5, 3) - 0.5) * (0.3 + 2.2 * sharpness);
        if (sharpness > 0) {
            // Fold the profile to sharpen the peaks.
            h = (1 - sharpness) * h + sharpness * (1 - 2 * std::abs(std::sin(kTau * bumps * u * 0.5 + 0.4))) * 0.9 + sharpness * h * 0.3;
        }
        return base - amplitude * h;
    }
    double slope(double x, double period) const { return at(x + 1, period) - at(x - 1, period); }
};

// A range sampled once per column, with its peaks: each peak's crest line leans down from the
// summit and splits the mountain into a lit left face and a shaded right face.
class RangeShape {
public:
    // The width is also the period of the ridge, so column 0 follows the last column. Heights are
    // taken at pixel centres.
    RangeShape(const Ridge& ridge, int width, double softness) : m_width(width), m_softness(softness) {
        m_top.resize(static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) m_top[static_cast<std::size_t>(x)] = ridge.at(x + 0.5, width);
        const int window = 28;
        for (int x = 0; x < width; ++x) {
            bool peak = true;
            for (int d = -window; d <= window && peak; ++d) {
                // A smaller y is higher, so a column is a peak only if nothing within 28 columns
                // on either side rises above it. Lookups wrap, so summits near the image edge are
                // judged correctly. Equal heights do not disqualify, so a level summit can yield
                // several peaks, and the highest column of the range always qualifies.
                if (d != 0 && top(x + d) < top(x)) peak = false;
            }
            if (peak) m_peaks.push_back(x);
        }
    }
    // Accepts columns outside the image and wraps them. The second modulo handles negatives: with
    // width 1024, -1 % 1024 is -1, which becomes 1023.
    double top(int x) const { return m_top[static_cast<std::size_t>(((x % m_width) + m_width) % m_width)]; }
    // -1 (shaded face) .. 1 (lit face) at pixel (x, y). A pixel belongs to the peak on its side
    // of the valley between the two nearest peaks; the contrast fades with depth.
    double light(double x, double y) const {
        if (m_peaks.empty()) return 0;
        const std::size_t n = m_peaks.size();
        std::size_t i = n - 1;
        // m_peaks is in ascending order, so the last match is the nearest peak at or left of x.
        for (std::size_t k = 0; k < n; ++k) {
            if (m_peaks[k] <= x) i = k;
        }
        // Past the last peak, the right neighbour is the first peak of the next repeat. A range
        // with a single peak is therefore its own neighbour, one width away.
        double left = m_peaks[i], right = i + 1 < n ? m_peaks[i + 1] : m_peaks[0] + m_width;
        // Left of the first peak, the left neighbour comes from the previous repeat. With peaks at
        // 100, 500 and 900 and width 1024, x = 50 lies between -124 and 100.
        if (x < m_peaks[0]) {
            left = m_peaks[n - 1] - m_width;
            right = m_peaks[0];
        }
        // The valley is the lowest ground between the peaks, so the search looks for the largest
        // y. The first such column wins a tie.
        double valley = left, deepest = -1e9;
        for (int v = static_cast<int>(left); v <= static_cast<int>(right); ++v) {
            if (top(v) > deepest) {
                deepest = top(v);
                valley = v;
            }
        }
        // The border between the two mountains starts at the valley floor and drifts right by 0.12
        // pixels for each pixel of depth.
        const double crease = valley + (y - deepest) * 0.12;
        const double peak = x < crease ? left : right;
        const double summit = top(static_cast<int>(peak));
        // The crest leans right by 0.18 pixels per pixel below the summit and wavers by up to 6
        // pixels. Adding the peak's column to the phase keeps neighbouring crests from wavering in
        // step.
        const double crest = peak + (y - summit) * 0.18 + 6 * std::sin((y - summit) / 23.0 + peak);
        // Contrast drops to about 37% at 110 pixels below the surface. The max() keeps pixels
        // above the ridge from getting a factor over 1.
        const double fade = std::exp(-std::max(0.0, y - top(static_cast<int>(x))) / 110.0);
        // Positive left of the crest, negative right of it. Full contrast is reached m_softness
        // pixels from the crest, so 3 gives a hard edge and 18 a gentle roll.
        return std::clamp((crest - x) / m_softness, -1.0, 1.0) * fade;
    }

private:
    int m_width;
    // Half the width in pixels of the change from lit to shaded. It is a divisor in light(), so it
    // must be above zero.
    double m_softness;
    // The y of the ridge for each column of one period.
    std::vector<double> m_top;
    // Columns of the summits, ascending because the constructor scans from left to right. light()
    // relies on that order.
    std::vector<int> m_peaks;
};

// Colour of a range: deeper parts darker, the lit face lighter, optional snow on the summits.
Rgba rangePixel(const RangeShape& shape, double x, double y, Rgb light, Rgb dark, double snowLine, double depthScale) {
    const double top = shape.top(static_cast<int>(x));
    const double cover = std::clamp(y - top + 0.5, 0.0, 1.0);
    if (cover <= 0) return {0, 0, 0, 0};
    const double depth = std::clamp((y - top) / depthScale, 0.0, 1.0);
    const double lit = shape.light(x, y);
    // Even at full depth the dark colour gets only 65%, reached depthScale pixels below the ridge.
    Rgb c = mix(light, dark, 0.65 * depth);
    c = lit > 0 ? lighter(c, 0.2 * lit) : darker(c, -0.2 * lit);
    if (snowLine > 0) {
        // The snow's lower edge wavers by up to 23 pixels around snowLine, so a value of 190 runs
        // between 167 and 213. Zero or less turns snow off.
        const double line = snowLine + 14 * std::sin(kTau * x / 97.0) + 9 * std::sin(kTau * x / 41.0);
        // Snow replaces the rock colour instead of blending with it, so the shading is rebuilt
        // here: the lit side is plain white and the shaded side turns blue-grey, fully so once lit
        // falls to about -0.67.
        if (y < line) c = lit >= 0 ? hex(0xF4F8FF) : mix(hex(0xF4F8FF), hex(0xB0C0DC), std::min(1.0, -lit * 1.5));
    }
    return {c.r, c.g, c.b, cover};
}

// Colours are not multiplied by their alpha, so the weighted sum is divided by the combined alpha,
// and a fully transparent result returns early to avoid dividing by zero. A top of alpha 0.5 over
// an opaque bottom gives an even mix with alpha 1.
Rgba over(Rgba top, Rgba bottom) {
    const double a = top.a + bottom.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto ch = [&](double t, double b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {ch(top.r, bottom.r), ch(top.g, bottom.g), ch(top.b, bottom.b), a};
}

// Puffy clouds: periodic noise shaped by a vertical envelope (round tops, flat bottoms) and lit
// from above: brighter where the cloud thins out upwards.
struct Clouds {
    double density;  // 0..1 coverage
    double light;    // 0..1: 1 on the lit tops
};
// x is scaled to 8 noise units per period, so the noise passed in must repeat after 8, as in both
// callers. The centre and thickness of the band are in pixels.
Clouds cloudsAt(const PeriodicNoise& n, double x, double y, double period, double centre, double thickness,
                double cover) {
    // A bell curve around the centre, cut away between 0.4 and 0.8 thicknesses below it. That cut
    // makes the bottoms flat while the tops thin out slowly.
    const double env = std::exp(-std::pow((y - centre) / thickness, 2)) * (1 - smoothstep(centre + 0.4 * thickness,
                                                                                         centre + 0.8 * thickness, y));
    auto field = [&](double yy) { return n.fractal(x / period * 8, yy / 40.0, 5); };
    // Far from the band the noise is scaled down to 35%, which keeps it under the threshold for
    // moderate cover values.
    const double v = field(y) * (0.35 + 0.65 * env);
    const double t = 1 - cover;
    // Cover lowers the threshold: 0.5 starts clouds at v = 0.5 and makes them solid at 0.6, while
    // 0.2 starts them only at 0.8.
    const double d = smoothstep(t, t + 0.1, v);
    // Samples the noise 10 pixels higher but keeps this pixel's envelope, so the difference
    // reflects the cloud's texture and not the shape of the band. If v is 0.6 and the value above
    // is 0.55, the light is 0.6 + 0.3 = 0.9.
    const double above = field(y - 10) * (0.35 + 0.65 * env);
    return {d, std::clamp(0.6 + (v - above) * 6, 0.0, 1.0)};
}

// The painter keeps copies of all its arguments, so it can run long after this call has returned.
Painter sky(std::vector<Stop> stops, double clouds, Rgb cloudColor, bool stars) {
    return [=](cairo_t* cr, const FrameCtx& f) {
        // The seed depends only on the number of stops, so skies with equally many stops share one
        // noise field and differ in cover and colours.
        const PeriodicNoise n(seedOf("skyclouds", static_cast<std::uint64_t>(stops.size())), 8, 64);
        paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [&](double x, double y) {
            Rgb c = gradientAt(stops, y / f.h);
            if (clouds > 0) {
                const Clouds k = cloudsAt(n, x, y, f.w, f.h * 0.58, f.h * 0.16, clouds);
                // Even the densest cloud lets a tenth of the sky through.
                c = mix(c, mix(darker(cloudColor, 0.2), cloudColor, k.light), k.density * 0.9);
            }
            return Rgba{c.r, c.g, c.b, 1};
        });
        // Stars come after the field because the field is opaque and would cover them.
        if (stars) {
            Rng rng(seedOf("skystars"));
            for (int i = 0; i < 420; ++i) {
                const double x = rng.range(0, f.w), y = rng.range(0, f.h * 0.7);
                const double r = rng.range(0.4, 1.3);
                // Stars dim towards the horizon and reach zero at 70% of the height, where their
                // range ends, so no edge shows.
                const double a = rng.range(0.3, 1.0) * (1 - y / (f.h * 0.7));
                // All random values are drawn before this lambda, so every copy of a star that
                // crosses a side edge has the same place, size and strength.
                wrapped(cr, f.w, f.h, true, false, [&] {
                    glow(cr, x, y, r * 2.5, {1, 1, 0.95}, a);
                });
            }
        }
    };
}

// Works from back to front over an opaque sky, so the alpha stays 1 after each over(). Both shapes
// are built once per picture, before the pixel loop.
Painter skyAndMountain() {
    return [](cairo_t* cr, const FrameCtx& f) {
        const std::vector<Stop> stops = {{0, hex(0x3A78C8)}, {0.55, hex(0x8CC4F0)}, {0.75, hex(0xD8EEFA)}, {1, hex(0xEAF6FF)}};
        // The far range has crisp crests and snow above about y = 700, which is 60 pixels over its
        // mean ridge. The near one gets softer shading and no snow.
        const RangeShape far(Ridge{760, 110, 11, 3, 0.6}, static_cast<int>(f.w), 3);
        const RangeShape near(Ridge{860, 80, 23, 5, 0.3}, static_cast<int>(f.w), 12);
        paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [&](double x, double y) {
            const Rgb s = gradientAt(stops, y / f.h);
            Rgba c{s.r, s.g, s.b, 1};
            c = over(rangePixel(far, x, y, hex(0x9AB2D8), hex(0x6A80A8), 700, 300), c);
            c = over(rangePixel(near, x, y, hex(0x6A9A6A), hex(0x3A5A3E), 0, 200), c);
            return c;
        });
    };
}

struct RangeLayer {
    Ridge ridge;
    Rgb light, dark;
    // The y of the snow line in pixels, or 0 for none.
    double snow;
    // Pixels below the ridge at which the darkening is complete.
    double depth;
};

// Layers must be listed from farthest to nearest, since each is painted over the ones before it
// and haze depends on the position in the list.
Painter ranges(std::vector<RangeLayer> layers, Rgb haze, double hazeAmount) {
    return [=](cairo_t* cr, const FrameCtx& f) {
        std::vector<RangeShape> shapes;
        // Jagged ranges get a hard crest and rounded hills a wide, soft one.
        for (const auto& l : layers) shapes.emplace_back(l.ridge, static_cast<int>(f.w), l.ridge.sharpness > 0.5 ? 3.0 : 18.0);
        paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [&](double x, double y) {
            // Starts fully transparent, so whatever lies behind shows above the highest ridge.
            Rgba c{0, 0, 0, 0};
            for (std::size_t i = 0; i < layers.size(); ++i) {
                const auto& l = layers[i];
                Rgba p = rangePixel(shapes[i], x, y, l.light, l.dark, l.snow, l.depth);
                if (p.a > 0 && i + 1 < layers.size() && hazeAmount > 0) {
                    // Farther ranges fade into the haze colour.
                    const double k = hazeAmount * (layers.size() - 1 - i) / layers.size();
                    p = {p.r + (haze.r - p.r) * k, p.g + (haze.g - p.g) * k, p.b + (haze.b - p.b) * k, p.a};
                }
                c = over(p, c);
            }
            return c;
        });
    };
}

// A band of clouds on transparent, for the cloud layers.
Painter cloudBand(double cover, Rgb light, Rgb shade, double contrast, std::uint64_t seed) {
    return [=](cairo_t* cr, const FrameCtx& f) {
        const PeriodicNoise n(seed, 8, 64);
        paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [&](double x, double y) {
            const Clouds k = cloudsAt(n, x, y, f.w, f.h * 0.5, f.h * 0.4, cover);
            // Spreads the light around its midpoint: a value of 0.75 becomes 1.0 with contrast 1
            // and 0.85 with contrast 0.4.
            const double lit = std::clamp(0.5 + (k.light - 0.5) * (1 + contrast), 0.0, 1.0);
            const Rgb c = mix(shade, light, lit);
            // The density is the alpha, so gaps between clouds are fully clear.
            return Rgba{c.r, c.g, c.b, k.density};
        });
    };
}

Painter starfield(int count, std::uint64_t seed) {
    return [=](cairo_t* cr, const FrameCtx& f) {
        Rng rng(seed);
        for (int i = 0; i < count; ++i) {
            const double x = rng.range(0, f.w), y = rng.range(0, f.h);
            const double r = rng.range(0.5, 1.6);
            const double a = rng.range(0.35, 1.0);
            const Rgb tint = mix({1, 1, 1}, rng.unit() < 0.5 ? hex(0xA8C8FF) : hex(0xFFE0B0), rng.range(0, 0.6));
            // Starfields repeat in both directions, so stars are carried over the top and bottom
            // edges as well as the sides.
            wrapped(cr, f.w, f.h, true, true, [&] {
                glow(cr, x, y, r * 2.6, tint, a);
                // Only the largest stars get a cross of thin rays, at half the strength of their
                // glow.
                if (r > 1.3) {
                    cairo_move_to(cr, x - r * 4, y);
                    cairo_line_to(cr, x + r * 4, y);
                    cairo_move_to(cr, x, y - r * 4);
                    cairo_line_to(cr, x, y + r * 4);
                    setColor(cr, tint, a * 0.5);
                    cairo_set_line_width(cr, 0.6);
                    cairo_stroke(cr);
                }
            });
        }
    };
}

void sun(cairo_t* cr, const FrameCtx& f) {
    // Half the width serves as centre for both axes and as the unit for all sizes, so the frame
    // must be square.
    const double c = f.w / 2;
    glow(cr, c, c, c, hex(0xFFF2B0), 0.45);
    glow(cr, c, c, c * 0.45, hex(0xFFF8D8), 0.8);
    // Each ray is a triangle with its tip at the rim of the disc, widening outwards. Odd rays
    // reach 0.56 of the half width, even ones 0.48. Save and restore keep the rotations from
    // adding up.
    for (int i = 0; i < 24; ++i) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, i * kTau / 24);
        cairo_move_to(cr, 0, -c * 0.2);
        cairo_line_to(cr, c * 0.02, -c * 0.48 - (i % 2) * c * 0.08);
        cairo_line_to(cr, -c * 0.02, -c * 0.48 - (i % 2) * c * 0.08);
        cairo_close_path(cr);
        setColor(cr, hex(0xFFF4C0), 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The gradient's inner circle sits up and to the left of the centre, which makes the disc look
    // round.
    cairo_pattern_t* p = cairo_pattern_create_radial(c - c * 0.05, c - c * 0.06, 0, c, c, c * 0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.92);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 1, 0.92, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 1, 1, 0.8, 0.3);
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, c * 0.2, 0, kTau);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this one must be released or it would
    // leak.
    cairo_pattern_destroy(p);
}

// All sizes follow the frame width, so the same painter serves both moon images. The frame must be
// square.
void moon(cairo_t* cr, const FrameCtx& f) {
    const double c = f.w / 2, r = f.w * 0.3;
    glow(cr, c, c, f.w / 2, hex(0xD8E4FF), 0.35);
    cairo_pattern_t* p = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.3, 0, c, c, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 0.96);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.82, 0.84, 0.9);
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, r, 0, kTau);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Rng rng(seedOf("moon"));
    for (int i = 0; i < 9; ++i) {
        // A crater's centre lies within 0.7 r and its radius is at most 0.2 r, so it stays inside
        // the disc.
        const double a = rng.range(0, kTau), d = rng.range(0, r * 0.7);
        const double cr_ = r * rng.range(0.08, 0.2);
        ellipse(cr, c + d * std::cos(a), c + d * std::sin(a), cr_, cr_);
        setColor(cr, hex(0xA8ACBC), 0.45);
        cairo_fill(cr);
    }
}

// The colour is constant and only the alpha changes, from clear at the top to solid at the bottom.
Painter gradient(Rgb color) {
    return [=](cairo_t* cr, const FrameCtx& f) {
        paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [&](double, double y) {
            return Rgba{color.r, color.g, color.b, y / f.h};
        });
    };
}

void nightCanvas(cairo_t* cr, const FrameCtx& f) {
    paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [&](double x, double y) {
        // Each axis is scaled by its own half size, so the vignette is an ellipse that fits a
        // frame that is not square. The distance is 0 in the centre, 0.71 at the middle of an edge
        // and 1 in a corner.
        const double dx = (x - f.w / 2) / (f.w / 2), dy = (y - f.h / 2) / (f.h / 2);
        const double d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0);
        const double a = 0.25 + 0.6 * smoothstep(0.25, 1.0, d);
        return Rgba{0.02, 0.03, 0.1, a};
    });
}

void lightHalo(cairo_t* cr, const FrameCtx& f) {
    paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [&](double x, double y) {
        const double d = std::hypot(x - f.w / 2, y - f.h / 2) / (f.w / 2);
        // The halo reaches zero at the middle of each side. In the corners 1 - d is negative, and
        // a fractional power of it would be NaN, hence the max().
        const double a = std::pow(std::max(0.0, 1 - d), 2.2);
        return Rgba{1, 1, 0.95, a};
    });
}

// The colour depends on y alone, so the image can be registered one pixel wide.
void rainbow(cairo_t* cr, const FrameCtx& f) {
    const std::vector<Stop> stops = {{0, hex(0x2A1E6A)}, {0.3, hex(0x4A7AE0)}, {0.42, hex(0x4ACA6A)}, {0.52, hex(0xF2E04A)},
                                     {0.62, hex(0xF29A3A)}, {0.72, hex(0xE84A4A)}, {0.85, hex(0xF2A0C8)}, {1, hex(0xFCE8F0)}};
    paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [&](double, double y) {
        const Rgb c = gradientAt(stops, y / f.h);
        return Rgba{c.r, c.g, c.b, 1};
    });
}

} // namespace

// The numbers after each name are width, height and frame count. The last one is 2 for pictures
// that repeat sideways, 1 for those that repeat both ways and 0 for the single ones.
void addSkyImages(SpecList& out) {
    out.push_back(makeSpec("parallaxSkyDay", 1024, 1024, 1, 2,
                           sky({{0, hex(0x2E6CC0)}, {0.45, hex(0x6AAAE8)}, {0.7, hex(0xB8E0FA)}, {1, hex(0xE8F6FF)}}, 0.5,
                               hex(0xFFFFFF), false)));
    out.push_back(makeSpec("parallaxSkyNight", 1024, 1024, 1, 2,
                           sky({{0, hex(0x05071A)}, {0.5, hex(0x111A44)}, {0.8, hex(0x2A3A78)}, {1, hex(0x3E4E8A)}}, 0.2,
                               hex(0x40507A), true)));
    out.push_back(makeSpec("parallaxSkyDesert", 1024, 1024, 1, 2,
                           sky({{0, hex(0x4A7ACA)}, {0.4, hex(0xA8C8E0)}, {0.65, hex(0xF8D8A0)}, {1, hex(0xF8A860)}}, 0.15,
                               hex(0xFFF0D8), false)));
    out.push_back(makeSpec("parallaxSkyCandy", 1024, 1024, 1, 2,
                           sky({{0, hex(0x8A6AD8)}, {0.4, hex(0xE8A0E0)}, {0.7, hex(0xFFC8D8)}, {1, hex(0xFFE8D0)}}, 0.45,
                               hex(0xFFF0FA), false)));
    out.push_back(makeSpec("parallaxSkyRainbow", 1, 1024, 1, 2, rainbow));
    out.push_back(makeSpec("parallaxSkyAndMountain", 1024, 1024, 1, 2, skyAndMountain()));
    out.push_back(makeSpec("parallaxContrastedClouds", 1024, 256, 1, 2,
                           cloudBand(0.55, hex(0xFFFFFF), hex(0x8A9AB8), 1.0, seedOf("contrasted"))));
    out.push_back(makeSpec("parallaxValleyClouds", 1024, 256, 1, 2,
                           cloudBand(0.45, hex(0xF4F8FF), hex(0xC8D4E4), 0.4, seedOf("valleyclouds"))));
    // Each layer reads as ridge, light colour, dark colour, snow line, depth scale, with the far
    // range first. Ridge heights and snow lines are absolute pixels, so they must be changed along
    // with the image height.
    out.push_back(makeSpec("parallaxMountainDay", 1024, 512, 1, 2,
                           ranges({{{200, 120, 101, 3, 0.7}, hex(0xA8BCE0), hex(0x6A7EA8), 190, 300},
                                   {{330, 70, 202, 4, 0.4}, hex(0x7AA874), hex(0x41663E), 0, 200}},
                                  hex(0xB8D4F0), 0.5)));
    out.push_back(makeSpec("parallaxMountainNight", 1024, 512, 1, 2,
                           ranges({{{210, 120, 303, 3, 0.7}, hex(0x4A5A8A), hex(0x1E2644), 200, 300},
                                   {{340, 70, 404, 4, 0.4}, hex(0x2E3A5E), hex(0x121830), 0, 200}},
                                  hex(0x3A4A7A), 0.4)));
    out.push_back(makeSpec("parallaxMountainPurple", 1024, 512, 1, 2,
                           ranges({{{200, 120, 505, 3, 0.7}, hex(0xC8A0E8), hex(0x7A4AA8), 185, 300},
                                   {{330, 70, 606, 5, 0.3}, hex(0x9A6AC8), hex(0x4A2A78), 0, 200}},
                                  hex(0xE0C8F8), 0.5)));
    out.push_back(makeSpec("parallaxMountainDesert", 1024, 1024, 1, 2,
                           ranges({{{560, 150, 707, 2, 0.9}, hex(0xE8A868), hex(0xA8582A), 0, 400},
                                   {{760, 70, 808, 3, 0.0}, hex(0xF2C888), hex(0xC8864A), 0, 300}},
                                  hex(0xF8D8A8), 0.45)));
    out.push_back(makeSpec("parallaxMountainValley", 1024, 1024, 1, 2,
                           ranges({{{520, 160, 909, 3, 0.8}, hex(0xB0C4E4), hex(0x7086B0), 470, 400},
                                   {{680, 90, 1010, 4, 0.3}, hex(0x86B07A), hex(0x4A7044), 0, 300},
                                   {{820, 50, 1111, 6, 0.0}, hex(0x6AAA4E), hex(0x3A6A2E), 0, 250}},
                                  hex(0xC8DCF0), 0.5)));
    // Sharpness 0 skips the fold in Ridge::at and selects the soft shading, which gives rolling
    // hills instead of peaks.
    out.push_back(makeSpec("parallaxValleyBlue", 1024, 512, 1, 2,
                           ranges({{{250, 60, 1212, 3, 0.0}, hex(0x8AAAD8), hex(0x5A78A8), 0, 250},
                                   {{340, 50, 1313, 5, 0.0}, hex(0x6A8AC0), hex(0x3E5A8A), 0, 200}},
                                  hex(0xB8CCEA), 0.5)));
    out.push_back(makeSpec("parallaxValleyBrown", 1024, 1024, 1, 2,
                           ranges({{{600, 80, 1414, 3, 0.0}, hex(0xC8965A), hex(0x8A5A30), 0, 400},
                                   {{760, 60, 1515, 5, 0.0}, hex(0xA8743E), hex(0x6A4220), 0, 300}},
                                  hex(0xE8C898), 0.45)));
    out.push_back(makeSpec("parallaxValleyGreen", 1024, 1024, 1, 2,
                           ranges({{{600, 80, 1616, 3, 0.0}, hex(0x8AC86A), hex(0x4A8A3A), 0, 400},
                                   {{760, 60, 1717, 5, 0.0}, hex(0x62AA4A), hex(0x2E6A2A), 0, 300}},
                                  hex(0xC8E8C0), 0.45)));
    // The star counts roughly follow the area, so both sizes look about equally dense.
    out.push_back(makeSpec("parallaxStarfield256", 256, 256, 1, 1, starfield(70, seedOf("stars256"))));
    out.push_back(makeSpec("parallaxStarfield512", 512, 512, 1, 1, starfield(240, seedOf("stars512"))));
    out.push_back(makeSpec("sun", 1024, 1024, 1, 0, sun));
    out.push_back(makeSpec("moon", 256, 256, 1, 0, moon));
    out.push_back(makeSpec("moonSmall", 128, 128, 1, 0, moon));
    out.push_back(makeSpec("whiteGradient", 256, 256, 1, 2, gradient({1, 1, 1})));
    out.push_back(makeSpec("blackGradient", 256, 256, 1, 2, gradient({0, 0, 0})));
    out.push_back(makeSpec("nightCanvas", 1024, 768, 1, 0, nightCanvas));
    out.push_back(makeSpec("lightHalo", 256, 256, 1, 0, lightHalo));
}

} // namespace assetgen
