// The built-in tile set. Rows 0-19 hold ten ground families of 64 tiles each (two rows): the
// nine pieces of a block, inner corners, single block, ledge, column, 45 and 22.5 degree slopes
// and ceilings, fill variants, decorated tops and bottoms, half tiles, caps and darker
// background versions. Rows 20-23 hold props and decorations; tiles 678-682 are the five steps
// of the lantern that the default animated sequence plays.
//
// Every fill is evaluated at tile-local coordinates from a texture repeating every 32 pixels,
// so any two fill tiles placed side by side in a level join without a seam.

#include "tile_set.hpp"

#include "draw.hpp"
#include "materials.hpp"
#include "paint.hpp"
#include "pixels.hpp"
#include "stroke_font.hpp"

#include <cmath>
#include <vector>

namespace assetgen {
namespace {

// Many coordinates below are literals chosen for a 32 pixel tile, such as 16 for the centre, so
// changing this constant alone would not rescale the pictures.
constexpr double T = 32;  // tile size
const Rgb kInk = hex(0x26202C);

// The look of one ground family. drawShape reads the fill, the band colour and the outline;
// tufts() also uses topDark for alternate blades.
struct Family {
    Material fill;
    Rgb top;       // colour of the surface band on top-facing edges
    Rgb topDark;
    Rgb line;      // outline
    bool tufts;    // grass blades along the surface band
};

// The order is part of the tile numbering: tile() picks the entry with n / 64, and the building
// blocks at the end of decoTile pick it with r % 10. Moving an entry therefore changes which tiles
// show it.
const Family kFamilies[10] = {
    {Material::Dirt, hex(0x5CB83A), hex(0x3A8A2A), hex(0x3A2410), true},
    {Material::Rock, hex(0x8AC05A), hex(0x5A8A3A), hex(0x3A3630), true},
    {Material::Sand, hex(0xF2DCA0), hex(0xD8B870), hex(0x7A5A2A), false},
    {Material::Snow, hex(0xFFFFFF), hex(0xD0E0F0), hex(0x5A6A8A), false},
    {Material::Brick, hex(0xC8BCA8), hex(0x9A8E7A), hex(0x4A2418), false},
    {Material::Plank, hex(0xD8A060), hex(0xA06A34), hex(0x4A2A12), false},
    {Material::Metal, hex(0xD8DEE8), hex(0x9AA2B0), hex(0x30343C), false},
    {Material::Crystal, hex(0xE8D0FF), hex(0xB890F0), hex(0x2E1A5A), false},
    {Material::Cave, hex(0x5A8A5A), hex(0x3A5A3A), hex(0x120E16), true},
    {Material::Clay, hex(0xE8A040), hex(0xB8702A), hex(0x5A2810), true},
};

// A filled region inside the tile: a polygon whose edges may be exposed (drawn with an outline,
// and given the surface band when they face up) or joined to the next tile.
struct Edge {
    double x0, y0, x1, y1;
};
// Points must run clockwise on screen, because drawShape derives the outward side from that
// direction. `exposed` needs one flag per point, and the last flag belongs to the edge that closes
// the polygon.
struct Shape {
    std::vector<std::pair<double, double>> points;
    std::vector<bool> exposed;  // exposed[i]: edge from point i to point i + 1
};

// The flags follow the order of the points: the first edge is the top, then right, bottom and
// left.
Shape rect(double x0, double y0, double x1, double y1, bool top, bool right, bool bottom, bool left) {
    return {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, {top, right, bottom, left}};
}

// Square with a rounded corner: corner 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
Shape roundedCorner(int corner, double r) {
    Shape s;
    // Centre and starting angle of the arc for each corner. Each sweep covers 90 degrees
    // clockwise: for corner 0 and r 7 it runs from (0, 7) at 180 degrees to (7, 0) at 270, which
    // keeps the whole outline clockwise.
    const double cx[4] = {r, T - r, T - r, r}, cy[4] = {r, r, T - r, T - r};
    const double start[4] = {180, 270, 0, 90};
    // Walk the square clockwise from the top-left, replacing the chosen corner by an arc.
    const std::pair<double, double> corners[4] = {{0, 0}, {T, 0}, {T, T}, {0, T}};
    for (int c = 0; c < 4; ++c) {
        if (c == corner) {
            // Seven points replace the one corner, so the shape has ten points and six short arc
            // edges.
            for (int k = 0; k <= 6; ++k) {
                const double a = rad(start[c] + 90.0 * k / 6);
                s.points.emplace_back(cx[c] + r * std::cos(a), cy[c] + r * std::sin(a));
            }
        } else {
            s.points.push_back(corners[c]);
        }
    }
    // Exposed: the two sides meeting at the rounded corner, and the arc.
    const int n = static_cast<int>(s.points.size());
    s.exposed.assign(static_cast<std::size_t>(n), false);
    // Names the side of the tile that edge i lies on, numbered 0 top, 1 right, 2 bottom, 3 left.
    // An edge counts only when both of its ends lie on that side, which keeps the arc edges apart
    // even though the arc touches two sides.
    auto sideOf = [&](int i) {
        const auto [x0, y0] = s.points[static_cast<std::size_t>(i)];
        const auto [x1, y1] = s.points[static_cast<std::size_t>((i + 1) % n)];
        if (y0 == 0 && y1 == 0) return 0;
        if (x0 == T && x1 == T) return 1;
        if (y0 == T && y1 == T) return 2;
        if (x0 == 0 && x1 == 0) return 3;
        return -1;  // the arc
    };
    // Side c starts at corner c and the side before it ends there. Corner 0 gives sides 0 and 3,
    // top and left; corner 2 gives 2 and 1, bottom and right.
    const int sideA = corner, sideB = (corner + 3) % 4;
    for (int i = 0; i < n; ++i) {
        const int side = sideOf(i);
        s.exposed[static_cast<std::size_t>(i)] = side == -1 || side == sideA || side == sideB;
    }
    return s;
}

Shape polygonShape(std::vector<std::pair<double, double>> pts, std::vector<bool> exposed) { return {std::move(pts), std::move(exposed)}; }

void pathOf(cairo_t* cr, const Shape& s) {
    for (std::size_t i = 0; i < s.points.size(); ++i) {
        if (i == 0) cairo_move_to(cr, s.points[i].first, s.points[i].second);
        else cairo_line_to(cr, s.points[i].first, s.points[i].second);
    }
    cairo_close_path(cr);
}

// Fills the shape with the family's material, then draws the surface band along up-facing
// exposed edges and the outline along every exposed edge.
void drawShape(cairo_t* cr, const Shape& s, const Family& fam, bool background) {
    // The clip keeps the material and the surface band inside the shape. It is undone before the
    // outline is drawn, since otherwise the outer half of that line would be cut off.
    cairo_save(cr);
    pathOf(cr, s);
    cairo_clip(cr);
    paintField(cr, static_cast<int>(T), static_cast<int>(T), [&](double x, double y) {
        // Background pieces darken the material here and the outline further down, and they skip
        // the surface band altogether.
        Rgb c = materialAt(fam.fill, x, y, 32);
        if (background) c = shadowed(c);
        return Rgba{c.r, c.g, c.b, 1};
    });
    const std::size_t n = s.points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!s.exposed[i]) continue;
        const auto [x0, y0] = s.points[i];
        const auto [x1, y1] = s.points[(i + 1) % n];
        const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
        // Guards the division by the length just below against two equal points in a row.
        if (len <= 0) continue;
        // Outward normal of a clockwise polygon (y down) is (dy, -dx) / len.
        const double nx = dy / len, ny = -dx / len;
        // Flat tops have ny = -1 and 45 degree slopes about -0.71, so both get the band; walls at
        // 0 and ceilings above 0 do not. On a rounded top corner, the steepest arc edge, at about
        // -0.13, is left out and the next, at about -0.38, is included.
        if (ny < -0.35 && !background) {
            // Surface band: a strip inside the edge with a wavy lower border.
            const double depth = 6.5;
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x1, y1);
            const int steps = 8;
            // Walks back from the end of the edge to its start, so the strip closes into one
            // polygon without crossing itself.
            for (int k = steps; k >= 0; --k) {
                const double t = static_cast<double>(k) / steps;
                const double px = x0 + dx * t, py = y0 + dy * t;
                // Depth swings between 5 and 8 pixels. The wave repeats every 16 pixels, so on a
                // flat top it has the same value at x = 0 and x = 32, and the borders of
                // neighbouring tiles meet.
                const double wave = 1.5 * std::sin(2 * kPi * (px + py) / 16.0);
                cairo_line_to(cr, px - nx * (depth + wave), py - ny * (depth + wave));
            }
            cairo_close_path(cr);
            setColor(cr, fam.top);
            cairo_fill(cr);
            // A light line two pixels inside the edge, still under the clip, gives the band a
            // raised rim.
            cairo_move_to(cr, x0 - nx * 2, y0 - ny * 2);
            cairo_line_to(cr, x1 - nx * 2, y1 - ny * 2);
            setColor(cr, lighter(fam.top, 0.35));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
    for (std::size_t i = 0; i < n; ++i) {
        if (!s.exposed[i]) continue;
        // Each exposed edge is a separate subpath, so nothing is drawn along joined edges. That is
        // why round caps are set below: they fill the corners where two such segments meet, and
        // the cap is put back to butt afterwards for later drawing.
        cairo_move_to(cr, s.points[i].first, s.points[i].second);
        cairo_line_to(cr, s.points[(i + 1) % n].first, s.points[(i + 1) % n].second);
    }
    setColor(cr, background ? shadowed(fam.line) : fam.line);
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Draws five triangular blades rooted at height y, or nothing when the family has no grass. The
// seed varies the blade heights between 3 and 6: seed 32 gives 3, 6, 5, 4, 3.
void tufts(cairo_t* cr, const Family& fam, double y, int seed) {
    if (!fam.tufts) return;
    for (int k = 0; k < 5; ++k) {
        const double x = 3 + k * 6.5 + (seed * 3 + k * 5) % 3;
        const double h = 3 + (k * 7 + seed) % 4;
        cairo_move_to(cr, x - 1.2, y);
        cairo_line_to(cr, x + 0.3, y - h);
        cairo_line_to(cr, x + 1.2, y);
        cairo_close_path(cr);
        setColor(cr, k % 2 ? fam.top : fam.topDark);
        cairo_fill(cr);
    }
}

// Used for pieces 40-43 of each ground family and again by decoTile for slots 29-32, so an edit
// here changes both. No ground is drawn under the picture.
void smallDeco(cairo_t* cr, int kind) {
    switch (kind) {
    case 0:  // pebbles
        ellipse(cr, 10, 27, 5, 3.5);
        fillShaded(cr, hex(0xA8A49C), 5, 23, 15, 31, kInk, 1.2);
        ellipse(cr, 20, 28.5, 3.5, 2.5);
        fillShaded(cr, hex(0x8A8680), 16, 26, 24, 31, kInk, 1.1);
        break;
    case 1:  // bush
        for (auto [x, y, r] : {std::tuple{9.0, 24.0, 7.0}, {22.0, 24.0, 7.5}, {16.0, 19.0, 8.0}}) {
            ellipse(cr, x, y, r, r * 0.9);
            fillShaded(cr, hex(0x4EA83A), x - r, y - r, x + r, y + r, hex(0x24561C), 1.2);
        }
        // A flat strip over the lower part of the three balls gives the bush a straight base at
        // the tile's bottom.
        cairo_rectangle(cr, 3, 27, 26, 5);
        setColor(cr, hex(0x2E6A22));
        cairo_fill(cr);
        break;
    case 2:  // flowers
        for (int k = 0; k < 3; ++k) {
            // The middle flower starts 5 pixels lower than its neighbours: the tops are at 16, 21
            // and 16.
            const double x = 7 + k * 9, top = 16 + (k % 2) * 5;
            capsule(cr, x, 32, x, top, 1.2, hex(0x3E8A2E), hex(0x1E4A1A), 0.4);
            for (int p = 0; p < 5; ++p) {
                const double a = p * 2 * kPi / 5;
                ellipse(cr, x + 2.6 * std::cos(a), top + 2.6 * std::sin(a), 1.9, 1.9);
                setColor(cr, k == 1 ? hex(0xFFD23C) : hex(0xF07AB0));
                cairo_fill(cr);
            }
            ellipse(cr, x, top, 1.4, 1.4);
            setColor(cr, hex(0xFFF4C0));
            cairo_fill(cr);
        }
        break;
    default:  // mushroom
        capsule(cr, 16, 31, 16, 20, 5, hex(0xF4ECDC), kInk, 1.0);
        cairo_move_to(cr, 5, 21);
        cairo_curve_to(cr, 5, 9, 27, 9, 27, 21);
        cairo_close_path(cr);
        fillShaded(cr, hex(0xE23B3B), 5, 9, 27, 21, kInk, 1.2);
        for (auto [x, y] : {std::pair{11.0, 15.0}, {20.0, 14.0}, {16.0, 18.5}}) {
            ellipse(cr, x, y, 1.8, 1.5);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
        }
        break;
    }
}

// One tile of a ground family (index 0-63 within the family).
void familyTile(cairo_t* cr, const Family& fam, int i) {
    const double R = 7;
    // The upper bound keeps the recursive call from being taken for another request in 56-63,
    // which would read far outside the map.
    const bool bg = i >= 56 && i < 1000;
    const int j = bg ? i - 56 : i;
    if (bg) {
        // Background versions: centre, top, the two top corners, left, right, bottom, single.
        static const int map[8] = {4, 1, 0, 2, 3, 5, 7, 13};
        // Tile 57 gives j = 1, which maps to piece 1, so the call runs with i = 1001 and draws the
        // top piece darkened. The family is copied with its grass switched off.
        familyTile(cr, {fam.fill, fam.top, fam.topDark, fam.line, false}, map[j] + 1000);
        return;
    }
    const int k = i >= 1000 ? i - 1000 : i;
    Shape s;
    // Picks the outline for the pieces that are drawn by the common drawShape call below. Pieces
    // 40-43 and 52-55 leave `s` empty and must return before that call.
    switch (k) {
    case 0: s = roundedCorner(0, R); break;
    case 1: s = rect(0, 0, T, T, true, false, false, false); break;
    case 2: s = roundedCorner(1, R); break;
    case 3: s = rect(0, 0, T, T, false, false, false, true); break;
    case 4: s = rect(0, 0, T, T, false, false, false, false); break;
    case 5: s = rect(0, 0, T, T, false, true, false, false); break;
    case 6: s = roundedCorner(3, R); break;
    case 7: s = rect(0, 0, T, T, false, false, true, false); break;
    case 8: s = roundedCorner(2, R); break;
    // Inner corners are full squares with a 6 pixel notch. Only the two edges of the notch are
    // exposed; the other four touch neighbouring tiles.
    case 9: s = polygonShape({{6, 0}, {T, 0}, {T, T}, {0, T}, {0, 6}, {6, 6}}, {false, false, false, false, true, true}); break;
    case 10: s = polygonShape({{0, 0}, {T - 6, 0}, {T - 6, 6}, {T, 6}, {T, T}, {0, T}}, {false, true, true, false, false, false}); break;
    case 11: s = polygonShape({{0, 0}, {T, 0}, {T, T}, {6, T}, {6, T - 6}, {0, T - 6}}, {false, false, false, true, true, false}); break;
    case 12: s = polygonShape({{0, 0}, {T, 0}, {T, T - 6}, {T - 6, T - 6}, {T - 6, T}, {0, T}}, {false, false, true, true, false, false}); break;
    // Inset by one pixel so that nearly all of the outline fits in the tile. It returns at once,
    // as the extras further down do not apply to it.
    case 13: drawShape(cr, rect(1, 1, T - 1, T - 1, true, true, true, true), fam, false); return;
    case 14: s = polygonShape({{4, 4}, {T, 4}, {T, 22}, {4, 22}}, {true, false, true, true}); break;
    case 15: s = rect(0, 4, T, 22, true, false, true, false); break;
    case 16: s = polygonShape({{0, 4}, {T - 4, 4}, {T - 4, 22}, {0, 22}}, {true, true, true, false}); break;
    case 17: s = polygonShape({{5, 3}, {T - 5, 3}, {T - 5, T}, {5, T}}, {true, true, false, true}); break;
    case 18: s = rect(5, 0, T - 5, T, false, true, false, true); break;
    case 19: s = polygonShape({{5, 0}, {T - 5, 0}, {T - 5, T - 3}, {5, T - 3}}, {false, true, true, true}); break;
    // Slopes expose just the slanted edge. In 20 and 21 it faces up and gets the surface band; in
    // 22 and 23 it faces down, so it gets only the outline.
    case 20: s = polygonShape({{0, T}, {T, 0}, {T, T}}, {true, false, false}); break;
    case 21: s = polygonShape({{0, 0}, {T, T}, {0, T}}, {true, false, false}); break;
    case 22: s = polygonShape({{0, 0}, {T, 0}, {0, T}}, {false, true, false}); break;
    case 23: s = polygonShape({{0, 0}, {T, 0}, {T, T}}, {false, false, true}); break;
    // The shallow slopes work in pairs: 24 climbs from y = 32 to 16 and 25 goes on from 16 to 0,
    // so placed side by side they form one ramp two tiles long. 26 and 27 are the same going down.
    case 24: s = polygonShape({{0, T}, {T, T / 2}, {T, T}}, {true, false, false}); break;
    case 25: s = polygonShape({{0, T / 2}, {T, 0}, {T, T}, {0, T}}, {true, false, false, false}); break;
    case 26: s = polygonShape({{0, 0}, {T, T / 2}, {T, T}, {0, T}}, {true, false, false, false}); break;
    case 27: s = polygonShape({{0, T / 2}, {T, T}, {0, T}}, {true, false, false}); break;
    case 28: case 29: case 30: case 31: s = rect(0, 0, T, T, false, false, false, false); break;
    case 32: case 33: case 34: case 35: s = rect(0, 0, T, T, true, false, false, false); break;
    case 36: case 37: case 38: case 39: s = rect(0, 0, T, T, false, false, true, false); break;
    // The upper half has both its top and its cut lower side exposed, while the lower half has
    // only its top, so it can stand on ground below.
    case 44: s = rect(0, 0, T, T / 2, true, false, true, false); break;
    case 45: s = rect(0, T / 2, T, T, true, false, false, false); break;
    case 46: s = rect(0, 0, T / 2, T, false, true, false, true); break;
    case 47: s = rect(T / 2, 0, T, T, false, true, false, true); break;
    // The caps stop 6 pixels short of one side of the tile. The side opposite the cut stays
    // unexposed, so it joins the next tile.
    case 48: s = polygonShape({{6, 0}, {T, 0}, {T, T}, {6, T}}, {true, false, true, true}); break;
    case 49: s = polygonShape({{0, 0}, {T - 6, 0}, {T - 6, T}, {0, T}}, {true, true, true, false}); break;
    case 50: s = polygonShape({{0, 6}, {T, 6}, {T, T}, {0, T}}, {true, true, false, true}); break;
    case 51: s = polygonShape({{0, 0}, {T, 0}, {T, T - 6}, {0, T - 6}}, {false, true, true, true}); break;
    default: break;
    }
    if (k >= 40 && k <= 43) {
        smallDeco(cr, k - 40);
        return;
    }
    if (k >= 52 && k <= 55) {
        // Slope undersides: full fill with a soft shadow band where the slope above meets it.
        drawShape(cr, rect(0, 0, T, T, false, false, false, false), fam, false);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 10);
        // The four pieces differ only in the strength of the shadow: 0.25, 0.21, 0.17 and 0.13 at
        // the top edge, fading to nothing at 10 pixels.
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.25 - 0.04 * (k - 52));
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, 0, 0, T, 10);
        cairo_fill(cr);
        // The context holds its own reference once the pattern is set as source, so the one made
        // here has to be released.
        cairo_pattern_destroy(p);
        return;
    }
    drawShape(cr, s, fam, i >= 1000);
    if (k >= 28 && k <= 31) {
        // Fill variants: embedded stones, roots, a fossil shell and a gem.
        switch (k) {
        case 28: ellipse(cr, 12, 14, 5, 3.5); fillShaded(cr, hex(0x9A968E), 7, 10, 17, 18, kInk, 1.0); break;
        case 29: cairo_move_to(cr, 4, 2); cairo_curve_to(cr, 10, 10, 6, 20, 14, 30);
                 strokeOutlined(cr, 1.6, hex(0x6A4426), hex(0x3A2410), 0.6); break;
        case 30: cairo_new_sub_path(cr); cairo_arc(cr, 16, 16, 5, 0, 2 * kPi);
                 strokeOutlined(cr, 1.2, hex(0xE8DCC8), hex(0x8A7A60), 0.6); break;
        default: polygon(cr, {{16, 10}, {21, 16}, {16, 22}, {11, 16}});
                 fillShaded(cr, hex(0x5AD8F0), 11, 10, 21, 22, hex(0x104A6A), 1.0); break;
        }
    }
    // Grass comes after the shape so that it lies over the surface band. The piece number serves
    // as the seed, which makes the four decorated tops differ.
    if (k >= 32 && k <= 35) tufts(cr, fam, 3, k);
    if (k >= 36 && k <= 39) {
        // Roots or icicles hanging from a ceiling.
        for (int r = 0; r < 3; ++r) {
            const double x = 6 + r * 10 + (k % 2) * 2, len = 4 + ((k + r) % 3) * 2;
            polygon(cr, {{x - 2, T - 1}, {x, T - 1 - len}, {x + 2, T - 1}});
            setColor(cr, fam.line, 0.5);
            cairo_fill(cr);
        }
    }
    // The top corners and the plain top get grass too, with seeds 7 to 9. The background versions
    // of these pieces also reach this line but have tufts set to false.
    if (k <= 2) tufts(cr, fam, 3, k + 7);
}

