// Terrain pictures: the repeating fill textures of terrain polygons, the strips laid along
// edges and segments (border, grass, bush, fence, wood, crystal, waterfall) with their end caps,
// and the spike rows. Repeating images are built from periodic shapes so they tile seamlessly.

#include "draw.hpp"
#include "materials.hpp"
#include "noise.hpp"
#include "paint.hpp"
#include "pixels.hpp"
#include "rng.hpp"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

const Rgb kInk = hex(0x26202C);

// The frame width is handed to the material as its repeat length, so the texture closes on itself
// at whatever size is registered. The cave variant is the same texture with each colour passed
// through shadowed().
Painter fill(Material m, bool cave) {
    return [m, cave](cairo_t* cr, const FrameCtx& f) {
        paintField(cr, static_cast<int>(f.w), static_cast<int>(f.h), [&](double x, double y) {
            const Rgb c = materialAt(m, x, y, static_cast<int>(f.w));
            const Rgb out = cave ? shadowed(c) : c;
            return Rgba{out.r, out.g, out.b, 1};
        });
    };
}

// A strip piece: which end (or the repeating middle) of a strip.
enum class Piece { Left, Center, Right };

// Cap shape: the strip's outline closes with a rounded end inside the cap's frame. The inner
// side of a cap (towards the centre) is straight so it meets the centre piece exactly.
void capClip(cairo_t* cr, const FrameCtx& f, Piece piece, double radius) {
    if (piece == Piece::Center) return;
    const double w = f.w, h = f.h;
    // Drops any path left on the context, which would otherwise become part of the clip.
    cairo_new_path(cr);
    if (piece == Piece::Left) {
        cairo_move_to(cr, w, 0);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, w * 0.35, h);
        // The outer side slopes inwards towards the top. For a 16-pixel frame with radius 2, the
        // left cap's outline runs from x = 5.6 at the bottom to x = 8.8 at the top. The right cap
        // mirrors these fractions.
        cairo_curve_to(cr, w * 0.35 - radius, h, w * 0.1 - radius * 0.2, h * 0.2, w * 0.55, 0);
    } else {
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, h);
        cairo_line_to(cr, w * 0.65, h);
        cairo_curve_to(cr, w * 0.65 + radius, h, w * 0.9 + radius * 0.2, h * 0.2, w * 0.45, 0);
    }
    cairo_close_path(cr);
    cairo_clip(cr);
}

// Border: a band lying inside the terrain, its top row on the surface: a lit lip, then the
// layered edge fading into the fill below.
void borderPiece(cairo_t* cr, const FrameCtx& f, Piece piece, bool second) {
    const double w = f.w, h = f.h;
    capClip(cr, f, piece, 2);
    // A 16-pixel frame gives k = 2, so its width covers one whole material period and the left and
    // right edges match. Only x is scaled.
    const double k = 32.0 / w;  // the materials repeat every 32 pixels: stretch them to the frame
    paintField(cr, static_cast<int>(w), static_cast<int>(h), [&](double x, double y) {
        const Rgb c = second ? materialAt(Material::Rock, x * k, y + 7, 32, 3) : materialAt(Material::Dirt, x * k, y, 32, 9);
        const Rgb lip = second ? hex(0xD8D0C0) : hex(0x5AAE36);
        // One wave takes 16 pixels, so the frame width has to be a multiple of 16 for the lip to
        // tile.
        const double wave = 1.2 * std::sin(x * 2 * kPi / 16.0);
        Rgb out = c;
        // The lip ends between y = 2.9 and 4.1, following the wave, and its topmost part is
        // lighter. The next branch adds a dark line along the same curve, to separate the lip from
        // the material.
        if (y < 3.5 + wave * 0.5) out = mix(lip, lighter(lip, 0.3), y < 1.5 ? 1.0 : 0.0);
        else if (y < 5.0 + wave * 0.5) out = darker(second ? lip : hex(0x3A7A22), 0.35);
        const double fade = y / h;
        // Opacity falls slowly at first, from 1 at the surface to 0.94 halfway and 0.75 at the
        // bottom, so the fill beneath shows through.
        return Rgba{out.r, out.g, out.b, 1.0 - 0.25 * fade * fade};
    });
}

