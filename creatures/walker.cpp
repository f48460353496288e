/*
 * Gives the walking creatures their senses, contacts, jumps and drawing, with a rules row
 * switching features per type. Contacts fill the danger list, the golf ball spot and the wall
 * flags; helpers turn these into left, right and chase hints or slope figures for steering.
 * `Update` then casts the rays, runs the state machine and applies gravity, in that order. Physics
 * works in metres with y up, drawing in units of a twelfth of a metre with y down, and `way` is
 * the sign that mirrors impulses, rays and sprite.
 */
#include "creatures/walker.hpp"

#include "creatures/walker_states.hpp"
#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_settings.hpp"
#include "entities/tweens/tween.hpp"
#include "platform/gfx/draw2d.hpp"
#include "platform/gfx/image.hpp"
#include "players/golf_ball_type.hpp"
#include "players/player_type.hpp"
#include "shell/core/random.hpp"
#include "shell/physics/body_owner.hpp"
#include "shell/physics/contact_point.hpp"
#include "shell/physics/geometry.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kRadToDeg = 180.0f / b2_pi;

// Half extents of a box fixture's polygon, metres.
b2Vec2 boxHalfExtents(const b2Fixture* fixture) {
    b2Vec2 half(0.0f, 0.0f);
    // A missing or non-polygon fixture yields zero extents, which shrinks the rays of `cast3Ray`
    // to zero length.
    if (!fixture || fixture->GetType() != b2Shape::e_polygon) return half;
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    for (int i = 0; i < polygon->m_count; ++i) {
        half.x = std::max(half.x, std::fabs(polygon->m_vertices[i].x));
        half.y = std::max(half.y, std::fabs(polygon->m_vertices[i].y));
    }
    return half;
}

} // namespace

TWalker::TWalker(const WalkerRules& walkerRules)
    : rules(walkerRules), FS_PostGlobal(std::make_shared<TCreaturePostGlobal>()),
      FS_Pause(std::make_shared<TWalkerPause>()), FS_Walk(std::make_shared<TWalkerWalk>()),
      FS_Swim(std::make_shared<TWalkerSwim>()), FS_Fly(std::make_shared<TWalkerFly>()),
      FS_Jump(std::make_shared<TWalkerJump>()) {
    // These are addresses of this object's own members, so they hold only as long as the walker
    // stays where it is.
    parts.rays = {&downRay, &upRay, &topRay};
}

TWalker::~TWalker() = default;

// A property the type does not declare reads as 0.
float TWalker::value(const T_Float* property) const {
    return property ? property->Get() : 0.0f;
}

int TWalker::initWalker() {
    initDirection();
    return initCreature(rules.nodeName, rules.kind, rules.machineNumber);
}

// Sizes arrive in units and are divided by 12 into metres. With `hw` and `hh` at 12 and no shift,
// the box is set with 2 and 1, so it reaches further sideways than up. Zero density keeps the
// sensor from adding mass to the body.
void TWalker::buildSensors(float hw, float hh) {
    sensorShapeDef.setAsBox((2.0f * hw + sensorShift.x) / 12.0f, (hh + sensorShift.y) / 12.0f);
    sensorShapeDef.fixture.isSensor = true;
    sensorShapeDef.fixture.density = 0.0f;
    sensorShapeDef.fixture.filter.categoryBits = 0x10;
    sensorShapeDef.fixture.filter.maskBits = 0xFFFF;
    sensorShapeDef.fixture.filter.groupIndex = 0;
    BodyOwner::entity(this).attachTo(sensorShapeDef.fixture);
    sensorShape = sensorShapeDef.createFixture(body);
}

// Reuses the definition filled by `buildSensors`, which must therefore have run before.
void TWalker::recreateSensors() {
    sensorShape = body ? sensorShapeDef.createFixture(body) : nullptr;
}

// Drops the pointer without destroying a fixture. Contacts then match no sensor, as null shapes
// are turned away first.
void TWalker::forgetSensors() {
    sensorShape = nullptr;
}

