/*
 * Converts between screen pixels, level pixels and metres, and does the angle, line and distance
 * arithmetic on plain values. The screen conversions read the current view on each call, so a
 * result holds only for the zoom and origin of that moment. The one state kept here is the grid
 * snapping function, which the editor conversion calls once it has been set.
 */
#include "shell/physics/geometry.hpp"

#include "shell/draw/view_state.hpp"

#include <cmath>
#include <utility>

namespace {

constexpr float PI_F = 3.14159265f;
constexpr float TWO_PI_F = 6.28318531f;
constexpr float DEG_TO_RAD = 0.017453292f;
constexpr double RAD_TO_DEG = 57.295779513082320876;

// A local static is built on first use, so a snapper can be set even during another file's static
// initialisation.
std::function<b2Vec2(const b2Vec2&, int)>& gridSnapper() {
    static std::function<b2Vec2(const b2Vec2&, int)> snapper;
    return snapper;
}

// The parabola and its refinement, on an angle already in radians.
float parabolicSine(float b) {
    // One turn at most is added or removed, so b must lie within three half turns of zero: 540
    // degrees folds to 180, but 900 only to 540.
    if (!(b >= -PI_F))
        b += TWO_PI_F;
    else if (b > PI_F)
        b -= TWO_PI_F;
    // The parabola meets the sine at 0, a quarter turn and a half turn. At 30 degrees it gives
    // 0.5556, and the next line brings that to 0.5.
    const float y = b >= 0.0f ? 1.2732395f * b - 0.40528473f * b * b : 1.2732395f * b + 0.40528473f * b * b;
    return y + 0.225f * (y * std::fabs(y) - y);
}

} // namespace

int roundToInt(double x) {
    const double sign = x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
    return static_cast<int>(std::trunc(x + 0.5 * sign));
}

b2Vec2 vectorToPixels(const b2Vec2& v) {
    return b2Vec2(v.x * pixelsPerMetreX, v.y * -pixelsPerMetreY);
}

b2Vec2 screenToWorld(int x, int y) {
    const ViewState& view = ViewState::current();
    // The offset is cut to whole pixels before scaling. With origin 100 and zoom 2, x = 220 gives
    // 120 / 12 / 2 = 5 metres.
    const float dx = std::trunc(static_cast<float>(x) - view.originX);
    const float dy = std::trunc(static_cast<float>(y) - view.originY);
    return b2Vec2(dx / pixelsPerMetreX / view.zoomScaleX, -(dy / pixelsPerMetreY / view.zoomScaleY));
}

b2Vec2 screenToLevelPixels(int x, int y) {
    const ViewState& view = ViewState::current();
    const float dx = std::trunc(static_cast<float>(x) - view.originX);
    const float dy = std::trunc(static_cast<float>(y) - view.originY);
    return b2Vec2(dx / view.zoomScaleX, dy / view.zoomScaleY);
}

b2Vec2 mouseToWorldSnapped(int x, int y, int snap, int mode) {
    const ViewState& view = ViewState::current();
    b2Vec2 p(static_cast<float>(x + view.scrollX), static_cast<float>(y + view.scrollY));
    if (mode != 1) {
        p.x /= view.zoomScaleX;
        p.y /= view.zoomScaleY;
    }
    // Calling an empty std::function throws, hence the second test.
    if (snap != 0 && gridSnapper()) p = gridSnapper()(p, mode);
    return p;
}

void setGridSnapper(std::function<b2Vec2(const b2Vec2& position, int mode)> snapper) {
    gridSnapper() = std::move(snapper);
}

b2Vec2 vectorFromAngle(float angleDeg, float length) {
    const double a = angleDeg / RAD_TO_DEG;
    return b2Vec2(static_cast<float>(std::cos(a) * length), static_cast<float>(std::sin(a) * length));
}

float vectorAngle(const b2Vec2& v) {
    return static_cast<float>(std::atan2(v.y, v.x) * RAD_TO_DEG);
}

float wrapAngle(float a) {
    return std::fmod(a, 360.0f);
}

float angleBetween(const b2Vec2& a, const b2Vec2& b) {
    const double direction = std::atan2(static_cast<double>(a.y) - b.y, static_cast<double>(a.x) - b.x);
    // atan2 gives -180 to 180, so adding 270 keeps the operand positive and fmod cannot return a
    // negative angle. With a straight above b in y-up axes, 90 + 270 = 360 becomes 0.
    return static_cast<float>(std::fmod(direction * RAD_TO_DEG + 270.0, 360.0));
}

float fastSin(float angleDeg) {
    return parabolicSine(angleDeg * DEG_TO_RAD);
}

float fastCos(float angleDeg) {
    // The quarter turn is added before folding, so the usable input is -630 to 450 degrees.
    return parabolicSine(angleDeg * DEG_TO_RAD + 1.5707964f);
}

int orientationSign(float ax, float ay, float bx, float by, float cx, float cy) {
    const float cross = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
    return cross > 0.0f ? 1 : (cross < 0.0f ? -1 : 0);
}

bool segmentsIntersect(float p1x, float p1y, float p2x, float p2y, float p3x, float p3y, float p4x,
                       float p4y) {
    // A sign of 0 differs from 1 and -1, so an end point touching the other segment counts as
    // crossing.
    if (orientationSign(p1x, p1y, p2x, p2y, p3x, p3y) == orientationSign(p1x, p1y, p2x, p2y, p4x, p4y))
        return false;
    return orientationSign(p3x, p3y, p4x, p4y, p1x, p1y) != orientationSign(p3x, p3y, p4x, p4y, p2x, p2y);
}

b2Vec2 lineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    const float d = (x2 - x1) * (y4 - y3) - (x4 - x3) * (y2 - y1);
    if (d != 0.0f) {
        // t is not clamped, so the point may lie beyond either segment.
        const float t = ((x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3)) / d;
        return b2Vec2(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    const float offLine = (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    return offLine != 0.0f ? b2Vec2(x4, y4) : b2Vec2(x3, y3);
}

bool isWithinDistance(const b2Vec2& a, const b2Vec2& b, float limit) {
    // Written as "not greater" so that only a distance beyond the limit fails.
    return !((a - b).Length() > limit);
}

bool isOutsideMainLayer(const b2Vec2& v) {
    const ViewState& view = ViewState::current();
    return v.x < 0.0f || v.x > view.maxLevelW || v.y < 0.0f || v.y > view.maxLevelH;
}

float pointSegmentDistance(float ax, float ay, float bx, float by, float px, float py) {
    if (ax == bx && ay == by) return std::hypot(px - ax, py - ay);
    const float lengthSquared = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    // r is the foot of the perpendicular as a fraction of a-b. For a (0, 0), b (10, 0) and p (4,
    // 3) it is 0.4 and the distance 3; for p (13, 4) it is 1.3, so b is nearest, at 5.
    const float r = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / lengthSquared;
    if (r < 0.0f) return std::hypot(px - ax, py - ay);
    if (r > 1.0f) return std::hypot(px - bx, py - by);
    return std::hypot(px - (ax + r * (bx - ax)), py - (ay + r * (by - ay)));
}

// The point comes first here but last in the overload above.
float pointSegmentDistance(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b) {
    return pointSegmentDistance(a.x, a.y, b.x, b.y, p.x, p.y);
}
