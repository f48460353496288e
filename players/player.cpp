/*
 * Steers the golfer step by step: physics contacts record wall, slope, water and jump state, then
 * Update turns that state and the input tables into impulses and animation frames and clears the
 * per-step flags for the next round. The counter jumpTime and the mixed state-or-time value
 * shootTime carry a jump and a swing across steps, so the call order inside updateControl matters.
 * The body and its fixtures are built by Init, dropped by disable and rebuilt from the stored
 * definitions by enable. Reset starts a timer tween that calls deathAnimation and later
 * lifeAnimation by name.
 */
#include "players/player.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/emitter.hpp"
#include "entities/particles/particle.hpp"
#include "entities/team_table.hpp"
#include "entities/tweens/tween.hpp"
#include "mechanisms/jumper.hpp"
#include "platform/clock.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/reflect/text_convert.hpp"
#include "platform/reflect/type_builder.hpp"
#include "players/rolling_stones.hpp"
#include "shell/core/random.hpp"
#include "shell/files/xml_tools.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_world.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace {

// Collision masks of the body shape: everything, everything but balls, and while ghosting
// neither players nor balls.
constexpr std::uint16_t kMaskAll = 0xFFFF;
constexpr std::uint16_t kMaskNoBalls = 0xFFFD;
// Clears 0x02 for balls and 0x20, the category buildBody gives the body: 0xFFFF - 0x22 = 0xFFDD.
// Box2D needs both masks to agree, so one ghosting golfer is enough for two golfers to pass.
constexpr std::uint16_t kMaskGhosting = 0xFFDD;

bool noGravity() {
    return menuLevelParameters().noGravity != 0;
}

// Milliseconds as a float, to compare directly with shootTime, which holds either a state code
// such as 1.1 or a time.
float now() {
    return static_cast<float>(platform::millisecs());
}

// A number property of another entity by its node name (terrain damping, water jump time);
// `fallback` when the entity has none.
float propertyValue(const TB2Object& entity, std::string_view node, float fallback) {
    TOI* property = entity.findProperty(node);
    // A dynamic_cast of null yields null, so a missing node and a property of another type both
    // end at the fallback.
    if (auto* f = dynamic_cast<T_Float*>(property)) return f->Get();
    if (auto* i = dynamic_cast<T_Int*>(property)) return static_cast<float>(i->Get());
    return fallback;
}

// Null when the fixture belongs to no entity of this kind, as with the level's own ground; callers
// must accept that.
TB2Object* entityOfShape(const b2Fixture* fixture) {
    return dynamic_cast<TB2Object*>(BodyOwner::entityOf(fixture));
}

bool isKind(const TB2Object* entity, int kind) {
    return entity && entity->OType == kind;
}

} // namespace