void TWalker::buildMachine(TB2FSMMachine& machine) {
    machine.SetPostGlobalState(FS_PostGlobal, this, 1);
    machine.AddState(FS_Pause, this, 1, 1);
    machine.AddState(FS_Walk, this, 0, 1);
    machine.AddState(FS_Swim, this, 0, 1);
    // Same rule as the ray casting in `Update`: a type that does not jump has no jump state to
    // move to.
    if (rules.jumps) machine.AddState(FS_Jump, this, 0, 1);
    machine.AddState(FS_Fly, this, 0, 1);
}

void TWalker::clearOnEnable() {
    if (rules.clearsWallsOnEnable)
        resetFlags();
    else
        dangerList.clear();
}

void TWalker::onLife() {
    initDirection();
}

// A direction of 0, or no direction property, means a random side, so `way` never leaves here as
// 0.
void TWalker::initDirection() {
    way = props.direction ? props.direction->Get() : 0;
    if (way == 0) way = randomInt(0, 1) == 0 ? -1 : 1;
}

void TWalker::resetFlags() {
    TEnemyType::resetFlags();
    golfBallSpot.reset();
    againstUpWall = againstDownWall = againstLeftWall = againstRightWall = 0;
    jumpDeny = 0;
}

// Counts calls and, past the limit, starts a break in the chase. With `maxGolfBallCheck` at 2 the
// 121st call resets the count and moves `priorityTime` ahead by `maxGolfBallTime`;
// `spotGolfBallDirection` reports no chase until then.
void TWalker::tryGolfBallPriorities() {
    tryGolfBallPriority += 1;
    if (tryGolfBallPriority > maxGolfBallCheck * 60) {
        tryGolfBallPriority = 0;
        priorityTime = creatureNow() + maxGolfBallTime;
    }
}

// Only raises the flags, so the caller must zero them first; both end up set when dangers stand on
// either side. Links whose entity or body is gone are skipped.
void TWalker::spotDangerDirection(int& left, int& right) const {
    for (const EntityLink& link : dangerList) {
        const TB2Object* entity = link.get();
        if (!entity || !entity->body) continue;
        if (center.x <= entity->body->GetPosition().x)
            right = 1;
        else
            left = 1;
    }
}

// `chase` is overwritten, while `left` and `right` are only raised and keep what the caller had in
// them.
void TWalker::spotGolfBallDirection(int& left, int& right, int& chase) const {
    chase = creatureNow() > priorityTime ? 1 : 0;
    if (golfBallSpot && chase == 1) {
        if (center.x <= golfBallSpot->x)
            right = 1;
        else
            left = 1;
    }
}

// Clearing the velocity first makes the impulse alone decide the take-off. The drawn row divides
// both strengths: with 6 for each, the first row gives 2 up and 2.4 along `way`, the third the
// full 6 and 6.
void TWalker::jump() {
    if (!body) return;
    const float v = value(props.verticalJump);
    const float h = value(props.horizontalJump);
    static constexpr float kDivisors[6][2] = {{3.0f, 2.5f}, {2.0f, 1.5f}, {1.0f, 1.0f},
                                              {2.0f, 1.0f}, {1.0f, 1.5f}, {3.0f, 1.25f}};
    const int r = randomInt(0, 5);
    const float vertical = v / kDivisors[r][0];
    const float horizontal = h / kDivisors[r][1];
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->ApplyLinearImpulse(b2Vec2(static_cast<float>(way) * horizontal, vertical), body->GetPosition(),
                             true);
}

void TWalker::validAngle(float& slopeForce, float& slopeAngle, int clamp) {
    // Without a ground normal or a body both outputs keep the caller's values.
    if (!lastGroundNormal || !body) return;
    const float bodyAngleDeg = std::fmod(body->GetAngle() * kRadToDeg, 360.0f);
    const b2Vec2 n = *lastGroundNormal;
    // The normal points from the creature into the ground, so flat ground (0, -1) gives 0 degrees,
    // and (0.5, -0.87) gives about 30, ground rising to the right.
    const float groundAngle = 90.0f - std::atan2(-n.y, n.x) * kRadToDeg;
    const float maxStep = value(props.maxAngleStep);
    slopeAngle = groundAngle * static_cast<float>(way);
    // Multiplying by `way` made uphill positive. Only climbs below the limit get a push, growing
    // with the slope: 30 degrees with a limit of 45 and a multiplier of 3 gives 2. Downhill and
    // steeper ground give 0.
    slopeForce = (slopeAngle > 0.0f && slopeAngle < maxStep)
                     ? slopeAngle * value(props.slopeMultiplicator) / maxStep
                     : 0.0f;
    if (clamp != 1) return;
    slopeAngle = std::clamp(slopeAngle, -maxStep, maxStep);
    // The second `way` turns the clamped slope back into a world angle; the body is rotated only
    // when it leans more than `maxStep` away from it.
    const float g = slopeAngle * static_cast<float>(way);
    if (bodyAngleDeg < g - maxStep)
        body->SetTransform(center, (g - maxStep) / kRadToDeg);
    else if (bodyAngleDeg > g + maxStep)
        body->SetTransform(center, (g + maxStep) / kRadToDeg);
}

