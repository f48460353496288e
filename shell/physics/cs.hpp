#pragma once
// Culling: the rectangle of the camera being drawn and the overlap tests entities use to decide
// whether they are in view. World units are metres with y up, level pixels are unzoomed pixels with
// y down; the tests read the drawing origin, zoom and main layer scroll of `ViewState::current()`
// as they stand when called. Every test returns 1 (visible) or 0.

#include "shell/core/singleton.hpp"

#include <box2d/b2_math.h>

#include <functional>
#include <span>

class b2Fixture;

class TCS : public TSingleton<TCS> {
  public:


    /// Logs the initialisation of "Culling System" and reads the drawing viewport once.
    static void Init();
    /// Copies the drawing layer's viewport (`ViewState::current()`) into the culling viewport.
    static void updateViewport();
    /// Sets the drawing layer's viewport to the values truncated to integers (through the function
    /// set with `setViewportApplier`, and in `ViewState::current()`), then `updateViewport`.
    static void SetViewportCulling(float x, float y, float width, float height);
    /// The drawing layer's function that really sets its viewport (screen pixels); empty: none.
    static void setViewportApplier(std::function<void(int x, int y, int width, int height)> applier);

    /// The culling viewport, screen pixels.
    static int viewportX();
    static int viewportY();
    static int viewportWidth();
    static int viewportHeight();

    /// Overlap of two rectangles with y growing downward: 1 unless right1 < left2, left1 > right2,
    /// bottom1 < top2 or top1 > bottom2 (touching edges overlap).
    static int isRectanglesOverlap(float left1, float top1, float right1, float bottom1, float left2,
                                   float top2, float right2, float bottom2);
    /// Overlap with y growing upward (top above bottom): 1 unless right1 < left2, left1 > right2,
    /// bottom1 >= top2 or top1 <= bottom2 (touching vertical edges overlap, horizontal ones not).
    static int isRectanglesOverlapYInvert(float left1, float top1, float right1, float bottom1, float left2,
                                          float top2, float right2, float bottom2);

    /// The square of half-size r around `position` (metres), r the circle's radius (its local
    /// offset not added), against the view in world units. 0 without a circle.
    static int frustrumCullingCircle(const b2Vec2& position, const b2Fixture* shape);
    /// The square of half-size r screen pixels (r / (12 x zoom) metres) around `position`.
    static int frustrumCullingRadius(const b2Vec2& position, float r);
    /// The rectangle of the half extents of the polygon's oriented bounding box around `position`
    /// (both the larger extent when `square` is non-zero, for turning objects). 0 without a polygon.
    static int frustrumCullingPolygon(const b2Vec2& position, const b2Fixture* shape, int square);
    /// The rectangle (a.x, a.y, b.x, b.y) as left, top, right, bottom in world units.
    static int frustrumCullingRectangleYInvert(const b2Vec2& a, const b2Vec2& b);
    /// The rectangle (a.x, a.y, b.x, b.y) as left, top, right, bottom in level pixels.
    static int frustrumCullingRectangle(const b2Vec2& a, const b2Vec2& b);
    /// The bounding box of three points in level pixels against the viewport moved by the main
    /// layer's scroll and divided by the zoom.
    static int frustrumCullingTriangle(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c);
    /// A wave strip: with L = viewport x + ScrollX, visible when L - margin x sx <= values[2] x sx
    /// and L + width + margin x sx >= values[6] x sx. 0 for fewer than 7 values.
    static int frustrumCullingWave(std::span<const float> values, float margin);

    /// Half extents of a polygon's minimum-area oriented bounding box, taken along the edge that
    /// gives it (a box gives its own half width and half height).
    static b2Vec2 orientedHalfExtents(const b2Fixture* shape);
};