// Leaves the player without fixtures and with an unconfigured power tween; Init does the rest once
// the properties have been read.
TPlayer::TPlayer()
    : initialDirection(this, 1, -1, 1, "direction", localisedText("direction")),
      speed(this, 34.0f, 0.0f, 1000.0f, "speed", localisedText("speed")),
      powerSpeed(this, 500.0f, 0.0f, 2000.0f, "powerSpeed", localisedText("powerSpeed")),
      maxPower(this, 135.0f, 0.0f, 1000.0f, "maxPower", localisedText("maxPower")),
      maxJump(this, 8, 0, 20, "maxJump", localisedText("maxJump")),
      jumpForce(this, 61.0f, 0.0f, 1000.0f, "jumpForce", localisedText("jumpForce")),
      slopeForce(this, 600.0f, 0.0f, 10000.0f, "slopeForce", localisedText("slopeForce")),
      dustParticleSettings(this, "Dust", "dustParticle", localisedText("dustParticle")),
      lifeEmitterName(this, "Seed", "lifeEmitterName", "[E] " + localisedText("lifeEmitter")),
      lifeParticleName(this, "Life", "lifeParticleName", "[P] " + localisedText("lifeParticle")),
      deathEmitterName(this, "Hypno", "deathEmitterName", "[E] " + localisedText("deathEmitter")),
      deathParticleName(this, "Skull", "deathParticleName", "[P] " + localisedText("deathParticle")),
      swingEmitterName(this, "Ring Swing", "swingEmitterName", "[E] " + localisedText("swingEmitter")),
      swingParticleName(this, "Swing Spark", "swingParticleName", "[P] " + localisedText("swingParticle")),
      jumpAudio(this, "Leap", 0.6f, SOUND_EFFECT, 0.875f, 1.25f, "jumpAudio", localisedText("jumpAudio")),
      jumpUnderwaterAudio(this, "Leap Underwater", 0.7f, SOUND_EFFECT, 0.875f, 1.25f, "jumpUnderwaterAudio",
                          localisedText("jumpUnderwaterAudio")),
      swingHitAudio(this, "Swing Hit", 0.8f, SOUND_EFFECT, 0.75f, 1.25f, "swinghitAudio",
                    localisedText("swingHitAudio")),
      swingMaxHitAudio(this, "Swing Max Hit", 0.85f, SOUND_EFFECT, 0.95f, 1.05f, "swingMaxHitAudio",
                       localisedText("swingMaxHitAudio")),
      lifeAudio(this, "Life", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "lifeAudio", localisedText("lifeAudio")),
      deathAudio(this, "Death", 1.0f, SOUND_EFFECT, 1.0f, 1.0f, "deathAudio", localisedText("death")),
      shootPause(this, 500, 300, 10000, "shootPause", localisedText("shootPause")),
      powerTween(TTween::New()) {
    // The golfer's own defaults of the inherited properties.
    name.Init("");
    life.Init(100, 0, 0);
    angle.Init(0.0f, 0.0f, 0.0f);
    opacity.Init(1.0f, 0.0f, 0.0f);
    scaling.Init(1.0f, 0.0f, 0.0f);
    animationSpeed.Init(600, 0, 0);
    fixedRotation.Init(1, 0, 0);
    density.Init(0.35f, 0.0f, 0.0f);
    friction.Init(0.25f, 0.0f, 0.0f);
    restitution.Init(0.0f, 0.0f, 0.0f);
    linearDamping.Init(0.0f, 0.0f, 0.0f);
    angularDamping.Init(0.0f, 0.0f, 0.0f);
    surfaceDamping.Init(0.9f, 0.0f, 0.0f);
    shootFactor.Init(5.0f, 0.0f, 0.0f);
    splashFactor.Init(1.25f, 0.0f, 0.0f);
    buoyancyForce.Init(-450.0f, 0.0f, 0.0f);
    XBuoyancyAtom.Init(0, 0, 0);
    YBuoyancyAtom.Init(0, 0, 0);
}

// Tweens may still aim at this object if it dies without a prior Remove, and would then call into
// freed memory.
TPlayer::~TPlayer() {
    if (powerTween) powerTween->Remove();
    TTween::removeTarget(this);
}

std::shared_ptr<TPlayer> TPlayer::Create(xmlNode* element, int n, const b2Vec2* position) {
    return createKind<TPlayer>(element, n, position);
}

void TPlayer::readOwnData(xmlNode* element) {
    // The number is an attribute of the element; the property keeps it within 1..4.
    if (xmlHasAttribute(element, "number")) number.Set(platform::textToInt(attributeText(element, "number")));
}

int TPlayer::Init() {
    // Fixtures die with their body, so both pointers are cleared right after it. This also lets
    // Init run again on a live player.
    releaseBody();
    shape = nullptr;
    sensorShape = nullptr;
    nodeName = "Player";
    OType = OTYPE_PLAYER;
    unRotable = 1;
    oldScaling = scaling.Get();

    setupDefaultName();
    // The skin has to be chosen before startAnimations, which dereferences the active skins, and
    // before buildBody, which takes the body size from the frame.
    setupDefaultSkin();
    shootingList.clear();
    shootTime = now();
    direction = initialDirection.Get();

    startAnimations();

    ResetPowerTween(0);
    golfBallHit = 0;
    refreshParPad(getNumber(), golfBallHit);
    buildBody();
    initSpacialCoordinates();
    return 1;
}

void TPlayer::startAnimations() {
    activeCharacterSkin->setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 0, 0);
    activeAimCursorEmptySkin->setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
    activeAimCursorFullSkin->setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
}

void TPlayer::createShapes() {
    shape = shapeDef.createFixture(body);
    sensorShape = sensorShapeDef.createFixture(body);
}

