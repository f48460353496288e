// Icons and signs: editor markers, wooden signs, badges, the special fields' symbols, level
// numbers and level boxes, the padlock, the dialog icon, the title letters and the rotation ring.

#include "draw.hpp"
#include "paint.hpp"
#include "stroke_font.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen {
namespace {

// paint_creatures.cpp has a constant of the same name in a slightly different shade. Both sit in
// anonymous namespaces, so changing this one leaves the creatures' outlines alone.
const Rgb kInk = hex(0x26202C);
const Rgb kWhite = hex(0xFFFFFF);

void defaultIcon(cairo_t* cr, const FrameCtx&) {
    roundRect(cr, 1, 1, 14, 14, 3);
    fillShaded(cr, hex(0xE84AC8), 1, 1, 15, 15, kInk, 1.0);
    // Empties the path first, so that nothing left of the rounded square can be stroked along with
    // the question mark.
    cairo_new_path(cr);
    glyphPath(cr, '?', 5, 3.5, 6, 9);
    strokeOutlined(cr, 1.6, kWhite, kInk, 0);
}

void aceOfSpade(cairo_t* cr, const FrameCtx&) {
    roundRect(cr, 5, 1, 22, 30, 3);
    fillShaded(cr, hex(0xFBFAF4), 5, 1, 27, 31, kInk, 1.2);
    // Spade: a heart turned over with a stem.
    cairo_move_to(cr, 16, 7);
    // The outline starts at the tip (16, 7), goes down the left lobe, in to the notch at (16, 18)
    // and back up the right. The right half mirrors the left about x = 16: each x becomes 32 - x,
    // so 9.5 pairs with 22.5. Move points in pairs to keep the spade even.
    cairo_curve_to(cr, 12, 12, 8, 14, 9.5, 18.5);
    cairo_curve_to(cr, 11, 22, 15, 21, 16, 18);
    cairo_curve_to(cr, 17, 21, 21, 22, 22.5, 18.5);
    cairo_curve_to(cr, 24, 14, 20, 12, 16, 7);
    cairo_close_path(cr);
    setColor(cr, hex(0x1E1E26));
    cairo_fill(cr);
    // The stem starts at y 17, above the notch at 18, so no gap shows between it and the lobes. It
    // needs no colour of its own: cairo_fill clears the path but keeps the source.
    polygon(cr, {{16, 17}, {13.5, 24}, {18.5, 24}});
    cairo_fill(cr);
    cairo_new_path(cr);
    glyphPath(cr, 'A', 7.5, 3, 4, 5);
    strokeOutlined(cr, 1.0, hex(0x1E1E26), kInk, 0);
}

void audioEmitter(cairo_t* cr, const FrameCtx&) {
    sphere(cr, 16, 16, 14.5, hex(0x4A8ED0), kInk, 1.2);
    // Box and cone of the loudspeaker are one polygon, mirrored about y = 16 (13 with 19, 8 with
    // 24).
    polygon(cr, {{7, 13}, {11, 13}, {16, 8}, {16, 24}, {11, 19}, {7, 19}});
    fillOutlined(cr, kWhite, kInk, 0.8);
    for (int k = 0; k < 2; ++k) {
        // cairo_arc draws a line from the current point, if there is one, to the start of the arc.
        // A new sub-path drops that point, so each sound wave stays a bare arc.
        cairo_new_sub_path(cr);
        // Radii 4.5 and 8.5 about the middle of the icon. Angle 0 points right, so -45 to 45
        // degrees opens the waves away from the loudspeaker.
        cairo_arc(cr, 16, 16, 4.5 + k * 4, rad(-45), rad(45));
        setColor(cr, kWhite);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
}

void particleEmitter(cairo_t* cr, const FrameCtx&) {
    sphere(cr, 16, 16, 14.5, hex(0xF08A2C), kInk, 1.2);
    // The three sparks keep the same ratio of 0.4 between their two sizes (3.2 to 8, 1.6 to 4, 1.2
    // to 3). Change both numbers together to keep the shape.
    starPath(cr, 14, 17, 8, 3.2, 4, 0);
    fillOutlined(cr, hex(0xFFF4C0), kInk, 0.8);
    starPath(cr, 22, 9, 4, 1.6, 4, 0);
    fillOutlined(cr, kWhite, kInk, 0.6);
    starPath(cr, 23, 22, 3, 1.2, 4, 0);
    fillOutlined(cr, kWhite, kInk, 0.6);
}

void pointOfView(cairo_t* cr, const FrameCtx&) {
    sphere(cr, 16, 16, 14.5, hex(0x5A5E6A), kInk, 1.2);
    // An eye.
    cairo_move_to(cr, 5, 16);
    // The lids share the corners (5, 16) and (27, 16). A cubic curve gets three quarters of the
    // way to control points level with each other, so the lids reach y 10 and 22, not 8 and 24.
    // That leaves room for the iris of radius 4.5.
    cairo_curve_to(cr, 10, 8, 22, 8, 27, 16);
    cairo_curve_to(cr, 22, 24, 10, 24, 5, 16);
    cairo_close_path(cr);
    fillOutlined(cr, kWhite, kInk, 1.0);
    sphere(cr, 16, 16, 4.5, hex(0x3A7AD8), kInk, 0.8);
    ellipse(cr, 16, 16, 1.8, 1.8);
    setColor(cr, kInk);
    cairo_fill(cr);
}

void positionBadge(cairo_t* cr, const FrameCtx&) {
    // A map pin.
    cairo_move_to(cr, 16, 31);
    cairo_curve_to(cr, 10, 22, 5, 17, 5, 12);
    // The arc starts at 16 - 11 = 5, exactly where the left curve ends, passes over the top
    // because y grows downwards, and ends at (27, 12), where the right curve begins. Changing the
    // radius or centre means moving those two curve ends as well.
    cairo_arc(cr, 16, 12, 11, kPi, 2 * kPi);
    cairo_curve_to(cr, 27, 17, 22, 22, 16, 31);
    cairo_close_path(cr);
    fillShaded(cr, hex(0xE23B3B), 5, 1, 27, 31, kInk, 1.3);
    sphere(cr, 16, 12, 4.5, kWhite, kInk, 0.9);
}

void diamondBadge(cairo_t* cr, const FrameCtx&) {
    polygon(cr, {{16, 30}, {2, 12}, {8, 4}, {24, 4}, {30, 12}});
    fillShaded(cr, hex(0x5AD8F0), 2, 4, 30, 30, hex(0x104A6A), 1.3);
    setColor(cr, kWhite, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, 2, 12);
    cairo_line_to(cr, 30, 12);
    // The facet line runs from the top edge through the widest level at y 12 to the tip and back
    // up, mirrored about x = 16 (11 with 21, 9 with 23). It reuses the outline's tip and levels,
    // so it must move with the polygon.
    cairo_move_to(cr, 11, 4);
    cairo_line_to(cr, 9, 12);
    cairo_line_to(cr, 16, 30);
    cairo_line_to(cr, 23, 12);
    cairo_line_to(cr, 21, 4);
    cairo_stroke(cr);
    polygon(cr, {{9, 6}, {13, 6}, {11, 11}});
    setColor(cr, kWhite, 0.8);
    cairo_fill(cr);
}

// Wooden sign on a post, 32 x 32, with its symbol painted on the board.
enum class Sign { Up, Down, Left, Right, Death, Text, Question, Exclamation };

// Every measure is a fraction of s, outlines included, so the skull scales as a whole. It reaches
// 0.6 s above cy but only 0.45 s below, so cy is not its visual middle.
void skull(cairo_t* cr, double cx, double cy, double s, Rgb bone, Rgb hole) {
    ellipse(cr, cx, cy - s * 0.15, s * 0.5, s * 0.45);
    fillOutlined(cr, bone, kInk, s * 0.06);
    // The jaw begins at 0.15 s below cy while the cranium ends at 0.3 s. Painted second, it covers
    // the cranium's lower outline and the two read as one bone.
    roundRect(cr, cx - s * 0.28, cy + s * 0.15, s * 0.56, s * 0.3, s * 0.08);
    fillOutlined(cr, bone, kInk, s * 0.06);
    for (double ex : {-0.2, 0.2}) {
        ellipse(cr, cx + ex * s, cy - s * 0.12, s * 0.13, s * 0.15);
        setColor(cr, hole);
        cairo_fill(cr);
    }
}

// Only builds the path; the caller picks the colour and fills it. Angle 0 points up and positive
// angles turn clockwise, so 90 is right. The transform is undone before returning, but the points
// already added keep their rotated place, so the caller's outline and shading work in unrotated
// coordinates.
void arrowPath(cairo_t* cr, double cx, double cy, double len, double width, double angleDeg) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rad(angleDeg));
    const double h = len / 2, hw = width / 2;
    // The head is as deep as it is wide to one side, which gives its edges 45 degrees. For length
    // 15 and width 4 the tip is at -7.5, the head ends at -3.3 and the shaft is 2 to either side.
    // The length must stay above 1.05 times the width, or no shaft is left.
    polygon(cr, {{0, -h}, {hw * 2.1, -h + hw * 2.1}, {hw, -h + hw * 2.1}, {hw, h}, {-hw, h}, {-hw, -h + hw * 2.1},
                 {-hw * 2.1, -h + hw * 2.1}});
    cairo_restore(cr);
}

