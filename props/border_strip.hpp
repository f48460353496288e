#pragma once
// TBorderStrip: a strip of constant height along the segments of a vertex list, two triangles
// per segment, mitred where neighbouring strips overlap (inner corners) and closed by a wedge
// where they open up (outer corners). Coordinates are level pixels with y down; a positive
// height puts the strip on the left of the walking direction as seen on the screen (above a
// segment running to the right), a negative one on the other side.

#include "props/tri.hpp"

/// Border strip builder (type functions only).
class TBorderStrip {
  public:
    TBorderStrip() = delete;

    /// A new list of strip triangles along `contour` with `height` pixels. Segment i (from vertex
    /// i to i + 1) is bordered when i >= `minimum` and i < n - `maximum`; with `closed` set, the
    /// segment from the last vertex to the first is bordered too when n - 1 >= `minimum` and
    /// `maximum` is 0, and with `minimum` 0 also joined to the first segment. Empty for fewer
    /// than two vertices; two vertices give one segment only.
    static TriList Process(const std::vector<TriPoint>& contour, float height, int minimum, int maximum,
                           int closed);
    /// Joins a new segment, offset from S to E at polygon vertex `vertex`, to the previous one
    /// (`lastA`, `lastB`): nothing for the first segment or when the previous offset end is S
    /// itself; where the two offset segments cross, their crossing point replaces the previous
    /// offset end (in `lastA` and `lastB`) and S; otherwise a wedge `TRIANGLE` (previous offset
    /// end, S, vertex) is appended to `list`.
    static void addTrisCorner(TriList& list, std::shared_ptr<tri>& lastB, std::shared_ptr<tri>& lastA,
                              TriPoint& vertex, TriPoint& S, TriPoint& E);
};