// Half sizes are in pixels. A missing skin counts as a 0 by 0 frame, and ensureMinimumSize may
// adjust both values before they shape anything. The definitions filled here are kept, because
// enable recreates the body from them.
void TPlayer::buildBody() {
    const std::shared_ptr<TSkin> skin = activeCharacterSkin->Get();
    const float frameW = skin ? static_cast<float>(skin->width) : 0.0f;
    const float frameH = skin ? static_cast<float>(skin->Height) : 0.0f;
    float hw = (frameW - shift.Get().x) * scaling.Get() / 2.0f;
    float hh = (frameH - shift.Get().y) * scaling.Get() / 2.0f;
    ensureMinimumSize(hw, hh);

    // A bevelled column much narrower than the frame. With hw = hh = 32 it spans x from -9.6 to
    // 9.6 and y from -32 at the head to 25.6 at the feet.
    vertices = {b2Vec2(-0.17f * hw, 0.8f * hh),  b2Vec2(-0.3f * hw, 0.67f * hh),
                b2Vec2(-0.3f * hw, -0.87f * hh), b2Vec2(-0.17f * hw, -hh),
                b2Vec2(0.17f * hw, -hh),         b2Vec2(0.3f * hw, -0.87f * hh),
                b2Vec2(0.3f * hw, 0.67f * hh),   b2Vec2(0.17f * hw, 0.8f * hh)};
    // The builder takes y up.
    std::array<b2Vec2, 8> up{};
    for (std::size_t i = 0; i < vertices.size(); ++i)
        up[i] = b2Vec2(vertices[i].x, -vertices[i].y);

    // The contact flags are rebuilt step by step, so a golfer at rest must stay awake: Box2D does
    // not update contacts between sleeping bodies.
    bodyDef.allowSleep = false;
    createPolygonShape(this, body, bodyDef, shape, shapeDef, Pos.Get(), 0.0f, up, fixedRotation.Get(),
                       density.Get(), friction.Get(), restitution.Get(), angularDamping.Get(),
                       linearDamping.Get(), 0x20, 0, bodyMask());
    if (!body) return;
    body->SetSleepingAllowed(false);

    // The shot sensor: what lies in it at the release is shot.
    sensorShapeDef.setAsBox(hw / 12.0f, hh / 12.0f);
    sensorShapeDef.fixture.isSensor = true;
    // Zero density keeps the sensor from adding mass, which would change the gravity force and the
    // effect of impulses.
    sensorShapeDef.fixture.density = 0.0f;
    sensorShapeDef.fixture.filter.categoryBits = 0x04;
    sensorShapeDef.fixture.filter.maskBits = 0xFFFF;
    sensorShapeDef.fixture.filter.groupIndex = 0;
    BodyOwner::entity(this).attachTo(sensorShapeDef.fixture);
    sensorShape = sensorShapeDef.createFixture(body);
    if (density.Get() != 0.0f) body->ResetMassData();
}

std::uint16_t TPlayer::bodyMask() {
    return menuLevelParameters().golfBallContact != 0 ? kMaskAll : kMaskNoBalls;
}

void TPlayer::Remove() {
    // Tweens aiming at the player (death and respawn, power) go with it.
    TTween::removeTarget(this);
    if (powerTween) powerTween->Remove();
    removeFromLevel();
    shape = nullptr;
    sensorShape = nullptr;
    shootingList.clear();
    TEmitter::RemoveEmitter(m_emitter);
    leavePlayerList();
}

// Runs after the contacts of the step have been delivered and consumes their flags. Without a
// body, as after disable, nothing happens at all.
void TPlayer::Update() {
    if (!body) return;
    storeSpacialCoordinates();
    // A dying golfer ignores the controls but is still slowed and still falls.
    if (death == 0)
        updateControl();
    else
        reduceVelocity(body->GetLinearVelocity());
    // The body is tested again because a shot inside updateControl may have released it.
    if (body && !noGravity()) {
        if (const TLayer* layer = entityContext().mainLayer) {
            const float m = body->GetMass();
            // Force is acceleration times mass, so golfers of any density fall alike. A layer
            // value of exactly -96 acts as -120; other values are used unchanged.
            float fy = layer->GravityY * m;
            if (layer->GravityY == -96.0f) fy *= 1.25f;
            body->ApplyForce(b2Vec2(layer->GravityX * m, fy), center, true);
        }
    }
    if (launchSteps > 0) --launchSteps;
    // Contacts and water set these afresh before the next update, drawn or not.
    resetFSM();
}

