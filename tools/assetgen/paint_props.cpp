// Props and goals: crate, cube, anvil, domino, beam, wood slice, rocks, spike ball, the golf hole
// (cup back and front, normal and large), the waving flag, the round target, and trees.

#include "draw.hpp"
#include "materials.hpp"
#include "paint.hpp"
#include "pixels.hpp"
#include "rng.hpp"
#include "stroke_font.hpp"

#include <cmath>

namespace assetgen {
namespace {

// Draws prop sprites with cairo vector calls and registers them by name. addPropImages appends one
// spec per image, pairing a pixel size and a frame count with the painter that draws it. The
// painters mostly use fixed coordinates for exactly that size, so a size at registration and the
// numbers in its painter have to change together. Each painter works back to front, later shapes
// covering the seams of earlier ones. They share no changing state, just the ink colour below, and
// random shapes come from generators seeded inside the painter, so the order of painting does not
// alter them.
const Rgb kInk = hex(0x26202C);

void crate(cairo_t* cr, const FrameCtx&) {
    const Rgb wood = hex(0xC08A4C), dark = hex(0x6A4220);
    roundRect(cr, 1, 1, 30, 30, 2);
    fillShaded(cr, wood, 1, 1, 31, 31, kInk, 1.4);
    // Planks, frame and a diagonal brace.
    setColor(cr, darker(wood, 0.25));
    cairo_set_line_width(cr, 1.0);
    for (double y : {11.5, 20.5}) {
        cairo_move_to(cr, 5, y);
        cairo_line_to(cr, 27, y);
    }
    // Both planks are subpaths of one path, so a single stroke draws them. The stroke also clears
    // the path, leaving the frame below to start empty.
    cairo_stroke(cr);
    cairo_rectangle(cr, 2.5, 2.5, 27, 27);
    setColor(cr, dark);
    // The stroke is centred on the rectangle, so a width of 3.2 around 2.5 covers about 0.9 to
    // 4.1. That hides the body's edge and stops short of the planks, which start at 5.
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_move_to(cr, 5, 27);
    cairo_line_to(cr, 27, 5);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
    // The brace is laid down again because the previous stroke consumed the path. Light wood 2.0
    // wide over dark 3.6 leaves a dark border of 0.8 on each side.
    cairo_move_to(cr, 5, 27);
    cairo_line_to(cr, 27, 5);
    setColor(cr, lighter(wood, 0.1));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    for (double x : {3.0, 29.0}) {
        for (double y : {3.0, 29.0}) sphere(cr, x, y, 1.3, hex(0xB8BEC8), kInk, 0.5);
    }
}

void cube(cairo_t* cr, const FrameCtx&) {
    roundRect(cr, 1, 1, 30, 30, 3);
    fillShaded(cr, hex(0x6AA8D8), 1, 1, 31, 31, hex(0x1E3A5A), 1.4);
    roundRect(cr, 5, 5, 22, 22, 2);
    // The corner points are passed in the opposite order to the outer face, so the panel is shaded
    // in the reverse direction and stands apart from the rim.
    fillShaded(cr, hex(0x9ACCF0), 31, 31, 1, 1, hex(0x2A5A8A), 1.0);
    polygon(cr, {{7, 8}, {14, 8}, {8, 14}});
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
}

// Anvil, 50 x 40, marked "10T".
void anvil(cairo_t* cr, const FrameCtx&) {
    cairo_move_to(cr, 1, 6);
    cairo_line_to(cr, 49, 6);
    cairo_curve_to(cr, 49, 12, 44, 15, 36, 15);
    cairo_line_to(cr, 33, 15);
    cairo_line_to(cr, 33, 27);
    cairo_line_to(cr, 42, 33);
    cairo_line_to(cr, 42, 39);
    cairo_line_to(cr, 8, 39);
    cairo_line_to(cr, 8, 33);
    cairo_line_to(cr, 17, 27);
    cairo_line_to(cr, 17, 15);
    cairo_line_to(cr, 12, 15);
    cairo_curve_to(cr, 6, 15, 1, 11, 1, 6);
    cairo_close_path(cr);
    fillShaded(cr, hex(0x5E6470), 5, 5, 40, 40, kInk, 1.4);
    // Light strip along the flat top face, inset by one pixel at each end from the body, which
    // spans x 1 to 49.
    cairo_rectangle(cr, 2, 6, 46, 2);
    setColor(cr, hex(0xA8B0BC));
    cairo_fill(cr);
    cairo_new_path(cr);
    textPath(cr, "10T", 17.5, 19, 4.6, 6.5, 1.3);
    strokeOutlined(cr, 1.3, hex(0xF2F2F2), kInk, 0);
}

// Domino, 8 x 32: black with white pips.
void domino(cairo_t* cr, const FrameCtx&) {
    roundRect(cr, 0.7, 0.7, 6.6, 30.6, 1.6);
    fillShaded(cr, hex(0x2C2C34), 0, 0, 8, 32, hex(0x101014), 1.0);
    // The divider sits at half of the 32 pixel height, with two pips above it and two below.
    cairo_move_to(cr, 1.8, 16);
    cairo_line_to(cr, 6.2, 16);
    setColor(cr, hex(0xC8C8C8));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (double y : {5.0, 10.0, 21.0, 27.0}) {
        ellipse(cr, 4, y, 1.2, 1.2);
        setColor(cr, hex(0xF4F4F0));
        cairo_fill(cr);
    }
}

// Wooden beam, 32 x 192: an upright squared timber with grain and iron bands.
void woodenBeam(cairo_t* cr, const FrameCtx& f) {
    cairo_save(cr);
    roundRect(cr, 1, 1, 30, 190, 3);
    // The clip confines the wood texture to the rounded outline, and the preserving form keeps
    // that outline as the current path for the stroke further down.
    cairo_clip_preserve(cr);
    paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [](double x, double y) {
        // y goes in first and x second, which turns the material so its first axis follows the
        // length of the beam.
        const Rgb c = materialAt(Material::Wood, y, x * 1.5, 64, 5);
        const double edge = std::fmin(x, 32 - x);
        // Darkens the outer four pixels on each long side to make the timber look rounded off: 25%
        // at the very edge, 12.5% two pixels in, nothing from four pixels on.
        const Rgb out = edge < 4 ? darker(c, 0.25 * (4 - edge) / 4) : c;
        return Rgba{out.r, out.g, out.b, 1};
    });
    // Restoring removes the clip but not the path, which cairo does not keep in the saved state.
    // The stroke can therefore still follow the outline and show its full width. This relies on
    // paintField leaving the current path alone.
    cairo_restore(cr);
    setColor(cr, hex(0x4A2E18));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (double y : {12.0, 172.0}) {
        cairo_rectangle(cr, 1, y, 30, 6);
        fillShaded(cr, hex(0x6A707C), 1, y, 1, y + 6, kInk, 1.0);
        for (double x : {6.0, 26.0}) sphere(cr, x, y + 3, 1.3, hex(0xC8CED8), kInk, 0.5);
    }
}

// Wood slice, 17 x 17: end grain with growth rings.
void woodenCut(cairo_t* cr, const FrameCtx&) {
    ellipse(cr, 8.5, 8.5, 7.8, 7.8);
    fillOutlined(cr, hex(0x8A5A30), kInk, 1.1);
    // The pale wood is 1.6 smaller in radius than the disc beneath, and the uncovered ring reads
    // as bark.
    ellipse(cr, 8.5, 8.5, 6.2, 6.2);
    setColor(cr, hex(0xE2B878));
    cairo_fill(cr);
    for (double r : {4.6, 3.0, 1.5}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 8.5, 8.5, r, 0, 2 * kPi);
        setColor(cr, hex(0xB07C44));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// Rocks: a flat-topped floating rock (1), a boulder pile (2) and two pebbles (3, 4).
void rock(cairo_t* cr, const FrameCtx& f, int kind) {
    // Seeding from the kind gives each rock its own repeatable shape. Kind 1 returns before
    // drawing a number from it.
    Rng rng(seedOf("rock", static_cast<std::uint64_t>(kind)));
    const double w = f.w, h = f.h;
    const Rgb stone = kind == 2 ? hex(0x8E8A84) : hex(0xA09484);
    if (kind == 1) {
        // Grass on top, rock underneath tapering to a point.
        cairo_move_to(cr, 1, 9);
        cairo_line_to(cr, 31, 9);
        cairo_curve_to(cr, 30, 18, 24, 24, 17, 31);
        cairo_curve_to(cr, 12, 27, 4, 20, 1, 9);
        cairo_close_path(cr);
        fillShaded(cr, stone, 4, 8, 24, 30, kInk, 1.3);
        setColor(cr, darker(stone, 0.35));
        cairo_set_line_width(cr, 1.0);
        cairo_move_to(cr, 9, 14);
        cairo_line_to(cr, 13, 20);
        cairo_move_to(cr, 21, 13);
        cairo_line_to(cr, 19, 22);
        cairo_stroke(cr);
        // The turf goes on last so that it covers the straight top edge of the stone at y 9; it
        // spans y 5 to 11.5.
        roundRect(cr, 0.8, 5, 30.4, 6.5, 3);
        fillShaded(cr, hex(0x5CB83A), 0, 5, 0, 11, hex(0x24561C), 1.2);
        return;
    }
    const double cx = w / 2, cy = h / 2 + (kind == 2 ? 1 : 0.5);
    // Radius is 13.5 for kind 2, 6.5 for kind 3 and 5.525 for kind 4. With at most 10% added
    // below, kind 2 reaches 14.85 from the centre at x 16 and stays inside its 32 pixels; a larger
    // radius or jitter needs checking against this.
    const double r = (kind == 2 ? 13.5 : 6.5) * (kind == 4 ? 0.85 : 1.0);
    cairo_new_path(cr);
    const int n = 9;
    for (int i = 0; i <= n; ++i) {
        const double a = i * 2 * kPi / n;
        // The first and last points share an angle, so i % n leaves both without jitter and the
        // outline closes with no step. The eight corners between them vary from 14% in to 10% out.
        const double rr = r * (1 + ((i % n) ? rng.range(-0.14, 0.1) : 0.0));
        const double x = cx + rr * std::cos(a), y = cy + rr * 0.82 * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillShaded(cr, kind == 4 ? hex(0x8A9098) : stone, cx - r, cy - r, cx + r, cy + r, kInk, kind == 2 ? 1.3 : 1.0);
    gloss(cr, cx, cy, r * 0.9, 0.3);
}

void spikeBall(cairo_t* cr, const FrameCtx&) {
    const double c = 16;
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * kPi / 10;
        const double ca = std::cos(a), sa = std::sin(a);
        // Each spike is a triangle whose base lies 8 from the centre and is 2.6 wide to either
        // side of its axis. At angle 0 the corners are (24, 18.6), the tip (31.2, 16) and (24,
        // 13.4).
        cairo_move_to(cr, c + 8 * ca - 2.6 * sa, c + 8 * sa + 2.6 * ca);
        cairo_line_to(cr, c + 15.2 * ca, c + 15.2 * sa);
        cairo_line_to(cr, c + 8 * ca + 2.6 * sa, c + 8 * sa - 2.6 * ca);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xD6DAE2), c - 12, c - 12, c + 12, c + 12, kInk, 1.0);
    }
    // Drawn after the spikes to hide their bases: the base corners are about 8.4 from the centre,
    // within the radius of 9.5.
    sphere(cr, c, c, 9.5, hex(0x4A505C), kInk, 1.3);
}

