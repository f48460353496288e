/*
 * Builds and runs a block that a motorised prismatic joint slides along its own axis between two
 * limits. `Init` makes the block body, the static anchor, the ramp tween and last the joint, which
 * needs both bodies; `Update` then copies the ramp's current value into the joint's motor speed.
 * `trigger` and `unTrigger` compare the running motor or ramp with the reference held in
 * `autoStart` or `reverseEngine`, and change either the motion or that reference. The slide is
 * reached through `joint()`, which may be null, so its users check it. The two concrete types
 * change defaults and kind, and the kill block adds a contact effect.
 */
#include "mechanisms/moving_block.hpp"

#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "mechanisms/body_gravity.hpp"
#include "mechanisms/inspector_groups.hpp"
#include "mechanisms/joint_units.hpp"
#include "mechanisms/sized_box.hpp"
#include "platform/gfx/draw2d.hpp"
#include "shell/core/program_settings.hpp"
#include "shell/draw/color.hpp"
#include "shell/draw/drawing_utils.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_fixture.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <numbers>

namespace {

constexpr std::uint16_t OBJECT_CATEGORY = 0x08;
// Everything but terrain polygons (0x80): the block passes through the ground.
constexpr std::uint16_t BLOCK_MASK = 0xFF7F;
// The size has no effect on play, since the anchor's fixture is a sensor with an empty mask.
constexpr float ANCHOR_RADIUS_PX = 8.0f;
constexpr float MAXIMUM_SIDE_PX = 480.0f;
constexpr float MINIMUM_EDITOR_SIDE_PX = 16.0f;
constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0f;
constexpr int POSITION_ROW = 7999990;
constexpr int SIZE_ROW = 7999992;
constexpr int SCALING_ROW = 7999993;
constexpr int ANGLE_ROW = 7999994;

std::string text(const char* key) {
    return localisedText(key);
}

} // namespace