// Later calls override earlier ones where they pick an animation: running or standing first, then
// rising, falling, passing down, and the swing frames last of all.
void TPlayer::updateControl() {
    ghostingControl();
    processFSM();
    // Comes before shootControl so that objects queued by the contacts since the release are shot
    // before the shot state can move on.
    processShootingList();
    if (!body) return; // a shot may have killed the player
    shootControl();
    arcControl();
    jumpControl();
    // Read after jumpControl, so this step's jump impulse already shows in v.y. The calls below
    // share this one snapshot, even though reduceVelocity and moveControl change the body.
    const b2Vec2 v = body->GetLinearVelocity();
    reduceVelocity(v);
    moveControl(v);
    humpingControl(v);
    fallControl(v);
    passDownControl();
    // The swing frames after a shot: the last true test wins.
    const float t = shootTime;
    // With a pause of 500 ms that started 500 ms before t, frame 14 shows for the first 50 ms, 15
    // up to 100, 16 up to 150 and 17 up to 400. The small state codes 0, 1 and 1.1 fail all four
    // tests, so charging shows none of these frames.
    const float p = static_cast<float>(shootPause.Get());
    const float n = now();
    float frame = -1.0f;
    if (t - (p - 400.0f) > n) frame = 17.0f;
    if (t - (p - 150.0f) > n) frame = 16.0f;
    if (t - (p - 100.0f) > n) frame = 15.0f;
    if (t - (p - 50.0f) > n) frame = 14.0f;
    if (frame >= 0.0f) showFrame(frame);
    // Counts down once per step and goes below zero while the jump button stays held; bodyContact
    // relies on those negative values.
    jumpTime = noGravity() ? 0 : jumpTime - 1;
}

bool TPlayer::held(const ControlTable& table) const {
    return table[static_cast<std::size_t>(index())][kHeldColumn] != 0;
}

void TPlayer::processFSM() {
    // Any wall flag or any water depth is support; the depth is a depth, not a flag.
    const bool supported = againstUpWall != 0 || againstDownWall != 0 || againstLeftWall != 0 ||
                           againstRightWall != 0 || isUnderwater != 0.0f;
    if (supported) {
        isFlying = 0;
        flyingTimeStamp = 0.0f;
    } else {
        isFlying = 1;
        // Stamped once on leaving the last support and then left alone, so fallControl can measure
        // the whole time in the air.
        if (flyingTimeStamp == 0.0f) flyingTimeStamp = now();
    }
    isRunning = 0;
    if (noGravity()) {
        isFlying = 1;
        flyingTimeStamp = 0.0f;
    }
    // Left and right held together cancel out, which guarantees moveControl a direction of 1 or -1
    // while running.
    isRunning = held(inputLeft) != held(inputRight) ? 1 : 0;
}

void TPlayer::ghostingControl() {
    if (!shape) return;
    if (noGravity()) {
        ghosting = 0;
        return;
    }
    const std::size_t i = static_cast<std::size_t>(index());
    b2Filter filter = shape->GetFilterData();
    if (held(inputDown) || inputDownExtra[i] != 0) {
        ghosting = 1;
        // The mask is replaced just once per ghosting spell, since setting the filter makes Box2D
        // re-filter the contacts. A mask other than the two normal ones is left alone.
        if (filter.maskBits == kMaskAll || filter.maskBits == kMaskNoBalls) {
            filter.maskBits = kMaskGhosting;
            shape->SetFilterData(filter); // re-filters the shape's contacts
        }
    } else {
        ghosting = 0;
        if (filter.maskBits == kMaskGhosting) {
            // The definition still holds the mask from before ghosting, because the switch above
            // changes the live fixture alone.
            filter.maskBits = bodyFixtureDef().filter.maskBits;
            shape->SetFilterData(filter);
        }
    }
}

void TPlayer::passDownControl() {
    const std::size_t i = static_cast<std::size_t>(index());
    // Needs a double press of down and a one-sided contact reported since the last call.
    if (inputDown[i][kDoubleHitColumn] == 2 && touchOneSide == 1) {
        passDown = 1;
        retargetAnimation(27.0f, 29.99f);
    }
    // Not part of resetFSM, so it is consumed here; otherwise a platform already left could still
    // be passed down.
    touchOneSide = 0;
}

