#pragma once
// Small pure functions shared by many entity types: rounding, conversions between screen pixels,
// level pixels (y down) and physics metres (y up), angles in degrees, fast sine and cosine, and
// segment and distance tests.

#include "shell/core/program_settings.hpp"

#include <box2d/b2_math.h>

#include <functional>

/// x rounded half away from zero: trunc(x + 0.5 * sign(x)) (2.5 gives 3, -2.5 gives -3).
int roundToInt(double x);

/// Metres to level pixels (no zoom): (x * 12, -y * 12).
b2Vec2 vectorToPixels(const b2Vec2& v);
/// A screen point (pixels) to metres through the current drawing origin and zoom:
/// (trunc(x - ox) / 12 / sx, -(trunc(y - oy) / 12 / sy)).
b2Vec2 screenToWorld(int x, int y);
/// A screen point to level pixels through the current drawing origin and zoom:
/// (trunc(x - ox) / sx, trunc(y - oy) / sy).
b2Vec2 screenToLevelPixels(int x, int y);
/// A screen point to a level pixel position for the editors: (x + ScrollX, y + ScrollY) of the main
/// layer, divided by the zoom scale unless `mode` is 1, then snapped to the editing grid (through
/// the function set with `setGridSnapper`, given the position and `mode`) when `snap` is non-zero.
b2Vec2 mouseToWorldSnapped(int x, int y, int snap, int mode);
/// The tile-map editor's grid snapping used by `mouseToWorldSnapped`; empty: no snapping.
void setGridSnapper(std::function<b2Vec2(const b2Vec2& position, int mode)> snapper);

/// (cos angle, sin angle) * length, angle in degrees.
b2Vec2 vectorFromAngle(float angleDeg, float length);
/// atan2(v.y, v.x) in degrees, -180 to 180 (0 for the zero vector).
float vectorAngle(const b2Vec2& v);
/// Floating remainder of `a` by 360, keeping the sign of `a` (-30 stays -30, 725 gives 5).
float wrapAngle(float a);
/// Floating remainder of atan2(a.y - b.y, a.x - b.x) + 270 by 360, degrees: the direction from
/// b to a turned by -90 degrees, in [0, 360) for finite input.
float angleBetween(const b2Vec2& a, const b2Vec2& b);
/// Parabolic approximation of the sine of an angle in degrees (error about 0.001); the angle is
/// folded into -180..180 by one turn at most.
float fastSin(float angleDeg);
/// Parabolic approximation of the cosine of an angle in degrees, as `fastSin`.
float fastCos(float angleDeg);

/// Sign (-1, 0, 1) of (bx - ax)(cy - ay) - (cx - ax)(by - ay).
int orientationSign(float ax, float ay, float bx, float by, float cx, float cy);
/// True when segment p1-p2 crosses segment p3-p4 by the orientation signs: p3 and p4 on different
/// sides of p1-p2 and p1 and p2 on different sides of p3-p4 (collinear cases give false).
bool segmentsIntersect(float p1x, float p1y, float p2x, float p2y, float p3x, float p3y, float p4x,
                       float p4y);
/// Intersection of the infinite lines p1-p2 and p3-p4; for parallel lines p4 when p3 is off the
/// line p1-p2, else p3.
b2Vec2 lineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
/// True when |a - b| is at most `limit`.
bool isWithinDistance(const b2Vec2& a, const b2Vec2& b, float limit);
/// True when a point in level pixels lies outside the main layer (x < 0, x > width, y < 0 or
/// y > height); points on the border are inside.
bool isOutsideMainLayer(const b2Vec2& v);
/// Distance from point p to the segment a-b (to a itself when a = b).
float pointSegmentDistance(float ax, float ay, float bx, float by, float px, float py);
/// The same with vectors: distance from `p` to the segment `a`-`b`.
float pointSegmentDistance(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b);
