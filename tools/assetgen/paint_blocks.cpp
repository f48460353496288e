// The nine 16 x 16 pieces of the moving blocks (push, kill) and of the sticky block. The game
// composes a block of any size from them: the centre repeats in both directions, the side bands
// along their length, the corners sit at the four corners. Each side is painted once with its
// outer edge up and turned into place, so all four sides and corners match.

#include "draw.hpp"
#include "paint.hpp"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

enum class Kind { Push, Sticky, Kill };
enum class Part { C, US, DS, LS, RS, ULC, URC, DLC, DRC };

constexpr double S = 16;       // piece size

const Rgb kInk = hex(0x26202C);

struct Look {
    Rgb face, faceDark, rim, rimLight, accent;
};

Look lookOf(Kind kind) {
    switch (kind) {
    case Kind::Push: return {hex(0x8C9AAE), hex(0x6C788A), hex(0x3E4656), hex(0xC8D2E0), hex(0xF2C230)};
    case Kind::Sticky: return {hex(0x7CCB3A), hex(0x5AA82A), hex(0x2E6A1A), hex(0xC8F27A), hex(0xE8FFB0)};
    case Kind::Kill: return {hex(0xB83A34), hex(0x8A2420), hex(0x4A1210), hex(0xF07A60), hex(0xE6E8EE)};
    }
    return {};
}

// The face that fills the block: a pattern repeating every 16 pixels in both directions.
void face(cairo_t* cr, Kind kind) {
    const Look l = lookOf(kind);
    cairo_rectangle(cr, 0, 0, S, S);
    setColor(cr, l.face);
    cairo_fill(cr);
    if (kind == Kind::Push) {
        // Brushed plate with diagonal grip lines.
        wrapped(cr, S, S, true, true, [&] {
            for (double d = -16; d < 32; d += 8) {
                cairo_move_to(cr, d, 16);
                cairo_line_to(cr, d + 16, 0);
            }
            setColor(cr, l.faceDark, 0.45);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        });
    } else if (kind == Kind::Sticky) {
        // Goo with bubbles.
        wrapped(cr, S, S, true, true, [&] {
            const double bx[3] = {4, 11, 13}, by[3] = {5, 11, 3}, br[3] = {2.2, 1.6, 1.0};
            for (int i = 0; i < 3; ++i) {
                ellipse(cr, bx[i], by[i], br[i], br[i]);
                setColor(cr, l.rimLight, 0.55);
                cairo_fill(cr);
                ellipse(cr, bx[i] - br[i] * 0.3, by[i] - br[i] * 0.3, br[i] * 0.35, br[i] * 0.35);
                setColor(cr, {1, 1, 1}, 0.8);
                cairo_fill(cr);
            }
        });
    } else {
        // Dark plate with a warning chevron.
        wrapped(cr, S, S, true, true, [&] {
            cairo_move_to(cr, 2, 11);
            cairo_line_to(cr, 8, 5);
            cairo_line_to(cr, 14, 11);
            setColor(cr, l.faceDark);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        });
    }
}