void sign(cairo_t* cr, Sign s) {
    const Rgb wood = hex(0xC8925A), woodDark = hex(0x6A4220);
    // The post goes first and starts at y 18, so the board, which reaches down to 21, hides its
    // top end. The board's middle is (16, 11.5), the point the symbols below are centred on.
    roundRect(cr, 14, 18, 4, 14, 1);
    fillShaded(cr, hex(0x8A5A30), 14, 18, 18, 18, kInk, 1.0);
    roundRect(cr, 2, 2, 28, 19, 3);
    fillShaded(cr, wood, 2, 2, 30, 21, woodDark, 1.4);
    setColor(cr, darker(wood, 0.15));
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, 4, 11.5);
    cairo_line_to(cr, 28, 11.5);
    cairo_stroke(cr);
    const Rgb paint = s == Sign::Death ? hex(0xF2EEE2) : hex(0xFFFFFF);
    // There is no default: a new Sign value without a case here would give a bare board.
    switch (s) {
    // Lengths follow the board's shape: an upright arrow of 15 spans y 4 to 19, a level one of 20
    // spans x 6 to 26.
    case Sign::Up: arrowPath(cr, 16, 11.5, 15, 4, 0); fillOutlined(cr, paint, kInk, 1.0); break;
    case Sign::Down: arrowPath(cr, 16, 11.5, 15, 4, 180); fillOutlined(cr, paint, kInk, 1.0); break;
    case Sign::Left: arrowPath(cr, 16, 11.5, 20, 4, -90); fillOutlined(cr, paint, kInk, 1.0); break;
    case Sign::Right: arrowPath(cr, 16, 11.5, 20, 4, 90); fillOutlined(cr, paint, kInk, 1.0); break;
    case Sign::Death: skull(cr, 16, 11.5, 14, paint, kInk); break;
    case Sign::Text:
        for (int i = 0; i < 3; ++i) {
            // The move starts a separate sub-path for each row, at y 6.5, 11.5 and 16.5, and one
            // stroke after the loop paints them together. The last row stops at 18 instead of 25,
            // like the end of a paragraph.
            cairo_move_to(cr, 7, 6.5 + i * 5);
            cairo_line_to(cr, i == 2 ? 18 : 25, 6.5 + i * 5);
        }
        strokeOutlined(cr, 1.6, paint, kInk, 0.7);
        break;
    case Sign::Question:
        glyphPath(cr, '?', 12, 4.5, 8, 14);
        strokeOutlined(cr, 2.6, hex(0xFFE04A), kInk, 1.0);
        break;
    case Sign::Exclamation:
        glyphPath(cr, '!', 12, 4.5, 8, 14);
        strokeOutlined(cr, 2.8, hex(0xFF5A3A), kInk, 1.0);
        break;
    }
}

