/*
 * Keeps a thin box in the physics world and draws it as a tinted rectangle with an arrow. Init
 * builds body and fixture from the property values; Update then copies the pose of a moving body
 * into `center` and `bodyAngle`. For drawing, cullingBatch decides whether the platform is queued
 * and drawAfter paints it. Editor moves and resizes go through helpers that work on the same
 * `size` property Init reads.
 */
#include "mechanisms/one_side_platform.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "mechanisms/body_gravity.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "mechanisms/sized_box.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/color.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_fixture.h>

#include <numbers>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
constexpr float MINIMUM_EDITOR_SIDE_PX = 4.0f;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
constexpr int POSITION_ROW = 7999990;
constexpr int SIZE_ROW = 7999992;
constexpr int ANGLE_ROW = 7999994;

} // namespace

TOneSidePlatform::TOneSidePlatform()
    : skin(this, "Mini Arrow", "imageSkin", localisedText("imageSkin")),
      size(this, b2Vec2(128.0f, 4.0f), b2Vec2(0.0f, 0.0f)), color(this, 255, 80, 255, 0.25f, 3, "color"),
      allowPassDown(this, 1, 0, 1, "allowPassDown", localisedText("allowPassDown")) {
    // At zero opacity cullingBatch leaves the platform out of the draw list unless the level
    // editor is active.
    opacity.Init(0.0f, 0.0f, 0.0f);
    fixedRotation.Init(0, 0, 0);
    animationSpeed.Init(1000, 0, 0);
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(0.5f, 0.0f, 0.0f);
    restitution.Init(0.0f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.0f, 0.0f, 0.0f);
    ungrippable.Init(0, 0, 0);
}

std::shared_ptr<TOneSidePlatform> TOneSidePlatform::Create(xmlNode* element, const b2Vec2* position,
                                                           const b2Vec2* sizePx) {
    return createEntity<TOneSidePlatform>(element, [position, sizePx](TOneSidePlatform& platform) {
        // A size passed without a position is ignored.
        if (!position) return;
        platform.Pos.Set(*position);
        if (sizePx) platform.size.Set(*sizePx);
    });
}

void TOneSidePlatform::Remove() {
    removeFromLevel();
    RemoveSuper();
    // A property added to this class has to be listed here as well, or its own Remove is not
    // called from this method.
    for (TOI* own : std::initializer_list<TOI*>{&skin, &size, &color, &allowPassDown})
        own->Remove();
    // The fixture belongs to the Box2D body, so the pointer must not be used once that body is
    // gone.
    shape = nullptr;
}

int TOneSidePlatform::Init() {
    // Init can run again on a living platform: the old body is handed over first, then the
    // definitions and the fixture pointer are reset so that nothing of the previous build carries
    // into the new one.
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "OneSidePlatform";
    OType = OTYPE_ONE_SIDE_PLATFORM;
    // Resize works from this value, so it has to be taken anew at each build.
    oldSize = size.Get();
    oldScaling = scaling.Get();
    oneSide = 1;
    dangerLevel.Set(NO_DANGER);

    skin.setAnimationTween(animationSpeed.Get(), 0, -1, 2, 0, 0, 1, 0);
    // Box2D boxes are described by half extents: the default 128 x 4 gives (64, 2).
    b2Vec2 half(size.Get().x / 2.0f, size.Get().y / 2.0f);
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, 0xFFFF);
    initSpacialCoordinates();
    return 1;
}

bool TOneSidePlatform::allowsPassDown() const {
    return allowPassDown.Get() == 1;
}

void TOneSidePlatform::Update() {
    // A static body does not move by itself, so its stored pose is left alone.
    if (!body || body->GetType() == b2_staticBody) return;
    center = body->GetPosition();
    // The sign turns because drawing angles run opposite to body angles; 0.5 radians becomes about
    // -28.6 degrees.
    bodyAngle = -body->GetAngle() * DEGREES_PER_RADIAN;
    applyLevelGravity(*this);
}

void TOneSidePlatform::cullingBatch() {
    if (!(opacity.Get() > 0.0f || entityContext().levelEditorActive)) return;
    if (TCS::frustrumCullingPolygon(center, shape, 1)) addToDrawList(DrawPass::After);
}

void TOneSidePlatform::drawAfter() {
    const EntityContext& context = entityContext();
    // The pose is read straight from the body, so static platforms are drawn where their body is
    // too. Without a body the angle property, already in degrees, and `center` stand in.
    const float angleDeg = body ? -body->GetAngle() * DEGREES_PER_RADIAN : -angle.Get();
    const b2Vec2 at = body ? body->GetPosition() : center;
    const float x = at.x * worldScaleX;
    const float y = at.y * worldScaleY;
    const float w = size.Get().x;
    const float h = size.Get().y;
    const TColor& tint = color.Get();
    platform::setTransform(angleDeg, context.zoomScaleX, context.zoomScaleY);
    TColor::applyBARGB(tint.blend, effectiveOpacity(tint.alpha), tint.red, tint.green, tint.blue);
    // Corners are given relative to the middle, (-64, -2) to (64, 2) by default, so the rectangle
    // turns about its centre.
    drawCornerRect(-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f, 1, x, y, 0.0f, 0.0f);
    // The second pass over the same rectangle asks for 0.25 more alpha, 0.5 with the default tint,
    // so it stands out against the first.
    TColor::applyBARGB(4, effectiveOpacity(tint.alpha + 0.25f), tint.red, tint.green, tint.blue);
    drawCornerRect(-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f, 0, x, y, 0.0f, 0.0f);
    // The arrow is drawn at full opacity instead of taking over the tint's alpha; the transform
    // set above still applies, so it turns with the box.
    setOpacity(1.0f, tint.blend, 1);
    const std::shared_ptr<TSkin> arrow = skin.Get();
    if (arrow && arrow->image) platform::drawImage(*arrow->image, x, y, skin.getCurrentFrame());
}

void TOneSidePlatform::moveObject(b2Vec2 positionMetres) {
    moveSizedBox(*this, size, positionMetres, MINIMUM_EDITOR_SIDE_PX);
}

void TOneSidePlatform::Resize(b2Vec2 deltaMetres) {
    // The minimum side of 4 pixels equals the default height, so a new platform is already as thin
    // as the editor limit.
    resizeSizedBox(*this, size, oldSize, deltaMetres, MINIMUM_EDITOR_SIDE_PX);
}

void TOneSidePlatform::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    size.Add(4, SIZE_ROW);
    angle.Add(4, ANGLE_ROW);
    for (const TOI* own :
         std::initializer_list<const TOI*>{&allowPassDown, &opacity, &color, &animationSpeed, &skin})
        own->Add(3, 0);
    addMaterialRows(*this);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
}
