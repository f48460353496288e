#pragma once
// TTriangulate: cuts a simple polygon into triangles by ear clipping. Coordinates are level
// pixels with y down; the polygon must run clockwise on the screen (convex corners give a
// positive cross product), the other winding gives no or wrong triangles. No orientation test is
// made and nothing is reported: an outline that cannot be cut (self-crossing, wrong winding,
// collinear or repeated vertices) gives the triangles found before the attempts ran out.

#include "props/tri.hpp"

/// Ear clipping of a vertex list (type functions only).
class TTriangulate {
  public:
    TTriangulate() = delete;

    /// Tolerance of the ear test: a corner whose cross product is below it is no ear.
    static constexpr float EPSILON = 1e-10f;

    /// A new list of `TRIANGLE`s whose corners are the given vertex objects; empty for fewer than
    /// three vertices. `reverse` 1 walks the vertices in reverse order.
    static TriList Process(const std::vector<TriPoint>& contour, int reverse);
    /// 1 when the corner at positions u, v, w of the index array `V` (of `n` remaining vertices)
    /// is an ear: a convex corner (cross product at least `EPSILON`) with no other remaining
    /// vertex inside it or on its edges.
    static int Snip(const std::vector<TriPoint>& contour, int u, int v, int w, int n,
                    const std::vector<int>& V);
    /// 1 when point p lies inside triangle a, b, c or on its edges (all three edge cross products
    /// at least 0).
    static int InsideTriangle(float ax, float ay, float bx, float by, float cx, float cy, float px, float py);
};
