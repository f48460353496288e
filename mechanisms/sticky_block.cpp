/*
 * Makes a box that holds whatever touches it by putting the other body to sleep. `Init` composes
 * the nine-slice picture and builds a slightly smaller box from the same size, so both must be
 * redone when the size changes. Contacts come in through `ProcessContactPoint`, which picks out
 * the moments to stick and leaves the sleeping to `stickObject`. `Update` matters only for a block
 * that can move; a static one keeps the centre it was given, which culling and drawing rely on.
 */
#include "mechanisms/sticky_block.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "mechanisms/body_gravity.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "mechanisms/sized_box.hpp"
#include "platform/gfx/draw2d.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/color.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_fixture.h>

#include <numbers>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
// All bits but 0x80, so the block does not collide with fixtures of that category.
constexpr std::uint16_t BLOCK_MASK = 0xFF7F;
constexpr float MAXIMUM_SIDE_PX = 480.0f;
constexpr float MINIMUM_EDITOR_SIDE_PX = 16.0f;
constexpr float DEGREES_PER_RADIAN = 180.0f / std::numbers::pi_v<float>;
constexpr int POSITION_ROW = 7999990;
constexpr int SIZE_ROW = 7999992;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;

} // namespace

// The size limits derive from the centre frame, which the base class must have ready before this
// list runs. With a 16 pixel frame the default is 64, the minimum 31.8 and the maximum 480 a side.
TStickyBlock::TStickyBlock()
    : TNineSliceBlock("StickyBlock"), forefront(this, 0, 0, 1, "forefront", localisedText("forefront")),
      size(this, 4.0f * centreFrameSize(),
           b2Vec2(2.0f * centreFrameSize().x - 0.2f, 2.0f * centreFrameSize().y - 0.2f),
           b2Vec2(MAXIMUM_SIDE_PX, MAXIMUM_SIDE_PX)),
      stickAudio(this, "Stick", 0.5f, SOUND_EFFECT, 0.875f, 1.25f, "stickaudio",
                 localisedText("stickAudio")) {
    animationSpeed.Init(500, 0, 0);
    density.Init(0.0f, 0.0f, 0.0f);
    friction.Init(1.0f, 0.0f, 0.0f);
    restitution.Init(0.1f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(1.0f, 0.0f, 0.0f);
    shootFactor.Init(1.0f, 0.0f, 0.0f);
    splashFactor.Init(0.75f, 0.0f, 0.0f);
    buoyancyForce.Init(12.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(4, 0, 0);
    YBuoyancyAtom.Init(4, 0, 0);
}

std::shared_ptr<TStickyBlock> TStickyBlock::Create(xmlNode* element, const b2Vec2* position,
                                                   const b2Vec2* sizePx) {
    return createEntity<TStickyBlock>(element, [position, sizePx](TStickyBlock& block) {
        // Without a position the size is ignored too, and the block keeps what it has.
        if (!position) return;
        block.Pos.Set(*position);
        if (sizePx) block.size.Set(*sizePx);
    });
}

void TStickyBlock::Remove() {
    removeFromLevel();
    RemoveSuper();
    removePicture();
    for (TOI* own : std::initializer_list<TOI*>{&forefront, &size, &stickAudio})
        own->Remove();
    shape = nullptr;
}

// A rebuild first gives up the old body and resets both definitions, so no setting of the earlier
// box survives into the new one.
int TStickyBlock::Init() {
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = "StickyBlock";
    OType = OTYPE_STICKY_BLOCK;
    oldSize = size.Get();
    oldScaling = scaling.Get();

    startCentreAnimation();
    composePicture(size.Get());
    // Half sides, drawn in from the picture's edge so that bodies sink slightly into the border:
    // 64 x 64 pixels give 28.1 x 28, a box of 56.2 x 56. At the editor's minimum of 16 pixels the
    // half height is still 4, so the box never turns inside out there.
    b2Vec2 half(size.Get().x / 2.0f + 0.1f - 4.0f, size.Get().y / 2.0f - 4.0f);
    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, BLOCK_MASK);
    initSpacialCoordinates();
    return 1;
}

// Culling and drawing use `center`, so it has to follow a moving body before gravity is applied.
void TStickyBlock::Update() {
    if (!body || body->GetType() == b2_staticBody) return;
    center = body->GetPosition();
    applyLevelGravity(*this);
}

int TStickyBlock::ProcessContactPoint(const ContactPoint& point) {
    if (!point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other) return 0;
    // The first touch sticks at any speed, and only here does the sound play, so a resting body
    // does not repeat it.
    if (point.State == e_contactAdded) {
        stickAudio.PlayAudio(0);
        stickObject(*other);
    } else if (point.State == e_contactPersisted) {
        // A body that was woken while touching is caught again below the limit: at 29 m/s it is
        // put back to sleep, at 30 or more it may tear itself loose.
        const b2Body* otherBody = other->GetBody();
        if (otherBody && otherBody->GetLinearVelocity().Length() < STICK_SPEED) stickObject(*other);
    }
    return 0;
}

// Box2D clears a body's velocities and forces when it is put to sleep and then stops simulating
// it, gravity included. That is what holds it in place, with no joint to clean up, until something
// wakes it.
void TStickyBlock::stickObject(TB2Object& entity) {
    if (b2Body* stuck = entity.GetBody()) stuck->SetAwake(false);
}

void TStickyBlock::cullingBatch() {
    const EntityContext& context = entityContext();
    if (!(opacity.Get() > 0.0f || context.levelEditorActive)) return;
    // The selected block is queued even when off screen. Since `drawBefore` and `drawAfter` both
    // call `draw`, the pass chosen here only decides what it covers.
    if (TCS::frustrumCullingPolygon(center, shape, 1) || context.selectedEntity == this)
        addToDrawList(forefront.Get() == 1 ? DrawPass::After : DrawPass::Before);
}

void TStickyBlock::draw() {
    setOpacity(opacity.Get(), 3, 1);
    // Without a body the set angle is used. Both are negated because drawing turns the other way:
    // 30 degrees in the body is drawn as -30.
    const float angleDeg = body ? -body->GetAngle() * DEGREES_PER_RADIAN : -angle.Get();
    const float x = center.x * worldScaleX;
    const float y = center.y * worldScaleY;
    drawPicture(angleDeg, x, y);
    if (!entityContext().levelEditorActive) return;
    const float w = size.Get().x;
    const float h = size.Get().y;
    // The editor's tint and outline cover the full picture size, not the smaller collision box.
    TColor::applyBARGB(4, 0.25f, 200, 255, 100);
    drawCornerRect(-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f, 1, x, y, 0.0f, 0.0f);
    TColor::applyBARGB(4, 0.5f, 230, 255, 130);
    drawCornerRect(-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f, 0, x, y, 0.0f, 0.0f);
}

void TStickyBlock::moveObject(b2Vec2 positionMetres) {
    moveSizedBox(*this, size, positionMetres, MINIMUM_EDITOR_SIDE_PX);
}

void TStickyBlock::Resize(b2Vec2 deltaMetres) {
    resizeSizedBox(*this, size, oldSize, deltaMetres, MINIMUM_EDITOR_SIDE_PX);
}

void TStickyBlock::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    size.Add(4, SIZE_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    forefront.Add(8, 0);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    for (T_Skin* skin : skins())
        skin->Add(3, 0);
    addMaterialRows(*this);
    addWaterRows(*this);
    stickAudio.Add(5, 0);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
}