// Special-field symbols, drawn light on transparent: the game adds them over the field colour.
enum class Subject { Player, Ball, Object, Enemy };

// Paints a figure around (cx, cy) with all measures as fractions of s, so the same code serves the
// small figure under a direction arrow (s = 9) and the larger one in a badge. It sets its own
// colours and leaves the last one as the source.
void subject(cairo_t* cr, Subject who, double cx, double cy, double s) {
    const Rgb c = kWhite;
    switch (who) {
    case Subject::Player:
        ellipse(cr, cx, cy - s * 0.32, s * 0.17, s * 0.17);
        setColor(cr, c);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.26, cy + s * 0.42);
        cairo_curve_to(cr, cx - s * 0.3, cy - s * 0.1, cx + s * 0.3, cy - s * 0.1, cx + s * 0.26, cy + s * 0.42);
        cairo_close_path(cr);
        // Still uses the colour set for the head.
        cairo_fill(cr);
        break;
    case Subject::Ball:
        ellipse(cr, cx, cy, s * 0.34, s * 0.34);
        setColor(cr, c);
        cairo_fill(cr);
        for (int i = 0; i < 3; ++i) {
            // The middle dimple sits higher than the outer two, so the three form a small triangle
            // instead of a row.
            ellipse(cr, cx - s * 0.12 + i * s * 0.12, cy + (i == 1 ? -s * 0.1 : s * 0.05), s * 0.04, s * 0.04);
            setColor(cr, hex(0x9A9A9A));
            cairo_fill(cr);
        }
        break;
    case Subject::Object:
        roundRect(cr, cx - s * 0.32, cy - s * 0.32, s * 0.64, s * 0.64, s * 0.05);
        setColor(cr, c);
        cairo_fill(cr);
        cairo_move_to(cr, cx - s * 0.24, cy + s * 0.24);
        cairo_line_to(cr, cx + s * 0.24, cy - s * 0.24);
        setColor(cr, hex(0x9A9A9A));
        cairo_set_line_width(cr, s * 0.07);
        cairo_stroke(cr);
        break;
    case Subject::Enemy:
        ellipse(cr, cx, cy + s * 0.1, s * 0.28, s * 0.24);
        setColor(cr, c);
        cairo_fill(cr);
        // The ears reach from 0.44 s above the centre down to the centre line, while the body
        // starts at 0.14 s above it. The overlap joins them to the body, and they take its colour
        // from the source.
        for (double ex : {-0.12, 0.12}) {
            ellipse(cr, cx + ex * s, cy - s * 0.22, s * 0.07, s * 0.22);
            cairo_fill(cr);
        }
        break;
    }
}

