#pragma once
// Small drawing helpers shared by several entity types: a rectangle from two corners, a
// polygon at an offset, an ellipse, an image's texture wrap mode.

#include <span>
#include <string>

namespace platform {
class Image;
}

/// Draws the rectangle with corners (x1, y1), (x2, y1), (x2, y2), (x1, y2) through
/// `drawPolygonAt` at (offsetX, offsetY). A non-zero handle is set for the call and the previous
/// handle put back; with both zero the current handle applies. Rotation and scale apply.
void drawCornerRect(float x1, float y1, float x2, float y2, int filled, float offsetX, float offsetY, float handleX,
                    float handleY);
/// Draws a polygon of (x, y) pairs at (x, y) plus the origin, minus the handle: filled with the
/// driver's polygon, or as one line per vertex from the previous one (the closing edge first).
void drawPolygonAt(std::span<const float> vertices, int filled, float x, float y);
/// Draws the ellipse in the box (x, y, width, height) with scale 1: a filled oval, or a ring of
/// lines (|width / 2| + |height / 2| segments, at least 12, rounded down to a multiple of 4).
void drawEllipse(float x, float y, float width, float height, int filled);
/// Sets the texture wrap mode of every frame of `image`, last frame first: 1 repeat both ways,
/// 2 repeat horizontally and clamp vertically, 3 clamp horizontally and repeat vertically; 0
/// does nothing at all. A size that is no power of two is reported ("assertPow2") but the
/// modes are set all the same.
void setTextureRepeat(platform::Image* image, int mode);
/// The smallest power of two not below n, from 1 (1 for any n up to 1; capped at 2^30).
int nextPowerOfTwo(int n);

/// Receives the errors of the drawing helpers: the text key to localise and a detail line.
using DrawingErrorHook = void (*)(const std::string& textKey, const std::string& detail);
/// Replaces the error hook; null restores the default, which writes key + "\n" + detail to the
/// platform log at error level.
void setDrawingErrorHook(DrawingErrorHook hook);