// The base class is built first, so `centerSkin` already exists when `centreFrameSize()` is called
// here. With the fallback frame of 16 pixels the default size is 64 x 64, the smallest side 31.8,
// the largest 480 and the default travel 48.
TMovingBlock::TMovingBlock(const char* family)
    : TNineSliceBlock(family),
      size(this, 4.0f * centreFrameSize(),
           b2Vec2(2.0f * centreFrameSize().x - 0.2f, 2.0f * centreFrameSize().y - 0.2f),
           b2Vec2(MAXIMUM_SIDE_PX, MAXIMUM_SIDE_PX)),
      duration(this, 2000.0f, 0.0f, 100000.0f, "duration", text("duration")),
      pause(this, 1000.0f, 0.0f, 10000.0f, "pause", text("pause")),
      pingPong(this, 1, 0, 1, "pingPong", text("pingPong")),
      force(this, 2000.0f, -10000.0f, 10000.0f, "force", text("force")),
      uniformForce(this, 0, 0, 1, "uniformForce", text("uniformForce")),
      speed(this, 50.0f, 0.0f, 2048.0f, "speed", text("speed")),
      gravity(this, 1, 0, 1, "gravity", text("gravity")),
      translation(this, 3.0f * centreFrameSize().y, 0.0f, 10000.0f, "translation", text("translation")),
      reverseEngine(this, 0, 0, 1, "reverseEngine", text("reverseEngine")),
      autoStart(this, 1, 0, 1, "autoStart", text("autoStart")),
      triggerType(this, TRIGGER_NORMAL, 0, 4, "triggerType", "[TS] " + text("triggerType")),
      forefront(this, 0, 0, 1, "forefront", text("forefront")), cycleTween(TTween::New()) {
    // Defaults of inherited properties. The derived constructors run after this body, so a value
    // they set replaces the one given here.
    animationSpeed.Init(500, 0, 0);
    density.Init(0.4f, 0.0f, 0.0f);
    friction.Init(0.5f, 0.0f, 0.0f);
    restitution.Init(0.0f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.5f, 0.0f, 0.0f);
    shootFactor.Init(1.0f, 0.0f, 0.0f);
    splashFactor.Init(0.75f, 0.0f, 0.0f);
    buoyancyForce.Init(12.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(4, 0, 0);
    YBuoyancyAtom.Init(4, 0, 0);
}

// The body may rotate as far as its own definition goes, but the prismatic joint still holds its
// angle relative to the static anchor.
TKillBlock::TKillBlock() : TMovingBlock("KillBlock") {
    dangerLevel.Init(HIGH_DANGER, 0, 0);
    fixedRotation.Init(0, 0, 0);
}

int TKillBlock::objectKind() const {
    return OTYPE_KILL_BLOCK;
}

TPushBlock::TPushBlock() : TMovingBlock("PushBlock") {
    ungrippable.Init(1, 0, 0);
}

int TPushBlock::objectKind() const {
    return OTYPE_PUSH_BLOCK;
}

// The anchor is queued for destruction only in the world it was created in. If the main world has
// changed or is gone, the stored pointer no longer belongs to it and is just dropped. The world
// pointer is compared, never dereferenced through `m_anchorWorld`. Calling this without an anchor
// does no harm.
void TMovingBlock::releaseAnchor() {
    PhysicsWorld* world = PhysicsWorld::main();
    if (anchorBody && world && world == m_anchorWorld) world->destructionQueue().addBody(anchorBody);
    anchorBody = nullptr;
    anchorShape = nullptr;
    m_anchorWorld = nullptr;
}

void TMovingBlock::Remove() {
    // The joint goes with the bodies.
    prismaticJoint.forget();
    releaseAnchor();
    removeFromLevel();
    RemoveSuper();
    if (cycleTween) cycleTween->Remove();
    removePicture();
    // The properties declared by this class; the nine skins are removed by `removePicture`. A
    // property added to the class needs an entry here and in `inspectObject`.
    for (TOI* own : std::initializer_list<TOI*>{&size, &duration, &pause, &pingPong, &force, &uniformForce,
                                                &speed, &gravity, &translation, &reverseEngine, &autoStart,
                                                &triggerType, &forefront})
        own->Remove();
    // The fixture belongs to the body, so the pointer must not outlive it.
    shape = nullptr;
}

// Can be called again on a live block: the old joint reference, anchor and body are let go first
// and the definitions reset, so nothing from the previous build leaks into the new one. It relies
// on the virtual `elementName` and `objectKind`, so it must run on a finished object, not from the
// base constructor.
int TMovingBlock::Init() {
    prismaticJoint.forget();
    releaseAnchor();
    handBodyToDestruction();
    bodyDef = b2BodyDef();
    shapeDef.fixture = b2FixtureDef();
    anchorBodyDef = b2BodyDef();
    anchorShapeDef.fixture = b2FixtureDef();
    shape = nullptr;
    nodeName = elementName();
    OType = objectKind();
    oldSize = size.Get();
    oldScaling = scaling.Get();
    b2Vec2 half(size.Get().x / 2.0f, size.Get().y / 2.0f);

    startCentreAnimation();
    composePicture(size.Get());

    createBoxShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), angle.Get(), half, fixedRotation.Get(),
                   density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                   linearDamping.Get(), OBJECT_CATEGORY, 0, BLOCK_MASK);
    initSpacialCoordinates();

    // The anchor touches nothing: a static sensor with an empty mask.
    anchorShapeDef.fixture.isSensor = true;
    createCircleShape(this, anchorBody, anchorBodyDef, anchorShape, anchorShapeDef, Pos.Get(), 0.0f,
                      ANCHOR_RADIUS_PX, 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, OBJECT_CATEGORY, 0, 0);
    m_anchorWorld = anchorBody ? PhysicsWorld::main() : nullptr;

    // With `speed` 50 and the forward direction the ramp runs from -50 to 50. While the value is
    // negative the motor presses the block against the limit at its starting place; it moves off
    // once the value turns positive. The backward direction mirrors this, from 50 to -50.
    const float from = reverseEngine.Get() == 0 ? -speed.Get() : speed.Get();
    restartCycle(from, -from);
    // A joint needs both bodies. Without them the ramp still exists, and the methods that use the
    // joint find none.
    if (!body || !anchorBody) return 1;

    const float a = -angle.Get() * RADIANS_PER_DEGREE;
    b2PrismaticJointDef jointDef;
    // The poses at this moment become translation zero, so the block must still stand where it was
    // created. At angle 0 the axis is (0, 1), straight up; at 90 degrees `a` is -90 degrees and
    // the axis (-1, 0). The anchor is the first body and the block the second, so a positive
    // translation moves the block along the axis.
    jointDef.Initialize(anchorBody, body, body->GetWorldCenter(), b2Vec2(std::sin(a), std::cos(a)));
    const float travel = translation.Get() / pixelsPerMetreY;
    // Zero, the starting place, is one end in both directions: a travel of 3 m gives 0 to 3
    // forwards and -3 to 0 backwards. Sorting keeps the lower limit from exceeding the upper one,
    // as Box2D requires.
    const JointLimits limits =
        reverseEngine.Get() == 0 ? sortedLimits(0.0f, travel) : sortedLimits(-travel, 0.0f);
    jointDef.lowerTranslation = limits.lower;
    jointDef.upperTranslation = limits.upper;
    jointDef.enableLimit = true;
    const float maxForce = uniformForce.Get() == 1 ? force.Get() * body->GetMass() : force.Get();
    jointDef.maxMotorForce = absoluteMaximum(maxForce);
    // Holds just until `Update` writes the ramp's value over it.
    jointDef.motorSpeed = speed.Get();
    jointDef.enableMotor = autoStart.Get() == 1;
    if (PhysicsWorld* world = PhysicsWorld::main())
        prismaticJoint.hold(world->world().CreateJoint(&jointDef));
    return 1;
}

