/*
 * Decides visibility by converting the viewport's corners into the object's coordinates and
 * comparing axis-aligned rectangles there. The viewport is a file-level copy refreshed only by
 * `updateViewport`, so a change made directly in `ViewState` has no effect here until that runs,
 * while zoom and scroll are read afresh by the tests that use them. Circles, radii and polygons
 * become a rectangle around a position and go through the world view; the level-pixel tests work
 * out their own view bounds.
 */
#include "shell/physics/cs.hpp"

#include "shell/core/log.hpp"

#include "shell/physics/geometry.hpp"
#include "shell/draw/view_state.hpp"

#include "platform/log.hpp"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
Viewport cullingViewport;
std::function<void(int, int, int, int)> viewportApplier;

// The view in world units: the viewport's corners through the current screen conversion.
int againstWorldView(float left, float top, float right, float bottom) {
    const b2Vec2 topLeft = screenToWorld(cullingViewport.x, cullingViewport.y);
    const b2Vec2 bottomRight =
        screenToWorld(cullingViewport.x + cullingViewport.width, cullingViewport.y + cullingViewport.height);
    return TCS::isRectanglesOverlapYInvert(left, top, right, bottom, topLeft.x, topLeft.y, bottomRight.x,
                                           bottomRight.y);
}

int againstSquare(const b2Vec2& position, float halfX, float halfY) {
    // Y grows upward here, so the top edge is the larger value: position (10, 5) with half sizes 2
    // and 1 gives left 8, top 6, right 12, bottom 4.
    return againstWorldView(position.x - halfX, position.y + halfY, position.x + halfX, position.y - halfY);
}

} // namespace

void TCS::Init() {
    logInitAttempt("Culling System");
    updateViewport();
    logInitSuccess("Culling System");
}

void TCS::updateViewport() {
    const ViewState& view = ViewState::current();
    cullingViewport = Viewport{view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight};
}