// Grass: tufts of blades growing up from the bottom row (the outer border of terrain).
void grassPiece(cairo_t* cr, const FrameCtx& f, Piece piece) {
    const double w = f.w, h = f.h;
    capClip(cr, f, piece, 1);
    const int blades = 6;
    // Outer blades lean over the frame's sides: at width 8 the first tip is at x = -0.5 and the
    // last at 8.5. The centre piece wraps them onto the opposite side, while the caps need no
    // wrapping.
    wrapped(cr, w, h, piece == Piece::Center, false, [&] {
        for (int i = 0; i < blades; ++i) {
            const double x = (i + 0.5) * w / blades;
            // The modulo shuffles the heights without random numbers: the six blades get 0.55,
            // 0.75, 0.95, 0.65, 0.85 and 0.55 of the frame height.
            const double tall = h * (0.55 + 0.4 * ((i * 7) % 5) / 4.0);
            const double lean = ((i % 3) - 1) * 1.2;
            cairo_move_to(cr, x - 1.1, h);
            cairo_curve_to(cr, x - 0.6, h - tall * 0.5, x + lean, h - tall * 0.8, x + lean, h - tall);
            cairo_curve_to(cr, x + lean * 0.2 + 0.3, h - tall * 0.5, x + 1.1, h - tall * 0.3, x + 1.1, h);
            cairo_close_path(cr);
            setColor(cr, i % 2 ? hex(0x5CB83A) : hex(0x3E9A2A));
            cairo_fill(cr);
        }
    });
    // Drawn last so that this strip covers the feet of the blades and joins them into one line.
    cairo_rectangle(cr, 0, h - 1.5, w, 1.5);
    setColor(cr, hex(0x2E7A22));
    cairo_fill(cr);
}

// Green: a rounded hedge band, lighter at the top.
void greenPiece(cairo_t* cr, const FrameCtx& f, Piece piece) {
    const double w = f.w, h = f.h;
    capClip(cr, f, piece, 3);
    paintField(cr, static_cast<int>(w), static_cast<int>(h), [&](double x, double y) {
        // Both sines repeat every 8 pixels, so a 16-pixel frame holds two whole waves each way.
        // The result stays within 0..1.
        const double leaf = 0.5 + 0.5 * std::sin(2 * kPi * x / 8.0) * std::sin(2 * kPi * y / 8.0 + 1.0);
        // The weights 0.6 and 0.4 add up to 1, so the blend never leaves the two greens.
        Rgb c = mix(hex(0x2F7A2A), hex(0x62C050), leaf * 0.6 + 0.4 * (1 - y / h));
        if (y < 1.2) c = hex(0x9AE070);
        if (y > h - 1.2) c = hex(0x1E4A1A);
        return Rgba{c.r, c.g, c.b, 1};
    });
}

// Bush: round clumps of leaves overlapping along the strip; the caps close it with one clump.
void bushPiece(cairo_t* cr, const FrameCtx& f, Piece piece) {
    const double w = f.w, h = f.h;
    const Rgb leaf = hex(0x3E9A34), leafLight = hex(0x6CC450), leafDark = hex(0x25662A);
    // Later clumps cover earlier ones, so the order of the calls decides which leaves are in
    // front. The small pale ellipse at the upper left is the highlight.
    auto clump = [&](double cx, double cy, double r) {
        ellipse(cr, cx, cy, r, r * 0.9);
        fillShaded(cr, leaf, cx - r, cy - r, cx + r, cy + r, leafDark, 1.2);
        ellipse(cr, cx - r * 0.3, cy - r * 0.35, r * 0.35, r * 0.25);
        setColor(cr, leafLight, 0.8);
        cairo_fill(cr);
    };
    // The dark rectangle goes down first and fills the gaps between clumps in the lower part of
    // the strip.
    if (piece == Piece::Center) {
        cairo_rectangle(cr, 0, h * 0.55, w, h * 0.45);
        setColor(cr, leafDark);
        cairo_fill(cr);
        wrapped(cr, w, h, true, false, [&] {
            clump(w * 0.25, h * 0.58, 10);
            clump(w * 0.75, h * 0.62, 9);
            clump(w * 0.5, h * 0.40, 9);
            // This clump is centred on the seam, so half of it lies outside the frame. Wrapping
            // draws the missing half at the right edge, which hides the joint between two repeats.
            clump(w * 0.0, h * 0.42, 8);
        });
    } else {
        // The caps do not use capClip, since the round clumps form the outline themselves. The
        // dark base fills only the inner half, so the outer end stays transparent.
        const bool left = piece == Piece::Left;
        cairo_rectangle(cr, left ? w * 0.5 : 0, h * 0.55, w * 0.5, h * 0.45);
        setColor(cr, leafDark);
        cairo_fill(cr);
        clump(left ? w * 0.58 : w * 0.42, h * 0.6, 11);
        clump(left ? w * 0.85 : w * 0.15, h * 0.44, 8);
    }
}