// Reuses the existing tween when there is one. The joint's limits and motor switch are left as
// they are, so a restart changes the course of the speed but not the reachable stretch.
void TMovingBlock::restartCycle(float from, float to) {
    if (!cycleTween) cycleTween = TTween::New();
    cycleTween->Initialize(platform::ObjectRef(this), {}, from, to, duration.Get(), pingPong.Get(), 0, 0, 1,
                           pause.Get());
}

b2PrismaticJoint* TMovingBlock::joint() const {
    return static_cast<b2PrismaticJoint*>(prismaticJoint.get());
}

bool TMovingBlock::motorOn() const {
    const b2PrismaticJoint* slide = joint();
    return slide && slide->IsMotorEnabled();
}

void TMovingBlock::setMotor(bool on) {
    if (b2PrismaticJoint* slide = joint()) {
        slide->EnableMotor(on);
        // A sleeping block must start moving when its motor comes on.
        if (on && body) body->SetAwake(true);
    }
}

float TMovingBlock::rampEnd() const {
    return cycleTween ? cycleTween->finish : 0.0f;
}

// The speed is written even while the motor is off, so a motor switched on later takes up the
// ramp's value of that moment rather than an old one.
void TMovingBlock::Update() {
    if (body && body->GetType() != b2_staticBody) {
        storeSpacialCoordinates();
        if (gravity.Get() == 1) applyLevelGravity(*this);
    }
    if (b2PrismaticJoint* slide = joint(); slide && cycleTween)
        slide->SetMotorSpeed(cycleTween->getCurrentValue());
}

// The ramp's end tells its direction. With `speed` 50 and `reverseEngine` 0 the reference ramp
// ends at 50, so the call restarts it from 50 to -50. The exact float comparison works because
// both ends come from `speed` by negation alone.
int TMovingBlock::trigger() {
    const float s = speed.Get();
    switch (triggerType.Get()) {
    case TRIGGER_NORMAL:
    case TRIGGER_SWITCH:
        if (autoStart.Get() == 0 && !motorOn())
            setMotor(true);
        else if (autoStart.Get() == 1 && motorOn())
            setMotor(false);
        break;
    case TRIGGER_REVERSE:
    case TRIGGER_REVERSE_SWITCH:
        if (reverseEngine.Get() == 0 && rampEnd() == s)
            restartCycle(s, -s);
        else if (reverseEngine.Get() == 1 && rampEnd() == -s)
            restartCycle(-s, s);
        break;
    default:
        break;
    }
    return 0;
}

int TMovingBlock::unTrigger() {
    const float s = speed.Get();
    switch (triggerType.Get()) {
    case TRIGGER_NORMAL:
        if (autoStart.Get() == 1 && !motorOn())
            setMotor(true);
        else if (autoStart.Get() == 0 && motorOn())
            setMotor(false);
        break;
    // The motor is left alone and the reference follows it. With `autoStart` 1, `trigger` stops
    // the motor and this sets `autoStart` to 0; the next `trigger` then sees 0 with the motor off
    // and starts it again.
    case TRIGGER_SWITCH:
        if (autoStart.Get() == 1 && !motorOn())
            autoStart.Set(0);
        else if (autoStart.Get() == 0 && motorOn())
            autoStart.Set(1);
        break;
    case TRIGGER_REVERSE:
        if (reverseEngine.Get() == 0 && rampEnd() == -s)
            restartCycle(-s, s);
        else if (reverseEngine.Get() == 1 && rampEnd() == s)
            restartCycle(s, -s);
        break;
    // Same idea for the direction: after `trigger` turned a 50 ramp to end at -50, `reverseEngine`
    // goes from 0 to 1, so the next `trigger` turns it back to end at 50.
    case TRIGGER_REVERSE_SWITCH:
        if (rampEnd() == s && reverseEngine.Get() == 1)
            reverseEngine.Set(0);
        else if (rampEnd() != s && reverseEngine.Get() == 0)
            reverseEngine.Set(1);
        break;
    default:
        break;
    }
    return 0;
}

