// Mechanisms: the spring pad and the round bumper, the trigger button, the magnetic field and
// its cores, chain links and anchors, the treadmill belt and rollers, the wind turbine parts,
// the teleporter pad, the wind pillar and the falling platform's countdown.

#include "draw.hpp"
#include "paint.hpp"

#include <cmath>

namespace assetgen {
namespace {

const Rgb kInk = hex(0x26202C);
const Rgb kSteel = hex(0xA8B0BC);

// Spring pad, 32 x 48: the base sits on y = 32.5 (the bottom of the pad's box); the spring
// lifts the top plate from y = 16 (compressed, frame 0) to y = 2 (extended, last frame).
void jumper(cairo_t* cr, const FrameCtx& f) {
    const double top = 16 - 14 * f.progress();
    const double base = 26;
    // Coil: a zigzag between the plates.
    const int turns = 4;
    cairo_move_to(cr, 16, base);
    for (int i = 1; i <= 2 * turns; ++i) {
        const double y = base - (base - top - 4) * i / (2.0 * turns);
        cairo_line_to(cr, i % 2 ? 25 : 7, y);
    }
    cairo_line_to(cr, 16, top + 4);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 3.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xD8DEE8));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    roundRect(cr, 1, base, 30, 6.5, 2);
    fillShaded(cr, hex(0x5A6272), 1, base, 1, base + 7, kInk, 1.2);
    roundRect(cr, 1.5, top, 29, 5, 2.2);
    fillShaded(cr, hex(0xF0B428), 1, top, 1, top + 5, kInk, 1.2);
    // Hazard stripes on the top plate.
    cairo_save(cr);
    roundRect(cr, 2.5, top + 1, 27, 3, 1.5);
    cairo_clip(cr);
    setColor(cr, hex(0x2A2A2A), 0.85);
    for (double x = -4; x < 34; x += 6) {
        polygon(cr, {{x, top + 4}, {x + 3, top + 1}, {x + 5, top + 1}, {x + 2, top + 4}});
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Round bumper, 64 x 64, radius 31: red and white rings round a star.
void roundJumper(cairo_t* cr, const FrameCtx&) {
    const double c = 32;
    sphere(cr, c, c, 30.5, hex(0xE03A3A), kInk, 1.6);
    ellipse(cr, c, c, 23, 23);
    fillOutlined(cr, hex(0xF6F2EA), darker(hex(0xE03A3A), 0.4), 1.2);
    ellipse(cr, c, c, 16, 16);
    fillShaded(cr, hex(0xE03A3A), c - 16, c - 16, c + 16, c + 16, darker(hex(0xE03A3A), 0.4), 1.2);
    starPath(cr, c, c, 11, 4.8, 5);
    fillShaded(cr, hex(0xFFE04A), c - 10, c - 10, c + 10, c + 10, hex(0x7A5A10), 1.2);
    for (int i = 0; i < 12; ++i) {
        const double a = i * 2 * kPi / 12;
        ellipse(cr, c + 27 * std::cos(a), c + 27 * std::sin(a), 1.6, 1.6);
        setColor(cr, hex(0xFFF4D0));
        cairo_fill(cr);
    }
    gloss(cr, c, c, 28, 0.4);
}

// Trigger button, 32 x 8: frame 0 up, the last frame pressed flat.
void triggerButton(cairo_t* cr, const FrameCtx& f) {
    const double press = f.progress();
    const double cap = 5.2 - 3.6 * press;
    roundRect(cr, 0.5, 5.5, 31, 2.5, 1);
    fillShaded(cr, hex(0x6A7282), 0, 5, 0, 8, kInk, 1.0);
    const Rgb red = f.index == f.count - 1 ? hex(0x46D83C) : hex(0xE23B3B);
    cairo_move_to(cr, 5, 6);
    cairo_curve_to(cr, 6, 6 - cap, 26, 6 - cap, 27, 6);
    cairo_close_path(cr);
    fillShaded(cr, red, 0, 6 - cap, 0, 6, kInk, 1.0);
}

// Magnetic field, 128 x 128, 16 frames: rings drifting inwards (the pull), light grey so the
// field's colour tints it. Ring k of frame i sits at a radius that wraps after a full cycle.
void magneticField(cairo_t* cr, const FrameCtx& f) {
    const double c = 64;
    glow(cr, c, c, 63, {1, 1, 1}, 0.25);
    const int rings = 4;
    for (int k = 0; k < rings; ++k) {
        double t = std::fmod((k + 1.0 - f.phase()) / rings, 1.0);
        const double r = 12 + 50 * t;
        const double alpha = std::sin(kPi * t) * 0.85;
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        setColor(cr, {1, 1, 1}, alpha);
        cairo_set_line_width(cr, 2.5 + 2.0 * t);
        cairo_stroke(cr);
    }
    // Field lines spiralling in, turning with the frames.
    for (int k = 0; k < 8; ++k) {
        const double a0 = k * kPi / 4 + f.phase() * kPi / 4;
        cairo_move_to(cr, c + 60 * std::cos(a0), c + 60 * std::sin(a0));
        for (int s = 1; s <= 12; ++s) {
            const double r = 60 - 4 * s, a = a0 + s * 0.07;
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        }
        setColor(cr, {1, 1, 1}, 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

enum class CoreKind { Death, Solid, Switch };

// Cores, 64 x 64, radius 31.
void core(cairo_t* cr, CoreKind kind) {
    const double c = 32;
    const Rgb base = kind == CoreKind::Death ? hex(0x8A1A22) : (kind == CoreKind::Solid ? hex(0x7A8494) : hex(0x3A8A4A));
    sphere(cr, c, c, 30.5, base, kInk, 1.6);
    // A metal ring with bolts holds every core together.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, 25, 0, 2 * kPi);
    setColor(cr, lighter(base, 0.35), 0.8);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4 + kPi / 8;
        sphere(cr, c + 27.5 * std::cos(a), c + 27.5 * std::sin(a), 1.8, kSteel, kInk, 0.6);
    }
    if (kind == CoreKind::Death) {
        // Skull.
        ellipse(cr, c, c - 3, 13, 12);
        fillShaded(cr, hex(0xF2EEE2), c - 12, c - 14, c + 12, c + 10, kInk, 1.4);
        roundRect(cr, c - 7.5, c + 5, 15, 9, 3);
        fillShaded(cr, hex(0xF2EEE2), c - 7, c + 5, c + 7, c + 14, kInk, 1.4);
        for (double ex : {-5.0, 5.0}) {
            ellipse(cr, c + ex, c - 2, 3.8, 4.2);
            setColor(cr, hex(0x2A0A0E));
            cairo_fill(cr);
        }
        polygon(cr, {{c, c + 3}, {c - 2, c + 6.5}, {c + 2, c + 6.5}});
        setColor(cr, hex(0x2A0A0E));
        cairo_fill(cr);
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, c + i * 3.5, c + 10);
            cairo_line_to(cr, c + i * 3.5, c + 14);
        }
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    } else if (kind == CoreKind::Solid) {
        // Riveted steel cross plates.
        roundRect(cr, c - 14, c - 4, 28, 8, 2);
        fillShaded(cr, kSteel, c - 14, c - 4, c + 14, c + 4, kInk, 1.2);
        roundRect(cr, c - 4, c - 14, 8, 28, 2);
        fillShaded(cr, kSteel, c - 4, c - 14, c + 4, c + 14, kInk, 1.2);
        sphere(cr, c, c, 3.5, lighter(kSteel, 0.3), kInk, 0.8);
    } else {
        // Power switch symbol on a glowing lens.
        glow(cr, c, c, 20, hex(0xB8FFB0), 0.6);
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c + 1, 10, rad(-60), rad(240));
        setColor(cr, hex(0xEAFFE4));
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_move_to(cr, c, c - 13);
        cairo_line_to(cr, c, c);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
}

// Chain link, 16 x 12: an oval ring seen from the side.
void link(cairo_t* cr, Rgb metal) {
    roundRect(cr, 1.2, 1.2, 13.6, 9.6, 4.8);
    roundRect(cr, 4.4, 4.4, 7.2, 3.2, 1.6);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillShaded(cr, metal, 2, 1, 12, 11, darker(metal, 0.6), 1.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, 3.5, 3.0);
    cairo_line_to(cr, 11, 3.0);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

void anchor(cairo_t* cr, const FrameCtx&) {
    sphere(cr, 5, 5, 4.3, hex(0x707886), kInk, 0.9);
    ellipse(cr, 5, 5, 1.4, 1.4);
    setColor(cr, hex(0x2A2E36));
    cairo_fill(cr);
}

// Treadmill belt, 16 x 16, 8 frames: cleats moving 2 pixels a frame along the belt; the belt
// edges at the top and bottom match so the texture also repeats across.
void rail(cairo_t* cr, const FrameCtx& f) {
    cairo_rectangle(cr, 0, 0, 16, 16);
    setColor(cr, hex(0x3A3E48));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 3, 16, 10);
    setColor(cr, hex(0x4C525E));
    cairo_fill(cr);
    const double shift = f.index * 2.0;
    wrapped(cr, 16, 16, true, false, [&] {
        for (double x : {shift, shift + 8.0}) {
            cairo_rectangle(cr, x, 3.5, 3, 9);
            setColor(cr, hex(0x6E7684));
            cairo_fill(cr);
            cairo_rectangle(cr, x, 3.5, 1, 9);
            setColor(cr, hex(0x9AA2B0));
            cairo_fill(cr);
        }
    });
    cairo_rectangle(cr, 0, 0, 16, 1);
    cairo_rectangle(cr, 0, 15, 16, 1);
    setColor(cr, hex(0x22252C));
    cairo_fill(cr);
}

// Belt roller, 16 x 16, 8 frames: a hub with four spokes turning 11.25 degrees a frame (the
// spokes repeat every 90 degrees, so eight frames make a seamless loop).
void railPin(cairo_t* cr, const FrameCtx& f) {
    const double c = 8;
    sphere(cr, c, c, 7.3, hex(0x8A92A0), kInk, 1.0);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, f.phase() * kPi / 2);
    for (int k = 0; k < 4; ++k) {
        cairo_rotate(cr, kPi / 2);
        cairo_rectangle(cr, -0.9, 1.5, 1.8, 4.2);
        setColor(cr, hex(0x3A3E48));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    sphere(cr, c, c, 2.0, hex(0xD0D6E0), kInk, 0.7);
}

void windAxe(cairo_t* cr, const FrameCtx&) {
    sphere(cr, 5, 5, 4.3, hex(0x6E5A44), kInk, 0.9);
}

// Wind turbine blade, 12 x 96: a long wooden vane with a metal root, pointing up from the hub.
void windBlade(cairo_t* cr, const FrameCtx&) {
    cairo_move_to(cr, 6, 95);
    cairo_curve_to(cr, 1.5, 80, 0.8, 30, 3, 4);
    cairo_curve_to(cr, 4.5, 0.8, 7.5, 0.8, 9, 4);
    cairo_curve_to(cr, 11.2, 30, 10.5, 80, 6, 95);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xE8E2D2), 1, 0, 11, 0, kInk, 1.2);
    cairo_move_to(cr, 6, 90);
    cairo_line_to(cr, 6, 6);
    setColor(cr, hex(0xC8BEA8));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    for (double y : {28.0, 56.0}) {
        cairo_rectangle(cr, 2.2, y, 7.6, 3);
        setColor(cr, hex(0xD84A3A));
        cairo_fill(cr);
    }
    roundRect(cr, 3.5, 80, 5, 15, 1.5);
    fillShaded(cr, kSteel, 3.5, 80, 8.5, 80, kInk, 1.0);
}

