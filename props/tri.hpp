#pragma once
// tri: one triangle of a terrain polygon's fill or of one of its border strips, with the texture
// coordinates it is drawn with. Corners are shared points: fill triangles share the polygon's own
// vertex objects, strip triangles share them and the offset points made for the strip.

#include <box2d/b2_math.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

/// A shared corner point, level pixels (x right, y down).
using TriPoint = std::shared_ptr<b2Vec2>;

/// Kinds of triangle (`triType`).
enum TriType : std::uint8_t {
    TRIANGLE = 0, ///< a fill triangle, or the wedge that closes an outer strip corner
    A_STRIP = 1,  ///< the outer half of a strip segment: offset start, offset end, vertex
    B_STRIP = 2   ///< the inner half: vertex, offset end, next vertex
};

class tri;

/// The running state of texturing one strip list in order (see `processUVAsHorizontalStrip`).
struct StripTexturing {
    float U = 0.0f;             ///< texture position along the strip, texels before stretch
    const tri* lastA = nullptr; ///< the last `A_STRIP` textured; none at the start of a list
};

/// One triangle with its corners and, once computed, its texture coordinates.
class tri {
  public:
    TriPoint p1, p2, p3;
    /// Empty until computed, then x, y, u, v of p1, p2, p3 (pixels, texels of the image frame).
    std::vector<float> UVPoly;
    std::uint8_t triType = TRIANGLE;

    /// A triangle referring to the given corner objects.
    static std::shared_ptr<tri> Create(TriPoint a, TriPoint b, TriPoint c, std::uint8_t type);

    /// Tiled texture coordinates: each corner (x, y) gets u = x scale.x - shift.x and
    /// v = y scale.y - shift.y.
    void processUVAsTile(const b2Vec2& shift, const b2Vec2& scale);
    /// Texture coordinates along a strip, `walk` carried from one triangle of the list to the
    /// next (start each list with a fresh one). `frameHeight` is the image frame's height in
    /// pixels, spread across the strip; `shiftX` moves the texture along the strip, `stretch`
    /// multiplies every u; `top` puts the image's top row on the polygon side.
    void processUVAsHorizontalStrip(StripTexturing& walk, float frameHeight, float shiftX, float stretch,
                                    bool top);

    /// x, y, u, v of the three corners as they stand now with the texture coordinates last
    /// computed; what drawing hands to the textured-polygon call. False (and nothing written)
    /// before texture coordinates were computed.
    bool drawingQuads(std::array<float, 12>& out) const;

  private:
    void storeUV(const float u[3], const float v[3]);
};

/// A list of triangles as the builders return it.
using TriList = std::vector<std::shared_ptr<tri>>;