// Measures come from the frame's width alone, so the frame has to be square. At 32 pixels the
// centre is 16 and r is 14.5, at 40 they are 20 and 18.5, which lets one painter serve both sizes.
void fieldBadge(cairo_t* cr, const FrameCtx& f, Subject who, bool deny) {
    const double c = f.w / 2, r = f.w / 2 - 1.5;
    glow(cr, c, c, r + 1, kWhite, 0.25);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, r - 1, 0, 2 * kPi);
    setColor(cr, kWhite, 0.9);
    cairo_set_line_width(cr, f.w / 14);
    cairo_stroke(cr);
    subject(cr, who, c, c, f.w * 0.62);
    if (deny) {
        // Going 0.68 r along both axes puts the bar's ends about 0.96 r from the centre. For r =
        // 14.5 that is 13.9, next to the ring's radius of 13.5, so the bar spans the ring from
        // edge to edge.
        cairo_move_to(cr, c - r * 0.68, c + r * 0.68);
        cairo_line_to(cr, c + r * 0.68, c - r * 0.68);
        setColor(cr, hex(0xFF9090));
        cairo_set_line_width(cr, f.w / 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // The cap is part of the context's state and would carry over to later strokes, so it goes
        // back to cairo's default.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    } else {
        // A small tick at the lower right.
        cairo_move_to(cr, c + r * 0.35, c + r * 0.55);
        cairo_line_to(cr, c + r * 0.55, c + r * 0.75);
        cairo_line_to(cr, c + r * 0.9, c + r * 0.25);
        setColor(cr, hex(0xB0FFB0));
        cairo_set_line_width(cr, f.w / 12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    }
}

// The arrow spans y 2 to 24, and the figure centred at 25 is painted over its foot. That order
// keeps the figure whole.
void directionField(cairo_t* cr, const FrameCtx&, Subject who) {
    glow(cr, 16, 16, 15, kWhite, 0.25);
    arrowPath(cr, 16, 13, 22, 7, 0);
    setColor(cr, kWhite, 0.9);
    cairo_fill(cr);
    subject(cr, who, 16, 25, 9);
}

void skullHead(cairo_t* cr, const FrameCtx&) {
    glow(cr, 16, 16, 15, kWhite, 0.3);
    // Centre 17 rather than 16, because the skull reaches further up than down: with s = 24 it
    // spans y 2.6 to 27.8.
    skull(cr, 16, 17, 24, kWhite, hex(0x5A5A5A));
}

void chevrons(cairo_t* cr, double cx, double cy, int n, double w) {
    for (int i = 0; i < n; ++i) {
        // Rows are 7 apart and centred on cy: offsets -3.5 and 3.5 for two, -7, 0 and 7 for three.
        // The 2.0 matters: integer division would turn the pair into 0 and 7 and push it off
        // centre.
        const double y = cy + (i - (n - 1) / 2.0) * 7;
        cairo_move_to(cr, cx - w, y + w * 0.6);
        cairo_line_to(cr, cx, y - w * 0.4);
        cairo_line_to(cr, cx + w, y + w * 0.6);
    }
    setColor(cr, kWhite, 0.95);
    cairo_set_line_width(cr, 3.0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Callers get the default cap back, while the round join stays set after the return.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void accelerator(cairo_t* cr, const FrameCtx&) {
    glow(cr, 16, 16, 15, kWhite, 0.25);
    chevrons(cr, 16, 16, 2, 9);
}

void amplificator(cairo_t* cr, const FrameCtx&) {
    glow(cr, 16, 16, 15, kWhite, 0.25);
    // Centred 2 lower than the accelerator's pair, with rows at 11, 18 and 25. The top row's right
    // arm ends at (24, 15.8), which leaves the corner above it free for the plus sign.
    chevrons(cr, 16, 18, 3, 8);
    cairo_move_to(cr, 25, 4);
    cairo_line_to(cr, 25, 10);
    cairo_move_to(cr, 22, 7);
    cairo_line_to(cr, 28, 7);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void repulsor(cairo_t* cr, const FrameCtx&) {
    glow(cr, 16, 16, 15, kWhite, 0.25);
    for (int k = 0; k < 4; ++k) {
        // Sine and negated cosine step clockwise from the top, the same way arrowPath turns, so k
        // = 1 gives an arrow on the right that points right. Each is 11 long and centred 8.5 out,
        // so it runs from 3 to 14 from the middle and its foot meets the dot of radius 3.
        arrowPath(cr, 16 + 8.5 * std::sin(k * kPi / 2), 16 - 8.5 * std::cos(k * kPi / 2), 11, 3.2, k * 90.0);
        setColor(cr, kWhite, 0.95);
        cairo_fill(cr);
    }
    ellipse(cr, 16, 16, 3, 3);
    cairo_fill(cr);
}

void miniArrow(cairo_t* cr, const FrameCtx&) {
    arrowPath(cr, 8, 8, 14, 4.5, 0);
    fillShaded(cr, hex(0x7AE05A), 2, 1, 14, 15, kInk, 1.0);
}

void dialogBox(cairo_t* cr, const FrameCtx&) {
    roundRect(cr, 1, 1, 30, 17, 5);
    // The tail is added to the box's path so that both share one fill. It starts at y 17, just
    // inside the box's lower edge at 18, and is left open: cairo closes a sub-path when filling
    // but not when stroking, so no line crosses its top.
    cairo_move_to(cr, 8, 17);
    cairo_line_to(cr, 6, 23);
    cairo_line_to(cr, 14, 17);
    fillShaded(cr, hex(0xFBFAF2), 1, 1, 31, 23, kInk, 1.2);
    for (int i = 0; i < 3; ++i) {
        ellipse(cr, 10 + i * 6, 9.5, 1.8, 1.8);
        setColor(cr, hex(0x4A8ED0));
        cairo_fill(cr);
    }
}

// Level box, 32 x 24: a stone pedestal; the unlocked one glows with a pulse over 8 frames.
void levelBox(cairo_t* cr, const FrameCtx& f, bool on) {
    // Maps the cosine from -1..1 to 0..1: phase 0 is brightest, phase 0.5 dimmest, and a full turn
    // lets the last frame lead back into the first. The locked box stays at 0, so it needs no
    // animation.
    const double pulse = on ? 0.5 + 0.5 * std::cos(f.phase() * 2 * kPi) : 0;
    const Rgb face = on ? mix(hex(0x3A9AE0), hex(0x7AD4FF), pulse) : hex(0x7A7A80);
    // Painted before the box, which then covers the middle and leaves the light around its edge.
    // The strength runs from 0.25 to 0.6.
    if (on) glow(cr, 16, 12, 16, hex(0xBFEFFF), 0.25 + 0.35 * pulse);
    roundRect(cr, 1.5, 1.5, 29, 21, 4);
    fillShaded(cr, face, 1, 1, 31, 23, kInk, 1.3);
    roundRect(cr, 4.5, 4.5, 23, 15, 2.5);
    setColor(cr, on ? lighter(face, 0.35) : hex(0x5A5A60), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Padlock with two chain ends, 64 x 64, centred: laid over a locked level box.
void levelCadena(cairo_t* cr, const FrameCtx&) {
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            // Links step 7 outwards and 7 up on both sides: x is 46, 53, 60 on the right and 18,
            // 11, 4 on the left, at y 40, 33, 26. The 45 degree turn below follows that diagonal
            // and flips with side.
            const double x = 32 + side * (14 + k * 7), y = 40 - k * 7;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, rad(side * -45.0));
            roundRect(cr, -4.5, -2.8, 9, 5.6, 2.8);
            roundRect(cr, -2.2, -1, 4.4, 2, 1);
            // Two nested outlines are in the path. With the even-odd rule the inner one becomes
            // the hole of the link, whichever way the outlines run.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            fillShaded(cr, hex(0xA8B0BC), -4, -3, 4, 3, kInk, 0.9);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_restore(cr);
        }
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, 32, 30, 7.5, kPi, 2 * kPi);
    strokeOutlined(cr, 3.2, hex(0xC8CED8), kInk, 1.0);
    // The legs carry on from the ends of the arc, 32 - 7.5 and 32 + 7.5, so they must move if its
    // radius changes. They end at y 34, and the body painted afterwards from 33 hides their ends.
    cairo_move_to(cr, 24.5, 30);
    cairo_line_to(cr, 24.5, 34);
    cairo_move_to(cr, 39.5, 30);
    cairo_line_to(cr, 39.5, 34);
    strokeOutlined(cr, 3.2, hex(0xC8CED8), kInk, 1.0);
    roundRect(cr, 21, 33, 22, 17, 3);
    fillShaded(cr, hex(0xF2C040), 21, 33, 43, 50, hex(0x5A3A08), 1.4);
    ellipse(cr, 32, 40, 2.2, 2.2);
    setColor(cr, hex(0x3A2A08));
    cairo_fill(cr);
    polygon(cr, {{31, 41}, {33, 41}, {33.5, 46}, {30.5, 46}});
    cairo_fill(cr);
}

// Level number, 32 x 32: two digits centred, sized to sit on a level box.
void levelNumber(cairo_t* cr, int n) {
    // Room for two digits and the terminator. 5 becomes "05"; snprintf would cut a three-digit
    // number to its first two digits rather than overrun.
    char text[3];
    std::snprintf(text, sizeof text, "%02d", n);
    const double w = 6.5, h = 11, gap = 2.5;
    const double tw = textWidth(text, w, gap);
    textPath(cr, text, 16 - tw / 2, 16 - h / 2, w, h, gap);
    strokeOutlined(cr, 2.4, kWhite, kInk, 1.2);
}

// Title letters: chunky strokes with a sunny gradient, a dark outline and a white glint.
void letter(cairo_t* cr, const FrameCtx& f, char c) {
    const double pad = 6;
    const double w = f.w - 2 * pad, h = f.h - 2 * pad;
    // The shorter side sets the thickness, so letters differ: 6.2 for the 31 wide L, 9.2 for the
    // 46 wide K.
    const double stroke = std::fmin(f.w, f.h) * 0.2;
    glyphPath(cr, c, pad, pad, w, h);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, hex(0x3A1E0A));
    // Four more than the coloured stroke, which leaves a dark rim of 2 on either side. The path is
    // preserved so that the coloured stroke follows exactly the same line.
    cairo_set_line_width(cr, stroke + 4);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, pad, 0, f.h - pad);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.72, 0.16);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.88, 0.38, 0.08);
    cairo_set_source(cr, p);
    cairo_set_line_width(cr, stroke);
    cairo_stroke(cr);
    // Drops this function's reference to the gradient. The context holds its own as long as the
    // gradient is its source.
    cairo_pattern_destroy(p);
    cairo_save(cr);
    cairo_translate(cr, -stroke * 0.18, -stroke * 0.18);
    // The coloured stroke consumed the path, so the glyph is built again, now shifted up and left.
    // Shift and width scale with the stroke and keep the glint within the coloured band: for 9.2
    // it moves by about 1.7 and is 2 wide.
    glyphPath(cr, c, pad, pad, w, h);
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_set_line_width(cr, stroke * 0.22);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The cap was set before cairo_save, so the restore above does not undo it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Rotation guide, 80 x 80: a ring between radius 28 and 38 (the grab zone) with two turning
// arrows, light so the editor's additive blend shows it.
void rotationGuide(cairo_t* cr, const FrameCtx&) {
    const double c = 40;
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, 33, 0, 2 * kPi);
    setColor(cr, hex(0x9ACCFF), 0.35);
    // Width 10 on radius 33 covers 28 to 38. These numbers and the two rim radii below describe
    // the same band and have to change together.
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    for (double r : {28.5, 37.5}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, r, 0, 2 * kPi);
        setColor(cr, hex(0xCFE8FF), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        // The second arrow is the first one turned by half a circle. The save and restore around
        // each pass keep the turns from adding up.
        cairo_rotate(cr, k * kPi);
        cairo_new_sub_path(cr);
        // Runs clockwise over the top for 110 degrees, which leaves a gap of 70 before the other
        // arrow's arc begins.
        cairo_arc(cr, 0, 0, 33, rad(-150), rad(-40));
        setColor(cr, kWhite, 0.95);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        const double a = rad(-40);
        const double tx = 33 * std::cos(a), ty = 33 * std::sin(a);
        cairo_translate(cr, tx, ty);
        // The origin now lies at the end of the arc. A quarter turn on from the radius is the
        // direction of travel, so the head, drawn pointing along x, continues the curve. If the
        // end angle changes, a must change with it.
        cairo_rotate(cr, a + kPi / 2);
        polygon(cr, {{5, 0}, {-3, -4}, {-3, 4}});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

} // namespace