void TCS::SetViewportCulling(float x, float y, float width, float height) {
    ViewState& view = ViewState::current();
    view.viewportX = static_cast<int>(x);
    view.viewportY = static_cast<int>(y);
    view.viewportWidth = static_cast<int>(width);
    view.viewportHeight = static_cast<int>(height);
    // The applier receives the truncated integers after the view state holds them. The culling
    // copy is taken last, so it also picks up anything the applier changes in that state.
    if (viewportApplier)
        viewportApplier(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    updateViewport();
}

void TCS::setViewportApplier(std::function<void(int, int, int, int)> applier) {
    viewportApplier = std::move(applier);
}

int TCS::viewportX() {
    return cullingViewport.x;
}
int TCS::viewportY() {
    return cullingViewport.y;
}
int TCS::viewportWidth() {
    return cullingViewport.width;
}
int TCS::viewportHeight() {
    return cullingViewport.height;
}

int TCS::isRectanglesOverlap(float left1, float top1, float right1, float bottom1, float left2, float top2,
                             float right2, float bottom2) {
    return (right1 < left2 || left1 > right2 || bottom1 < top2 || top1 > bottom2) ? 0 : 1;
}

int TCS::isRectanglesOverlapYInvert(float left1, float top1, float right1, float bottom1, float left2,
                                    float top2, float right2, float bottom2) {
    // The edges are not sorted, so each top must be passed as the larger y. A rectangle whose
    // bottom is exactly at the view's top (5 against 5) counts as outside.
    return (right1 < left2 || left1 > right2 || bottom1 >= top2 || top1 <= bottom2) ? 0 : 1;
}

int TCS::frustrumCullingCircle(const b2Vec2& position, const b2Fixture* shape) {
    if (!shape || shape->GetType() != b2Shape::e_circle) return 0;
    // Box2D polygons carry a radius too, as a thin skin, which is why the shape type is checked
    // before this value is taken as the size.
    const float r = shape->GetShape()->m_radius;
    return againstSquare(position, r, r);
}

int TCS::frustrumCullingRadius(const b2Vec2& position, float r) {
    const ViewState& view = ViewState::current();
    // Dividing by the zoom keeps the size fixed on screen: at 12 pixels per metre and zoom 2, r =
    // 24 becomes 1 metre.
    return againstSquare(position, r / (pixelsPerMetreX * view.zoomScaleX),
                         r / (pixelsPerMetreY * view.zoomScaleY));
}

int TCS::frustrumCullingPolygon(const b2Vec2& position, const b2Fixture* shape, int square) {
    if (!shape || shape->GetType() != b2Shape::e_polygon) return 0;
    b2Vec2 e = orientedHalfExtents(shape);
    // The extents ignore the body's angle. Using the larger one on both axes makes the tested area
    // independent of which side is longer: 4 and 1 become 4 and 4.
    if (square != 0) e.x = e.y = std::max(e.x, e.y);
    return againstSquare(position, e.x, e.y);
}

int TCS::frustrumCullingRectangleYInvert(const b2Vec2& a, const b2Vec2& b) {
    return againstWorldView(a.x, a.y, b.x, b.y);
}

int TCS::frustrumCullingRectangle(const b2Vec2& a, const b2Vec2& b) {
    const b2Vec2 topLeft = screenToLevelPixels(cullingViewport.x, cullingViewport.y);
    const b2Vec2 bottomRight = screenToLevelPixels(cullingViewport.x + cullingViewport.width,
                                                   cullingViewport.y + cullingViewport.height);
    // The corners are used as given, so `a` must hold the smaller x and y and `b` the larger.
    return isRectanglesOverlap(a.x, a.y, b.x, b.y, topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

int TCS::frustrumCullingTriangle(const b2Vec2& a, const b2Vec2& b, const b2Vec2& c) {
    const ViewState& view = ViewState::current();
    const float sx = view.zoomScaleX;
    const float sy = view.zoomScaleY;
    // Scroll counts zoomed pixels, so it is added before the division. With scroll 300, viewport x
    // 0, width 800 and zoom 2, the view spans 150 to 550 level pixels.
    const float left = static_cast<float>(view.scrollX + cullingViewport.x) / sx;
    const float top = static_cast<float>(view.scrollY + cullingViewport.y) / sy;
    const float right = static_cast<float>(view.scrollX + cullingViewport.x + cullingViewport.width) / sx;
    const float bottom = static_cast<float>(view.scrollY + cullingViewport.y + cullingViewport.height) / sy;
    // Taking minima and maxima makes the order of the points irrelevant. A triangle can count as
    // visible when only its bounding box reaches the view.
    return isRectanglesOverlap(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                               std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), left, top, right,
                               bottom);
}

int TCS::frustrumCullingWave(std::span<const float> values, float margin) {
    if (values.size() < 7) return 0;
    const ViewState& view = ViewState::current();
    const float sx = view.zoomScaleX;
    const float left = static_cast<float>(cullingViewport.x + view.scrollX);
    // Both sides are in zoomed pixels, hence the scaled margin; height plays no part. With left
    // 100, width 800, zoom 2 and margin 10, `values[2]` must be at least 40 and `values[6]` at
    // most 460.
    const bool visible = left - margin * sx <= values[2] * sx &&
                         left + static_cast<float>(cullingViewport.width) + margin * sx >= values[6] * sx;
    return visible ? 1 : 0;
}

b2Vec2 TCS::orientedHalfExtents(const b2Fixture* shape) {
    if (!shape || shape->GetType() != b2Shape::e_polygon) return b2Vec2(0.0f, 0.0f);
    const auto* polygon = static_cast<const b2PolygonShape*>(shape->GetShape());
    const int count = polygon->m_count;
    b2Vec2 best(0.0f, 0.0f);
    float bestArea = FLT_MAX;
    // A minimum-area box around a convex polygon has a side along one of its edges, so trying each
    // edge direction is enough.
    for (int i = 0; i < count; ++i) {
        const b2Vec2 root = polygon->m_vertices[i];
        b2Vec2 ux = polygon->m_vertices[(i + 1) % count] - root;
        // An edge of almost no length has no usable direction. If every edge were skipped, the
        // result would stay (0, 0).
        if (ux.Normalize() < b2_epsilon) continue;
        const b2Vec2 uy(-ux.y, ux.x);
        b2Vec2 lower(FLT_MAX, FLT_MAX);
        b2Vec2 upper(-FLT_MAX, -FLT_MAX);
        for (int j = 0; j < count; ++j) {
            const b2Vec2 d = polygon->m_vertices[j] - root;
            // Coordinates of the vertex along the edge and across it, measured from `root`.
            const b2Vec2 r(b2Dot(ux, d), b2Dot(uy, d));
            lower = b2Min(lower, r);
            upper = b2Max(upper, r);
        }
        const float area = (upper.x - lower.x) * (upper.y - lower.y);
        // The strict comparison keeps the earlier edge when areas are equal, and that edge's
        // direction becomes x in the result.
        if (area < bestArea) {
            bestArea = area;
            // Only the size is kept, not the box's centre: spans of 4 and 2 give (2, 1) wherever
            // the vertices lie around the origin.
            best = 0.5f * (upper - lower);
        }
    }
    return best;
}
