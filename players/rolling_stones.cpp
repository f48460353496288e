/*
 * Turns the golfer into a rolling circle with a larger sensor circle around it for shots.
 * buildBody fills both circle definitions and creates their fixtures; createShapes can later
 * repeat the fixtures from the same definitions. Each control step runs through updateControl in a
 * fixed order, while ProcessContactPoint sorts contacts by fixture and category into a win, a shot
 * candidate or an ordinary body contact.
 */
#include "players/rolling_stones.hpp"

#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/entity_text.hpp"
#include "entities/level_parameters.hpp"
#include "entities/object_kind.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "shell/level/level.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/cs.hpp"
#include "shell/physics/physics_builders.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

TRollingStones::TRollingStones()
    : hitAudio(this, "Rock Falling", 0.125f, SOUND_EFFECT, 0.75f, 1.5f, "hitAudio",
               localisedText("hitAudio")) {
    jumpForce.Init(80.0f, 0.0f, 1000.0f);
    jumpAudio.Init("Leap", 0.6f, SOUND_EFFECT, 0.925f, 1.25f);
    scaling.Init(0.85f, 0.0f, 0.0f);
    animationSpeed.Init(500, 0, 0);
    fixedRotation.Init(0, 0, 0);
    density.Init(0.56f, 0.0f, 0.0f);
    surfaceDamping.Init(0.908f, 0.0f, 0.0f);
}

std::shared_ptr<TRollingStones> TRollingStones::Create(xmlNode* element, int n, const b2Vec2* position) {
    return createKind<TRollingStones>(element, n, position);
}

int TRollingStones::Init() {
    const int made = TPlayer::Init();
    unRotable = 0; // the editor may turn the boulder
    return made;
}

// The tweens go to the wrappers active at this moment; a wrapper that becomes active later gets
// none from this call.
void TRollingStones::startAnimations() {
    for (T_Skin* skin : {activeRollingStonesSkin, activeAimCursorEmptySkin, activeAimCursorFullSkin})
        skin->setAnimationTween(animationSpeed.Get(), 0, -1, TWEEN_LOOP, 0, 0, 1, 0);
}

void TRollingStones::buildBody() {
    const std::shared_ptr<TSkin> skin = activeRollingStonesSkin->Get();
    const float frameW = skin ? static_cast<float>(skin->width) : 0.0f;
    // Radius in pixels: a 50 pixel frame with shift 2 and scaling 0.85 gives 48 * 0.85 / 2 = 20.4.
    // Without a skin the width counts as 0 and the minimum below applies.
    float r = (frameW - shift.Get().x) * scaling.Get() / 2.0f;
    bodyDef.allowSleep = false;
    createCircleShape(this, body, bodyDef, shape, bodyCircleDef, Pos.Get(), 0.0f, r, fixedRotation.Get(),
                      density.Get() * 2.5f, friction.Get(), restitution.Get(), angularDamping.Get(),
                      linearDamping.Get(), 0x20, 0, bodyMask());
    if (!body) return;
    body->SetSleepingAllowed(false);
    // Built from raw frame, shift and scaling: the builders' minimum radius holds here too.
    if (!(r >= 2.0f)) r = 2.0f;
    // Pixels to metres: a radius of 20.4 gives 2.5 * 20.4 / 12 = 4.25; the minimum of 2 gives
    // about 0.42.
    sensorCircleDef.circle.m_radius = 2.5f * r / 12.0f;
    sensorCircleDef.circle.m_p.SetZero();
    sensorCircleDef.fixture.isSensor = true;
    // The sensor covers 6.25 times the body's area; density 0 keeps that from adding mass.
    sensorCircleDef.fixture.density = 0.0f;
    // The sensor accepts every category, but the other fixture's mask must also contain 0x04. A
    // round target's 0xFF23 does not, so only the body can reach one.
    sensorCircleDef.fixture.filter.categoryBits = 0x04;
    sensorCircleDef.fixture.filter.maskBits = 0xFFFF;
    sensorCircleDef.fixture.filter.groupIndex = 0;
    // Box2D copies the user data when the fixture is created, so the owner must be attached before
    // createFixture.
    BodyOwner::entity(this).attachTo(sensorCircleDef.fixture);
    sensorShape = sensorCircleDef.createFixture(body);
    if (density.Get() != 0.0f) body->ResetMassData();
}

