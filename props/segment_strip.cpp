/*
 * Turns two end points into a physics box and a textured quad, and lets the editor drag them. A
 * build runs layout for the geometry, writes a stretched end point back, makes the body, then
 * works out the quad from the body's transform; culling and drawing afterwards read the stored
 * shape and quad. Level points are pixels with y down while Box2D works in metres with y up, so
 * each crossing scales by 12 and negates y. Dragging an end point changes only the stored point,
 * and box and quad follow at the next build.
 */
#include "props/segment_strip.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "platform/input/input.hpp"
#include "shell/draw/extended2d_driver.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_body.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float PIXELS_PER_METRE = 12.0f;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
// The right mouse button: the editor drags with it held.
constexpr int DRAG_BUTTON = 2;
constexpr int HANDLE_BLEND = 4;

// Pixel (24, 36) becomes (2, -3) metres.
b2Vec2 toMetres(b2Vec2 pixels) {
    return b2Vec2(pixels.x / PIXELS_PER_METRE, -pixels.y / PIXELS_PER_METRE);
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here, so
// moving a declaration reorders the owner's property list.
SegmentStrip::SegmentStrip(TB2Object* owner)
    : mirror(owner, 0, 0, 1, "mirror", localisedText("mirror")), Pos(owner),
      forefront(owner, 0, 0, 1, "forefront", localisedText("forefront")) {}

// Points (0, 0) and (100, 0) with a 20 by 16 frame at scaling 1 give w = 20 and halfLen = 50, so
// the half extents are (60, 8). The quad's qx is 60 with wholeBox and 40 without, which leaves one
// cap width free at each end.
SegmentStripLayout SegmentStrip::layout(b2Vec2 start, b2Vec2 end, float frameW, float frameH, float scaling,
                                        bool wholeBox) {
    SegmentStripLayout result;
    const float w = frameW * scaling;
    const float h = frameH * scaling;
    result.start = start;
    b2Vec2 length = end - start;
    // Too short a segment is stretched to the right, once.
    if (length.Length() < w / 2.0f) {
        // With w = 20, the points (0, 0) and (4, 0) are closer than 10, so the end becomes (14,
        // 0). The length is taken again because the middle and the extents derive from it.
        end.x += w / 2.0f;
        length = end - start;
    }
    result.end = end;
    const float halfLen = length.Length() / 2.0f;
    result.halfH = h / 2.0f;
    result.mid = start + 0.5f * length;
    // The sign turns because the points have y down: a segment from (0, 0) to (10, 10), sloping
    // down to the right, gives -45.
    result.angleDeg = -std::atan2(end.y - start.y, end.x - start.x) * DEGREES_PER_RADIAN;
    result.halfExtents = b2Vec2(halfLen + w / 2.0f, result.halfH);
    result.qx = wholeBox ? halfLen + w / 2.0f : halfLen - w / 2.0f;
    return result;
}

std::array<float, 16> SegmentStrip::quad(const std::array<b2Vec2, 4>& corners, float L, float H,
                                         bool mirrored) {
    const std::array<b2Vec2, 4> uv{b2Vec2(0.0f, H), b2Vec2(L, H), b2Vec2(L, 0.0f), b2Vec2(0.0f, 0.0f)};
    std::array<float, 16> result{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Reversing pairs corner 0 with 3 and 1 with 2, which swaps top and bottom while left and
        // right keep their u: the strip is flipped, not turned round.
        const b2Vec2& corner = corners[mirrored ? 3 - i : i];
        result[i * 4 + 0] = corner.x;
        result[i * 4 + 1] = corner.y;
        result[i * 4 + 2] = uv[i].x;
        result[i * 4 + 3] = uv[i].y;
    }
    return result;
}

float SegmentStrip::quadDivisor(float scaling) {
    // NaN fails the first test and infinity the second, so the callers can divide by the result
    // without a check.
    return scaling > 0.0f && std::isfinite(scaling) ? scaling : 1.0f;
}

std::pair<float, float> SegmentStrip::shrunkHandleRadii(float halfLengthPx) {
    float centre = CENTRE_HANDLE_RADIUS;
    float ends = END_HANDLE_RADIUS;
    // The two tests stack: a half length of 40 gives 10 and about 6.7, a half length of 20 about
    // 6.7 and 4.4. At exactly 50 nothing shrinks.
    if (halfLengthPx < 50.0f) {
        centre /= 1.5f;
        ends /= 1.5f;
    }
    if (halfLengthPx < 25.0f) {
        centre /= 1.5f;
        ends /= 1.5f;
    }
    return {centre, ends};
}

int SegmentStrip::build(TB2Object& owner, const SegmentStripKind& kind, float frameW, float frameH,
                        float textureH) {
    // Both definitions restart from defaults so that no setting of the last body carries over. The
    // old fixture belongs to the old body, so its pointer is dropped too.
    owner.bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    // A drag with the right button survives the rebuilds it causes.
    if (!platform::mouseDown(DRAG_BUTTON)) selectedHandle = 0;

    const float scaling = owner.scaling.Get();
    const SegmentStripLayout geometry =
        layout(Pos.GetStart(), Pos.GetEnd(), frameW, frameH, scaling, kind.wholeBox);
    // layout moves the end only in x, so comparing x is enough. Storing it keeps the end handle
    // and cap where the box ends up.
    if (geometry.end.x != Pos.GetEnd().x) Pos.SetEnd(geometry.end);
    Length = geometry.halfExtents;

    shapeDef.fixture.isSensor = kind.sensor;
    b2Vec2 half = Length;
    createBoxShape(&owner, owner.body, owner.bodyDef, shape, shapeDef, geometry.mid, geometry.angleDeg, half,
                   kind.fixedRotationOff ? 0 : owner.fixedRotation.Get(), owner.density.Get(),
                   owner.friction.Get(), owner.restitution.Get(), owner.angularDamping.Get(),
                   owner.linearDamping.Get(), OBJECT_CATEGORY, 0, kind.mask);
    // The result is 1 even without a body, so success shows in owner.body, not in the return
    // value. Emptying corners and quad keeps the previous geometry from lingering.
    if (!owner.body) {
        insideVertices.clear();
        poly = {};
        return 1;
    }
    owner.center = owner.body->GetPosition();
    owner.bodyAngle = -owner.body->GetAngle() * DEGREES_PER_RADIAN;

    // The quad's corners in the physics library's box order, metres in body coordinates.
    const float qx = geometry.qx / PIXELS_PER_METRE;
    const float hy = geometry.halfH / PIXELS_PER_METRE;
    insideVertices = {b2Vec2(-qx, -hy), b2Vec2(qx, -hy), b2Vec2(qx, hy), b2Vec2(-qx, hy)};
    const float divisor = quadDivisor(scaling);
    const b2Transform& transform = owner.body->GetTransform();
    std::array<b2Vec2, 4> corners;
    for (std::size_t i = 0; i < 4; ++i) {
        // Position and rotation go into the corners here, which is why drawQuad sets rotation 0.
        // The division cancels the scale drawQuad applies: 10 metres at scaling 2 are 120 pixels,
        // stored as 60 and doubled again when drawn.
        const b2Vec2 world = b2Mul(transform, insideVertices[i]);
        corners[i] = b2Vec2(world.x * PIXELS_PER_METRE / divisor, -world.y * PIXELS_PER_METRE / divisor);
    }
    // The length is in texels: qx = 40 at scaling 2 gives 40 texels for 80 pixels, so the texture
    // repeats at its scaled size.
    poly = quad(corners, 2.0f * geometry.qx / divisor, textureH, mirror.Get() == 1);
    return 1;
}

std::optional<DrawPass> SegmentStrip::cullingPass(const TB2Object& owner) const {
    if (!shape || !owner.body) return std::nullopt;
    if (!(owner.opacity.Get() > 0.0f || entityContext().levelEditorActive)) return std::nullopt;
    if (!TCS::frustrumCullingPolygon(owner.center, shape, 1) && selectedHandle == 0) return std::nullopt;
    return forefront.Get() == 1 ? DrawPass::After : DrawPass::Before;
}

void SegmentStrip::drawQuad(const TB2Object& owner, T_Skin& centre) const {
    const EntityContext& context = entityContext();
    const float scaling = owner.scaling.Get();
    platform::setTransform(0.0f, context.zoomScaleX * scaling, context.zoomScaleY * scaling);
    const std::shared_ptr<TSkin> picture = centre.Get();
    if (picture && picture->image) drawImagePolygon(poly, picture->image.get(), centre.getCurrentFrame());
}

void SegmentStrip::drawCaps(const TB2Object& owner, float angleDeg, T_Skin& left, T_Skin& right) const {
    const EntityContext& context = entityContext();
    const float zx = context.zoomScaleX;
    const float zy = context.zoomScaleY;
    const float scaling = owner.scaling.Get();
    const float flip = mirror.Get() == 1 ? -1.0f : 1.0f;
    // A negative y scale flips the caps to match the reversed quad. Their positions take the zoom
    // alone, because the end points already are level pixels and must not grow with scaling.
    platform::setTransform(angleDeg, zx * scaling, zy * scaling * flip);
    const std::pair<T_Skin*, b2Vec2> caps[] = {{&left, Pos.GetStart()}, {&right, Pos.GetEnd()}};
    for (const auto& [skin, point] : caps) {
        const std::shared_ptr<TSkin> picture = skin->Get();
        if (picture && picture->image)
            platform::drawImage(*picture->image, point.x * zx, point.y * zy, skin->getCurrentFrame());
    }
    platform::setTransform(0.0f, zx, zy);
}

void SegmentStrip::drawHandles(const TB2Object& owner, float centreRadius, float endRadius) const {
    if (!entityContext().levelEditorActive) return;
    const float zx = entityContext().zoomScaleX;
    const float zy = entityContext().zoomScaleY;
    float handleX = 0.0f, handleY = 0.0f;
    // The radii are not multiplied by the zoom, so the handles keep their size on screen. The
    // drawing handle is saved and put back at the end, while colour, alpha and blend stay as set
    // here.
    platform::getHandle(handleX, handleY);
    platform::setColor(255, 64, 32);
    platform::setAlpha(0.5f);
    platform::setBlend(HANDLE_BLEND);
    platform::setHandle(endRadius, endRadius);
    for (const b2Vec2& point : {Pos.GetStart(), Pos.GetEnd()})
        platform::drawOval(point.x * zx, point.y * zy, 2.0f * endRadius, 2.0f * endRadius);
    platform::setColor(32, 64, 255);
    platform::setAlpha(0.5f);
    platform::setBlend(HANDLE_BLEND);
    platform::setHandle(centreRadius, centreRadius);
    platform::drawOval(owner.center.x * PIXELS_PER_METRE * zx, -owner.center.y * PIXELS_PER_METRE * zy,
                       2.0f * centreRadius, 2.0f * centreRadius);
    platform::setHandle(handleX, handleY);
}

void SegmentStrip::moveObject(TB2Object& owner, b2Vec2 p, float centreRadius, float endRadius) {
    // A strip without a body (broken, or never built) offers nothing to drag.
    if (!owner.body) return;
    owner.center = owner.body->GetPosition();
    // The first call only picks. Later tests overwrite earlier ones, so where circles overlap the
    // end wins over the start and the start over the centre.
    if (selectedHandle == 0) {
        if (isWithinDistance(p, owner.center, centreRadius / PIXELS_PER_METRE)) selectedHandle = 1;
        if (isWithinDistance(p, toMetres(Pos.GetStart()), endRadius / PIXELS_PER_METRE)) selectedHandle = 2;
        if (isWithinDistance(p, toMetres(Pos.GetEnd()), endRadius / PIXELS_PER_METRE)) selectedHandle = 3;
        return;
    }
    switch (selectedHandle) {
    case 1: {
        const b2Vec2 old = owner.center;
        owner.body->SetTransform(p, owner.body->GetAngle());
        const b2Vec2 moved = owner.body->GetPosition();
        // The points follow the distance the body moved, with y negated: one metre up takes 12
        // pixels off y. Without this the next build would put the strip back in its old place.
        const b2Vec2 delta((moved.x - old.x) * PIXELS_PER_METRE, (moved.y - old.y) * -PIXELS_PER_METRE);
        const b2Vec2 start = Pos.GetStart() + delta;
        const b2Vec2 end = Pos.GetEnd() + delta;
        Pos.SetStart(start);
        Pos.SetEnd(end);
        owner.center = moved;
        break;
    }
    case 2:
        Pos.SetStart(b2Vec2(p.x * PIXELS_PER_METRE, -p.y * PIXELS_PER_METRE));
        break;
    case 3:
        Pos.SetEnd(b2Vec2(p.x * PIXELS_PER_METRE, -p.y * PIXELS_PER_METRE));
        break;
    default:
        break;
    }
}

void SegmentStrip::clear() {
    // With a null shape cullingPass refuses the strip, so the old values left in poly are not
    // queued for drawing.
    shape = nullptr;
    selectedHandle = 0;
    insideVertices.clear();
}