// Golf hole, 32 x 32 per frame. The cup is cut into the top of a block of ground: walls at
// x 0..2 and 30..32, the floor 2 to 5 pixels above the bottom. Frame 0 is the back of the
// normal cup (dark inside and turf), frame 1 its front (rim and lips, open in the middle so a
// ball shows inside); frames 2-4 and 5-7 are the back and front of the three-part large cup.
void hole(cairo_t* cr, const FrameCtx& f) {
    const bool back = f.index == 0 || (f.index >= 2 && f.index <= 4);
    // Which walls this part has: normal cup both, large cup left (2, 5) or right (4, 7).
    const bool leftWall = f.index <= 2 || f.index == 5;
    const bool rightWall = f.index <= 1 || f.index == 4 || f.index == 7;
    // A side without a wall runs to the frame edge so neighbouring parts join without a gap. Frame
    // 0 fills x 2 to 30, frame 2 fills 2 to 32, and the middle frames 3 and 6 fill 0 to 32.
    const double x0 = leftWall ? 2 : 0, x1 = rightWall ? 30 : 32;
    if (back) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 32);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.30, 0.20, 0.12);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.08, 0.05, 0.04);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x0, 0, x1 - x0, 32);
        cairo_fill(cr);
        // cairo_set_source took its own reference to the pattern, so this gives up just the one
        // held here; leaving it out would leak a pattern for each back frame.
        cairo_pattern_destroy(p);
        // White cup liner on the inside walls and the floor.
        cairo_rectangle(cr, x0, 27, x1 - x0, 3);
        setColor(cr, hex(0xE8E8E2));
        cairo_fill(cr);
        if (leftWall) {
            cairo_rectangle(cr, 0, 0, 2, 32);
            setColor(cr, hex(0x6A4426));
            cairo_fill(cr);
        }
        if (rightWall) {
            cairo_rectangle(cr, 30, 0, 2, 32);
            setColor(cr, hex(0x6A4426));
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 0, 30, 32, 2);
        setColor(cr, hex(0x5A3A20));
        cairo_fill(cr);
        return;
    }
    // Front: liner edges, floor lip and the grass lips at the top of each wall.
    if (leftWall) {
        cairo_rectangle(cr, 2, 2, 1.2, 25);
        setColor(cr, hex(0xF4F4EE), 0.9);
        cairo_fill(cr);
        // The lip starts three pixels outside the canvas, so its outer rounded corners and outline
        // are cut off and the grass runs straight to the frame edge. The right lip does the same,
        // reaching x 35.
        roundRect(cr, -3, -0.5, 7, 3.5, 1.5);
        fillOutlined(cr, hex(0x5CB83A), hex(0x24561C), 1.0);
    }
    if (rightWall) {
        cairo_rectangle(cr, 28.8, 2, 1.2, 25);
        setColor(cr, hex(0xF4F4EE), 0.9);
        cairo_fill(cr);
        roundRect(cr, 28, -0.5, 7, 3.5, 1.5);
        fillOutlined(cr, hex(0x5CB83A), hex(0x24561C), 1.0);
    }
    cairo_rectangle(cr, x0, 29, x1 - x0, 1.5);
    setColor(cr, hex(0xB8B8B0));
    cairo_fill(cr);
}

