/*
 * Turns characters into cairo path segments and leaves colour, line width and the stroke itself to
 * the caller. glyphOf holds the shapes as polylines in a unit box with y pointing down, glyphPath
 * scales them into the target box, and textPath places one glyph after another along a string.
 * textWidth repeats the advance rule of textPath, so the two must change together or measured text
 * no longer matches drawn text.
 */
#include "stroke_font.hpp"

#include <cmath>
#include <utility>
#include <vector>

namespace assetgen {
namespace {

using Stroke = std::vector<std::pair<double, double>>;
using Glyph = std::vector<Stroke>;

// Points along an elliptic arc in the unit box; angles in degrees, 0 = right, 90 = down.
void arc(Stroke& s, double cx, double cy, double rx, double ry, double from, double to, int steps = 12) {
    // Both ends are included, so 12 steps give 13 points. A `to` below `from` sweeps the other
    // way, and angles past 360 simply carry on round, as in 270 to 450.
    for (int i = 0; i <= steps; ++i) {
        const double a = (from + (to - from) * i / steps) * 3.14159265358979323846 / 180.0;
        s.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
}
Stroke ring(double cx, double cy, double rx, double ry) {
    Stroke s;
    arc(s, cx, cy, rx, ry, 0, 360, 24);
    return s;
}
// The tiny second point gives the stroke a length and a direction, so the line caps can make a
// visible dot.
Stroke dot(double x, double y) { return {{x, y}, {x, y + 0.001}}; }

Glyph glyphOf(char c) {
    switch (c) {
    case '0': return {ring(0.5, 0.5, 0.42, 0.5)};
    case '1': return {{{0.22, 0.22}, {0.55, 0.0}, {0.55, 1.0}}};
    case '2': {
        Stroke s;
        arc(s, 0.5, 0.3, 0.42, 0.3, 190, 370);
        s.emplace_back(0.08, 1.0);
        s.emplace_back(0.94, 1.0);
        return {s};
    }
    case '3': {
        Stroke a, b;
        arc(a, 0.47, 0.26, 0.4, 0.26, 200, 450);
        arc(b, 0.47, 0.74, 0.45, 0.26, 270, 520);
        return {a, b};
    }
    case '4': return {{{0.72, 1.0}, {0.72, 0.0}, {0.06, 0.68}, {0.96, 0.68}}};
    case '5': {
        Stroke s = {{0.9, 0.0}, {0.18, 0.0}, {0.12, 0.45}};
        // The arc starts at 225 degrees, about (0.18, 0.45), near the end of the straight part, so
        // the joining segment stays short.
        arc(s, 0.48, 0.68, 0.42, 0.32, 225, 500);
        return {s};
    }
    case '6': {
        Stroke s;
        arc(s, 0.55, 0.42, 0.45, 0.42, 280, 180);
        return {s, ring(0.5, 0.7, 0.4, 0.3)};
    }
    case '7': return {{{0.06, 0.0}, {0.94, 0.0}, {0.38, 1.0}}};
    case '8': return {ring(0.5, 0.25, 0.34, 0.25), ring(0.5, 0.72, 0.42, 0.28)};
    case '9': {
        Stroke s;
        arc(s, 0.45, 0.58, 0.45, 0.42, 100, 0);
        return {ring(0.5, 0.3, 0.4, 0.3), {{0.9, 0.3}, {0.88, 0.6}}, s};
    }
    case 'A': return {{{0.04, 1.0}, {0.5, 0.0}, {0.96, 1.0}}, {{0.24, 0.64}, {0.76, 0.64}}};
    case 'E': return {{{0.9, 0.0}, {0.12, 0.0}, {0.12, 1.0}, {0.9, 1.0}}, {{0.12, 0.5}, {0.72, 0.5}}};
    case 'K': return {{{0.12, 0.0}, {0.12, 1.0}}, {{0.9, 0.0}, {0.12, 0.58}}, {{0.36, 0.41}, {0.92, 1.0}}};
    case 'L': return {{{0.14, 0.0}, {0.14, 1.0}, {0.9, 1.0}}};
    case 'N': return {{{0.1, 1.0}, {0.1, 0.0}, {0.9, 1.0}, {0.9, 0.0}}};
    case 'O': return {ring(0.5, 0.5, 0.44, 0.5)};
    case 'R': {
        Stroke s = {{0.12, 1.0}, {0.12, 0.0}, {0.55, 0.0}};
        arc(s, 0.55, 0.27, 0.33, 0.27, 270, 450);
        s.emplace_back(0.12, 0.54);
        return {s, {{0.5, 0.54}, {0.92, 1.0}}};
    }
    case 'T': return {{{0.04, 0.0}, {0.96, 0.0}}, {{0.5, 0.0}, {0.5, 1.0}}};
    case 'V': return {{{0.04, 0.0}, {0.5, 1.0}, {0.96, 0.0}}};
    case '?': {
        Stroke s;
        arc(s, 0.5, 0.28, 0.38, 0.28, 190, 400);
        s.emplace_back(0.5, 0.56);
        s.emplace_back(0.5, 0.7);
        return {s, dot(0.5, 0.97)};
    }
    case '!': return {{{0.5, 0.0}, {0.5, 0.68}}, dot(0.5, 0.97)};
    default: return {};
    }
}

} // namespace

void glyphPath(cairo_t* cr, char c, double x, double y, double w, double h) {
    for (const auto& stroke : glyphOf(c)) {
        bool first = true;
        for (const auto& [u, v] : stroke) {
            // Each stroke opens its own subpath, so the pen lifts between strokes. The path
            // already in `cr` is kept, and callers that want only this glyph must clear it first.
            if (first) cairo_move_to(cr, x + u * w, y + v * h);
            else cairo_line_to(cr, x + u * w, y + v * h);
            first = false;
        }
    }
}

void textPath(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double gap) {
    for (char c : text) {
        glyphPath(cr, c, x, y, w, h);
        // A '1' is drawn in a full-width box but advances only 0.8 of it. Unknown characters draw
        // nothing yet still take a full advance.
        x += (c == '1' ? w * 0.8 : w) + gap;
    }
}

double textWidth(const std::string& text, double w, double gap) {
    double total = 0;
    for (char c : text) total += (c == '1' ? w * 0.8 : w) + gap;
    // The loop counts a gap after the last glyph too, so one is taken off: "10" with w 10 and gap
    // 2 gives 10 + 12 - 2 = 20.
    return text.empty() ? 0 : total - gap;
}

} // namespace assetgen