void windNave(cairo_t* cr, const FrameCtx&) {
    sphere(cr, 8, 8, 7.2, hex(0xD84A3A), kInk, 1.1);
    sphere(cr, 8, 8, 2.6, kSteel, kInk, 0.8);
}

// Teleporter pad, 64 x 64: a light swirl the pad's colour tints.
void teleporter(cairo_t* cr, const FrameCtx&) {
    const double c = 32;
    glow(cr, c, c, 32, {1, 1, 1}, 0.7);
    for (int k = 0; k < 5; ++k) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, k * 2 * kPi / 5);
        cairo_move_to(cr, 0, 0);
        for (int s = 0; s <= 30; ++s) {
            const double t = s / 30.0;
            const double r = 29 * t, a = 2.6 * t;
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
        }
        setColor(cr, {1, 1, 1}, 0.85);
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, 30, 0, 2 * kPi);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    glow(cr, c, c, 9, {1, 1, 1}, 1.0);
}

// Wind pillar, 32 x 128: a column of rising air, streaks and curls, translucent white.
void pillarWind(cairo_t* cr, const FrameCtx&) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 32, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.8, 0.92, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.8, 0.92, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.8, 0.92, 1, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, 32, 128);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 7; ++k) {
        const double x = 6 + (k * 37) % 21, y = 120 - k * 17;
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x - 4, y - 8, x + 4, y - 14, x, y - 24);
        setColor(cr, {1, 1, 1}, 0.75);
        cairo_set_line_width(cr, 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 3; ++k) {
        const double y = 100 - k * 40;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 16, y, 7, rad(200), rad(520));
        setColor(cr, {1, 1, 1}, 0.5);
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Countdown of a falling platform, 32 x 32: frame k shows k + 1 lit dots of three.
void dotCount(cairo_t* cr, const FrameCtx& f) {
    for (int k = 0; k < 3; ++k) {
        const bool lit = k <= f.index;
        const double x = 8 + k * 8;
        sphere(cr, x, 16, 3.4, lit ? hex(0xFFD23C) : hex(0x505560), kInk, 1.0);
        if (lit) glow(cr, x, 16, 7, hex(0xFFF0A0), 0.5);
    }
}

} // namespace