void TPlayer::jumpControl() {
    if (noGravity()) return;
    if (held(inputBtn1) && jumpDeny == 0) {
        if (isUnderwater != 0.0f)
            retargetAnimation(19.0f, 23.99f);
        else
            retargetAnimation(24.0f, 26.99f);
        // Impulses come on odd counts. Ground contact sets the count to 1, giving the take-off
        // impulse; leaving the ground then sets 8 by default, and holding the button adds impulses
        // at 7, 5, 3 and 1.
        if (jumpTime > 0 && jumpTime % 2 == 1) {
            if (jumpTime == 1) (isUnderwater != 0.0f ? jumpUnderwaterAudio : jumpAudio).PlayAudio(0);
            body->ApplyLinearImpulse(b2Vec2(0.0f, jumpForce.Get()), body->GetPosition(), true);
        }
    } else {
        // Letting go ends the jump for good: the count drops to 0, then -1, and pressing again in
        // mid-air finds no positive count until a new support sets one.
        jumpTime = 0;
    }
}

void TPlayer::moveControl(const b2Vec2& v) {
    const float anim = static_cast<float>(animationSpeed.Get());
    const bool underwater = isUnderwater != 0.0f;
    if (isRunning != 0) {
        if (underwater)
            restartAnimation(19.0f, 23.99f, anim * 1.75f);
        else
            restartAnimation(0.0f, 7.99f, anim);
        // Caps walking speed by withholding the impulse rather than by braking, so a golfer thrown
        // faster than speed keeps that motion here.
        if (std::fabs(v.x) < speed.Get()) {
            direction = (held(inputRight) ? 1 : 0) - (held(inputLeft) ? 1 : 0);
            // With speed 34 the impulse is 17 on the flat; a forceSlope of 60 makes it (34 + 60) /
            // 2 = 47. Holding up leaves the slope force out.
            float e = held(inputUp) ? static_cast<float>(direction) * speed.Get() / 2.0f
                                    : static_cast<float>(direction) * (speed.Get() + forceSlope) / 2.0f;
            // Used up at once, so the extra push ends unless a ground contact sets it again.
            forceSlope = 0.0f;
            // These flags come from ungrippable objects and the level boundary. Pushing into such
            // a wall would create friction that could hold the golfer up in the air.
            if (againstLeftWall == 1 && direction < 0) {
                e = 0.0f;
                againstLeftWall = 0;
            }
            if (againstRightWall == 1 && direction > 0) {
                e = 0.0f;
                againstRightWall = 0;
            }
            if (underwater) e /= 4.0f;
            body->ApplyLinearImpulse(b2Vec2(e, 0.0f), body->GetPosition(), true);
        }
    } else if (!noGravity()) {
        if (std::fabs(v.x) > 1.0f && !underwater)
            retargetAnimation(12.0f, 13.99f);
        else if (underwater)
            restartAnimation(19.0f, 23.99f, anim * 1.75f);
        else
            restartAnimation(8.05f, 11.95f, anim * 1.75f);
    }
    if (noGravity()) {
        const bool keyboardMouse = controlType[static_cast<std::size_t>(index())] == 5;
        const bool upDown = held(inputUp) || held(inputDown);
        // With control type 5, up and down move the golfer at any time; with other types they do
        // so only while button 1 is up.
        if ((keyboardMouse && upDown) || (!keyboardMouse && upDown && !held(inputBtn1))) {
            if (std::fabs(v.y) < speed.Get()) {
                const float dir = static_cast<float>((held(inputUp) ? 1 : 0) - (held(inputDown) ? 1 : 0));
                body->ApplyLinearImpulse(b2Vec2(0.0f, speed.Get() * dir / 2.0f), body->GetPosition(), true);
            }
        }
        if (underwater)
            restartAnimation(19.0f, 23.99f, anim * 1.75f);
        else
            restartAnimation(26.0f, 26.99f, anim);
    }
}

void TPlayer::humpingControl(const b2Vec2& v) {
    if (v.y > 0.0f && isFlying == 1 && isUnderwater == 0.0f) {
        if (noGravity())
            retargetAnimation(26.99f, 26.99f);
        else
            retargetAnimation(24.0f, 26.99f);
    }
}

