#pragma once
// Drawing helpers shared by every painter: one look for outlines, shading, highlights and glows.
// All coordinates are pixels of the frame being painted, y pointing down.

#include "color.hpp"

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace assetgen {

/// Sets the source colour with alpha.
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
/// Adds a rounded rectangle to the path.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
/// Adds an ellipse to the path.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// Adds a closed polygon through the points to the path.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points);
/// Adds a star (n points, outer and inner radius, rotation in degrees, 0 = a point up).
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int n, double rotDeg = 0);

/// Fills the current path flat and strokes it with an outline; the path is consumed.
void fillOutlined(cairo_t* cr, Rgb fill, Rgb line, double lineWidth);
/// Fills the current path with a soft light-to-shade gradient running from (x0, y0) to
/// (x1, y1), then strokes the outline; the path is consumed.
void fillShaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1, Rgb line,
                double lineWidth);
/// A shaded sphere with a specular highlight (light from the upper left) and an outline.
void sphere(cairo_t* cr, double cx, double cy, double r, Rgb base, Rgb line, double lineWidth);
/// A limb: a round-capped stroke from (x0, y0) to (x1, y1) with an outline around it.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb fill, Rgb line,
             double lineWidth);
/// Strokes the current path with round caps: first wide in `line` (width + 2 lineWidth), then
/// in `fill`; the path is consumed.
void strokeOutlined(cairo_t* cr, double width, Rgb fill, Rgb line, double lineWidth);
/// A soft round glow fading to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
/// A soft elliptic shadow under an object.
void dropShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
/// A curved white gloss on the upper left of a circle of radius r.
void gloss(cairo_t* cr, double cx, double cy, double r, double alpha);

/// Calls `paint` once for every copy of a w x h tile that can touch the tile itself
/// (offsets -1..1 on the repeating axes), so shapes crossing an edge wrap around seamlessly.
void wrapped(cairo_t* cr, double w, double h, bool wrapX, bool wrapY, const std::function<void()>& paint);

/// Degrees to radians.
constexpr double rad(double deg) { return deg * 3.14159265358979323846 / 180.0; }
/// Pi.
inline constexpr double kPi = 3.14159265358979323846;

} // namespace assetgen
