/*
 * Cairo helpers for the generator's shapes. Some only add a path, which the caller then fills or
 * strokes, for example with fillOutlined or fillShaded; others, such as sphere, capsule and glow,
 * paint at once. The painting helpers use up the current path, but colour, line width and join may
 * stay changed for the caller.
 */
#include "draw.hpp"

#include <cmath>

namespace assetgen {

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap: a 20 by 10 box gets
    // at most 5.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // Without a new sub-path the first arc would be joined by a line to the point where the
    // caller's path stopped.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// Adds a unit circle under a scaled matrix. The path survives the restore, but the scale does not,
// so a later stroke has an even width all round. A radius of zero or less adds nothing, as such a
// scale could not be inverted.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
}

void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    bool first = true;
    for (const auto& [x, y] : points) {
        if (first) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// Outer and inner points alternate, starting with an outer one straight up when rotDeg is 0. For n
// = 5 that makes 10 points, 36 degrees apart.
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int n, double rotDeg) {
    for (int i = 0; i < 2 * n; ++i) {
        const double a = rad(rotDeg) - kPi / 2 + i * kPi / n;
        const double r = (i % 2 == 0) ? rOuter : rInner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, Rgb line, double lineWidth) {
    setColor(cr, fill);
    if (lineWidth > 0) {
        // Keeps the path for the stroke, which is drawn second and so covers the edge of the fill.
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// The shading runs from a lighter tone at the first point to a darker one at the second, with the
// plain base colour at 55 percent of the way.
void fillShaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, Rgb line,
                double lineWidth) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Rgb hi = lighter(base, 0.35), lo = darker(base, 0.28);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    if (lineWidth > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, lineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(p);
}

void sphere(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb line, double lineWidth) {
    // The inner circle sits up and to the left, which puts the light there. The outer one is
    // slightly larger than the sphere, so the rim stops just short of the darkest tone.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.05);
    const Rgb hi = lighter(base, 0.45), lo = darker(base, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can go now.
    cairo_pattern_destroy(p);
    if (lineWidth > 0) {
        setColor(cr, line);
        cairo_set_line_width(cr, lineWidth);
        cairo_stroke(cr);
    } else {
        // The fill kept the path; left in place, it would be filled again together with the
        // highlight that gloss adds.
        cairo_new_path(cr);
    }
    gloss(cr, cx, cy, r, 0.55);
}

// The outline is a wider stroke beneath the fill: width 10 with a line of 2 is stroked at 14, then
// at 10, leaving 2 visible on each side.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb fill, Rgb line,
             double lineWidth) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    if (lineWidth > 0) {
        setColor(cr, line);
        cairo_set_line_width(cr, width + 2 * lineWidth);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// Strokes whatever path the caller has built, in the same two layers as capsule. The cap goes back
// to butt, but the join stays round.
void strokeOutlined(cairo_t* cr, double width, Rgb fill, Rgb line, double lineWidth) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (lineWidth > 0) {
        setColor(cr, line);
        cairo_set_line_width(cr, width + 2 * lineWidth);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The alpha drops to 55 percent at about a third of the radius and to zero at the edge, so no rim
// shows.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    if (r <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    // Very dark blue rather than black: images loaded with the mask flag lose pure black.
    cairo_pattern_add_color_stop_rgba(p, 0, 0.04, 0.04, 0.08, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.04, 0.04, 0.08, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// A white ellipse, tilted by 35 degrees, up and left of the centre. For r = 10 its half axes are
// 4.2 and 2.4, fading to nothing at the edge.
void gloss(cairo_t* cr, double cx, double cy, double r, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.32, cy - r * 0.38);
    cairo_rotate(cr, rad(-35));
    cairo_scale(cr, r * 0.42, r * 0.24);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// Repeats the painting one tile to each side, so that whatever crosses an edge comes back in at
// the opposite one. Both directions make 9 calls, one makes 3, none makes 1.
void wrapped(cairo_t* cr, double w, double h, bool wrapX, bool wrapY, const std::function<void()>& paint) {
    const int nx = wrapX ? 1 : 0, ny = wrapY ? 1 : 0;
    for (int j = -ny; j <= ny; ++j) {
        for (int i = -nx; i <= nx; ++i) {
            cairo_save(cr);
            cairo_translate(cr, i * w, j * h);
            // Must draw the same thing on each call, or the edges of the tile will not match.
            paint();
            cairo_restore(cr);
        }
    }
}

} // namespace assetgen