// Fence: white pickets on two rails; the caps are posts.
void fencePiece(cairo_t* cr, const FrameCtx& f, Piece piece) {
    const double w = f.w, h = f.h;
    const Rgb paint = hex(0xF4EEE0), line = hex(0x6A5A48);
    if (piece == Piece::Center) {
        for (double y : {h * 0.38, h * 0.72}) {
            cairo_rectangle(cr, 0, y, w, 3.5);
            setColor(cr, hex(0xD8CCB4));
            cairo_fill(cr);
            // Only the long sides of the rails are outlined. A full outline would leave a vertical
            // line at each joint between centre pieces.
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
            cairo_move_to(cr, 0, y + 3.5);
            cairo_line_to(cr, w, y + 3.5);
            setColor(cr, line);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
        // Pickets stand at 8 and 24 in a 32-pixel frame, so the 16-pixel spacing continues across
        // the seam.
        for (double x : {w * 0.25, w * 0.75}) {
            polygon(cr, {{x - 3, h}, {x - 3, 5}, {x, 1.5}, {x + 3, 5}, {x + 3, h}});
            fillShaded(cr, paint, x - 3, 0, x + 3, h, line, 1.0);
        }
    } else {
        const double x = w * (piece == Piece::Left ? 0.6 : 0.4);
        // Uses the same heights as the centre piece so that the rails line up, and each rail runs
        // from the post to the inner side of the cap.
        for (double y : {h * 0.38, h * 0.72}) {
            cairo_rectangle(cr, piece == Piece::Left ? x : 0, y, piece == Piece::Left ? w - x : x, 3.5);
            fillOutlined(cr, hex(0xD8CCB4), line, 1.0);
        }
        // The post is drawn after the rails to hide their ends, and its cap after the post.
        roundRect(cr, x - 4, 2, 8, h - 2, 2);
        fillShaded(cr, hex(0xE8DCC4), x - 4, 0, x + 4, h, line, 1.2);
        roundRect(cr, x - 5, 1, 10, 4, 1.5);
        fillOutlined(cr, paint, line, 1.0);
    }
}

// Wood: a plank walkway with bolts; the big one has two planks and a darker beam under them.
void woodPiece(cairo_t* cr, const FrameCtx& f, Piece piece, bool big) {
    const double w = f.w, h = f.h;
    capClip(cr, f, piece, 2);
    paintField(cr, static_cast<int>(w), static_cast<int>(h), [&](double x, double y) {
        // A big piece of 32 pixels is split into two boards of 16, while a small one is a single
        // board. The lines and bolts below use the position within a board, so they repeat on
        // each.
        const double boards = big ? h / 2 : h;
        const double yy = std::fmod(y, boards);
        Rgb c = materialAt(Material::Wood, x * 32.0 / w, y * 2, 32, big ? 4 : 2);
        // A light line on the upper edge and a dark one on the lower make each board look raised
        // and mark the gap to the next.
        if (yy < 1.2) c = lighter(c, 0.3);
        if (yy > boards - 1.5) c = darker(c, 0.45);
        // One bolt every 16 pixels at the middle of the board's height. Starting 8 pixels in keeps
        // bolts off the seams.
        const double bx = std::fmod(x, 16.0);
        if (std::hypot(bx - 8, yy - boards / 2) < 1.2) c = hex(0x4A4A52);
        return Rgba{c.r, c.g, c.b, 1};
    });
}

// Crystal: a band of ice crystals pointing up out of a frozen base.
void crystalPiece(cairo_t* cr, const FrameCtx& f, Piece piece) {
    const double w = f.w, h = f.h;
    capClip(cr, f, piece, 2);
    // The base comes first because the crystals reach down to 0.75 of the height and must overlap
    // it, so they seem to grow out of it.
    cairo_rectangle(cr, 0, h * 0.6, w, h * 0.4);
    setColor(cr, hex(0x6A8AC8));
    cairo_fill(cr);
    wrapped(cr, w, h, piece == Piece::Center, false, [&] {
        // Positions are for a 32-pixel width and get scaled to the frame. With crystals 8 wide the
        // first starts at 0 and the last ends at 32, so only their outlines cross the seam, and
        // wrapping takes care of those in the centre piece.
        const double xs[4] = {4, 12, 20, 28}, hs[4] = {0.65, 0.9, 0.55, 0.8};
        for (int i = 0; i < 4; ++i) {
            // Heights are fractions of the frame, so at 32 pixels the tips lie at y = 11.2, 3.2,
            // 14.4 and 6.4.
            const double x = xs[i] * w / 32, top = h * (1 - hs[i]);
            polygon(cr, {{x - 4, h * 0.75}, {x - 3, top + 4}, {x, top}, {x + 3, top + 4}, {x + 4, h * 0.75}});
            fillShaded(cr, i % 2 ? hex(0xA8D8FF) : hex(0xC8B0FF), x - 4, top, x + 4, h, hex(0x2A3A7A), 1.0);
            cairo_move_to(cr, x - 1, top + 4);
            cairo_line_to(cr, x - 1, h * 0.7);
            setColor(cr, {1, 1, 1}, 0.6);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
    });
}

// Waterfall: a sheet of water pouring down, its streaks moving 4 pixels per frame so that the
// eight frames loop; foam at the bottom. The caps are the sheet's frothy edges.
void waterfallPiece(cairo_t* cr, const FrameCtx& f, Piece piece) {
    const double w = f.w, h = f.h;
    // The noise repeats every 8 by 4 units. Dividing x by 4 and y by 8 below makes a 32-pixel
    // frame span exactly those counts, so changing the frame size means changing these numbers
    // together.
    const PeriodicNoise n(0x3A7E5, 8, 4);
    // With 8 frames and a height of 32 this runs 0, 4, 8 up to 28. The step after the last frame
    // would be 32, one full noise period, which is the same as frame 0.
    const double shift = f.index * h / f.count;
    paintField(cr, static_cast<int>(w), static_cast<int>(h), [&](double x, double y) {
        // Subtracting the shift moves the pattern down as the frame index grows.
        const double v = n.fractal(x / 4.0, (y - shift) / 8.0, 2);
        // Four sine waves fit across 32 pixels, and the noise bends them so that the streaks waver
        // instead of standing straight.
        const double streak = 0.5 + 0.5 * std::sin(2 * kPi * (x / 8.0 + 0.6 * v));
        Rgb c = mix(hex(0x3A8AD8), hex(0xCFEFFF), std::pow(streak * v, 1.5) * 1.6);
        double a = 0.82;
        if (piece != Piece::Center) {
            // Measured from the outer side: 0 at the open edge, 1 where the cap meets the centre
            // piece.
            const double edge = piece == Piece::Left ? x / w : 1 - x / w;
            const double ragged = 0.35 + 0.2 * n.at(y / 8.0 + shift / 8.0, 1.5);
            // Water is clear up to 0.15 before the ragged line and reaches its normal opacity 0.1
            // after it. The next line whitens the same zone by up to half, which makes the froth.
            a *= smoothstep(ragged - 0.15, ragged + 0.1, edge);
            c = mix(c, {1, 1, 1}, 0.5 * (1 - smoothstep(ragged, ragged + 0.35, edge)));
        }
        return Rgba{c.r, c.g, c.b, a};
    });
}

// Spikes: a row of steel spikes standing on the bottom row, periodic over the frame width.
void spikes(cairo_t* cr, const FrameCtx& f) {
    const double w = f.w, h = f.h;
    const int n = 4;
    // The minimum matters only for the smallest row: 15% of 8 pixels would be 1.2, so 2 is used,
    // while a height of 32 gives 4.8.
    const double base = std::fmax(2.0, h * 0.15);
    cairo_rectangle(cr, 0, h - base, w, base);
    fillShaded(cr, hex(0x6A707A), 0, h - base, 0, h, kInk, 0);
    for (int i = 0; i < n; ++i) {
        const double x = (i + 0.5) * w / n;
        // Each spike is held half a pixel inside its 8-pixel slot, which leaves room for the
        // outline at the frame's sides. That is why the row tiles without wrapped().
        polygon(cr, {{x - w / n / 2 + 0.5, h - base + 0.5}, {x, 0.8}, {x + w / n / 2 - 0.5, h - base + 0.5}});
        fillShaded(cr, hex(0xD6DAE2), x - 4, 0, x + 4, h, kInk, 1.0);
        cairo_move_to(cr, x, 2);
        cairo_line_to(cr, x - 1.2, h - base);
        setColor(cr, {1, 1, 1}, 0.6);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // Goes over the feet of all spikes, so the base has one unbroken edge.
    cairo_move_to(cr, 0, h - base);
    cairo_line_to(cr, w, h - base);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// Bright lines lie only on the top row and left column, as the neighbouring tile supplies the
// other two sides. Drawing all four would double them. The dimmer pair halves the cell.
void grid(cairo_t* cr, const FrameCtx& f) {
    cairo_rectangle(cr, 0, 0, f.w, f.h);
    setColor(cr, hex(0x7A8696));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, f.w, 1);
    cairo_rectangle(cr, 0, 0, 1, f.h);
    setColor(cr, hex(0xD8E0EA));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, f.h / 2, f.w, 1);
    cairo_rectangle(cr, f.w / 2, 0, 1, f.h);
    setColor(cr, hex(0xA8B2C0));
    cairo_fill(cr);
}

// Two by two squares form the smallest tile that repeats: equal colours meet only at corners, also
// across the seams.
void damier(cairo_t* cr, const FrameCtx& f) {
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            cairo_rectangle(cr, i * f.w / 2, j * f.h / 2, f.w / 2, f.h / 2);
            setColor(cr, (i + j) % 2 ? hex(0x30303A) : hex(0xF0F0E8));
            cairo_fill(cr);
        }
    }
}

