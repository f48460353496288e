// The two particle sheets, "particles32" (64 frames of 32 x 32) and "particles64" (64 frames of
// 64 x 64). Most shapes are white or grey so the particle colour tints them; a few keep their
// own colours (star, carrot, leaf, feather, wood, pearl, skull). The presets pick their frames by
// number: 0 glow, 3 soft dot, 4 skull (flame blob in the large sheet), 6 large dust in the large
// sheet, 7 ring, 11 life sparkle, 12 spark, 16 dust puff, 19 light streak in the large sheet,
// 25 bubble, 28 star, 30 smoke, 33 puffy smoke, 36 carrot, 40 stone chip, 41 and 42 wood chunks,
// 47 leaf, 52 feather, 54 pearl, 62 flame.

#include "draw.hpp"
#include "noise.hpp"
#include "paint.hpp"
#include "pixels.hpp"
#include "stroke_font.hpp"

#include <cmath>

namespace assetgen {
namespace {

// Registers two 64-frame particle sheets and paints them one frame at a time. addParticleImages
// stores a painter for each sheet; when called, it passes the frame index and frame side to
// particle, which picks a shape by number. The shape helpers measure in fractions of that side, so
// the same code serves 32 and 64 pixel frames. What they share is the cairo context, so code that
// moves the origin restores it and code that sets round line caps puts butt caps back, or later
// shapes would be drawn wrongly.
const Rgb kWhite{1, 1, 1};

// Soft round puff made of overlapping blobs; grey shading at the bottom.
void puff(cairo_t* cr, double s, int lumps, double softness, std::uint64_t seed) {
    // The angle a runs from -pi to pi, so (a + kPi) / kPi * 2 runs from 0 to 4, one full period of
    // this noise. With a whole number of lumps the sine closes as well, so the outline has no seam
    // on the left, where the angle jumps.
    const PeriodicNoise n(seed, 4, 4);
    paintField(cr, static_cast<int>(s), static_cast<int>(s), [&](double x, double y) {
        const double u = x / s - 0.5, v = y / s - 0.5;
        const double a = std::atan2(v, u);
        // The edge is a radius in fractions of the frame: 0.36, pushed in and out by the lumps and
        // the noise. The seed also turns the lumps through seed % 5: 606 gives a phase of 1
        // radian, while seeds that are multiples of 5, such as 160, give 0.
        const double edge = 0.36 + 0.07 * std::sin(lumps * a + seed % 5) + 0.05 * (n.at((a + kPi) / kPi * 2, 0.5) - 0.5);
        const double d = std::hypot(u, v);
        // Softness is the share of the radius spent fading out. With an edge of 0.36 and softness
        // 0.6, the puff is opaque up to 0.144 and gone at 0.36. It must stay above 0, or the fade
        // has no width.
        const double alpha = 1 - smoothstep(edge * (1 - softness), edge, d);
        // The grey goes from 1.0 at the top row (v = -0.5) to 0.75 at the bottom (v = 0.5), so a
        // tinted puff still looks lit from above.
        const double shade = 0.75 + 0.25 * (1 - (v + 0.5));
        return Rgba{shade, shade, shade, alpha};
    });
}

// The size is the glow's radius as a fraction of the frame, so it should stay at or below 0.5 to
// avoid being cut off: 0.45 gives 14.4 pixels in a 32 pixel frame.
void softDot(cairo_t* cr, double s, double size, double alpha) { glow(cr, s / 2, s / 2, s * size, kWhite, alpha); }

// Strokes one circle twice: a half-transparent band 1.8 times as wide, then the solid ring over
// it, which softens both rims. The outer reach is radius + 0.9 * width, which must stay under 0.5;
// frame 8 comes to 0.36 + 0.126 = 0.486.
void ring(cairo_t* cr, double s, double radius, double width) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, s / 2, s / 2, s * radius, 0, 2 * kPi);
    setColor(cr, kWhite, 0.5);
    cairo_set_line_width(cr, s * width * 1.8);
    // Preserve keeps the circle for the second stroke; a plain stroke would clear the path and
    // leave nothing to draw the solid ring with.
    cairo_stroke_preserve(cr);
    setColor(cr, kWhite, 1.0);
    cairo_set_line_width(cr, s * width);
    cairo_stroke(cr);
}

