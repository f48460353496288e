/*
 * Guards the way polygon geometry gets into Box2D, which asserts on bad input rather than
 * reporting it. Both setters empty the stored polygon, test the input, and fill it only when the
 * tests pass, so a vertex count of zero marks a refused definition. Fixture creation relies on
 * that count and does nothing without geometry.
 */
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Twice the area of the convex hull of the points (monotone chain), after merging points closer
// than Box2D's welding distance. Box2D asserts on polygons whose hull is degenerate.
float hullDoubleArea(std::span<const b2Vec2> vertices) {
    std::vector<b2Vec2> points;
    const float weld = 0.5f * b2_linearSlop;
    for (const b2Vec2& v : vertices) {
        bool unique = true;
        for (const b2Vec2& p : points)
            if (b2DistanceSquared(v, p) < weld * weld) unique = false;
        if (unique) points.push_back(v);
    }
    if (points.size() < 3) return 0.0f;
    std::sort(points.begin(), points.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // A point can enter both the lower and the upper chain, hence room for twice the count.
    std::vector<b2Vec2> hull(2 * points.size());
    std::size_t k = 0;
    auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
    for (const b2Vec2& p : points) {
        // Pops while the last turn is not strictly left, which also drops collinear points.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f)
            --k;
        hull[k++] = p;
    }
    // The last sorted point already ends the lower chain, so with 4 points this visits indices 2,
    // 1, 0. The `lower` limit keeps the pops out of the finished lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    // The hull ends on its first point again, so the sum closes by itself; a unit square gives 2.
    float area = 0.0f;
    for (std::size_t i = 0; i + 1 < k; ++i)
        area += b2Cross(hull[i], hull[i + 1]);
    return std::fabs(area);
}

} // namespace

bool PolygonDef::setVertices(std::span<const b2Vec2> vertices) {
    polygon.m_count = 0;
    if (vertices.size() < 3 || vertices.size() > b2_maxPolygonVertices) return false;
    // Must precede the hull test, as a NaN coordinate would break the ordering std::sort needs.
    for (const b2Vec2& v : vertices)
        if (!v.IsValid()) return false;
    // Box2D asserts unless the area clearly exceeds its epsilon.
    if (!(hullDoubleArea(vertices) > 1000.0f * b2_epsilon)) return false;
    polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
    return true;
}

bool PolygonDef::setAsBox(float halfWidth, float halfHeight) {
    polygon.m_count = 0;
    // The negated comparisons also refuse NaN.
    if (!(halfWidth > 0.0f) || !(halfHeight > 0.0f) || !std::isfinite(halfWidth) ||
        !std::isfinite(halfHeight))
        return false;
    polygon.SetAsBox(halfWidth, halfHeight);
    return true;
}

b2Fixture* PolygonDef::createFixture(b2Body* body) const {
    if (!body || !hasGeometry()) return nullptr;
    // The shape is set on a copy, leaving `fixture` unchanged. Box2D clones the shape, so the
    // pointer only has to last for the call.
    b2FixtureDef def = fixture;
    def.shape = &polygon;
    return body->CreateFixture(&def);
}
