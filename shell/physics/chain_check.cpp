/*
 * Walks the edges once, summing length and signed area, and returns the first reason found to
 * refuse the chain.
 */
#include "shell/physics/chain_check.hpp"

#include "shell/core/program_settings.hpp"

#include <box2d/b2_settings.h>

#include <cmath>

std::optional<std::string> chainGeometryRefusal(std::span<const b2Vec2> vertices, bool closed, float levelW,
                                                float levelH, float marginPx) {
    if (vertices.size() < 2) return std::string("fewer than two vertices");
    for (const b2Vec2& v : vertices) {
        // Tested before the range, because a NaN compares false with every bound and would pass
        // there.
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return std::string("a coordinate that is not a number");
        if (v.x < -marginPx || v.x > levelW + marginPx || v.y < -marginPx || v.y > levelH + marginPx)
            return "a vertex far outside the level (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
    }
    // The slop in pixels: the closest two vertices of a Box2D chain may be.
    const double slop = static_cast<double>(b2_linearSlop) * pixelsPerMetreX;
    double perimeter = 0.0;
    double twiceArea = 0.0;
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
        // An open chain has one edge fewer than it has vertices.
        if (i + 1 == n && !closed) break;
        const b2Vec2& a = vertices[i];
        const b2Vec2& b = vertices[(i + 1) % n];
        const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
        if (length <= slop) return std::string("an edge of no length");
        perimeter += length;
        twiceArea += double(a.x) * b.y - double(b.x) * a.y;
    }
    // The sign of the sum depends on the winding, hence `abs`. With a slop of 0.5, a 100 by 1
    // rectangle has area 100 against 202 * 0.5 = 101 and is refused.
    if (closed && std::abs(twiceArea) / 2.0 <= perimeter * slop)
        return std::string("a closed polygon without area");
    return std::nullopt;
}