void addIconImages(SpecList& out) {
    out.push_back(makeSpec("default", 16, 16, 1, 0, defaultIcon));
    out.push_back(makeSpec("aceOfSpade", 32, 32, 1, 0, aceOfSpade));
    out.push_back(makeSpec("audioEmitter", 32, 32, 1, 0, audioEmitter));
    out.push_back(makeSpec("diamondBadge", 32, 32, 1, 0, diamondBadge));
    out.push_back(makeSpec("particleEmitter", 32, 32, 1, 0, particleEmitter));
    out.push_back(makeSpec("pointOfView", 32, 32, 1, 0, pointOfView));
    out.push_back(makeSpec("positionBadge", 32, 32, 1, 0, positionBadge));
    struct SignKind {
        const char* stem;
        Sign sign;
    };
    static const SignKind signs[] = {{"SignUp", Sign::Up},
                                     {"SignDown", Sign::Down},
                                     {"SignLeft", Sign::Left},
                                     {"SignRight", Sign::Right},
                                     {"SignDeath", Sign::Death},
                                     {"SignText", Sign::Text},
                                     {"SignQuestionMark", Sign::Question},
                                     {"SignExclamationMark", Sign::Exclamation}};
    for (const auto& s : signs) {
        // The lambda captures a copy of the value, so the painter does not depend on the loop's
        // variables. The other loops here do the same.
        const Sign kind = s.sign;
        out.push_back(makeSpec(s.stem, 32, 32, 1, 0, [kind](cairo_t* cr, const FrameCtx&) { sign(cr, kind); }));
    }
    // The number goes both into the name, as in levelNumber07, and into the painter. Both use two
    // digits, so the range can grow to 99 before either format has to change.
    for (int n = 1; n <= 18; ++n) {
        char stem[32];
        std::snprintf(stem, sizeof stem, "levelNumber%02d", n);
        out.push_back(makeSpec(stem, 32, 32, 1, 0, [n](cairo_t* cr, const FrameCtx&) { levelNumber(cr, n); }));
    }
    out.push_back(makeSpec("skullHead", 32, 32, 1, 0, skullHead));
    out.push_back(makeSpec("arrow", 32, 32, 1, 0, [](cairo_t* cr, const FrameCtx& f) { directionField(cr, f, Subject::Player); }));
    out.push_back(makeSpec("golfBallDirection", 32, 32, 1, 0,
                           [](cairo_t* cr, const FrameCtx& f) { directionField(cr, f, Subject::Ball); }));
    struct Badge {
        const char* stem;
        int size;
        Subject who;
        bool deny;
    };
    static const Badge badges[] = {{"playerOnly", 32, Subject::Player, false}, {"playerDeny", 32, Subject::Player, true},
                                   {"golfBallOnly", 32, Subject::Ball, false},  {"golfBallDeny", 32, Subject::Ball, true},
                                   {"objectOnly", 40, Subject::Object, false},  {"objectDeny", 40, Subject::Object, true},
                                   {"enemyOnly", 32, Subject::Enemy, false},    {"enemyDeny", 32, Subject::Enemy, true}};
    for (const auto& b : badges) {
        const Badge badge = b;
        // The size is passed for both sides because fieldBadge measures the width alone. An Only
        // and a Deny image of one subject differ just in the flag that chooses tick or bar.
        out.push_back(makeSpec(b.stem, b.size, b.size, 1, 0,
                               [badge](cairo_t* cr, const FrameCtx& f) { fieldBadge(cr, f, badge.who, badge.deny); }));
    }
    out.push_back(makeSpec("universalAccelerator", 32, 32, 1, 0, accelerator));
    out.push_back(makeSpec("universalAmplificator", 32, 32, 1, 0, amplificator));
    out.push_back(makeSpec("universalRepulsor", 32, 32, 1, 0, repulsor));
    out.push_back(makeSpec("miniArrow", 16, 16, 1, 0, miniArrow));
    out.push_back(makeSpec("dialogBox", 32, 24, 1, 0, dialogBox));
    out.push_back(makeSpec("levelBoxOn", 32, 24, 8, 0, [](cairo_t* cr, const FrameCtx& f) { levelBox(cr, f, true); }));
    out.push_back(makeSpec("levelBoxOff", 32, 24, 1, 0, [](cairo_t* cr, const FrameCtx& f) { levelBox(cr, f, false); }));
    out.push_back(makeSpec("levelCadena", 64, 64, 1, 0, levelCadena));
    struct LetterKind {
        const char* stem;
        char c;
        int w, h;
    };
    // The sizes include the margin of 6 that letter leaves on every side, so the 31 by 56 L has 19
    // by 44 for its glyph.
    static const LetterKind letters[] = {{"k", 'K', 46, 56}, {"e", 'E', 40, 56}, {"l", 'L', 31, 56}, {"v", 'V', 50, 56},
                                         {"o", 'O', 58, 53}, {"r", 'R', 46, 56}, {"a", 'A', 52, 56}, {"n", 'N', 48, 56}};
    for (const auto& l : letters) {
        const char c = l.c;
        out.push_back(makeSpec(l.stem, l.w, l.h, 1, 0, [c](cairo_t* cr, const FrameCtx& f) { letter(cr, f, c); }));
    }
    out.push_back(makeSpec("rotationGuide", 80, 80, 1, 0, rotationGuide));
}

} // namespace assetgen