void TPlayer::fallControl(const b2Vec2& v) {
    // The 250 ms delay keeps small bumps and steps from flashing the falling frames.
    if (v.y < 0.0f && isFlying == 1 && now() - flyingTimeStamp > 250.0f) retargetAnimation(27.0f, 29.99f);
}

void TPlayer::resetFSM() {
    isRunning = 0;
    isFlying = 0;
    isUnderwater = 0.0f;
    againstUpWall = againstDownWall = againstLeftWall = againstRightWall = 0;
}

// The normal points from the golfer to the ground, so flat ground has y = -1 and x = 0, which
// means no force. A y of -0.9 gives x = 0.1 and, with slopeForce 600 and divisor 1, a force of 60.
// While the jump button is held the previous force stays.
void TPlayer::setForceSlope(float normalY) {
    jumpDeny = 0;
    const float x = normalY + 1.0f;
    if (x > 0.0f && x < 0.3f) {
        if (!held(inputBtn1)) forceSlope = x * slopeForce.Get() / slopeForceDivisor();
    } else {
        forceSlope = 0.0f;
    }
}

// Non-solid contacts with special fields and one-sided platforms end here, so they neither support
// the golfer nor reach the shot sensor. A null entity passes.
bool TPlayer::contactPrelude(const ContactPoint& point, TB2Object* other) {
    if (isKind(other, OTYPE_SPECIAL_FIELD) && point.isSolid == 0) return false;
    if (other && other->oneSide != 0) {
        if (point.isSolid == 0) return false;
        if (point.State != e_contactRemoved) touchOneSide = 1;
    }
    return true;
}

void TPlayer::queueForShot(TB2Object* other) {
    if (!other || other == this) return;
    // The same object can be reported by several contacts before the queue is emptied; without
    // this test one swing would hit it repeatedly. Expired links lock to null and never match.
    for (const std::weak_ptr<TB2Object>& queued : shootingList)
        if (queued.lock().get() == other) return;
    shootingList.push_back(other->weak_from_this());
}

int TPlayer::ProcessContactPoint(const ContactPoint& point) {
    TB2Object* other = entityOfShape(point.shape2);
    if (!contactPrelude(point, other)) return 0;
    // The second test matters after disable, when sensorShape is null and must not match a null
    // shape.
    if (point.shape1 == sensorShape && sensorShape) {
        // The release queues what lies in front of the player.
        if (shootTime == SHOOT_FIRE && !point.shape2->IsSensor()) queueForShot(other);
        return 0;
    }
    if (point.shape1 != shape || !shape) return 0;
    bodyContact(point, other);
    return 0;
}

void TPlayer::bodyContact(const ContactPoint& point, TB2Object* other) {
    const int prevent = other ? other->preventJump.Get() : 0;
    const int ungrip = other ? other->ungrippable.Get() : 0;
    const bool water = isKind(other, OTYPE_WATER);
    // Water is the one sensor that goes on, since it has to support swimming jumps.
    if (point.shape2->IsSensor() && !water) return;

    if (isKind(other, OTYPE_GROUND_EDGES)) {
        setForceSlope(point.normal.y);
        groundVelocity = propertyValue(*other, "surfaceDamping", -1.0f);
    }
    const bool levelGround = BodyOwner::of(point.shape2->GetBody()).isWorldBoundary();
    if (ungrip != 0 || levelGround) {
        // Rounding lets a slanted contact count for both axes: a normal of (0.6, -0.8) sets the
        // right wall and the floor.
        const int rx = roundToInt(point.normal.x);
        if (rx == 1) againstRightWall = 1;
        if (rx == -1) againstLeftWall = 1;
    }
    const int ry = roundToInt(point.normal.y);
    if (ry == 1) againstUpWall = 1;
    // For the golfer a one-sided platform sets no floor flag, so processFSM reports flying there
    // unless something else supports him.
    if (ry == -1 && (oneSidedFloorCounts() || !(other && other->oneSide != 0))) againstDownWall = 1;

    if (auto* jumper = dynamic_cast<TJumper*>(other);
        jumper && point.shape2 == jumper->sensorShape && point.State != e_contactRemoved)
        launchSteps = 2;

    // Comes after the wall flags: an object that prevents jumping still blocks and supports, but
    // never refreshes the jump count.
    if (prevent != 0) return;
    if (water) {
        onGround(other, point);
    } else if (std::floor(point.normal.y) == -1.0f) {
        const bool platformLike = (other && other->oneSide != 0) || isKind(other, OTYPE_SPECIAL_FIELD);
        const int t = std::abs(jumpTime);
        // With maxJump 8, counts of 2 to 16 on either side of zero are ignored, so a held jump can
        // rise through a platform without being stopped by it. With the button released the count
        // is -1 and the landing is accepted.
        if (platformLike && t > 1 && t <= 2 * maxJump.Get()) return;
        onGround(other, point);
        if (!isKind(other, OTYPE_CHAIN) && !isKind(other, OTYPE_PUSH_BLOCK) && point.velocity.y > 20.0f)
            spreadDust(static_cast<int>(std::ceil(point.velocity.y)));
    }
}