void TWalker::cast3Ray() {
    if (!body) return;
    const b2Vec2 half = boxHalfExtents(shape);
    const float ex = half.x;
    const float ey = half.y;
    const float l = rayCastLength * ey;
    const float w = static_cast<float>(way);
    const b2Vec2 head(0.0f, ey - 0.1f);
    topRay.Process(body->GetWorldPoint(head), body->GetWorldPoint(head + b2Vec2(0.0f, l)), 0);
    upRay.Process(body->GetWorldPoint(head), body->GetWorldPoint(head + b2Vec2(l * w, l / 2.0f)), 0);
    const b2Vec2 front((ex - 0.1f) * w, 0.0f);
    downRay.Process(body->GetWorldPoint(front), body->GetWorldPoint(front + b2Vec2(l / 2.0f * w, -l / 2.0f)),
                    0);
}

void TWalker::spreadDust(float amount) {
    if (!props.dustParticleSettings) return;
    const std::shared_ptr<TParticleSettings> dust = props.dustParticleSettings->Get();
    const std::shared_ptr<TSkin> skin = parts.skin ? parts.skin->Get() : nullptr;
    if (!dust || !skin) return;
    const float w = static_cast<float>(skin->width) * scaling.Get() / 4.0f;
    const float h = static_cast<float>(skin->Height) * scaling.Get() / 2.0f;
    // One particle per full 20 of `amount`: 45 gives two, anything under 20 none. They scatter
    // over the middle half of the sprite's width, at its lower edge.
    for (int k = 20; static_cast<float>(k) <= amount; k += 20)
        TParticle::SpawnParticle(*dust, center.x * 12.0f + static_cast<float>(randomDouble(-w, w)),
                                 -center.y * 12.0f + h);
}

void TWalker::Update() {
    if (!beginUpdate()) return;
    // Cast before the machine runs, so that the states judge this step's surroundings.
    if (rules.jumps) cast3Ray();
    if (FSM) FSM->UpdateMachine(0.0);
    applyGravity();
}

// Default for types without a capture rule; returning true ends the handling of that contact.
bool TWalker::caught(const ContactPoint&, TB2Object*) {
    return false;
}

bool TWalker::golfBallContact(const ContactPoint& point, TGolfBallType& ball) {
    // Only a newly begun contact counts, so a ball that stays in touch is not eaten or neutralised
    // again each step.
    const bool shot = ball.touchedByPlayer != 0 && point.State == e_contactAdded;
    if (rules.eatsShotBalls) {
        if (shot) {
            // Puts the counter at its limit, so the next `tryGolfBallPriorities` call starts the
            // break in the chase.
            tryGolfBallPriority = maxGolfBallCheck * 60;
            ball.Reset();
            if (props.crunchAudio) props.crunchAudio->PlayAudio(0);
            // Chewing.
            if (parts.skin) parts.skin->setAnimationTween(animationSpeed.Get(), 0, 1, TWEEN_LOOP, 0, 0, 1, 0);
            frameRange(0.0f, 1.9f);
        } else {
            priorityTime = creatureNow() + maxGolfBallTime;
        }
        return true;
    }
    if (rules.neutralisesShotBalls && shot) {
        tryGolfBallPriority = maxGolfBallCheck * 60;
        ball.resetGolfBallSettings();
        if (props.hitAudio) props.hitAudio->PlayAudio(0);
        return true;
    }
    return false;
}

