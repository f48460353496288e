/*
 * Cuts an outline into triangles by ear clipping on an array of vertex indices, leaving the
 * contour itself unchanged. `Process` walks round the remaining vertices and removes the middle
 * one of three neighbours when `Snip` accepts it; `Snip` uses `InsideTriangle` to refuse a cut
 * that would cover another vertex. An outline of n vertices yields at most n - 2 triangles.
 */
#include "props/triangulate.hpp"

TriList TTriangulate::Process(const std::vector<TriPoint>& contour, int reverse) {
    TriList result;
    const int n = static_cast<int>(contour.size());
    if (n < 3) return result;

    std::vector<int> V(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        V[static_cast<std::size_t>(i)] = reverse == 1 ? n - 1 - i : i;

    int nv = n;
    // Each cut allows two full rounds of attempts; running out means the outline cannot be cut.
    int count = 2 * nv;
    // Makes position 0 the first corner tried: four vertices start with u, v, w = 3, 0, 1, and
    // after that cut the three left are taken as 0, 1, 2.
    int v = nv - 1;
    while (nv > 2) {
        if (--count <= 0) return result;
        int u = v;
        // After a cut at the last position, `v` equals the reduced `nv` and has to wrap.
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(contour, u, v, w, nv, V)) {
            const auto at = [&](int i) {
                return contour[static_cast<std::size_t>(V[static_cast<std::size_t>(i)])];
            };
            result.push_back(tri::Create(at(u), at(v), at(w), TRIANGLE));
            V.erase(V.begin() + v);
            --nv;
            count = 2 * nv;
        }
    }
    return result;
}

int TTriangulate::Snip(const std::vector<TriPoint>& contour, int u, int v, int w, int n,
                       const std::vector<int>& V) {
    const auto point = [&](int i) -> const b2Vec2& {
        return *contour[static_cast<std::size_t>(V[static_cast<std::size_t>(i)])];
    };
    const b2Vec2& A = point(u);
    const b2Vec2& B = point(v);
    const b2Vec2& C = point(w);
    // Written so that a NaN also refuses the corner.
    if (!(((B.x - A.x) * (C.y - A.y)) - ((B.y - A.y) * (C.x - A.x)) >= EPSILON)) return 0;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        const b2Vec2& P = point(p);
        if (InsideTriangle(A.x, A.y, B.x, B.y, C.x, C.y, P.x, P.y)) return 0;
    }
    return 1;
}

int TTriangulate::InsideTriangle(float ax, float ay, float bx, float by, float cx, float cy, float px,
                                 float py) {
    // Relies on the positive winding `Snip` has just checked. For (0,0), (10,0), (0,10) the point
    // (2,2) gives 60, 20 and 20, so it is inside; (10,10) gives -100 here and is outside.
    const float aCrossBP = (cx - bx) * (py - by) - (cy - by) * (px - bx);
    const float cCrossAP = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    const float bCrossCP = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
    return (aCrossBP >= 0.0f && bCrossCP >= 0.0f && cCrossAP >= 0.0f) ? 1 : 0;
}