// Flag, 32 x 64: the pole stands on the bottom edge; the pennant ripples over 13 frames.
void flag(cairo_t* cr, const FrameCtx& f) {
    const double px = 15.5;
    capsule(cr, px, 63, px, 3, 1.6, hex(0xF4F4F0), kInk, 0.8);
    sphere(cr, px, 3, 1.8, hex(0xF2C040), kInk, 0.6);
    const double phase = f.phase() * 2 * kPi;
    // Height offset at u, from 0 at the pole to 1 at the free end. The factor u pins the pennant
    // to the pole and lets the swing grow to 2.2 pixels at the tip. As the phase rises the crests
    // travel outwards, and a full turn of the phase brings back the same shape.
    auto wave = [&](double u) { return 2.2 * std::sin(phase - u * 5.0) * u; };
    cairo_move_to(cr, px + 0.8, 5);
    for (int i = 1; i <= 12; ++i) {
        const double u = i / 12.0;
        cairo_line_to(cr, px + 0.8 + u * 15.0, 5 + u * 5.5 + wave(u));
    }
    // The lower edge is walked back towards the pole so that the path goes once round the cloth.
    // Both edges use the same wave, so the ripple shifts the cloth without changing its height,
    // which tapers from 14 at the pole to 5 at the tip.
    for (int i = 12; i >= 0; --i) {
        const double u = i / 12.0;
        cairo_line_to(cr, px + 0.8 + u * 15.0, 19 - u * 3.5 + wave(u));
    }
    cairo_close_path(cr);
    fillShaded(cr, hex(0xE83A3A), px, 5, px + 15, 19, hex(0x501010), 1.0);
    // A light fold line following the wave.
    cairo_move_to(cr, px + 2, 12 + wave(0.1));
    for (int i = 2; i <= 10; ++i) {
        const double u = i / 12.0;
        // 12 + u is the exact middle between the two edges: (5 + 5.5u + 19 - 3.5u) / 2. Changing
        // either edge's slope means changing this line too.
        cairo_line_to(cr, px + 0.8 + u * 15.0, 12 + u * 1.0 + wave(u));
    }
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void roundTarget(cairo_t* cr, const FrameCtx&) {
    const double c = 24;
    const Rgb red = hex(0xE03A3A), white = hex(0xF6F2EA);
    sphere(cr, c, c, 23, red, kInk, 1.5);
    // Largest first, since each disc covers the middle of the one before. Even entries are white
    // and odd ones red, which ends in a red bullseye.
    const double radii[4] = {18, 13, 8, 3.5};
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, c, c, radii[i], radii[i]);
        setColor(cr, i % 2 ? red : white);
        cairo_fill(cr);
    }
    // Tick marks so the target's turning shows.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        // Ticks run from 19.5 to 22, inside the red band between the white disc at 18 and the rim
        // at 23, so white shows up against them.
        cairo_move_to(cr, c + 19.5 * std::cos(a), c + 19.5 * std::sin(a));
        cairo_line_to(cr, c + 22 * std::cos(a), c + 22 * std::sin(a));
    }
    setColor(cr, white);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    gloss(cr, c, c, 21, 0.35);
}