void addMechanismImages(SpecList& out) {
    out.push_back(makeSpec("jumper", 32, 48, 3, 0, jumper));
    out.push_back(makeSpec("roundJumper", 64, 64, 1, 0, roundJumper));
    out.push_back(makeSpec("triggerButton", 32, 8, 5, 0, triggerButton));
    out.push_back(makeSpec("magneticField", 128, 128, 16, 0, magneticField));
    out.push_back(makeSpec("deathCore", 64, 64, 1, 0, [](cairo_t* cr, const FrameCtx&) { core(cr, CoreKind::Death); }));
    out.push_back(makeSpec("solidCore", 64, 64, 1, 0, [](cairo_t* cr, const FrameCtx&) { core(cr, CoreKind::Solid); }));
    out.push_back(makeSpec("switchCore", 64, 64, 1, 0, [](cairo_t* cr, const FrameCtx&) { core(cr, CoreKind::Switch); }));
    out.push_back(makeSpec("link", 16, 12, 1, 0, [](cairo_t* cr, const FrameCtx&) { link(cr, hex(0xA8B0BC)); }));
    out.push_back(makeSpec("linkGold", 16, 12, 1, 0, [](cairo_t* cr, const FrameCtx&) { link(cr, hex(0xF2C040)); }));
    out.push_back(makeSpec("linkDark", 16, 12, 1, 0, [](cairo_t* cr, const FrameCtx&) { link(cr, hex(0x4A4E58)); }));
    out.push_back(makeSpec("anchor", 10, 10, 1, 0, anchor));
    out.push_back(makeSpec("rail", 16, 16, 8, 1, rail));
    out.push_back(makeSpec("railPin", 16, 16, 8, 0, railPin));
    out.push_back(makeSpec("windAxe", 10, 10, 1, 0, windAxe));
    out.push_back(makeSpec("windBlade", 12, 96, 1, 0, windBlade));
    out.push_back(makeSpec("windNave", 16, 16, 1, 0, windNave));
    out.push_back(makeSpec("teleporter", 64, 64, 1, 0, teleporter));
    out.push_back(makeSpec("pillarWind", 32, 128, 1, 0, pillarWind));
    out.push_back(makeSpec("dotCount", 32, 32, 3, 0, dotCount));
}

} // namespace assetgen