// The lantern of the animated sequence: five steps from dim (678) to fully lit (682).
void lantern(cairo_t* cr, int step) {
    // Turns steps 0-4 into 0..1, which drives the glow, the glass and the flame together. Step 2
    // gives 0.5: a glow radius of 12 and a strength of 0.45.
    const double lit = step / 4.0;
    glow(cr, 16, 17, 6 + 12 * lit, hex(0xFFE07A), 0.15 + 0.6 * lit);
    capsule(cr, 16, 1, 16, 5, 1.2, hex(0x3A3A40), kInk, 0.5);
    polygon(cr, {{10, 7}, {22, 7}, {20, 5}, {12, 5}});
    fillOutlined(cr, hex(0x4A4E58), kInk, 1.0);
    roundRect(cr, 11, 7, 10, 16, 2);
    setColor(cr, mix(hex(0x6A5A3A), hex(0xFFF0A0), lit));
    // The path is kept after filling so the same rounded box can be outlined.
    cairo_fill_preserve(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    ellipse(cr, 16, 15.5, 1.5 + 1.5 * lit, 2.5 + 2.0 * lit);
    setColor(cr, mix(hex(0x8A5A20), hex(0xFFFFFF), lit));
    cairo_fill(cr);
    // The bars are drawn after the flame so that they pass in front of it.
    for (double x : {11.0, 16.0, 21.0}) {
        cairo_move_to(cr, x, 7);
        cairo_line_to(cr, x, 23);
    }
    setColor(cr, hex(0x3A3A40));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    polygon(cr, {{10, 23}, {22, 23}, {20, 26}, {12, 26}});
    fillOutlined(cr, hex(0x4A4E58), kInk, 1.0);
}

// Props and decorations of rows 20-23 (index 0-127 from tile 641).
void decoTile(cairo_t* cr, int d) {
    // Handled before the switch: slot 37 is tile 641 + 37 = 678. The five slots must stay in a
    // row, because the step is taken from the distance to 37.
    if (d >= 37 && d <= 41) {
        lantern(cr, d - 37);
        return;
    }
    switch (d) {
    case 0: case 1: case 2: {
        // Wooden bridge: left end, middle, right end.
        cairo_rectangle(cr, 0, 12, T, 7);
        fillShaded(cr, hex(0xB07A44), 0, 12, 0, 19, hex(0x4A2A12), 1.2);
        // Gaps between planks fall at 4, 12, 20 and 28, so the spacing of 8 carries on across
        // neighbouring tiles. The rope likewise starts and ends at y = 6 to meet the next piece.
        for (double x = 4; x < T; x += 8) {
            cairo_move_to(cr, x, 12);
            cairo_line_to(cr, x, 19);
        }
        setColor(cr, hex(0x6A4220));
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, 6);
        cairo_curve_to(cr, 10, 9, 22, 9, T, 6);
        setColor(cr, hex(0x8A6A40));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        if (d != 1) {
            const double x = d == 0 ? 3 : T - 3;
            capsule(cr, x, 3, x, 26, 3.5, hex(0x8A5A30), kInk, 1.0);
        }
        return;
    }
    case 3: case 4: case 5: case 6: {
        // Water: surface (animated look not needed), body, and two darker depths.
        cairo_rectangle(cr, 0, d == 3 ? 8 : 0, T, T);
        setColor(cr, d == 6 ? hex(0x1E4A8A) : (d == 5 ? hex(0x2A62A8) : hex(0x3A7AC8)), 0.85);
        cairo_fill(cr);
        if (d == 3) {
            cairo_move_to(cr, 0, 9);
            // Two full waves of 16 pixels fit in the tile, so the crest line continues in the next
            // surface tile.
            for (double x = 0; x <= T; x += 2) cairo_line_to(cr, x, 8 + 1.5 * std::sin(2 * kPi * x / 16));
            setColor(cr, hex(0xCFEFFF));
            cairo_set_line_width(cr, 2.0);
            cairo_stroke(cr);
        }
        return;
    }
    case 7: case 8: case 9:
        // Ladder: top, middle, bottom.
        for (double x : {7.0, 25.0}) capsule(cr, x, d == 7 ? 2 : 0, x, d == 9 ? 30 : T, 3, hex(0xB07A44), kInk, 1.0);
        for (double y : {8.0, 24.0}) {
            cairo_move_to(cr, 7, y);
            cairo_line_to(cr, 25, y);
        }
        strokeOutlined(cr, 2.6, hex(0xC8925A), kInk, 1.0);
        return;
    case 10: case 11: case 12: {
        // Metal pipe: horizontal, vertical and an elbow.
        if (d != 11) {
            cairo_rectangle(cr, d == 12 ? 10 : 0, 10, d == 12 ? 22 : T, 12);
            fillShaded(cr, hex(0x8A94A2), 0, 10, 0, 22, kInk, 1.2);
        }
        if (d != 10) {
            cairo_rectangle(cr, 10, d == 12 ? 10 : 0, 12, d == 12 ? 22 : T);
            fillShaded(cr, hex(0x8A94A2), 10, 0, 22, 0, kInk, 1.2);
        }
        return;
    }
    case 13: case 14: {
        // Crate and barrel.
        if (d == 13) {
            roundRect(cr, 2, 2, 28, 28, 2);
            fillShaded(cr, hex(0xC08A4C), 2, 2, 30, 30, kInk, 1.4);
            cairo_move_to(cr, 4, 28);
            cairo_line_to(cr, 28, 4);
            setColor(cr, hex(0x6A4220));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        } else {
            roundRect(cr, 5, 2, 22, 28, 6);
            fillShaded(cr, hex(0xA86A3A), 5, 2, 27, 2, kInk, 1.4);
            for (double y : {8.0, 24.0}) {
                cairo_rectangle(cr, 5, y - 1.5, 22, 3);
                setColor(cr, hex(0x5A5E68));
                cairo_fill(cr);
            }
        }
        return;
    }
    case 15: case 16: case 17: case 18: {
        // Spikes pointing up, right, down, left.
        cairo_save(cr);
        // Moves the origin to the tile's centre, turns by quarter turns and moves back, so the
        // upward spikes can be reused. With y pointing down, a positive turn is clockwise: slot 16
        // points right.
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, (d - 15) * kPi / 2);
        cairo_translate(cr, -16, -16);
        for (int k = 0; k < 4; ++k) {
            const double x = 4 + k * 8;
            polygon(cr, {{x - 4, T}, {x, 14}, {x + 4, T}});
            fillShaded(cr, hex(0xD6DAE2), x - 4, 14, x + 4, T, kInk, 1.0);
        }
        cairo_restore(cr);
        return;
    }
    case 19: case 20: case 21: case 22: case 23: case 24: {
        // Cloud pieces: top-left, top, top-right, bottom-left, bottom, bottom-right.
        const int col = (d - 19) % 3, row = (d - 19) / 3;
        cairo_save(cr);
        // All six pieces draw the same cloud, 96 by 64 pixels, shifted so that their own cell
        // lands on the tile. Slot 23 gives column 1 and row 1, a shift of -32 both ways. This
        // makes the pieces fit together without separate drawings.
        cairo_translate(cr, -col * T, -row * T);
        for (auto [x, y, r] : {std::tuple{20.0, 40.0, 18.0}, {48.0, 28.0, 24.0}, {76.0, 40.0, 18.0}, {48.0, 46.0, 18.0}}) {
            ellipse(cr, x, y, r, r * 0.85);
            setColor(cr, hex(0xB8C8E0));
            cairo_set_line_width(cr, 3);
            cairo_stroke_preserve(cr);
            setColor(cr, {1, 1, 1});
            cairo_fill(cr);
        }
        // Covers the outlines left inside the cloud where the balls overlap, then the line below
        // draws a flat base. It uses the width of 3 still set from the loop.
        cairo_rectangle(cr, 4, 40, 88, 16);
        setColor(cr, {1, 1, 1});
        cairo_fill(cr);
        cairo_move_to(cr, 4, 56);
        cairo_line_to(cr, 92, 56);
        setColor(cr, hex(0xB8C8E0));
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    case 25: case 26: case 27: case 28:
        // Fence: post, rails, gate and a sign.
        if (d == 25) capsule(cr, 16, 6, 16, 31, 5, hex(0xE8DCC4), kInk, 1.0);
        else if (d == 26 || d == 27) {
            for (double y : {12.0, 22.0}) {
                // Rails span the full width so that fence tiles join; the gate differs from them
                // only by its diagonal brace.
                cairo_rectangle(cr, 0, y, T, 3.5);
                fillOutlined(cr, hex(0xD8CCB4), kInk, 1.0);
            }
            if (d == 27) capsule(cr, 4, 10, 28, 26, 2.5, hex(0xD8CCB4), kInk, 1.0);
        } else {
            capsule(cr, 16, 14, 16, 31, 3, hex(0x8A5A30), kInk, 1.0);
            roundRect(cr, 3, 3, 26, 14, 2);
            fillShaded(cr, hex(0xC8925A), 3, 3, 29, 17, kInk, 1.2);
        }
        return;
    case 29: case 30: case 31: case 32:
        smallDeco(cr, d - 29);
        return;
    case 33: case 34: case 35: case 36: {
        // Torch, bones, a star and a moon.
        if (d == 33) {
            capsule(cr, 16, 30, 16, 14, 3, hex(0x8A5A30), kInk, 1.0);
            glow(cr, 16, 10, 10, hex(0xFFB040), 0.8);
            cairo_move_to(cr, 16, 2);
            cairo_curve_to(cr, 21, 8, 20, 13, 16, 14);
            cairo_curve_to(cr, 12, 13, 11, 8, 16, 2);
            fillOutlined(cr, hex(0xFFD040), hex(0xC8501A), 1.0);
        } else if (d == 34) {
            capsule(cr, 6, 24, 26, 20, 3, hex(0xF2EEE2), kInk, 1.0);
            capsule(cr, 9, 17, 22, 27, 3, hex(0xF2EEE2), kInk, 1.0);
        } else if (d == 35) {
            starPath(cr, 16, 17, 12, 5, 5);
            fillShaded(cr, hex(0xFFD83A), 4, 5, 28, 29, hex(0x8A5A08), 1.2);
        } else {
            // Starts a fresh subpath so that no line runs from an earlier point to the arc. The
            // outer arc goes round the left side from 60 to 300 degrees, and the inner one returns
            // in the opposite direction, leaving a crescent.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 16, 16, 12, rad(60), rad(300));
            cairo_arc_negative(cr, 22, 16, 10, rad(250), rad(110));
            cairo_close_path(cr);
            fillShaded(cr, hex(0xFFF4C0), 4, 4, 28, 28, hex(0xA08A40), 1.2);
        }
        return;
    }
    default: break;
    }
    // Remaining slots: arrows for signposting, numbered markers and a checker and grid tile.
    const int r = d - 42;
    // Four quarter turns of one arrow around the tile's centre: up, right, down, left.
    if (r >= 0 && r < 4) {
        cairo_save(cr);
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, r * kPi / 2);
        polygon(cr, {{0, -13}, {11, -1}, {4, -1}, {4, 12}, {-4, 12}, {-4, -1}, {-11, -1}});
        fillShaded(cr, hex(0xFFD23C), -11, -13, 11, 12, kInk, 1.3);
        cairo_restore(cr);
        return;
    }
    if (r >= 4 && r < 14) {
        sphere(cr, 16, 16, 13, hex(0x3B7FE2), kInk, 1.3);
        // Slots r = 4 to 13 show the digits 0 to 9, so r = 7 gives '3'. This relies on digits
        // being consecutive characters.
        const char digit = static_cast<char>('0' + (r - 4));
        // glyphPath adds to the current path, so leftovers of the ball must be cleared or they
        // would be stroked with the digit. The glyph box, 9 by 15 from (11.5, 8.5), is centred on
        // (16, 16).
        cairo_new_path(cr);
        glyphPath(cr, digit, 11.5, 8.5, 9, 15);
        strokeOutlined(cr, 2.2, hex(0xFFFFFF), kInk, 0);
        return;
    }
    if (r == 14) {
        // Four squares each way is an even number, so the pattern continues unbroken into the next
        // checker tile.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                cairo_rectangle(cr, x * 8, y * 8, 8, 8);
                setColor(cr, (x + y) % 2 ? hex(0x30303A) : hex(0xF0F0E8));
                cairo_fill(cr);
            }
        }
        return;
    }
    // The rest: plain bricks of each family as solid building blocks.
    const Family& fam = kFamilies[r % 10];
    paintField(cr, static_cast<int>(T), static_cast<int>(T), [&](double x, double y) {
        Rgb c = materialAt(fam.fill, x, y, 32, 0);
        if (r >= 25) c = shadowed(c);
        return Rgba{c.r, c.g, c.b, 1};
    });
}

// Splits the zero-based index into family and piece: n = 130 gives family 2 and piece 2, the
// top-right corner in sand. The limit of 640 is ten families times 64 and must follow the size of
// kFamilies.
void tile(cairo_t* cr, const FrameCtx& f) {
    const int n = f.index;  // tile number n + 1
    if (n < 640) {
        familyTile(cr, kFamilies[n / 64], n % 64);
    } else {
        decoTile(cr, n - 640);
    }
}

} // namespace

ImageSpec tileSetSpec() {
    ImageSpec spec = makeSpec("Kelvoran", 32, 32, 768, 0, tile);
    // With 32 columns, 768 tiles make 24 rows: 20 for the ground families and 4 for the props. A
    // family's 64 pieces fill exactly two rows only at this width.
    spec.columns = 32;
    return spec;
}

} // namespace assetgen