// Touching a support arms the jump with a count of 1; leaving it loads the count for the held part
// of the jump.
void TPlayer::onGround(TB2Object* other, const ContactPoint& contact) {
    if (!body) return;
    const bool ball = isKind(other, OTYPE_GOLF_BALL) || isKind(other, OTYPE_BALL);
    if (contact.State == e_contactAdded || contact.State == e_contactPersisted) {
        if (jumpDeny != 0 || isKind(other, OTYPE_JUMPER) || isKind(other, OTYPE_ROUND_JUMPER)) return;
        if (!ball) {
            jumpTime = 1;
            // Stops the fall, except on a push block, where keepsFallOn objects, or while a
            // jumper's launch is still under way and would be cancelled.
            if (!isKind(other, OTYPE_PUSH_BLOCK) && !keepsFallOn(other) && launchSteps == 0)
                body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x, 0.0f));
        } else if (!held(inputBtn0)) {
            jumpTime = 1;
            body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x, 0.0f));
        }
        return;
    }
    if (!ball) {
        jumpTime = maxJump.Get();
        // Half is taken off after a jumper: 8 becomes 4, which leaves impulses at 3 and 1 instead
        // of four.
        if (isKind(other, OTYPE_JUMPER)) jumpTime -= maxJump.Get() / 2;
        if (isKind(other, OTYPE_ROUND_JUMPER)) jumpTime -= maxJump.Get() / 2;
        // Water brings its own count; without that property the fallback of 0 allows no further
        // impulses after leaving it.
        if (isKind(other, OTYPE_WATER)) jumpTime = static_cast<int>(propertyValue(*other, "jumpTime", 0.0f));
        if (isKind(other, OTYPE_PUSH_BLOCK)) {
            const b2Vec2 v = body->GetLinearVelocity();
            body->SetLinearVelocity(b2Vec2(v.x, v.y / 2.0f));
        }
    } else if (held(inputBtn1) && !held(inputBtn0)) {
        jumpTime = maxJump.Get();
    }
}

void TPlayer::spreadDust(int count) {
    const std::shared_ptr<TSkin> skin = bodySkin().Get();
    const std::shared_ptr<TParticleSettings> dust = dustParticleSettings.Get();
    if (!dust) return;
    const float w = (skin ? static_cast<float>(skin->width) : 0.0f) * scaling.Get() / 4.0f;
    const float h = (skin ? static_cast<float>(skin->Height) : 0.0f) * scaling.Get() / 2.0f;
    // A count of 40 gives two particles, at 18 and 36; below 18 there are none. World units become
    // pixels by the factor 12, with y flipped to point down.
    for (int i = 18; i <= count; i += 18)
        TParticle::SpawnParticle(*dust, center.x * 12.0f + randomFloat(-w, w), -center.y * 12.0f + h);
}

// Called again in each step with the same range, so a matching tween is left running; restarting
// it would hold the animation on its first frame.
void TPlayer::restartAnimation(float first, float last, double durationMs) {
    T_Skin& skin = *activeCharacterSkin;
    TTween* running = skin.animationTween.get();
    if (running && running->isListed() && running->begin == first && running->finish == last &&
        running->duration == durationMs)
        return;
    if (!skin.animationTween) skin.animationTween = TTween::New();
    skin.animationTween->Initialize(platform::ObjectRef(&skin), {"currentFrame"}, first, last, durationMs,
                                    TWEEN_LOOP, 0, 0, 1, 0.0);
}