// Layers from back to front: a wide tinted glow, the star in the same colour, then a small white
// glow that gives a hot centre even when c is not white. The inner argument is the radius of the
// notches between points, so smaller values give thinner rays.
void sparkle(cairo_t* cr, double s, int points, double inner, Rgb c) {
    glow(cr, s / 2, s / 2, s * 0.45, c, 0.5);
    starPath(cr, s / 2, s / 2, s * 0.47, s * inner, points, 0);
    setColor(cr, c);
    cairo_fill(cr);
    glow(cr, s / 2, s / 2, s * 0.15, kWhite, 1.0);
}

// Two mirrored curves meet at a tip near the top and a base at 0.94 of the height. Lean moves just
// the tip, as a fraction of the frame, so the base stays put: 0.075 shifts the tip 2.4 pixels in a
// 32 pixel frame.
void flame(cairo_t* cr, double s, double lean, double alpha) {
    const double c = s / 2;
    cairo_move_to(cr, c + lean * s, s * 0.06);
    cairo_curve_to(cr, c + s * 0.3, s * 0.38, c + s * 0.36, s * 0.62, c, s * 0.94);
    cairo_curve_to(cr, c - s * 0.36, s * 0.62, c - s * 0.3, s * 0.38, c + lean * s, s * 0.06);
    cairo_close_path(cr);
    // The gradient is brightest low in the flame and fades to a fifth of alpha at half a frame
    // from its outer centre. The tip lies 0.54 of a frame away, past the last stop, and keeps that
    // faintest value because cairo extends the end colours of gradients.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, s * 0.7, 0, c, s * 0.6, s * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, alpha * 0.2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source, so this only
    // drops the one taken at creation; without it each flame would leak a pattern.
    cairo_pattern_destroy(p);
}

// Drawn upright around the origin, then turned about the frame's centre by an angle in radians.
// The tips lie 0.42 from the centre and the outline adds 0.02, so they stay inside the frame at
// any angle.
void leaf(cairo_t* cr, double s, Rgb c, double angle) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -s * 0.42);
    cairo_curve_to(cr, s * 0.3, -s * 0.2, s * 0.25, s * 0.2, 0, s * 0.42);
    cairo_curve_to(cr, -s * 0.25, s * 0.2, -s * 0.3, -s * 0.2, 0, -s * 0.42);
    cairo_close_path(cr);
    fillShaded(cr, c, -s * 0.3, -s * 0.4, s * 0.3, s * 0.4, darker(c, 0.55), s * 0.04);
    cairo_move_to(cr, 0, -s * 0.36);
    cairo_line_to(cr, 0, s * 0.42);
    setColor(cr, darker(c, 0.4));
    cairo_set_line_width(cr, s * 0.03);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The vane ends at 0.34 below the centre in a short flat edge, and the shaft runs on to 0.46,
// which leaves a bare quill. The two sides use different control points, so the vane is slightly
// lopsided.
void feather(cairo_t* cr, double s, double angle) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -s * 0.45);
    cairo_curve_to(cr, s * 0.22, -s * 0.25, s * 0.18, s * 0.2, s * 0.02, s * 0.34);
    cairo_line_to(cr, -s * 0.02, s * 0.34);
    cairo_curve_to(cr, -s * 0.2, s * 0.15, -s * 0.2, -s * 0.25, 0, -s * 0.45);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xF8F8F4), -s * 0.2, -s * 0.4, s * 0.2, s * 0.4, hex(0x9A9AA8), s * 0.03);
    cairo_move_to(cr, 0, -s * 0.4);
    cairo_line_to(cr, 0, s * 0.46);
    setColor(cr, hex(0xB8B8C4));
    cairo_set_line_width(cr, s * 0.035);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Places the corners at equal angles but varies their distance with a sine of the index, so the