// Decoration behind the target: a golden ring with rays.
void roundTargetDeco(cairo_t* cr, const FrameCtx&) {
    const double c = 32;
    starPath(cr, c, c, 31.5, 25, 16);
    fillShaded(cr, hex(0xF2C040), c - 30, c - 30, c + 30, c + 30, hex(0x7A5A10), 1.2);
    // The disc has the same radius, 25, as the one passed to starPath, so the rays appear to grow
    // from its edge. It is 2 larger than the target's 23.
    ellipse(cr, c, c, 25, 25);
    fillOutlined(cr, hex(0xFFE890), hex(0x7A5A10), 1.2);
}

// Tree, 96 x 128: a trunk rooted at the bottom centre under a crown of round leaf clumps.
void tree(cairo_t* cr, Rgb leaves, Rgb trunk) {
    // The seed takes no colour or name, so the tree variants share one arrangement of highlights
    // and differ in colour alone.
    Rng rng(seedOf("tree"));
    dropShadow(cr, 48, 125, 26, 3, 0.3);
    cairo_move_to(cr, 40, 127);
    cairo_curve_to(cr, 44, 110, 43, 80, 45, 60);
    cairo_line_to(cr, 51, 60);
    cairo_curve_to(cr, 53, 80, 52, 110, 57, 127);
    cairo_close_path(cr);
    fillShaded(cr, trunk, 40, 60, 57, 60, kInk, 1.5);
    capsule(cr, 47, 84, 33, 66, 3, trunk, kInk, 1.2);
    capsule(cr, 49, 78, 63, 62, 3, trunk, kInk, 1.2);
    // Clump centres and radii, painted in this order after the trunk and branches so that leaves
    // hide their upper ends. The last clump sits in the middle and overlaps its neighbours. The
    // three arrays are read by the same index and must stay the same length as the loop count.
    const double cx[7] = {48, 28, 68, 36, 60, 48, 48};
    const double cy[7] = {58, 52, 52, 32, 32, 22, 42};
    const double cr_[7] = {22, 19, 19, 19, 19, 17, 20};
    for (int i = 0; i < 7; ++i) {
        ellipse(cr, cx[i], cy[i], cr_[i], cr_[i] * 0.92);
        fillShaded(cr, leaves, cx[i] - cr_[i], cy[i] - cr_[i], cx[i] + cr_[i], cy[i] + cr_[i], darker(leaves, 0.6), 1.5);
    }
    for (int i = 0; i < 14; ++i) {
        ellipse(cr, rng.range(16, 80), rng.range(12, 66), rng.range(2.5, 4.5), rng.range(1.8, 3));
        setColor(cr, lighter(leaves, 0.35), 0.7);
        cairo_fill(cr);
    }
}

} // namespace