// Changes the range but keeps the running tween's timing. The changed limits also make the next
// restartAnimation with another range start afresh.
void TPlayer::retargetAnimation(float first, float last) {
    if (TTween* running = activeCharacterSkin->animationTween.get()) {
        running->begin = first;
        running->finish = last;
    }
}

void TPlayer::showFrame(float frame) {
    // Equal limits make the tween yield one constant frame.
    retargetAnimation(frame, frame);
}

void TPlayer::setupDefaultName() {
    // The menu's name stands in for a name the level does not give; a name read from the
    // level's file is kept, so that saving writes it again.
    if (name.defaultValor.empty() && name.Get().empty()) name.Init(playerName(getNumber()));
    const float fontHeight = platform::textHeight(name.Get());
    nameHeight = fontHeight * 2.0f;
    nameWidth = platform::textWidth(name.Get()) / 2.0f;
}

// Once the shape pointers are null, ProcessContactPoint refuses late contacts and Update returns
// early.
void TPlayer::disable() {
    releaseBody();
    shape = nullptr;
    sensorShape = nullptr;
    // Nothing queued before the body went may be shot later.
    shootingList.clear();
    if (bodySkin().animationTween) bodySkin().animationTween->Stop();
    TLevel::refreshViewPort();
}

// Does nothing for a player that has a body. Without a physics world death is cleared but the
// player stays without one.
void TPlayer::enable() {
    if (body) return;
    death = 0;
    PhysicsWorld* world = PhysicsWorld::main();
    if (!world) return;
    // The ball-contact option holds for a respawned golfer as for a new one.
    bodyFixtureDef().filter.maskBits = bodyMask();
    body = world->world().CreateBody(&bodyDef);
    createShapes();
    if (density.Get() != 0.0f) body->ResetMassData();
    if (bodySkin().animationTween) bodySkin().animationTween->Play();
    setupDefaultSkin();
    setupDefaultName();
    TLevel::refreshViewPort();
}

void TPlayer::lifeAnimation() {
    death = 0;
    // Dropping and recreating the body gives the new life fresh fixtures and no leftover velocity;
    // movePlayer then has a body to place.
    disable();
    enable();
    movePlayer();
    TEmitter::setupEmitter(this, m_emitter, lifeEmitterName.Get(), lifeParticleName.Get());
    if (direction == 0) direction = randomInt(0, 1) == 0 ? -1 : 1;
    lifeAudio.PlayAudio(0);
    invulnerabilityTime = now() + invulnerability.Get();
}

void TPlayer::deathAnimation() {
    death = 1;
    shootingList.clear();
    T_Skin& skin = bodySkin();
    // Stopped first, since a running tween would overwrite the death frame set below.
    if (skin.animationTween) skin.animationTween->Stop();
    skin.currentFrame = static_cast<int>(deathFrame());
    TEmitter::setupEmitter(this, m_emitter, deathEmitterName.Get(), deathParticleName.Get());
    deathAudio.PlayAudio(0);
}

void TPlayer::Reset() {
    if (entityContext().levelEditorActive) {
        if (!body) enable();
        return;
    }
    // Keeps a deadly contact that lasts several steps from starting a second death tween.
    if (death == 1 || isInvulnerable()) return;
    // A player already without a body has nothing to die, so it reappears without the delay.
    if (!body) {
        lifeAnimation();
        return;
    }
    // Dying from now on: a second deadly contact in the same step changes nothing.
    death = 1;
    shootingList.clear();
    // Animates no field: it serves as a timer that calls methods by name, so renaming either
    // method breaks dying or respawning.
    TTween::Create(platform::ObjectRef(this), {}, 0.0f, 0.0f, DEATH_TWEEN_MS, TWEEN_PROGRESSIVE, 0, 0, 1, 0.0,
                   {"deathAnimation", "", "lifeAnimation"});
}

// Reached from every createKind call, so the flag makes the repeats harmless. The base type is
// registered first, and the rolling-stone type last because it builds on TPlayer.
void TPlayer::registerType() {
    static std::once_flag once;
    std::call_once(once, [] {
        TPlayerType::registerType();
        platform::registerType<TPlayer>("TPlayer")
            .base<TPlayerType>()
            .field("jumpTime", &TPlayer::jumpTime)
            .field("arcAngle", &TPlayer::arcAngle)
            .field("shootTime", &TPlayer::shootTime);
        platform::registerType<TRollingStones>("TRollingStones").base<TPlayer>();
    });
}
