/*
 * Builds single triangles and works out the texture coordinates they are drawn with, either tiled
 * from the corner positions or laid along a border strip. The strip path carries a
 * `StripTexturing` from one triangle to the next, so a list must be textured in its own order.
 * Both paths end in `storeUV`, and `drawingQuads` later pairs the stored u, v with the corners'
 * present positions.
 */
#include "props/tri.hpp"

namespace {

float distance(const b2Vec2& a, const b2Vec2& b) {
    return (a - b).Length();
}

} // namespace

std::shared_ptr<tri> tri::Create(TriPoint a, TriPoint b, TriPoint c, std::uint8_t type) {
    auto t = std::make_shared<tri>();
    t->p1 = std::move(a);
    t->p2 = std::move(b);
    t->p3 = std::move(c);
    t->triType = type;
    return t;
}

void tri::storeUV(const float u[3], const float v[3]) {
    const b2Vec2* corners[3] = {p1.get(), p2.get(), p3.get()};
    UVPoly.assign(12, 0.0f);
    for (int i = 0; i < 3; ++i) {
        UVPoly[i * 4 + 0] = corners[i]->x;
        UVPoly[i * 4 + 1] = corners[i]->y;
        UVPoly[i * 4 + 2] = u[i];
        UVPoly[i * 4 + 3] = v[i];
    }
}

void tri::processUVAsTile(const b2Vec2& shift, const b2Vec2& scale) {
    const b2Vec2* corners[3] = {p1.get(), p2.get(), p3.get()};
    float u[3], v[3];
    for (int i = 0; i < 3; ++i) {
        u[i] = corners[i]->x * scale.x - shift.x;
        v[i] = corners[i]->y * scale.y - shift.y;
    }
    storeUV(u, v);
}

// Example with U 100, a segment 50 long, `shiftX` 10 and `stretch` 2: the A half gets u 180, 280,
// 180, the B half gets 180, 280, 280, and `walk.U` becomes 150.
void tri::processUVAsHorizontalStrip(StripTexturing& walk, float frameHeight, float shiftX, float stretch,
                                     bool top) {
    const float H = frameHeight;
    const float U = walk.U;
    float length = 0.0f;
    float u[3], v[3];
    switch (triType) {
    case A_STRIP:
        // The offset segment S-E runs along the image; the polygon vertex sits at its start.
        length = distance(*p1, *p2);
        u[0] = U - shiftX, u[1] = U + length - shiftX, u[2] = U - shiftX;
        if (top)
            v[0] = H, v[1] = H, v[2] = 0.0f;
        else
            v[0] = 0.0f, v[1] = 0.0f, v[2] = H;
        // U stays put here, because the B half that follows covers the same stretch of the image.
        walk.lastA = this;
        break;
    case B_STRIP:
        // The same segment's outer half gives the length, so both halves meet along their
        // shared diagonal; the running position moves on past the segment.
        length = walk.lastA ? distance(*walk.lastA->p1, *walk.lastA->p2) : distance(*p1, *p3);
        u[0] = U - shiftX, u[1] = U + length - shiftX, u[2] = U + length - shiftX;
        if (top)
            v[0] = 0.0f, v[1] = H, v[2] = 0.0f;
        else
            v[0] = H, v[1] = 0.0f, v[2] = H;
        walk.U = U + length;
        break;
    default:
        length = distance(*p1, *p2);
        u[0] = U - shiftX, u[1] = U + length - shiftX, u[2] = U - shiftX;
        if (top)
            v[0] = H, v[1] = H, v[2] = 0.0f;
        else
            v[0] = 0.0f, v[1] = 0.0f, v[2] = H;
        walk.U = U + length;
        break;
    }
    // Stretching comes after the shift, so it scales `shiftX` too.
    for (float& x : u)
        x *= stretch;
    storeUV(u, v);
}

bool tri::drawingQuads(std::array<float, 12>& out) const {
    if (UVPoly.size() != 12) return false;
    const b2Vec2* corners[3] = {p1.get(), p2.get(), p3.get()};
    for (int i = 0; i < 3; ++i) {
        // Positions come from the shared points, not from `UVPoly`, so a moved vertex shows at
        // once while its texture coordinates stay as last computed.
        out[i * 4 + 0] = corners[i]->x;
        out[i * 4 + 1] = corners[i]->y;
        out[i * 4 + 2] = UVPoly[i * 4 + 2];
        out[i * 4 + 3] = UVPoly[i * 4 + 3];
    }
    return true;
}
