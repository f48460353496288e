#pragma once
// SegmentStrip: what fences, spiky ground and destructible platforms share. A strip lies along a
// straight segment between two points edited as handles; its box body covers the segment plus
// half a cap width at each end; a textured quad repeats the centre skin along it. The entity
// types hold one as a member declared after their own skins and sounds, so that its wrappers
// (mirror, the two points, forefront) come after theirs in the property list.

#include "entities/b2_object.hpp"
#include "entities/properties/int_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "entities/properties/two_pos_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_math.h>

#include "entities/entity_list.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class b2Fixture;

/// What differs between the three strip types.
struct SegmentStripKind {
    const char* nodeName;  ///< element written
    int kind;              ///< object kind (`OType`)
    bool sensor;           ///< bodies pass through it
    std::uint16_t mask;    ///< collision mask
    bool wholeBox;         ///< the quad covers the whole box (else only between the caps)
    bool fixedRotationOff; ///< the body is built with fixed rotation 0 whatever the setting
};

/// The layout `Init` computes from the two points and the sizing skin.
struct SegmentStripLayout {
    b2Vec2 start{0.0f, 0.0f};       ///< start point, pixels y down
    b2Vec2 end{0.0f, 0.0f};         ///< end point (moved right when the segment is too short)
    b2Vec2 mid{0.0f, 0.0f};         ///< middle of the segment, pixels
    float angleDeg = 0.0f;          ///< body angle, degrees
    b2Vec2 halfExtents{0.0f, 0.0f}; ///< `Length`: half extents of the box, pixels
    float qx = 0.0f;                ///< half length of the textured quad, pixels
    float halfH = 0.0f;             ///< half height of the strip, pixels
};

/// The segment-strip fields and the operations the three types share.
class SegmentStrip {
  public:
    /// Radii of the editor handles, pixels: centre and end points.
    static constexpr float CENTRE_HANDLE_RADIUS = 15.0f;
    static constexpr float END_HANDLE_RADIUS = 10.0f;

    T_Int mirror;                       ///< 1 draws strip and caps upside down
    b2Vec2 Length{0.0f, 0.0f};          ///< after `build`: the box's half extents, pixels
    T_2Pos Pos;                         ///< the two end points, pixels y down
    T_Int forefront;                    ///< 1 drawn after the ordinary entities
    int selectedHandle = 0;             ///< 0 none, 1 centre, 2 start, 3 end
    std::vector<b2Vec2> insideVertices; ///< quad corners in body coordinates, metres
    PolygonDef shapeDef;                ///< the box definition
    b2Fixture* shape = nullptr;         ///< the box, null without a body
    std::array<float, 16> poly{};       ///< the quad as four (x, y, u, v)

    /// The wrappers join `owner`'s property list.
    explicit SegmentStrip(TB2Object* owner);

    /// The layout for the points `start`, `end` and a sizing frame of `frameW` × `frameH`
    /// texels at `scaling`: a segment shorter than half a cap width gets its end moved right.
    static SegmentStripLayout layout(b2Vec2 start, b2Vec2 end, float frameW, float frameH, float scaling,
                                     bool wholeBox);
    /// The quad's (x, y, u, v) vertices from its four corners (drawing pixels, box order), the
    /// strip's length `L` and height `H` in texels; `mirrored` takes the corners in reverse.
    static std::array<float, 16> quad(const std::array<b2Vec2, 4>& corners, float L, float H, bool mirrored);
    /// The scale the quad's coordinates are divided by: `scaling`, or 1 when it is not above 0
    /// (a strip of scaling 0 is drawn at scale 0 anyway: nothing shows).
    static float quadDivisor(float scaling);
    /// Handle radii (centre, end points) for a box of half length `halfLengthPx`: shrunk by 1.5
    /// below 50 pixels and once more below 25.
    static std::pair<float, float> shrunkHandleRadii(float halfLengthPx);

    /// Rebuilds body and quad; the caller has handed `owner`'s old body to destruction. The sizing frame is
    /// `frameW` × `frameH` texels, the centre skin's frame height `textureH`. Returns 1.
    int build(TB2Object& owner, const SegmentStripKind& kind, float frameW, float frameH, float textureH);
    /// The draw list the strip goes into for this camera: none unless visible (or in the
    /// editor) and either in view or a handle is held; then after the ordinary entities with
    /// `forefront`, else before them. A strip without a shape is never queued.
    std::optional<DrawPass> cullingPass(const TB2Object& owner) const;
    /// The quad textured with `centre`'s current frame, at the strip's scale (the caller has
    /// set the opacity); the transform is left at rotation 0, scale zoom × `scaling`.
    void drawQuad(const TB2Object& owner, T_Skin& centre) const;
    /// The caps at the two points, turned by `angleDeg` and flipped by `mirror`; then the
    /// transform back to rotation 0, scale zoom.
    void drawCaps(const TB2Object& owner, float angleDeg, T_Skin& left, T_Skin& right) const;
    /// The three editor handles with the radii given (pixels).
    void drawHandles(const TB2Object& owner, float centreRadius, float endRadius) const;
    /// The editor's drag to `p` (metres): picks a handle first, then moves it.
    void moveObject(TB2Object& owner, b2Vec2 p, float centreRadius, float endRadius);
    /// Forgets the shape and the quad's corners (the entity's `Remove`).
    void clear();
};

/// The creation contract of the three strip types: from `element`, or between `start` and
/// `end` (level pixels). Without an element and both points nothing is made: such a strip
/// could have no body. The new strip joins `T::stripList()`.
template <typename T>
std::shared_ptr<T> createSegmentStrip(xmlNode* element, const b2Vec2* start, const b2Vec2* end) {
    if (!element && !(start && end)) return nullptr;
    auto strip =
        TB2Object::createEntity<T>(element, [start, end](T& made) { made.strip.Pos.Set(*start, *end); });
    if (strip) T::stripList().append(strip);
    return strip;
}