// Needs a live body and definitions already filled by buildBody; neither is checked here.
void TRollingStones::createShapes() {
    shape = bodyCircleDef.createFixture(body);
    sensorShape = sensorCircleDef.createFixture(body);
}

void TRollingStones::updateControl() {
    ghostingControl();
    processFSM();
    processShootingList();
    if (!body) return; // a shot may have killed the player
    shootControl();
    arcControl();
    jumpControl();
    // Read once, before damping: moveControl gets this same copy even though reduceVelocity may
    // have slowed the body in between.
    const b2Vec2 v = body->GetLinearVelocity();
    reduceVelocity(v);
    moveControl(v);
    passDownControl();
    jumpTime = menuLevelParameters().noGravity != 0 ? 0 : jumpTime - 1;
}

void TRollingStones::passDownControl() {
    const std::size_t i = static_cast<std::size_t>(index());
    if (inputDown[i][kDoubleHitColumn] == 2 && touchOneSide == 1) passDown = 1;
}

bool TRollingStones::keepsFallOn(const TB2Object* other) const {
    return other && isPlayerKind(other->OType);
}

int TRollingStones::ProcessContactPoint(const ContactPoint& point) {
    TB2Object* other = dynamic_cast<TB2Object*>(BodyOwner::entityOf(point.shape2));
    if (!contactPrelude(point, other)) return 0;
    // The null tests stop a missing fixture from matching a null shape1.
    const bool own = (point.shape1 == shape && shape) || (point.shape1 == sensorShape && sensorShape);
    if (!own) return 0;
    // Tested before the sensor branch, so a goal touched by the shot sensor counts as well as one
    // touched by the body.
    if (point.shape2->GetFilterData().categoryBits == GOAL_CATEGORY) {
        // Reaching a cup floor or a round target wins for this player.
        TLevel::gameWin(getNumber());
        return 0;
    }
    // Sensor contacts end here, so something merely within reach neither rings nor reaches
    // bodyContact. They are queued only while the shot fires.
    if (point.shape1 == sensorShape) {
        if (shootTime == SHOOT_FIRE) queueForShot(other);
        return 0;
    }
    // Only a new contact can ring, so steady rolling stays quiet; a speed of exactly 10 is still
    // silent.
    if (point.State == e_contactAdded && point.velocity.Length() > MINIMUM_HIT_VELOCITY) playHit();
    bodyContact(point, other);
    return 0;
}

void TRollingStones::cullingBatch() {
    if (!prepareCulling()) return;
    if (shape && TCS::frustrumCullingCircle(center, shape) != 0) addToDrawList(DrawPass::Normal);
}

void TRollingStones::draw() {
    setDrawState();
    T_Skin& skin = *activeRollingStonesSkin;
    float drawAngle = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    interpolateSpacialCoordinates(drawAngle, x, y);
    const float s = scaling.Get();
    platform::setTransform(drawAngle, s, s);
    if (const std::shared_ptr<TSkin> image = skin.Get(); image && image->image)
        platform::drawImage(*image->image, x, y, skin.getCurrentFrame());

    if (!entityContext().levelEditorActive) {
        const std::size_t i = static_cast<std::size_t>(index());
        platform::setTransform(static_cast<float>(arcAngle), s, s);
        const bool ng = menuLevelParameters().noGravity != 0;
        // Control type 5 aims while the primary mouse button is down. The others use keys, and
        // without gravity up and down give way to the second button; an analog aim also shows the
        // cursor with no key held.
        const bool keys = controlType[i] == 5 ? mousePrimaryDown != 0
                          : ng                ? (held(inputBtn1) || held(inputBtn0))
                                              : (held(inputUp) || held(inputDown) || held(inputBtn0));
        if (keys || (controlType[i] != 5 && analogAim[i] != kNoAnalogAim)) drawCursor(x, y, 0.0f);
    }

    drawName(x, y);
}

std::vector<const TOI*> TRollingStones::soundRows() {
    std::vector<const TOI*> rows = TPlayer::soundRows();
    rows.insert(rows.begin(), &hitAudio);
    return rows;
}
