// Balls of the seven kinds (and the marble), boulders and the off-screen compasses, each made
// from one master painter in the five team colours.

#include "draw.hpp"
#include "paint.hpp"
#include "rng.hpp"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

// Draws balls, boulders and compasses with cairo and lists them as image specs. addBallImages
// walks kTeams and, for each image, pushes a spec whose lambda holds the team by value and
// forwards to one painter here; nothing is drawn until that lambda is called with a cairo context
// and a frame. The painters keep no state between calls: a picture depends only on the team, the
// frame index or phase, and constants. They work in pixels from the frame's top left corner and
// paint back to front, so the order of drawing calls decides what covers what.
const Rgb kInk = hex(0x26202C);

// Ball body colour of a team: the neutral ball is golf-ball white.
Rgb ballColor(Team team) { return team == Team::Neutral ? hex(0xF7F7F2) : lighter(teamColor(team), 0.1); }
Rgb ballLine(Team team) { return team == Team::Neutral ? hex(0x55585E) : darker(teamDark(team), 0.35); }

// The kind is appended as it stands, so callers pass it with its own capital letter. The result is
// the image's stem, so changing a word here renames the image.
std::string teamStem(Team team, const char* kind) { return std::string(teamWord(team)) + kind; }

// Golf ball: dimples in rows that travel across the face from frame to frame, so the ball
// visibly rolls even before the image is turned.
void golfBall(cairo_t* cr, const FrameCtx& f, Team team) {
    // In a 16 pixel frame this radius leaves 0.7 pixel on each side for the outline.
    const double c = 8, r = 7.3;
    const Rgb base = ballColor(team);
    sphere(cr, c, c, r, base, ballLine(team), 1.1);
    cairo_save(cr);
    cairo_arc(cr, c, c, r - 0.8, 0, 2 * kPi);
    cairo_clip(cr);
    // Dimple columns are 4 pixels apart, so a phase running from 0 to 1 moves the pattern by
    // exactly one column and the roll loops without a jump. Phase 0.25 moves it by 1 pixel.
    const double shift = f.phase() * 4.0;
    for (int row = -2; row <= 2; ++row) {
        for (int col = -3; col <= 3; ++col) {
            // Odd rows are set off by half a column. For row -1 the remainder is -1, which still
            // counts as true, so rows above and below the middle are staggered alike. Seven
            // columns are enough: at full shift the leftmost dimple is at -8 in even rows and -6
            // in odd ones, so no gap opens on the left.
            const double x = col * 4.0 + shift + (row % 2 ? 2.0 : 0.0);
            const double y = row * 3.2;
            const double d = std::hypot(x, y) / r;
            // The distance is a fraction of the ball radius, so dimples centred beyond about 6.9
            // pixels are skipped. The cut also keeps the square root below well above its 0.05
            // floor: at 0.95 the squash is about 0.31, and the dark dimple narrows from 1.1 at the
            // centre to about 0.48.
            if (d > 0.95) continue;
            // Dimples flatten towards the rim, as on a sphere.
            const double squash = std::sqrt(std::max(0.05, 1 - d * d));
            ellipse(cr, c + x * 0.95, c + y, 0.9 * squash + 0.2, 0.9);
            setColor(cr, darker(base, 0.4), 0.6);
            cairo_fill(cr);
            ellipse(cr, c + x * 0.95 - 0.3, c + y - 0.35, 0.4 * squash + 0.1, 0.35);
            setColor(cr, lighter(base, 0.6), 0.6);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
    gloss(cr, c, c, r, 0.5);
}

// Highlight drawn over a ball without turning with it: a bright spot and a thin rim light.
void reflection(cairo_t* cr, double size) {
    const double c = size / 2, r = size / 2 - 0.7;
    gloss(cr, c, c, r, 0.95);
    cairo_new_sub_path(cr);
    // The y axis points down in cairo, so 20 to 110 degrees runs along the lower right of the rim.
    cairo_arc(cr, c, c, r - 0.6, rad(20), rad(110));
    setColor(cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(cr, size / 16.0);
    cairo_stroke(cr);
}

// The glow goes down first so the ball covers its middle. The ball is slightly smaller than the
// golf ball, which leaves a ring of glow visible around it.
void magicBall(cairo_t* cr, Team team) {
    const double c = 8, r = 7.0;
    const Rgb base = team == Team::Neutral ? hex(0xB8E8FF) : lighter(teamColor(team), 0.25);
    glow(cr, c, c, 8, lighter(base, 0.5), 0.6);
    sphere(cr, c, c, r, base, ballLine(team), 1.0);
    // A bright swirl and a twinkle make the ball read as enchanted.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, 4.0, rad(200), rad(360));
    // The first arc ends at (12, 8), which is exactly where this one starts, so the two form one
    // unbroken stroke. Running backwards from 0 to 180 degrees takes it over the upper side and
    // ends it at the ball's centre.
    cairo_arc_negative(cr, c + 2.0, c, 2.0, 0, rad(180));
    setColor(cr, {1, 1, 1}, 0.8);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    starPath(cr, c + 2.5, c + 2.5, 2.8, 0.9, 4);
    setColor(cr, {1, 1, 0.85});
    cairo_fill(cr);
}

// Glass marble: a coloured twist inside clear glass, turning through the frames.
void marbleBall(cairo_t* cr, const FrameCtx& f, Team team) {
    const double c = 8, r = 7.2;
    const Rgb tint = team == Team::Neutral ? hex(0x3FA8A0) : teamColor(team);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    setColor(cr, lighter(tint, 0.78), 0.9);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_clip(cr);
    // A whole turn is needed for a seamless loop. The three blades are 120 degrees apart, but the
    // middle one has a lighter colour, so a third of a turn would not match the start.
    const double a0 = f.phase() * 2 * kPi;
    for (int k = 0; k < 3; ++k) {
        const double a = a0 + k * 2 * kPi / 3;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, 0);
        // The blade tip at (8, -1) lies outside the radius of 7.2 on purpose; the clip trims it to
        // the round edge of the glass.
        cairo_curve_to(cr, 3, -3, 6, 1, 8, -1);
        cairo_curve_to(cr, 6, 3, 2, 3, 0, 0);
        setColor(cr, k == 1 ? lighter(tint, 0.5) : tint, 0.95);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The clip has to be lifted before the outline is stroked, or the outer half of the line would
    // be cut away.
    cairo_restore(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    setColor(cr, darker(tint, 0.5));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    gloss(cr, c, c, r, 0.85);
}

// Death ball: a folded ball (radius 8) whose spikes slide out over frames 1 to 7; frame 8 is the
// burnt-out dead ball.
void deathBall(cairo_t* cr, const FrameCtx& f, Team team) {
    const double c = 16;
    const bool dead = f.index == 8;
    // Frame 0 gives 0 and frame 7 gives 1. The dead frame 8 goes back to 0, so the burnt-out ball
    // has its spikes drawn in again.
    const double t = dead ? 0.0 : std::min(1.0, f.index / 7.0);
    const Rgb base = dead ? hex(0x6A6A6A) : (team == Team::Neutral ? hex(0x4A4E58) : darker(teamColor(team), 0.15));
    const Rgb spike = dead ? hex(0x505050) : hex(0xD8DCE4);
    // Spikes first, so the ball covers their roots.
    const int n = 8;
    // Spikes start 6.5 from the centre, inside the ball's radius of 8. Folded, the tip is at 6.5 +
    // 1.5 = 8, level with the ball's edge; fully out it is at 6.5 + 9.3 = 15.8, just inside the 32
    // pixel frame. A longer spike would be cropped.
    const double len = 1.5 + 7.8 * t;
    for (int i = 0; i < n; ++i) {
        // Spikes are 45 degrees apart and turn by half that gap as they slide out.
        const double a = rad(i * 360.0 / n + 22.5 * t);
        const double ca = std::cos(a), sa = std::sin(a);
        const double w = 2.4 + 1.0 * t;
        // The two base corners are set off at right angles to the spike's direction, by 2.4 pixels
        // when folded and 3.4 when fully out.
        cairo_move_to(cr, c + 6.5 * ca - w * sa, c + 6.5 * sa + w * ca);
        cairo_line_to(cr, c + (6.5 + len) * ca, c + (6.5 + len) * sa);
        cairo_line_to(cr, c + 6.5 * ca + w * sa, c + 6.5 * sa - w * ca);
        cairo_close_path(cr);
        fillShaded(cr, spike, c - 10, c - 10, c + 10, c + 10, kInk, 1.0);
    }
    sphere(cr, c, c, 8.0, base, kInk, 1.2);
    // The face: calm slits when folded, an angry glare once armed, crosses when dead.
    setColor(cr, dead ? hex(0x222222) : hex(0xFFE9A0));
    cairo_set_line_width(cr, 1.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (dead) {
        for (double ex : {-3.0, 3.0}) {
            cairo_move_to(cr, c + ex - 1.3, c - 2.3);
            cairo_line_to(cr, c + ex + 1.3, c + 0.3);
            cairo_move_to(cr, c + ex + 1.3, c - 2.3);
            cairo_line_to(cr, c + ex - 1.3, c + 0.3);
        }
        cairo_stroke(cr);
    } else {
        const double glare = t;
        for (double ex : {-3.0, 3.0}) {
            cairo_move_to(cr, c + ex - 1.6, c - 1.0 - (ex < 0 ? -glare : glare) * 1.4);
            cairo_line_to(cr, c + ex + 1.6, c - 1.0 + (ex < 0 ? -glare : glare) * 1.4);
        }
        cairo_stroke(cr);
        // The jagged mouth first shows at frame 3, where t is 3 / 7, about 0.43; frame 2 gives
        // only 0.29.
        if (t > 0.4) {
            cairo_move_to(cr, c - 2.5, c + 3.5);
            cairo_line_to(cr, c - 1.2, c + 2.5);
            cairo_line_to(cr, c, c + 3.5);
            cairo_line_to(cr, c + 1.2, c + 2.5);
            cairo_line_to(cr, c + 2.5, c + 3.5);
            cairo_stroke(cr);
        }
    }
    // There is no save and restore around the face, so the round cap is set back to cairo's
    // default by hand to keep it out of later strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The body is drawn around the middle of the 23 x 15 frame. A cubic curve reaches only three
// quarters of the way to its control points here, so 8.2 gives a half height of about 6.15, which
// fits the frame's 7.5. The gloss comes after the restore and therefore uses frame coordinates
// again.
void rugbyBall(cairo_t* cr, Team team) {
    const Rgb base = team == Team::Neutral ? hex(0xB5652E) : teamColor(team);
    cairo_save(cr);
    cairo_translate(cr, 11.5, 7.5);
    cairo_move_to(cr, -10.8, 0);
    cairo_curve_to(cr, -7, -8.2, 7, -8.2, 10.8, 0);
    cairo_curve_to(cr, 7, 8.2, -7, 8.2, -10.8, 0);
    cairo_close_path(cr);
    fillShaded(cr, base, -6, -6, 6, 6, ballLine(team), 1.1);
    // White panel seams and laces along the top.
    setColor(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, -5.5, -2.6);
    cairo_curve_to(cr, -2, -4.0, 2, -4.0, 5.5, -2.6);
    cairo_stroke(cr);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * 1.8, -4.6);
        cairo_line_to(cr, i * 1.8, -2.0);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    gloss(cr, 11.5, 7.5, 7, 0.35);
}

void cubicBall(cairo_t* cr, Team team) {
    const Rgb base = ballColor(team);
    roundRect(cr, 0.8, 0.8, 14.4, 14.4, 3.5);
    fillShaded(cr, base, 1, 1, 15, 15, ballLine(team), 1.1);
    // Dimples in a grid, like a golf ball pressed into a cube.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The centres fall at 4.5, 8 and 11.5, so the grid is centred in the 16 pixel frame.
            ellipse(cr, 4.5 + x * 3.5, 4.5 + y * 3.5, 0.9, 0.9);
            setColor(cr, darker(base, 0.25), 0.6);
            cairo_fill(cr);
        }
    }
    roundRect(cr, 2.5, 2.2, 6, 2.2, 1.1);
    setColor(cr, {1, 1, 1}, 0.55);
    cairo_fill(cr);
}

// Sticky ball: a normal ball that swells into a glossy blob with goo drops around it.
void stickyBall(cairo_t* cr, const FrameCtx& f, Team team) {
    // Nine frames run from 0 to 1 in steps of an eighth. Every goo effect is scaled by this value,
    // so frame 0 is a plain round ball.
    const double t = f.index / 8.0;
    const double c = 8;
    const Rgb base = ballColor(team);
    const Rgb goo = team == Team::Neutral ? hex(0x9BE04A) : lighter(teamColor(team), 0.15);
    const Rgb body = mix(base, goo, t);
    const int lobes = 7;
    cairo_new_path(cr);
    for (int i = 0; i <= 72; ++i) {
        const double a = i * 2 * kPi / 72;
        const double bump = 0.5 + 0.5 * std::cos(lobes * a + 0.7);
        // The bump runs from 0 to 1, seven times around. At t = 0 the radius is 6.4 everywhere; at
        // t = 1 it swings between 6.8 and 8.0, so the lobes just reach the frame's edge. The
        // number of lobes must stay whole, or the outline would not meet itself after a full turn.
        const double rr = 6.4 + t * (0.4 + 1.2 * bump);
        const double x = c + rr * std::cos(a), y = c + rr * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    fillShaded(cr, body, 2, 2, 14, 14, mix(ballLine(team), darker(goo, 0.5), t), 1.0);
    if (t > 0) {
        // Drips hanging under the blob grow as it turns sticky.
        for (double dx : {-3.0, 2.5}) {
            const double len = 2.5 * t;
            ellipse(cr, c + dx, c + 6.2 + len * 0.5, 1.1 * t + 0.3, len * 0.6 + 0.3);
            setColor(cr, goo);
            cairo_fill(cr);
        }
    }
    gloss(cr, c, c, 6.5, 0.7);
    if (t > 0.3) {
        ellipse(cr, c + 2.5, c + 2, 1.0, 0.7);
        setColor(cr, {1, 1, 1}, 0.6 * t);
        cairo_fill(cr);
    }
}

// Hedgehog, 20 x 16 facing right: frames 0-3 walk, 4-8 curl up into a spiky ball, 9 dead.
void hedgehog(cairo_t* cr, const FrameCtx& f, Team team) {
    const Rgb spines = team == Team::Neutral ? hex(0x7A5634) : darker(teamColor(team), 0.1);
    const Rgb spineTip = lighter(spines, 0.45);
    const Rgb belly = hex(0xE8C8A0);
    const Rgb line = hex(0x2A1E18);
    const int i = f.index;
    // The dead pose must return before the curl is worked out: (9 - 4) / 4 would give 1.25 and
    // turn the spines past a full ring.
    if (i == 9) {
        // Lying on its back, feet up, crossed eye.
        cairo_save(cr);
        cairo_translate(cr, 10, 10);
        cairo_scale(cr, 1, -1);
        ellipse(cr, 0, 0, 7.5, 4.8);
        fillOutlined(cr, spines, line, 1.0);
        cairo_restore(cr);
        ellipse(cr, 10, 8.5, 6.5, 3.5);
        fillOutlined(cr, belly, line, 1.0);
        for (double x : {6.5, 12.5}) capsule(cr, x, 6.5, x + 0.5, 3.5, 1.6, hex(0x5A3A2A), line, 0.6);
        setColor(cr, line);
        cairo_set_line_width(cr, 0.9);
        cairo_move_to(cr, 15.2, 7.2);
        cairo_line_to(cr, 17.0, 9.0);
        cairo_move_to(cr, 17.0, 7.2);
        cairo_line_to(cr, 15.2, 9.0);
        cairo_stroke(cr);
        return;
    }
    // Frames 4 to 8 give 0, 0.25, 0.5, 0.75 and 1, so the curl begins from the standing pose that
    // the walk starts with.
    const double curl = i < 4 ? 0.0 : (i - 4) / 4.0;
    // Each walk frame is a quarter of a cycle, so frame 4 would match frame 0 and the walk loops.
    const double step = i < 4 ? i * kPi / 2 : 0;
    const double cx = 10 - 1.0 * curl, cy = 9.5 - 0.5 * curl;
    // Spines: a fan of triangles over the back that closes into a full ring as it curls.
    const double spanStart = 180 - 10 * (1 - curl) + 0, spanEnd = 360 + 10 + 170 * curl;
    // The fan opens from 170-370 degrees, a span of 200 over the back, to 180-540, a full ring.
    // The spine count grows with it from 11 to 17 to keep the gaps similar, about 18 and 21
    // degrees. The cast drops the fraction, so a curl of 0.25 gives 12.
    const int n = 11 + static_cast<int>(6 * curl);
    const double body = 6.0 - 0.6 * curl;
    for (int k = 0; k < n; ++k) {
        // The half step centres each spine in its share of the span. In the full ring this keeps
        // the last spine one gap away from the first instead of on top of it.
        const double a = rad(spanStart + (spanEnd - spanStart) * (k + 0.5) / n);
        const double ca = std::cos(a), sa = std::sin(a);
        const double len = body + 2.6;
        cairo_move_to(cr, cx + (body - 1) * ca - 1.3 * sa, cy + (body - 1) * sa + 1.3 * ca);
        cairo_line_to(cr, cx + len * ca, cy + len * sa);
        cairo_line_to(cr, cx + (body - 1) * ca + 1.3 * sa, cy + (body - 1) * sa - 1.3 * ca);
        cairo_close_path(cr);
        setColor(cr, spineTip);
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    // Drawn after the spines to hide their roots, which start 1 pixel inside the body radius. The
    // shape goes from 6.6 x 5.4 to 6.0 x 5.4, nearly round.
    ellipse(cr, cx, cy, body + 0.6, body - 0.6 + curl * 0.6);
    fillShaded(cr, spines, cx - 5, cy - 5, cx + 5, cy + 5, line, 1.0);
    // The sizes below have small fixed parts, so at full curl a speck of belly and nose would
    // remain; frame 8 skips the whole block instead.
    if (curl < 1.0) {
        // Face and legs shrink away as the animal rolls up.
        const double open = 1 - curl;
        ellipse(cr, cx + 4.5 * open + 1.0, cy + 1.2, 3.8 * open + 0.5, 2.8 * open + 0.3);
        fillOutlined(cr, belly, line, 0.8);
        ellipse(cr, cx + 8.3 * open + 0.8, cy + 1.8, 1.0 * open + 0.2, 0.9 * open + 0.2);
        setColor(cr, line);
        cairo_fill(cr);
        ellipse(cr, cx + 5.3 * open + 0.8, cy - 0.2, 0.8 * open, 0.9 * open);
        cairo_fill(cr);
        // Legs are drawn up to frame 5, where open is 0.75. Frame 6 gives exactly 0.5 and has
        // none.
        if (open > 0.5) {
            for (int leg = 0; leg < 2; ++leg) {
                const double lx = cx - 2.5 + leg * 5.0;
                // The legs are half a cycle apart and swing in opposite directions: at frame 1 one
                // foot is 1.6 pixels ahead and the other 1.6 behind, and at frames 0 and 2 both
                // are straight.
                const double swing = 1.6 * std::sin(step + leg * kPi);
                capsule(cr, lx, cy + 4.0, lx + swing, cy + 6.2, 1.8 * open, hex(0x5A3A2A), line, 0.5);
            }
        }
    }
}

// The metal ball is a plain sphere that returns early, so the team has no effect on it and no
// random numbers are drawn.
void boulder(cairo_t* cr, Team team, bool metal) {
    const double c = 16;
    if (metal) {
        sphere(cr, c, c, 14.5, hex(0x9AA3AE), hex(0x30343A), 1.4);
        cairo_new_sub_path(cr);
        cairo_arc(cr, c, c, 10.5, rad(110), rad(250));
        setColor(cr, {1, 1, 1}, 0.25);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        return;
    }
    // The generator is seeded afresh on each call, and the speckles take their numbers after the
    // outline has taken its own. Adding or removing a draw shifts every later value and so changes
    // the look of all the boulders.
    Rng rng(seedOf("boulder"));
    const Rgb stone = team == Team::Neutral ? hex(0x9C9488) : mix(hex(0x9C9488), teamColor(team), 0.55);
    // A lumpy round rock: the same lumps for every team, so the five read as one family.
    cairo_new_path(cr);
    for (int i = 0; i <= 16; ++i) {
        const double a = i * 2 * kPi / 16;
        // The first and last points are the same place, so both use the plain 13.6 and the outline
        // closes without a notch. The others vary from 12.7 to 14.5, which leaves room for the
        // outline inside a half frame of 16.
        const double rr = 13.6 + ((i % 16) ? rng.range(-0.9, 0.9) : 0.0);
        const double x = c + rr * std::cos(a), y = c + rr * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    // The inner circle sits up and to the left of the centre, which places the light side there
    // and the dark stop at the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(c - 5, c - 6, 1, c, c, 16);
    const Rgb hi = lighter(stone, 0.35), lo = darker(stone, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.6, stone.r, stone.g, stone.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern as its source, so this only gives up the
    // one owned here; without it each painted boulder would leak a pattern.
    cairo_pattern_destroy(p);
    setColor(cr, darker(stone, 0.65));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // Cracks and speckles.
    setColor(cr, darker(stone, 0.45), 0.8);
    cairo_set_line_width(cr, 1.0);
    cairo_move_to(cr, c - 6, c + 2);
    cairo_line_to(cr, c - 2, c + 4);
    cairo_line_to(cr, c - 1, c + 8);
    cairo_move_to(cr, c + 4, c - 8);
    cairo_line_to(cr, c + 6, c - 4);
    cairo_line_to(cr, c + 10, c - 3);
    cairo_stroke(cr);
    for (int k = 0; k < 10; ++k) {
        ellipse(cr, c + rng.range(-9, 9), c + rng.range(-9, 9), 0.8, 0.8);
        setColor(cr, k % 2 ? lighter(stone, 0.4) : darker(stone, 0.3), 0.7);
        cairo_fill(cr);
    }
    if (team != Team::Neutral) {
        // A painted team band around the rock.
        cairo_save(cr);
        // The clip rounds off the ends of the band, which is drawn as a rectangle across the full
        // 32 pixels.
        cairo_arc(cr, c, c, 13.0, 0, 2 * kPi);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, c - 2.5, 32, 5);
        setColor(cr, teamColor(team), 0.85);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    gloss(cr, c, c, 12, 0.3);
}

// Selects both the badge's colour and its symbol. Hole and Target replace the team's colour with a
// fixed one, so for them the team passed in makes no difference.
enum class CompassKind { Team, Hole, Target };

// Compass: a round badge with an arrow pointing right (rotation 0 points at the object).
void compass(cairo_t* cr, Team team, CompassKind kind) {
    const double c = 16;
    Rgb base = team == Team::Neutral ? hex(0xEDEDE6) : teamColor(team);
    if (kind == CompassKind::Hole) base = hex(0x3FAE49);
    if (kind == CompassKind::Target) base = hex(0xF0A020);
    const Rgb line = darker(base, 0.6);
    // The arrow goes under the badge, which reaches x = 13 + 10.5 = 23.5 and so covers the notch
    // at 21.5. The two then read as one shape.
    polygon(cr, {{31, c}, {20, c - 8.5}, {21.5, c}, {20, c + 8.5}});
    fillShaded(cr, base, 20, c - 8, 30, c + 8, line, 1.2);
    sphere(cr, 13, c, 10.5, lighter(base, 0.15), line, 1.3);
    if (kind == CompassKind::Hole) {
        capsule(cr, 11, 22, 11, 8.5, 1.4, hex(0xF0F0F0), hex(0x303030), 0.6);
        polygon(cr, {{11.5, 8.5}, {18, 11}, {11.5, 13.5}});
        fillOutlined(cr, hex(0xE83A3A), hex(0x501010), 0.8);
        ellipse(cr, 13, 22.5, 4.5, 1.4);
        setColor(cr, hex(0x1A2A14));
        cairo_fill(cr);
    } else if (kind == CompassKind::Target) {
        // The rings are full discs, so the largest must come first: red at 7.8, white at 5.2, then
        // red at 2.6.
        for (int k = 3; k >= 1; --k) {
            ellipse(cr, 13, c, 2.6 * k, 2.6 * k);
            setColor(cr, k % 2 ? hex(0xE83A3A) : hex(0xFFFFFF));
            cairo_fill(cr);
        }
    } else {
        sphere(cr, 13, c, 4.2, ballColor(team), ballLine(team), 0.9);
    }
}

} // namespace

// Each team gets ten specs, followed by five that belong to no team. The frame counts given here
// must agree with the painters: deathBall treats index 8 as dead and hedgehog index 9, so they
// need 9 and 10 frames, and stickyBall divides by 8 to reach its full shape in the last of 9.
void addBallImages(SpecList& out) {
    for (Team team : kTeams) {
        out.push_back(makeSpec(teamStem(team, "GolfBall"), 16, 16, 4, 0,
                               [team](cairo_t* cr, const FrameCtx& f) { golfBall(cr, f, team); }));
        out.push_back(makeSpec(teamStem(team, "MagicBall"), 16, 16, 1, 0,
                               [team](cairo_t* cr, const FrameCtx&) { magicBall(cr, team); }));
        out.push_back(makeSpec(teamStem(team, "MarbleBall"), 16, 16, 8, 0,
                               [team](cairo_t* cr, const FrameCtx& f) { marbleBall(cr, f, team); }));
        out.push_back(makeSpec(teamStem(team, "DeathBall"), 32, 32, 9, 0,
                               [team](cairo_t* cr, const FrameCtx& f) { deathBall(cr, f, team); }));
        out.push_back(makeSpec(teamStem(team, "RugbyBall"), 23, 15, 1, 0,
                               [team](cairo_t* cr, const FrameCtx&) { rugbyBall(cr, team); }));
        out.push_back(makeSpec(teamStem(team, "CubicBall"), 16, 16, 1, 0,
                               [team](cairo_t* cr, const FrameCtx&) { cubicBall(cr, team); }));
        out.push_back(makeSpec(teamStem(team, "StickyBall"), 16, 16, 9, 0,
                               [team](cairo_t* cr, const FrameCtx& f) { stickyBall(cr, f, team); }));
        out.push_back(makeSpec(teamStem(team, "Hedgehog"), 20, 16, 10, 0,
                               [team](cairo_t* cr, const FrameCtx& f) { hedgehog(cr, f, team); }));
        out.push_back(makeSpec(teamStem(team, "Compass"), 32, 32, 1, 0,
                               [team](cairo_t* cr, const FrameCtx&) { compass(cr, team, CompassKind::Team); }));
        // The neutral boulder is an exception to the naming: its stem is the bare word, without a
        // team in front.
        const std::string boulderStem = team == Team::Neutral ? "boulder" : teamStem(team, "Boulder");
        out.push_back(makeSpec(boulderStem, 32, 32, 1, 0,
                               [team](cairo_t* cr, const FrameCtx&) { boulder(cr, team, false); }));
    }
    out.push_back(makeSpec("metalBall", 32, 32, 1, 0,
                           [](cairo_t* cr, const FrameCtx&) { boulder(cr, Team::Neutral, true); }));
    // The size handed to reflection must equal the frame size in the spec, since the painter takes
    // its centre and radius from it.
    out.push_back(makeSpec("reflectGolfBall", 16, 16, 1, 0, [](cairo_t* cr, const FrameCtx&) { reflection(cr, 16); }));
    out.push_back(makeSpec("reflectBall", 32, 32, 1, 0, [](cairo_t* cr, const FrameCtx&) { reflection(cr, 32); }));
    out.push_back(makeSpec("compassHole", 32, 32, 1, 0,
                           [](cairo_t* cr, const FrameCtx&) { compass(cr, Team::Neutral, CompassKind::Hole); }));
    out.push_back(makeSpec("compassTarget", 32, 32, 1, 0,
                           [](cairo_t* cr, const FrameCtx&) { compass(cr, Team::Neutral, CompassKind::Target); }));
}

} // namespace assetgen