// Registers the three pieces of a strip under one name with the endings Center, Left and Right.
// Only the centre is marked with 2 as repeating sideways. Each lambda holds its own copy of the
// paint function, because the parameter is a reference that may be gone by the time the picture is
// painted.
void addStrip(SpecList& out, const std::string& name, int w, int h, int frames,
              const std::function<void(cairo_t*, const FrameCtx&, Piece)>& paint) {
    out.push_back(makeSpec(name + "Center", w, h, frames, 2,
                           [paint](cairo_t* cr, const FrameCtx& f) { paint(cr, f, Piece::Center); }));
    out.push_back(makeSpec(name + "Left", w, h, frames, 0,
                           [paint](cairo_t* cr, const FrameCtx& f) { paint(cr, f, Piece::Left); }));
    out.push_back(makeSpec(name + "Right", w, h, frames, 0,
                           [paint](cairo_t* cr, const FrameCtx& f) { paint(cr, f, Piece::Right); }));
}

} // namespace

void addTerrainImages(SpecList& out) {
    struct FillKind {
        const char* stem;
        Material material;
        bool cave;
    };
    // Cave variants reuse a material with the flag set. The entry named cave is a material of its
    // own and is not darkened.
    static const FillKind fills[] = {
        {"plank", Material::Plank, false},        {"plankDark", Material::PlankDark, false},
        {"cave", Material::Cave, false},          {"brickIce", Material::BrickIce, false},
        {"dirt", Material::Dirt, false},          {"dirtCave", Material::Dirt, true},
        {"dirtWave", Material::DirtWave, false},  {"dirtWaveCave", Material::DirtWave, true},
        {"rock", Material::Rock, false},          {"rockCave", Material::Rock, true},
        {"rockDark", Material::RockDark, false},  {"rockDarkCave", Material::RockDark, true},
    };
    for (const auto& k : fills) out.push_back(makeSpec(k.stem, 32, 32, 1, 1, fill(k.material, k.cave)));
    out.push_back(makeSpec("grid", 32, 32, 1, 1, grid));
    out.push_back(makeSpec("damier", 16, 16, 1, 1, damier));

    // Painters with an extra flag are wrapped in a lambda that fixes it, since addStrip expects
    // only context, frame and piece.
    addStrip(out, "border", 16, 16, 1, [](cairo_t* cr, const FrameCtx& f, Piece p) { borderPiece(cr, f, p, false); });
    addStrip(out, "border2", 16, 16, 1, [](cairo_t* cr, const FrameCtx& f, Piece p) { borderPiece(cr, f, p, true); });
    addStrip(out, "crystal", 32, 32, 1, crystalPiece);
    addStrip(out, "fence", 32, 32, 1, fencePiece);
    addStrip(out, "grass", 8, 8, 1, grassPiece);
    addStrip(out, "green", 16, 16, 1, greenPiece);
    // The only animated strip here. waterfallPiece derives its step from the frame count, so
    // another count would still cover one full cycle, in steps of another size.
    addStrip(out, "waterfall", 32, 32, 8, waterfallPiece);
    addStrip(out, "woodBig", 32, 32, 1, [](cairo_t* cr, const FrameCtx& f, Piece p) { woodPiece(cr, f, p, true); });
    addStrip(out, "wood", 16, 16, 1, [](cairo_t* cr, const FrameCtx& f, Piece p) { woodPiece(cr, f, p, false); });
    addStrip(out, "bush", 32, 32, 1, bushPiece);

    // One painter serves three heights. The width stays 32, so the spikes keep their 8-pixel
    // spacing and only get shorter.
    out.push_back(makeSpec("spikeBig", 32, 32, 1, 2, spikes));
    out.push_back(makeSpec("spikeMedium", 32, 16, 1, 2, spikes));
    out.push_back(makeSpec("spikeSmall", 32, 8, 1, 2, spikes));
}

} // namespace assetgen