// shape looks broken yet comes out the same on every run. Corners should be at least 3 to enclose
// an area.
void chunk(cairo_t* cr, double s, Rgb c, int corners, double angle, double scale) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, angle);
    for (int i = 0; i < corners; ++i) {
        const double a = i * 2 * kPi / corners;
        // The factor stays between 0.5 and 1, so scale is the largest possible radius. For frame
        // 40 at 32 pixels that is 5.76 to 11.52 pixels, with the first corner at about 7.8.
        const double r = s * scale * (0.75 + 0.25 * std::sin(i * 2.7 + corners));
        if (i == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    fillShaded(cr, c, -s * 0.3, -s * 0.3, s * 0.3, s * 0.3, darker(c, 0.6), s * 0.04);
    cairo_restore(cr);
}

// Length is half the splinter's length as a fraction of the frame: 0.42 spans about 27 of 32
// pixels before turning. The thickness is fixed, so a different length changes the proportions
// too.
void woodChunk(cairo_t* cr, double s, double angle, double length) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, angle);
    polygon(cr, {{-s * length, -s * 0.12}, {s * length * 0.8, -s * 0.16}, {s * length, s * 0.02}, {s * length * 0.7, s * 0.14},
                 {-s * length * 0.9, s * 0.12}});
    fillShaded(cr, hex(0xB07A44), 0, -s * 0.15, 0, s * 0.15, hex(0x4A2E18), s * 0.035);
    cairo_move_to(cr, -s * length * 0.7, 0);
    cairo_line_to(cr, s * length * 0.6, -s * 0.03);
    setColor(cr, hex(0x7A4E28));
    cairo_set_line_width(cr, s * 0.025);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The root is drawn pointing down and the whole carrot is then tilted by 35 degrees.
void carrot(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, rad(35));
    polygon(cr, {{-s * 0.12, -s * 0.22}, {s * 0.12, -s * 0.22}, {0, s * 0.44}});
    fillShaded(cr, hex(0xF28A2A), -s * 0.1, 0, s * 0.1, 0, hex(0x7A3A08), s * 0.035);
    // The three leaves fan out from the middle of the root's top edge. These angles are in radians
    // from straight up, about 20 degrees to either side. They gather in one path, so the single
    // stroke below draws them together.
    for (double a : {-0.35, 0.0, 0.35}) {
        cairo_move_to(cr, 0, -s * 0.22);
        cairo_line_to(cr, std::sin(a) * s * 0.22, -s * 0.22 - std::cos(a) * s * 0.2);
    }
    setColor(cr, hex(0x3EA83A));
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_restore(cr);
}

// The jaw goes on after the cranium and overlaps it by 0.1 of the frame, so the two join without a
// gap and the jaw's outline stays visible across the skull.
void skullShape(cairo_t* cr, double s) {
    const double c = s / 2;
    ellipse(cr, c, c - s * 0.06, s * 0.32, s * 0.3);
    fillOutlined(cr, hex(0xF6F4EC), hex(0x5A5A60), s * 0.04);
    roundRect(cr, c - s * 0.18, c + s * 0.14, s * 0.36, s * 0.2, s * 0.05);
    fillOutlined(cr, hex(0xF6F4EC), hex(0x5A5A60), s * 0.04);
    for (double ex : {-0.13, 0.13}) {
        ellipse(cr, c + ex * s, c - s * 0.04, s * 0.085, s * 0.1);
        setColor(cr, hex(0x2A2A30));
        cairo_fill(cr);
    }
}

// Starts at the bottom point, runs up the left lobe to the notch at 0.3 of the height, and comes
// back down the right lobe with mirrored control points.
void heart(cairo_t* cr, double s, Rgb c) {
    const double m = s / 2;
    cairo_move_to(cr, m, s * 0.85);
    cairo_curve_to(cr, s * 0.05, s * 0.5, s * 0.15, s * 0.12, m, s * 0.3);
    cairo_curve_to(cr, s * 0.85, s * 0.12, s * 0.95, s * 0.5, m, s * 0.85);
    cairo_close_path(cr);
    fillShaded(cr, c, 0, 0, s, s, darker(c, 0.5), s * 0.035);
}