int TKillBlock::ProcessContactPoint(const ContactPoint& point) {
    // Acting on the added state alone gives one reset per new contact, not one for each step the
    // touch lasts. Sensors are ignored, so a detection area reaching the block resets nobody.
    if (point.State != e_contactAdded || !point.shape2 || point.shape2->IsSensor()) return 0;
    auto* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!other) return 0;
    if (isPlayerKind(other->OType) || isCreatureKind(other->OType) || other->OType == OTYPE_GOLF_BALL)
        other->Reset();
    return 0;
}

void TMovingBlock::cullingBatch() {
    const EntityContext& context = entityContext();
    if (!(opacity.Get() > 0.0f || context.levelEditorActive)) return;
    // The selected block is listed even when its box is out of view, because its travel overlay
    // may still be visible.
    if (TCS::frustrumCullingPolygon(center, shape, 1) || context.selectedEntity == this)
        addToDrawList(forefront.Get() == 1 ? DrawPass::After : DrawPass::Before);
}

void TMovingBlock::draw() {
    float angleDeg = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    interpolateSpacialCoordinates(angleDeg, x, y);
    // Must come before `drawPicture`, which leaves the opacity to its caller.
    setOpacity(opacity.Get(), 3, 1);
    drawPicture(angleDeg, x, y);
    if (entityContext().levelEditorActive) drawEditorOverlay(angleDeg, x, y);
}

void TMovingBlock::drawEditorOverlay(float angleDeg, float x, float y) {
    const EntityContext& context = entityContext();
    const float w = size.Get().x;
    const float h = size.Get().y;
    platform::setTransform(angleDeg, context.zoomScaleX, context.zoomScaleY);
    TColor::applyBARGB(4, 0.25f, 200, 255, 100);
    drawCornerRect(-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f, 1, x, y, 0.0f, 0.0f);
    if (context.selectedEntity != this) return;
    // The travel along the block's up direction (screen y down), backwards with `reverseEngine`.
    const float travel = reverseEngine.Get() == 0 ? translation.Get() : -translation.Get();
    const float a = angle.Get() * RADIANS_PER_DEGREE;
    // The end point is worked out in screen pixels with the zoom already applied: at angle 0,
    // travel 48 and zoom 2 it lies 96 pixels above the block. The line is therefore drawn with an
    // identity transform and a width multiplied by hand; the block's transform is set again for
    // the rectangles at the end position.
    const float endX = x - std::sin(a) * travel * context.zoomScaleX;
    const float endY = y - std::cos(a) * travel * context.zoomScaleY;
    platform::setLineWidth(2.0f * context.zoomScaleX);
    TColor::applyBARGB(4, 0.5f, 130, 130, 255);
    platform::setTransform(0.0f, 1.0f, 1.0f);
    platform::drawLine(x, y, endX, endY);
    platform::setLineWidth(1.0f);
    platform::setTransform(angleDeg, context.zoomScaleX, context.zoomScaleY);
    TColor::applyBARGB(4, 0.15f, 130, 130, 255);
    drawCornerRect(-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f, 1, endX, endY, 0.0f, 0.0f);
    TColor::applyBARGB(4, 0.5f, 130, 130, 255);
    drawCornerRect(-w / 2.0f, -h / 2.0f, w / 2.0f, h / 2.0f, 0, endX, endY, 0.0f, 0.0f);
}

void TMovingBlock::moveObject(b2Vec2 positionMetres) {
    moveSizedBox(*this, size, positionMetres, MINIMUM_EDITOR_SIDE_PX);
}

void TMovingBlock::Resize(b2Vec2 deltaMetres) {
    resizeSizedBox(*this, size, oldSize, deltaMetres, MINIMUM_EDITOR_SIDE_PX);
}

void TMovingBlock::inspectObject() {
    name.Add(1, 0);
    life.Add(4, 0);
    Pos.Add(4, POSITION_ROW);
    size.Add(4, SIZE_ROW);
    angle.Add(4, ANGLE_ROW);
    scaling.Add(4, SCALING_ROW);
    for (const TOI* own : std::initializer_list<const TOI*>{
             &force, &uniformForce, &speed, &gravity, &pingPong, &duration, &pause, &translation,
             &reverseEngine, &triggerType, &autoStart, &forefront})
        own->Add(8, 0);
    opacity.Add(3, 0);
    animationSpeed.Add(3, 0);
    for (T_Skin* skin : skins())
        skin->Add(3, 0);
    addMaterialRows(*this);
    addWaterRows(*this);
    ungrippable.Add(7, 0);
    preventJump.Add(7, 0);
}