void addPropImages(SpecList& out) {
    out.push_back(makeSpec("crate", 32, 32, 1, 0, crate));
    out.push_back(makeSpec("cube", 32, 32, 1, 0, cube));
    out.push_back(makeSpec("anvil10T", 50, 40, 1, 0, anvil));
    out.push_back(makeSpec("domino", 8, 32, 1, 0, domino));
    out.push_back(makeSpec("woodenBeam", 32, 192, 1, 0, woodenBeam));
    out.push_back(makeSpec("woodenCut", 17, 17, 1, 0, woodenCut));
    // rock takes a kind besides the usual painter arguments, so a small lambda supplies it. Kinds
    // 1 and 2 get 32 pixel images, the pebbles 16.
    out.push_back(makeSpec("rock1", 32, 32, 1, 0, [](cairo_t* cr, const FrameCtx& f) { rock(cr, f, 1); }));
    out.push_back(makeSpec("rock2", 32, 32, 1, 0, [](cairo_t* cr, const FrameCtx& f) { rock(cr, f, 2); }));
    out.push_back(makeSpec("rock3", 16, 16, 1, 0, [](cairo_t* cr, const FrameCtx& f) { rock(cr, f, 3); }));
    out.push_back(makeSpec("rock4", 16, 16, 1, 0, [](cairo_t* cr, const FrameCtx& f) { rock(cr, f, 4); }));
    out.push_back(makeSpec("spikeBall", 32, 32, 1, 0, spikeBall));
    // Eight frames match the indices 0 to 7 that hole tells apart; the order is fixed by the tests
    // there.
    out.push_back(makeSpec("hole", 32, 32, 8, 0, hole));
    out.push_back(makeSpec("flag", 32, 64, 13, 0, flag));
    out.push_back(makeSpec("roundTarget", 48, 48, 1, 0, roundTarget));
    out.push_back(makeSpec("roundTargetDeco", 64, 64, 1, 0, roundTargetDeco));
    struct TreeKind {
        const char* stem;
        std::uint32_t leaves, trunk;
    };
    static const TreeKind trees[] = {{"treeGreen", 0x4EA83A, 0x7A5030},
                                     {"treeBlue", 0x4A8ED0, 0x5A4638},
                                     {"treePink", 0xF08AB8, 0x6A4030},
                                     {"treeGrey", 0x9AA0A8, 0x4A4440}};
    for (const auto& t : trees) {
        // Capturing t by value gives each painter its own copy of the colours, whenever it is run
        // after the loop has moved on.
        out.push_back(makeSpec(t.stem, 96, 128, 1, 0, [t](cairo_t* cr, const FrameCtx&) { tree(cr, hex(t.leaves), hex(t.trunk)); }));
    }
}

} // namespace assetgen