// Chooses the picture for frame i, where s is the frame side in pixels. The numbers are a contract
// with the presets, so a shape may be redrawn but not moved to another index.
void particle(cairo_t* cr, int i, double s, bool big) {
    // The large sheet replaces frames 4, 6, 11 and 19 and returns at once. Its other frames leave
    // this switch through the default and use the shared shapes below.
    if (big) {
        switch (i) {
        case 4: flame(cr, s, 0.0, 0.9); glow(cr, s / 2, s * 0.62, s * 0.3, kWhite, 0.6); return;
        case 6: puff(cr, s, 7, 0.6, 606); return;
        case 11: sparkle(cr, s, 8, 0.12, hex(0xFFF0A0)); return;
        // A vertical streak: opacity rises from 0 at 0.3 of the width to 1 in the middle and falls
        // to 0 at 0.7, which is 19.2, 32 and 44.8 pixels at 64. The rectangle covers the whole
        // frame, so the streak runs to the top and bottom edges.
        case 19: {
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, s, 0);
            cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
            cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, 0, 0, s, s);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            return;
        }
        default: break;
        }
    }
    switch (i) {
    case 0: softDot(cr, s, 0.45, 1.0); break;
    case 1: ellipse(cr, s / 2, s / 2, s * 0.3, s * 0.3); setColor(cr, kWhite); cairo_fill(cr); break;
    case 2: ring(cr, s, 0.25, 0.08); glow(cr, s / 2, s / 2, s * 0.12, kWhite, 1); break;
    case 3: softDot(cr, s, 0.3, 0.9); break;
    case 4: skullShape(cr, s); break;
    case 5: heart(cr, s, hex(0xF04A6A)); break;
    case 6: polygon(cr, {{s / 2, s * 0.08}, {s * 0.85, s / 2}, {s / 2, s * 0.92}, {s * 0.15, s / 2}});
            fillShaded(cr, kWhite, 0, 0, s, s, hex(0x9A9AA8), s * 0.03); break;
    case 7: ring(cr, s, 0.42, 0.05); break;
    case 8: ring(cr, s, 0.36, 0.14); break;
    // Both bars are filled as one path. Under the winding rule their overlap stays solid; an
    // even-odd rule left set by earlier drawing would punch a hole in the centre.
    case 9: cairo_rectangle(cr, s * 0.42, s * 0.12, s * 0.16, s * 0.76); cairo_rectangle(cr, s * 0.12, s * 0.42, s * 0.76, s * 0.16);
            setColor(cr, kWhite); cairo_fill(cr); break;
    case 10: sparkle(cr, s, 4, 0.08, kWhite); break;
    case 11: sparkle(cr, s, 8, 0.14, kWhite); break;
    case 12: {
        glow(cr, s / 2, s / 2, s * 0.5, kWhite, 0.7);
        starPath(cr, s / 2, s / 2, s * 0.5, s * 0.05, 4, 0);
        setColor(cr, kWhite);
        cairo_fill(cr);
        break;
    }
    case 13: polygon(cr, {{s * 0.55, s * 0.05}, {s * 0.25, s * 0.55}, {s * 0.48, s * 0.55}, {s * 0.4, s * 0.95}, {s * 0.78, s * 0.4},
                          {s * 0.54, s * 0.4}});
             fillOutlined(cr, hex(0xFFF6A0), hex(0x9A7A20), s * 0.03); break;
    case 14: ellipse(cr, s * 0.38, s * 0.72, s * 0.14, s * 0.11); setColor(cr, kWhite); cairo_fill(cr);
             cairo_rectangle(cr, s * 0.47, s * 0.15, s * 0.06, s * 0.58); cairo_fill(cr);
             polygon(cr, {{s * 0.53, s * 0.15}, {s * 0.78, s * 0.3}, {s * 0.53, s * 0.36}}); cairo_fill(cr); break;
    case 15: glyphPath(cr, '!', s * 0.35, s * 0.12, s * 0.3, s * 0.76); strokeOutlined(cr, s * 0.12, kWhite, kWhite, 0); break;
    case 16: puff(cr, s, 5, 0.45, 160); break;
    case 17: puff(cr, s, 6, 0.3, 170); break;
    case 18: puff(cr, s, 4, 0.6, 180); break;
    case 19: puff(cr, s, 7, 0.4, 190); break;
    case 20: case 21: case 22: case 23: {
        // Cloud puffs made of three balls.
        const double k = 0.8 + 0.06 * (i - 20);
        // The comparison counts as 1 for the middle ball, which raises it by 0.1 of the frame
        // above its neighbours. At the largest size the left ball still begins at about 0.026,
        // just inside the frame.
        for (int b = 0; b < 3; ++b) glow(cr, s * (0.3 + 0.2 * b), s * (0.55 - 0.1 * (b == 1)), s * 0.28 * k, kWhite, 0.9);
        break;
    }
    case 24: cairo_move_to(cr, s / 2, s * 0.1); cairo_curve_to(cr, s * 0.8, s * 0.5, s * 0.78, s * 0.88, s / 2, s * 0.88);
             cairo_curve_to(cr, s * 0.22, s * 0.88, s * 0.2, s * 0.5, s / 2, s * 0.1); cairo_close_path(cr);
             fillShaded(cr, kWhite, 0, 0, s, s, hex(0x9AB0C8), s * 0.03); break;
    case 25: {
        cairo_new_sub_path(cr);
        cairo_arc(cr, s / 2, s / 2, s * 0.38, 0, 2 * kPi);
        setColor(cr, kWhite, 0.25);
        // The faint body fill keeps the circle so that the rim can be stroked along it.
        cairo_fill_preserve(cr);
        setColor(cr, kWhite, 0.95);
        cairo_set_line_width(cr, s * 0.06);
        cairo_stroke(cr);
        gloss(cr, s / 2, s / 2, s * 0.36, 1.0);
        break;
    }
    case 26: case 51: {
        // Three bars through the centre, 60 degrees apart, make six arms. Restoring the context
        // undoes the rotation but not the path, so the bars add up and one stroke after the loop
        // draws them all.
        for (int k = 0; k < 3; ++k) {
            cairo_save(cr);
            cairo_translate(cr, s / 2, s / 2);
            cairo_rotate(cr, k * kPi / 3);
            cairo_move_to(cr, 0, -s * 0.42);
            cairo_line_to(cr, 0, s * 0.42);
            cairo_restore(cr);
        }
        setColor(cr, kWhite);
        // Frames 26 and 51 share the shape and differ in thickness: 2.24 against 3.2 pixels at 32.
        cairo_set_line_width(cr, s * (i == 26 ? 0.07 : 0.1));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        break;
    }
    case 27: starPath(cr, s / 2, s / 2, s * 0.3, s * 0.13, 5); fillOutlined(cr, kWhite, hex(0xA0A0A0), s * 0.03); break;
    case 28: starPath(cr, s / 2, s / 2 + s * 0.03, s * 0.46, s * 0.2, 5);
             fillShaded(cr, hex(0xFFD83A), 0, 0, s, s, hex(0x8A5A08), s * 0.04); break;
    // A crescent open to the right. The first arc follows the outer left side; the second runs
    // backwards round a smaller circle shifted right, and cairo joins their ends with short lines.
    // At mid-height it covers 0.12 to 0.32 of the width.
    case 29: cairo_new_sub_path(cr); cairo_arc(cr, s / 2, s / 2, s * 0.38, rad(60), rad(300));
             cairo_arc_negative(cr, s * 0.62, s / 2, s * 0.3, rad(250), rad(110)); cairo_close_path(cr);
             fillOutlined(cr, hex(0xFFF4C0), hex(0xA08A40), s * 0.03); break;
    case 30: glow(cr, s / 2, s / 2, s * 0.5, hex(0xE8E8E8), 0.85); break;
    case 31: puff(cr, s, 5, 0.9, 310); break;
    case 32: puff(cr, s, 3, 0.95, 320); break;
    case 33: puff(cr, s, 6, 0.35, 330); break;
    case 34: for (int k = 0; k < 5; ++k) {
                 const double a = k * 2 * kPi / 5;
                 ellipse(cr, s / 2 + s * 0.2 * std::cos(a), s / 2 + s * 0.2 * std::sin(a), s * 0.16, s * 0.16);
                 setColor(cr, hex(0xFFB8D8));
                 cairo_fill(cr);
             }
             // The yellow centre comes after the petals so that it covers the place where they
             // meet.
             ellipse(cr, s / 2, s / 2, s * 0.12, s * 0.12); setColor(cr, hex(0xFFE04A)); cairo_fill(cr); break;
    case 35: for (int k = 0; k < 3; ++k) {
                 // Subtracting a quarter turn puts the first lobe straight up, since angle 0
                 // points right.
                 const double a = k * 2 * kPi / 3 - kPi / 2;
                 ellipse(cr, s / 2 + s * 0.17 * std::cos(a), s / 2 + s * 0.17 * std::sin(a), s * 0.17, s * 0.17);
                 fillOutlined(cr, hex(0x5AC84A), hex(0x2A6A20), s * 0.03);
             }
             break;
    case 36: carrot(cr, s); break;
    case 37: heart(cr, s, kWhite); break;
    case 38: sphere(cr, s / 2, s / 2, s * 0.36, hex(0xF2C040), hex(0x7A5A10), s * 0.04); break;
    case 39: polygon(cr, {{s / 2, s * 0.12}, {s * 0.8, s * 0.4}, {s / 2, s * 0.88}, {s * 0.2, s * 0.4}});
             fillShaded(cr, hex(0x6AD8F0), 0, 0, s, s, hex(0x1A5A7A), s * 0.04); break;
    case 40: chunk(cr, s, hex(0xC8C4BC), 6, 0.4, 0.36); break;
    case 41: woodChunk(cr, s, 0.5, 0.32); break;
    case 42: woodChunk(cr, s, -0.3, 0.42); break;
    case 43: polygon(cr, {{s * 0.3, s * 0.15}, {s * 0.75, s * 0.35}, {s * 0.55, s * 0.85}});
             fillOutlined(cr, hex(0xD8F0FF), hex(0x7AA0C0), s * 0.03); break;
    case 44: chunk(cr, s, hex(0xC8643E), 4, 0.2, 0.34); break;
    case 45: sphere(cr, s / 2, s / 2, s * 0.22, hex(0xA8B0BC), hex(0x30343A), s * 0.04); break;
    case 46: cairo_move_to(cr, s * 0.45, s * 0.9); cairo_curve_to(cr, s * 0.4, s * 0.5, s * 0.55, s * 0.3, s * 0.7, s * 0.1);
             setColor(cr, hex(0x5AB83A)); cairo_set_line_width(cr, s * 0.1); cairo_stroke(cr); break;
    case 47: leaf(cr, s, hex(0x5AB83A), 0.5); break;
    case 48: leaf(cr, s, hex(0xE8A03A), -0.4); break;
    case 49: ellipse(cr, s / 2, s / 2, s * 0.22, s * 0.34); fillOutlined(cr, hex(0xFFC8E0), hex(0xC86A9A), s * 0.03); break;
    case 50: leaf(cr, s, hex(0xD8502A), 1.2); break;
    case 52: feather(cr, s, 0.4); break;
    case 53: feather(cr, s, -0.6); break;
    case 54: sphere(cr, s / 2, s / 2, s * 0.3, hex(0xF8F0F4), hex(0x9A8AA0), s * 0.03); break;
    case 55: sphere(cr, s / 2, s / 2, s * 0.3, kWhite, hex(0x8A8A8A), s * 0.03); break;
    case 56: polygon(cr, {{s / 2, s * 0.1}, {s * 0.85, s * 0.5}, {s * 0.62, s * 0.5}, {s * 0.62, s * 0.9}, {s * 0.38, s * 0.9},
                          {s * 0.38, s * 0.5}, {s * 0.15, s * 0.5}});
             setColor(cr, kWhite); cairo_fill(cr); break;
    case 57: polygon(cr, {{s / 2, s * 0.12}, {s * 0.88, s * 0.82}, {s * 0.12, s * 0.82}}); setColor(cr, kWhite); cairo_fill(cr); break;
    case 58: cairo_rectangle(cr, s * 0.2, s * 0.2, s * 0.6, s * 0.6); setColor(cr, kWhite); cairo_fill(cr); break;
    // The first corner lies directly to the right, so the hexagon has flat top and bottom edges
    // and is wider (0.76 of the frame) than it is high (about 0.66).
    case 59: for (int k = 0; k < 6; ++k) {
                 const double a = k * kPi / 3;
                 if (k == 0) cairo_move_to(cr, s / 2 + s * 0.38 * std::cos(a), s / 2 + s * 0.38 * std::sin(a));
                 else cairo_line_to(cr, s / 2 + s * 0.38 * std::cos(a), s / 2 + s * 0.38 * std::sin(a));
             }
             cairo_close_path(cr); setColor(cr, kWhite); cairo_fill(cr); break;
    // Takes frames 60 to 63, the indices with no case above. Lean runs -0.075, -0.025, 0.025,
    // 0.075 and alpha 0.75, 0.83, 0.91, 0.99, so the flame sways from left to right while it
    // brightens. A further frame would push alpha above 1.
    default: flame(cr, s, (i - 61.5) * 0.05, 0.75 + 0.08 * (i - 60)); break;
    }
}

} // namespace

void addParticleImages(SpecList& out) {
    for (bool big : {false, true}) {
        const int size = big ? 64 : 32;
        // The lambda captures big by value because the spec keeps it and it can run after this
        // loop has ended.
        ImageSpec spec = makeSpec(big ? "particles64" : "particles32", size, size, 64, 0,
                                  [big](cairo_t* cr, const FrameCtx& f) { particle(cr, f.index, f.w, big); });
        // Set separately because makeSpec has no parameter for it. With 64 frames, 8 columns give
        // a square grid of 8 rows.
        spec.columns = 8;
        out.push_back(spec);
    }
}

} // namespace assetgen
