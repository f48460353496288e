// Creatures, all facing right: the bunny and its golden cousin (9 frames), four birds (9), the
// fish (5) and the snail (6). Each creature's last frame is its dead pose.

#include "draw.hpp"
#include "paint.hpp"

#include <cmath>

namespace assetgen {
namespace {

const Rgb kInk = hex(0x2A2026);

void eye(cairo_t* cr, double x, double y, double r, bool dead) {
    if (dead) {
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, x - r, y - r);
        cairo_line_to(cr, x + r, y + r);
        cairo_move_to(cr, x + r, y - r);
        cairo_line_to(cr, x - r, y + r);
        cairo_stroke(cr);
        return;
    }
    ellipse(cr, x, y, r, r * 1.15);
    setColor(cr, kInk);
    cairo_fill(cr);
    ellipse(cr, x + r * 0.35, y - r * 0.4, r * 0.4, r * 0.4);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
}

// Bunny pose: body stretch (0 gathered, 1 stretched), tilt, hind and fore leg angles, ears.
struct BunnyPose {
    double cx = 15, cy = 22;   // body centre
    double stretch = 0;        // 0 sitting, 1 fully stretched
    double tilt = 0;           // body tilt in degrees (positive: nose down)
    double hind = 0;           // hind leg sweep (positive: kicked back)
    double fore = 0;           // fore leg reach (positive: forward)
    double ears = 0;           // ear sweep back
    bool mouthOpen = false;
    bool dead = false;
};

// Knocked out: lying on its back, feet in the air, ears flat on the ground, crossed eye.
void deadBunny(cairo_t* cr, Rgb fur, Rgb furDark, Rgb belly, Rgb pink, Rgb line) {
    dropShadow(cr, 16, 30.5, 12, 1.6, 0.3);
    for (double x : {12.0, 19.0}) capsule(cr, x, 24, x + (x < 15 ? -2 : 2), 16, 3.0, furDark, line, 0.9);
    ellipse(cr, 16, 26, 10, 4.8);
    fillShaded(cr, fur, 6, 21, 26, 31, line, 1.2);
    ellipse(cr, 16, 24.5, 6.5, 2.4);
    setColor(cr, belly);
    cairo_fill(cr);
    for (double dy : {0.0, 2.5}) {
        ellipse(cr, 27.5, 28.2 + dy * 0.4, 4.0, 1.6);
        fillOutlined(cr, dy > 0 ? furDark : fur, line, 0.9);
    }
    ellipse(cr, 25.5, 25, 4.6, 4.2);
    fillShaded(cr, fur, 21, 21, 30, 29, line, 1.1);
    ellipse(cr, 28.8, 26.5, 0.9, 0.8);
    setColor(cr, pink);
    cairo_fill(cr);
    eye(cr, 25.5, 24.2, 1.2, true);
}

void bunny(cairo_t* cr, const BunnyPose& p, bool golden) {
    const Rgb fur = golden ? hex(0xF2C640) : hex(0xD9CFC4);
    const Rgb furDark = golden ? hex(0xC8901E) : hex(0xA89A8C);
    const Rgb belly = golden ? hex(0xFFF0B0) : hex(0xF6F1EA);
    const Rgb pink = hex(0xF29AAE);
    const Rgb line = golden ? hex(0x5A3A08) : kInk;
    if (p.dead) {
        deadBunny(cr, fur, furDark, belly, pink, line);
        return;
    }
    dropShadow(cr, 16, 30.5, 10, 1.6, 0.3);
    cairo_save(cr);
    cairo_translate(cr, p.cx, p.cy);
    cairo_rotate(cr, rad(p.tilt));
    const double bodyW = 9 + 3 * p.stretch, bodyH = 7 - 1.2 * p.stretch;
    // Far ear, hind leg, body, near hind leg, head, near ear, fore leg, tail.
    auto ear = [&](double dx, double sweep, Rgb c) {
        cairo_save(cr);
        cairo_translate(cr, 7 + dx, -9);
        cairo_rotate(cr, rad(-15 - sweep));
        ellipse(cr, 0, -5.5, 2.3, 6.0);
        fillOutlined(cr, c, line, 1.0);
        ellipse(cr, 0.2, -5.2, 1.0, 4.2);
        setColor(cr, pink);
        cairo_fill(cr);
        cairo_restore(cr);
    };
    ear(-2.0, p.ears + 12, furDark);
    capsule(cr, -5, 3, -5 - 6 * std::sin(rad(p.hind + 20)), 3 + 6 * std::cos(rad(p.hind + 20)), 3.2, furDark, line, 0.9);
    ellipse(cr, 0, 0, bodyW, bodyH);
    fillShaded(cr, fur, -8, -6, 6, 7, line, 1.2);
    ellipse(cr, 1.5, 2.5, bodyW * 0.6, bodyH * 0.5);
    setColor(cr, belly, 0.9);
    cairo_fill(cr);
    // The big hind foot.
    cairo_save(cr);
    cairo_translate(cr, -4, 3);
    cairo_rotate(cr, rad(-p.hind));
    ellipse(cr, 0, 2, 4.2, 3.6);
    fillShaded(cr, fur, -3, -1, 3, 5, line, 1.0);
    ellipse(cr, 2.5, 5.2, 4.0, 1.5);
    fillOutlined(cr, belly, line, 0.9);
    cairo_restore(cr);
    // Head with cheek, nose and eye.
    ellipse(cr, 8.5, -5, 5.8, 5.0);
    fillShaded(cr, fur, 4, -10, 12, 0, line, 1.2);
    ellipse(cr, 11.5, -3.0, 2.4, 2.0);
    setColor(cr, belly);
    cairo_fill(cr);
    ellipse(cr, 14.0, -4.2, 1.1, 0.9);
    setColor(cr, pink);
    cairo_fill(cr);
    eye(cr, 10.0, -6.3, 1.3, false);
    if (p.mouthOpen) {
        ellipse(cr, 12.8, -1.8, 1.0, 0.8);
        setColor(cr, hex(0x8A3040));
        cairo_fill(cr);
    }
    ear(0.5, p.ears, fur);
    capsule(cr, 6, 4, 6 + 5 * std::sin(rad(p.fore)), 4 + 4 * std::cos(rad(p.fore)), 2.6, fur, line, 0.9);
    ellipse(cr, -bodyW + 0.5, -1.5, 2.6, 2.4);
    fillOutlined(cr, belly, line, 0.9);
    cairo_restore(cr);
}

BunnyPose bunnyPose(int frame) {
    BunnyPose p;
    switch (frame) {
    case 0: break;
    case 1: p.mouthOpen = true; p.ears = 6; break;          // chewing / gathering for a hop
    case 2: p.stretch = 0.6; p.tilt = -12; p.hind = 35; p.fore = 40; p.cy = 20; p.ears = 14; break;
    case 3: p.stretch = 1.0; p.tilt = 0; p.hind = 55; p.fore = 70; p.cy = 18; p.ears = 25; break;
    case 4: p.stretch = 0.5; p.tilt = 14; p.hind = 10; p.fore = -10; p.cy = 21; p.ears = 10; break;
    case 5: p.stretch = 0.8; p.tilt = -28; p.hind = 60; p.fore = 30; p.cy = 18; p.ears = 30; break;
    case 6: p.stretch = 0.3; p.tilt = 0; p.hind = 20; p.fore = 50; p.cy = 18; p.ears = 40; break;
    case 7: p.stretch = 0.7; p.tilt = 22; p.hind = -10; p.fore = -30; p.cy = 19; p.ears = 5; break;
    default: p.dead = true; break;
    }
    return p;
}

// Bird, 20 x 17 facing right: frames 0-7 one wing beat, 8 dead (belly up).
void bird(cairo_t* cr, const FrameCtx& f, Rgb body, Rgb wing, Rgb beak) {
    const bool dead = f.index == 8;
    const Rgb line = kInk;
    cairo_save(cr);
    if (dead) {
        cairo_translate(cr, 10, 8.5);
        cairo_scale(cr, 1, -1);
        cairo_translate(cr, -10, -8.5);
    }
    // One wing beat over frames 0-7 (frame 8 is the dead bird): 1 wings up, -1 down.
    const double beat = dead ? 0.5 : std::cos(f.index * 2 * kPi / 8);
    const double bob = dead ? 0 : -0.8 * beat;
    // Tail, body, head, beak, eye, then the wing over the body.
    polygon(cr, {{4.5, 9 + bob}, {0.5, 7.0 + bob}, {1.0, 11.5 + bob}});
    fillOutlined(cr, darker(body, 0.2), line, 0.8);
    ellipse(cr, 9.5, 10 + bob, 6.0, 4.6);
    fillShaded(cr, body, 5, 6, 13, 14, line, 1.0);
    ellipse(cr, 9.8, 12 + bob, 3.8, 2.0);
    setColor(cr, lighter(body, 0.45), 0.8);
    cairo_fill(cr);
    ellipse(cr, 14.2, 6.8 + bob, 3.6, 3.4);
    fillShaded(cr, body, 11, 4, 17, 10, line, 1.0);
    polygon(cr, {{17.2, 6.0 + bob}, {19.8, 7.2 + bob}, {17.2, 8.2 + bob}});
    fillOutlined(cr, beak, line, 0.7);
    eye(cr, 15.2, 6.2 + bob, 0.9, dead);
    if (!dead) {
        capsule(cr, 8.5, 14.5 + bob, 8.0, 16.3, 0.8, beak, line, 0.3);
        capsule(cr, 10.5, 14.5 + bob, 10.8, 16.3, 0.8, beak, line, 0.3);
    }
    cairo_save(cr);
    cairo_translate(cr, 8.5, 8.5 + bob);
    cairo_scale(cr, 1, beat);
    cairo_move_to(cr, -3, 0);
    cairo_curve_to(cr, -4, -5, 1, -8.5, 4, -7.5);
    cairo_curve_to(cr, 3, -4, 2.5, -1.5, 3, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    fillShaded(cr, wing, 5, 0, 12, 10, line, 0.9);
    cairo_restore(cr);
}

// Fish, 18 x 16 facing right: frames 0-3 a tail wag, 4 dead (belly up, pale).
void fish(cairo_t* cr, const FrameCtx& f) {
    const bool dead = f.index == 4;
    const Rgb body = dead ? hex(0xB8B0A0) : hex(0xF08A2C);
    const Rgb fin = dead ? hex(0x9A9080) : hex(0xE8502A);
    cairo_save(cr);
    if (dead) {
        cairo_translate(cr, 9, 8);
        cairo_scale(cr, 1, -1);
        cairo_translate(cr, -9, -8);
    }
    const double wag = dead ? 0 : std::sin(f.index * kPi / 2);
    // Tail sways, the body bends a little the other way.
    polygon(cr, {{5.0, 8}, {0.6, 3.5 + 1.5 * wag}, {1.8, 8 + wag}, {0.6, 12.5 + 1.5 * wag}});
    fillOutlined(cr, fin, kInk, 0.9);
    cairo_move_to(cr, 3.8, 8 - 0.4 * wag);
    cairo_curve_to(cr, 6, 2.4, 13, 2.2, 16.8, 7.6);
    cairo_curve_to(cr, 13, 13.2, 6, 13.4, 3.8, 8 - 0.4 * wag);
    cairo_close_path(cr);
    fillShaded(cr, body, 5, 3, 12, 13, kInk, 1.0);
    // Stripes, dorsal fin, gill and eye.
    setColor(cr, {1, 1, 1}, dead ? 0.4 : 0.85);
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, 8.2, 4.2);
    cairo_curve_to(cr, 7.4, 6.5, 7.4, 9.5, 8.2, 11.8);
    cairo_stroke(cr);
    polygon(cr, {{8.5, 3.8}, {10.5, 1.2 + 0.5 * wag}, {12.5, 4.0}});
    fillOutlined(cr, fin, kInk, 0.7);
    eye(cr, 13.8, 6.6, 1.0, dead);
    cairo_restore(cr);
}

// Snail, 32 x 26 facing right: frames 0-4 a crawl (the foot stretches and gathers, the eye
// stalks sway), 5 dead (withdrawn into the shell, which has tipped over).
void snail(cairo_t* cr, const FrameCtx& f) {
    const bool dead = f.index == 5;
    const Rgb skin = hex(0xB9C77A), skinDark = hex(0x86944E);
    const Rgb shell = hex(0xC27A3A), shellDark = hex(0x7A4620);
    dropShadow(cr, 16, 24.8, 13, 1.4, 0.3);
    const double q = f.index * 2 * kPi / 5;
    const double stretch = dead ? 0 : 0.5 + 0.5 * std::sin(q);
    if (!dead) {
        // Foot and head.
        const double front = 26 + 2.5 * stretch;
        cairo_move_to(cr, 3.5, 24);
        cairo_curve_to(cr, 3.5, 19, 10, 18.5, 16, 18.5);
        cairo_line_to(cr, front - 3, 14.5);
        cairo_curve_to(cr, front + 2, 13, front + 3.5, 19, front + 2.5, 24);
        cairo_close_path(cr);
        fillShaded(cr, skin, 5, 15, 28, 25, kInk, 1.1);
        // Eye stalks with a little sway.
        for (int k = 0; k < 2; ++k) {
            const double sway = 2.0 * std::sin(q + k * 1.3);
            const double bx = front - 1.5 + k * 1.5, by = 15.5;
            const double tx = bx + 2 + sway + k * 1.5, ty = 6.0 + k * 1.2;
            capsule(cr, bx, by, tx, ty, 1.5, k ? skin : skinDark, kInk, 0.7);
            ellipse(cr, tx, ty, 1.6, 1.6);
            fillOutlined(cr, {1, 1, 1}, kInk, 0.6);
            ellipse(cr, tx + 0.5, ty, 0.7, 0.8);
            setColor(cr, kInk);
            cairo_fill(cr);
        }
        setColor(cr, kInk);
        cairo_set_line_width(cr, 0.8);
        cairo_arc(cr, front - 0.2, 19.5, 1.5, rad(20), rad(120));
        cairo_stroke(cr);
    }
    // The shell: a spiral, drawn as shrinking rings offset towards the centre.
    const double sx = dead ? 15 : 12 - 0.8 * stretch, sy = dead ? 16 : 13.5;
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    if (dead) cairo_rotate(cr, rad(80));
    ellipse(cr, 0, 0, 9.5, 9.5);
    fillShaded(cr, shell, -7, -7, 7, 8, kInk, 1.2);
    setColor(cr, shellDark);
    cairo_set_line_width(cr, 1.3);
    cairo_move_to(cr, 0, 0);
    for (int i = 0; i <= 60; ++i) {
        const double a = i * 0.22;
        const double r = 0.5 + i * 0.13;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_stroke(cr);
    gloss(cr, 0, 0, 9, 0.4);
    cairo_restore(cr);
    if (dead) {
        // A limp bit of body peeking out, with crossed eyes.
        ellipse(cr, 24, 22.5, 5, 2.4);
        fillOutlined(cr, skinDark, kInk, 1.0);
        eye(cr, 26.5, 22, 1.2, true);
    }
}

} // namespace

void addCreatureImages(SpecList& out) {
    for (bool golden : {false, true}) {
        out.push_back(makeSpec(golden ? "goldenBunny" : "bunny", 32, 32, 9, 0, [golden](cairo_t* cr, const FrameCtx& f) {
            bunny(cr, bunnyPose(f.index), golden);
        }));
    }
    struct BirdKind {
        const char* stem;
        std::uint32_t body, wing, beak;
    };
    static const BirdKind kinds[] = {{"blackBird", 0x3A3A44, 0x26262E, 0xF0B020},
                                     {"blueBird", 0x4A8CE0, 0x2A5CA8, 0xF0B020},
                                     {"greenBird", 0x5AB848, 0x3A8A30, 0xF08A20},
                                     {"redBird", 0xE04838, 0xA82A22, 0xF0C030}};
    for (const auto& k : kinds) {
        out.push_back(makeSpec(k.stem, 20, 17, 9, 0, [k](cairo_t* cr, const FrameCtx& f) {
            bird(cr, f, hex(k.body), hex(k.wing), hex(k.beak));
        }));
    }
    out.push_back(makeSpec("fish", 18, 16, 5, 0, fish));
    out.push_back(makeSpec("snail", 32, 26, 6, 0, snail));
}

} // namespace assetgen