// A side band with its outer edge at the top (y = 0), repeating every 16 pixels along x.
void sideUp(cairo_t* cr, Kind kind) {
    const Look l = lookOf(kind);
    face(cr, kind);
    if (kind == Kind::Push) {
        cairo_rectangle(cr, 0, 0, S, 6);
        setColor(cr, l.rim);
        cairo_fill(cr);
        // Hazard stripes on the rim, period 8.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 1.5, S, 3);
        cairo_clip(cr);
        setColor(cr, l.accent);
        for (double x = -8; x < 24; x += 8) {
            polygon(cr, {{x, 4.5}, {x + 3, 1.5}, {x + 7, 1.5}, {x + 4, 4.5}});
            cairo_fill(cr);
        }
        cairo_restore(cr);
        cairo_rectangle(cr, 0, 6, S, 1.2);
        setColor(cr, l.rimLight);
        cairo_fill(cr);
        ellipse(cr, 8, 9.5, 1.3, 1.3);
        fillOutlined(cr, l.rimLight, l.rim, 0.8);
    } else if (kind == Kind::Sticky) {
        // A glossy wavy goo surface (period 16).
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, S, 0);
        cairo_line_to(cr, S, 4);
        cairo_curve_to(cr, 12, 6.5, 12, 1.5, 8, 3.5);
        cairo_curve_to(cr, 4, 5.5, 4, 1.5, 0, 4);
        cairo_close_path(cr);
        setColor(cr, {0, 0, 0}, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_move_to(cr, 0, 4);
        cairo_curve_to(cr, 4, 1.5, 4, 5.5, 8, 3.5);
        cairo_curve_to(cr, 12, 1.5, 12, 6.5, 16, 4);
        setColor(cr, l.rim);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_move_to(cr, 1, 6);
        cairo_curve_to(cr, 3, 4.8, 5, 5.8, 7, 5.2);
        setColor(cr, l.accent, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    } else {
        // Spikes standing out of the rim, four per piece.
        cairo_rectangle(cr, 0, 0, S, 8);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (int i = 0; i < 4; ++i) {
            const double x = i * 4 + 2;
            polygon(cr, {{x - 2, 8}, {x, 0.6}, {x + 2, 8}});
            fillShaded(cr, l.accent, x - 2, 0, x + 2, 8, kInk, 0.8);
        }
        cairo_rectangle(cr, 0, 7.5, S, 3);
        setColor(cr, l.rim);
        cairo_fill(cr);
        cairo_rectangle(cr, 0, 10.5, S, 1);
        setColor(cr, l.rimLight, 0.7);
        cairo_fill(cr);
    }
}

// A corner with its outer edges at the top and on the left.
void cornerUpLeft(cairo_t* cr, Kind kind) {
    const Look l = lookOf(kind);
    face(cr, kind);
    if (kind == Kind::Push) {
        cairo_rectangle(cr, 0, 0, S, 6);
        cairo_rectangle(cr, 0, 0, 6, S);
        setColor(cr, l.rim);
        cairo_fill(cr);
        cairo_move_to(cr, 6, S);
        cairo_line_to(cr, 6, 6);
        cairo_line_to(cr, S, 6);
        setColor(cr, l.rimLight);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        sphere(cr, 3.2, 3.2, 2.4, l.rimLight, l.rim, 0.8);
        ellipse(cr, 10, 10, 1.3, 1.3);
        fillOutlined(cr, l.rimLight, l.rim, 0.8);
    } else if (kind == Kind::Sticky) {
        cairo_rectangle(cr, 0, 0, S, S);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_move_to(cr, S, S);
        cairo_line_to(cr, 4, S);
        cairo_curve_to(cr, 4, 9, 9, 4, S, 4);
        cairo_close_path(cr);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        face(cr, kind);
        cairo_restore(cr);
        setColor(cr, l.rim);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, 4, S);
        cairo_curve_to(cr, 4, 9, 9, 4, S, 4);
        cairo_stroke(cr);
        cairo_move_to(cr, 6.5, 12);
        cairo_curve_to(cr, 7, 9, 9, 7, 12, 6.5);
        setColor(cr, l.accent, 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    } else {
        cairo_rectangle(cr, 0, 0, S, S);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_rectangle(cr, 7.5, 7.5, S - 7.5, S - 7.5);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        face(cr, kind);
        cairo_restore(cr);
        cairo_new_path(cr);
        // One big diagonal spike at the corner, and the rim.
        polygon(cr, {{5, 10.5}, {0.8, 0.8}, {10.5, 5}, {8, 8}});
        fillShaded(cr, l.accent, 0, 0, 10, 10, kInk, 0.8);
        cairo_rectangle(cr, 7.5, 7.5, S - 7.5, 3);
        cairo_rectangle(cr, 7.5, 7.5, 3, S - 7.5);
        setColor(cr, l.rim);
        cairo_fill(cr);
        for (int i = 0; i < 2; ++i) {
            const double x = 12 + i * 0;
            polygon(cr, {{x - 2, 8}, {x, 0.6}, {x + 2, 8}});
            fillShaded(cr, l.accent, x - 2, 0, x + 2, 8, kInk, 0.8);
            polygon(cr, {{8, x - 2}, {0.6, x}, {8, x + 2}});
            fillShaded(cr, l.accent, 0, x - 2, 8, x + 2, kInk, 0.8);
        }
        cairo_rectangle(cr, 7.5, 7.5, S - 7.5, 3);
        cairo_rectangle(cr, 7.5, 7.5, 3, S - 7.5);
        setColor(cr, l.rim);
        cairo_fill(cr);
    }
}

// Turns the piece painted "outer edge up" (or "up and left" for corners) into place.
void turned(cairo_t* cr, double degrees, const std::function<void()>& paint) {
    cairo_save(cr);
    cairo_translate(cr, S / 2, S / 2);
    cairo_rotate(cr, rad(degrees));
    cairo_translate(cr, -S / 2, -S / 2);
    paint();
    cairo_restore(cr);
}

void piece(cairo_t* cr, Kind kind, Part part) {
    switch (part) {
    case Part::C: face(cr, kind); break;
    case Part::US: sideUp(cr, kind); break;
    case Part::RS: turned(cr, 90, [&] { sideUp(cr, kind); }); break;
    case Part::DS: turned(cr, 180, [&] { sideUp(cr, kind); }); break;
    case Part::LS: turned(cr, 270, [&] { sideUp(cr, kind); }); break;
    case Part::ULC: cornerUpLeft(cr, kind); break;
    case Part::URC: turned(cr, 90, [&] { cornerUpLeft(cr, kind); }); break;
    case Part::DRC: turned(cr, 180, [&] { cornerUpLeft(cr, kind); }); break;
    case Part::DLC: turned(cr, 270, [&] { cornerUpLeft(cr, kind); }); break;
    }
}

} // namespace

void addBlockImages(SpecList& out) {
    struct Family {
        const char* stem;
        Kind kind;
    };
    static const Family families[] = {{"pushBlock", Kind::Push}, {"stickyBlock", Kind::Sticky}, {"killBlock", Kind::Kill}};
    struct PieceName {
        const char* suffix;
        Part part;
        int repeat;
    };
    static const PieceName pieces[] = {{"C", Part::C, 1},     {"US", Part::US, 1},   {"DS", Part::DS, 1},
                                       {"LS", Part::LS, 1},   {"RS", Part::RS, 1},   {"ULC", Part::ULC, 0},
                                       {"URC", Part::URC, 0}, {"DLC", Part::DLC, 0}, {"DRC", Part::DRC, 0}};
    for (const auto& f : families) {
        for (const auto& p : pieces) {
            const Kind kind = f.kind;
            const Part part = p.part;
            out.push_back(makeSpec(std::string(f.stem) + p.suffix, 16, 16, 1, p.repeat,
                                   [kind, part](cairo_t* cr, const FrameCtx&) { piece(cr, kind, part); }));
        }
    }
}

} // namespace assetgen