// Balls and players come with `wallsAndDust` off: they can be stood on, but do not act as walls,
// raise dust or change the ground normal.
void TWalker::groundContact(const ContactPoint& point, TB2Object* other, bool otherIsBoundary,
                            bool wallsAndDust) {
    if (wallsAndDust) {
        if ((other && other->OType == OTYPE_GROUND_EDGES) || otherIsBoundary) lastGroundNormal = point.normal;
        const bool soft = other && (other->OType == OTYPE_CHAIN || other->OType == OTYPE_WATER);
        if (!soft) {
            // Rounding lets a slanted contact count twice: a normal of (0.7, -0.7) sets both the
            // right wall and the ground flag.
            const int nx = roundToInt(point.normal.x);
            if (nx == 1) againstRightWall = 1;
            if (nx == -1) againstLeftWall = 1;
            // `floor` accepts any normal with a downward part, so a shallow -0.2 can raise dust
            // although it does not count as ground below.
            if (std::floor(point.normal.y) == -1.0f && point.velocity.y > DUST_SPEED)
                spreadDust(std::ceil(point.velocity.y));
        }
    }
    const int ny = roundToInt(point.normal.y);
    if (ny == 1) againstUpWall = 1;
    if (ny == -1) {
        againstDownWall = 1;
        // The last ground contact handled decides; one without an entity leaves the value alone.
        if (other) jumpDeny = other->preventJump.Get();
    }
}

int TWalker::ProcessContactPoint(const ContactPoint& point) {
    if (death == 1 && !rules.handlesContactsWhileDead) return 0;
    if (!point.shape1 || !point.shape2) return 0;
    const BodyOwner owner = BodyOwner::of(point.shape2);
    TB2Object* other = dynamic_cast<TB2Object*>(owner.entity());
    auto* ball = dynamic_cast<TGolfBallType*>(other);
    auto* player = dynamic_cast<TPlayerType*>(other);

    // Sensor contacts only feed the danger list and the ball spot; returning here keeps things
    // merely near from counting as walls or ground.
    if (point.shape1 == sensorShape) {
        if (!other) return 0;
        const int sensitivity = parts.dangerSens ? parts.dangerSens->Get() : 0;
        const bool danger = other->dangerLevel.Get() > sensitivity || (player && rules.fleesPlayers) ||
                            (ball && rules.fleesBalls);
        // Contacts repeat while something stays in range, so each entity is listed once.
        if (danger && std::none_of(dangerList.begin(), dangerList.end(),
                                   [other](const EntityLink& link) { return link.refersTo(other); }))
            dangerList.emplace_back(other);
        if (ball && ball->body && rules.chasesBalls) golfBallSpot = ball->body->GetPosition();
        return 0;
    }
    // Only the body box feels the rest (the capture rabbit's platform does not).
    if (point.shape1 != shape) return 0;
    const bool water = other && other->OType == OTYPE_WATER;
    // Other sensors are passed through, but water must get by to reach `groundContact`.
    if (point.shape2->IsSensor() && !water) return 0;
    if (rules.scoresWhenCaught && caught(point, other)) return 0;

    if (ball) {
        golfBallContact(point, *ball);
        groundContact(point, other, false, false);
    } else if (player && rules.scoresWhenCaught) {
        groundContact(point, other, false, false);
    } else {
        groundContact(point, other, owner.isWorldBoundary(), true);
    }
    return 0;
}

void TWalker::drawCreature() {
    if (!parts.skin) return;
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    if (context.levelEditorActive) parts.skin->currentFrame = 0;
    // A `way` of 0 would scale the sprite to no width; -1 mirrors it.
    if (way == 0) way = 1;
    const float s = scaling.Get();
    const float angleDeg = body ? body->GetAngle() * kRadToDeg : 0.0f;
    // The angle is negated because the screen's y axis runs opposite to the physics one.
    platform::setTransform(-angleDeg, s * static_cast<float>(way), s);
    if (const std::shared_ptr<TSkin> image = parts.skin->Get(); image && image->image)
        platform::drawImage(*image->image, center.x * 12.0f * context.zoomScaleX,
                            center.y * -12.0f * context.zoomScaleY, parts.skin->getCurrentFrame());
}
