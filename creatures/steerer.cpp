/*
 * Moves a creature that flies or swims freely. Each Update turns the body along its velocity,
 * casts the feeler rays and then advances the state machine, while steer, chase, Jump and flop
 * supply the moves. ProcessContactPoint runs beside this and records what the body and its sensor
 * touch: the ball position and time it stores decide whether steer wanders or chase pulls. The
 * aquatic rule decides which medium is home, and a subclass must have filled props and parts
 * before initSteerer runs.
 */
#include "creatures/steerer.hpp"

#include "creatures/steerer_states.hpp"
#include "entities/assets/skin.hpp"
#include "entities/entity_context.hpp"
#include "entities/object_kind.hpp"
#include "entities/particles/particle.hpp"
#include "entities/particles/particle_settings.hpp"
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

// Takes the largest absolute vertex coordinate on each axis, so corners at (1, 0.5) and (-1, -0.5)
// give (1, 0.5). This is the true half size only for a box centred on the body origin. A missing
// or non-polygon fixture gives zero, which shrinks the front rays to points.
b2Vec2 boxHalfExtents(const b2Fixture* fixture) {
    b2Vec2 half(0.0f, 0.0f);
    if (!fixture || fixture->GetType() != b2Shape::e_polygon) return half;
    const auto* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
    for (int i = 0; i < polygon->m_count; ++i) {
        half.x = std::max(half.x, std::fabs(polygon->m_vertices[i].x));
        half.y = std::max(half.y, std::fabs(polygon->m_vertices[i].y));
    }
    return half;
}

void setupSensorCircle(CircleDef& def, float radiusMetres, std::uint16_t mask, TSteerer* owner) {
    def.circle.m_radius = radiusMetres;
    def.circle.m_p.SetZero();
    // A sensor reports contacts without pushing anything, and zero density keeps the circle from
    // adding mass to the body.
    def.fixture.isSensor = true;
    def.fixture.density = 0.0f;
    def.fixture.filter.categoryBits = 0x04;
    def.fixture.filter.maskBits = mask;
    def.fixture.filter.groupIndex = 0;
    // Ties the fixture to its creature, so that BodyOwner can lead from a touched shape back to
    // the entity.
    BodyOwner::entity(owner).attachTo(def.fixture);
}

} // namespace

TSteerer::TSteerer(const SteererRules& steererRules)
    : rules(steererRules), FS_PostGlobal(std::make_shared<TCreaturePostGlobal>()),
      FS_Pause(std::make_shared<TSteererPause>()), FS_Walk(std::make_shared<TSteererWalk>()),
      FS_Jump(std::make_shared<TSteererJump>()) {
    // Both kinds use the same state ids; only the behaviour behind them is swapped. A fish cruises
    // in STATE_SWIM and drifts in STATE_FLY, a flyer the reverse. The ray list must match
    // castRays, which processes topRay only for aquatic creatures.
    if (rules.aquatic) {
        FS_Swim = std::make_shared<TSteererCruise>(STATE_SWIM);
        FS_Fly = std::make_shared<TSteererAdrift>(STATE_FLY);
        parts.rays = {&topRay, &frontLeftRay, &frontRightRay};
    } else {
        FS_Swim = std::make_shared<TSteererAdrift>(STATE_SWIM);
        FS_Fly = std::make_shared<TSteererCruise>(STATE_FLY);
        parts.rays = {&frontLeftRay, &frontRightRay};
    }
}

TSteerer::~TSteerer() = default;

// Here isUnderwater is a depth, not a flag: 0 means out of the water, and chase compares it with
// surfaceJump.
bool TSteerer::inOwnMedium() const {
    return rules.aquatic ? isUnderwater != 0.0f : isUnderwater == 0.0f;
}

int TSteerer::initSteerer() {
    const int result = initCreature(rules.nodeName, rules.kind, rules.machineNumber);
    // Must follow initCreature, since without a body randomizeDirection does nothing.
    randomizeDirection();
    return result;
}

// The sizes are multiples of the half width hw, and 12 pixels make one metre: hw 24 with
// sensorSize 7 gives a radius of 14 metres. The height plays no part.
void TSteerer::buildSensors(float hw, float) {
    setupSensorCircle(sensorShapeDef, hw * value(props.sensorSize) / 12.0f, 0xFFFF, this);
    sensorShape = sensorShapeDef.createFixture(body);
    // The mask 0xFF03 leaves out the category bits 0x04 to 0x80, among them 0x04, the category of
    // these sensor circles themselves.
    setupSensorCircle(obstacleSensorShapeDef, hw * value(props.obstacleSensorSize) / 12.0f, 0xFF03, this);
    obstacleSensorShape = obstacleSensorShapeDef.createFixture(body);
}

// Uses the definitions kept from buildSensors, so a size property changed since then has no effect
// here.
void TSteerer::recreateSensors() {
    sensorShape = body ? sensorShapeDef.createFixture(body) : nullptr;
    obstacleSensorShape = body ? obstacleSensorShapeDef.createFixture(body) : nullptr;
}

// Only drops the pointers and destroys nothing. ProcessContactPoint compares fixtures with them,
// so they must not outlive the fixtures.
void TSteerer::forgetSensors() {
    sensorShape = nullptr;
    obstacleSensorShape = nullptr;
}

void TSteerer::buildMachine(TB2FSMMachine& machine) {
    machine.SetPostGlobalState(FS_PostGlobal, this, 1);
    machine.AddState(FS_Pause, this, 1, 1);
    machine.AddState(FS_Walk, this, 0, 1);
    machine.AddState(FS_Swim, this, 0, 1);
    machine.AddState(FS_Jump, this, 0, 1);
    machine.AddState(FS_Fly, this, 0, 1);
}

void TSteerer::clearOnEnable() {
    resetFlags();
    randomizeDirection();
}

// Draws each component from -2 to 2, both ends included. As (0, 0) is among the results, a
// creature may also start at rest.
void TSteerer::randomizeDirection() {
    if (!body) return;
    const float vx = static_cast<float>(randomInt(-2, 2));
    const float vy = static_cast<float>(randomInt(-2, 2));
    body->SetLinearVelocity(b2Vec2(vx, vy));
}

void TSteerer::resetFlags() {
    TEnemyType::resetFlags();
    golfBallSpot.reset();
    // Lifts the ban on chasing that the sight of a golf hole puts in place.
    golfBallPriority = 1;
    againstDownWall = 0;
    jumpDeny = 0;
}

// Spawns one particle for each full DUST_STEP in amount, so a smaller amount gives none. They
// appear along the lower edge of the scaled skin, within the middle half of its width.
void TSteerer::spreadDust(float amount) {
    if (!props.dustParticleSettings) return;
    const std::shared_ptr<TParticleSettings> dust = props.dustParticleSettings->Get();
    const std::shared_ptr<TSkin> skin = parts.skin ? parts.skin->Get() : nullptr;
    if (!dust || !skin) return;
    const float w = static_cast<float>(skin->width) * scaling.Get();
    const float h = static_cast<float>(skin->Height) * scaling.Get();
    for (int k = DUST_STEP; static_cast<float>(k) <= amount; k += DUST_STEP)
        TParticle::SpawnParticle(*dust,
                                 12.0f * center.x + static_cast<float>(randomDouble(-w / 4.0f, w / 4.0f)),
                                 -12.0f * center.y + h / 2.0f);
}

// With half extents (1, 0.5) and rayCastLength 4, l is 3, and frontLeftRay runs in body
// coordinates from (1, -0.5) to (4, -1), slightly outwards. The reach is ex times l, so doubling
// ex makes it four times as long. The top ray ignores the body's rotation: it lies 3 metres above
// the centre and rises slightly.
void TSteerer::castRays() {
    if (!body) return;
    const b2Vec2 half = boxHalfExtents(shape);
    const float ex = half.x;
    const float ey = half.y;
    const float l = ex * rules.rayCastLength * 0.75f;
    if (rules.aquatic) topRay.Process(center + b2Vec2(-l, 3.0f), center + b2Vec2(l, 3.25f), 0);
    const b2Vec2 a = body->GetWorldPoint(b2Vec2(ex, -ey));
    frontLeftRay.Process(a, a + body->GetWorldVector(b2Vec2(ex * l, -ey)), 0);
    const b2Vec2 b = body->GetWorldPoint(b2Vec2(ex, ey));
    frontRightRay.Process(b, b + body->GetWorldVector(b2Vec2(ex * l, ey)), 0);
}

void TSteerer::sing() {
    const int r = randomInt(0, 4);
    // A draw of 4 plays nothing, and so does an empty slot, so not each jump has a chirp.
    if (r < 4 && props.chirps[static_cast<std::size_t>(r)])
        props.chirps[static_cast<std::size_t>(r)]->PlayAudio(0);
}

// Picks one of six mixes of the two jump properties. With the fish defaults, 60 and 45, the first
// gives 20 up and 15 across, the last 20 and 20. These are impulses, so a heavier body leaves more
// slowly.
void TSteerer::Jump() {
    if (!body) return;
    const float v = value(props.verticalJump);
    const float h = value(props.horizontalJump);
    float vertical = 0.0f;
    float horizontal = 0.0f;
    switch (randomInt(0, 5)) {
    case 0:
        vertical = v / 3.0f;
        horizontal = h / 3.0f;
        break;
    case 1:
        vertical = v / 1.5f;
        horizontal = h / 1.5f;
        break;
    case 2:
        vertical = v;
        horizontal = h;
        break;
    case 3:
        // Here the height also comes from horizontalJump, which makes a flat leap: 22.5 up and 45
        // across for the fish defaults.
        vertical = h / 2.0f;
        horizontal = h;
        break;
    case 4:
        vertical = v;
        horizontal = h / 1.8f;
        break;
    default:
        vertical = v / 3.0f;
        horizontal = h / 2.25f;
        break;
    }
    // The sign of the cosine tells which way the body faces: a heading of 170 degrees gives -1, so
    // it leaps to the left.
    const float c = std::cos(std::fmod(body->GetAngle() * kRadToDeg, 360.0f) / kRadToDeg);
    const float dir = c > 0.0f ? 1.0f : (c < 0.0f ? -1.0f : 0.0f);
    // Clearing the old velocity makes the leap depend on the draw alone, not on how fast the
    // creature was moving.
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->ApplyLinearImpulse(b2Vec2(dir * horizontal, vertical), body->GetPosition(), true);
    if (props.jumpAudio) props.jumpAudio->PlayAudio(0);
    if (!rules.aquatic) sing();
    frameRange(0.0f, 0.0f);
}

// A hop that ignores the heading: side may be -1, 0 or 1, and 0 goes straight up. With the fish
// defaults the impulse is 15 to 60 up and 15 to 45 sideways.
void TSteerer::flop() {
    if (!body) return;
    const float vj = value(props.verticalJump);
    const float hj = value(props.horizontalJump);
    const float v = static_cast<float>(randomInt(static_cast<int>(vj / 4.0f), static_cast<int>(vj)));
    const float h = static_cast<float>(randomInt(static_cast<int>(hj / 3.0f), static_cast<int>(hj)));
    const float side = static_cast<float>(randomInt(-1, 1));
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->ApplyLinearImpulse(b2Vec2(side * h, v), body->GetPosition(), true);
    if (props.jumpAudio) props.jumpAudio->PlayAudio(0);
}

// Plans the next random turn instead of starting it. For a fish at time 10000 it begins between
// 12000 and 15000. randomTurnGapMax must not be below 2000, the fixed lower end of the draw.
void TSteerer::resetTurnDirection() {
    const float now = creatureNow();
    turnDirection = randomInt(0, 1);
    turnDuration = static_cast<float>(randomInt(rules.randomTurnMin, rules.randomTurnMax));
    turnTime = now + static_cast<float>(randomInt(2000, rules.randomTurnGapMax));
}

void TSteerer::steer() {
    if (!body) return;
    const float now = creatureNow();
    const b2Vec2 v = body->GetLinearVelocity();
    // Read once, in degrees, so the thrust at the end still follows the heading from before any
    // turn made in this call.
    const float theta = body->GetAngle() * kRadToDeg;
    const float damping = airDamping.Get();
    body->SetAngularVelocity(body->GetAngularVelocity() * damping);

    // While this holds, the wandering below is skipped and only the damping and thrust remain,
    // leaving the direction to chase.
    const bool chasing = golfBallSpot && golfBallTime + maxGolfBallTime > now;
    if (!chasing) {
        // After a chase runs out there is a pause of 0.3 times its length, then the window opens
        // anew. With golfBallTime 5000 and maxGolfBallTime 10000 the chase ends at 15000 and can
        // resume just after 18000.
        if (now > golfBallTime + 1.3f * maxGolfBallTime) golfBallTime = now;
        if (blocked(frontLeftRay) && blocked(frontRightRay)) {
            // Both ways shut: back off at a quarter of the speed, at most once a second.
            if (now > backwardTime) {
                backwardTime = now + 1000.0f;
                body->SetLinearVelocity(-0.25f * v);
            }
        } else {
            const float m = value(props.steeringForce);
            // This ray starts on the negative y side of the body, so adding m to the angle turns
            // away from the obstacle; the other ray is the mirror case.
            if (blocked(frontLeftRay)) {
                turnDirection = 1;
                turnDuration = static_cast<float>(randomInt(rules.blockedTurnMin, rules.blockedTurnMax));
                // A start slightly in the past lets the turn begin in this same call instead of
                // waiting for the next one.
                turnTime = now - 10.0f;
            } else if (blocked(frontRightRay)) {
                turnDirection = 0;
                turnDuration = static_cast<float>(randomInt(rules.blockedTurnMin, rules.blockedTurnMax));
                turnTime = now - 10.0f;
            }
            // Before turnTime the creature keeps straight, during turnDuration it turns by m
            // degrees per call at unchanged speed, and afterwards a new turn is drawn.
            if (turnTime < now && now < turnTime + turnDuration)
                body->SetLinearVelocity(v.Length() *
                                        vectorFromAngle(turnDirection == 1 ? theta + m : theta - m, 1.0f));
            else if (now > turnTime + turnDuration)
                resetTurnDirection();
        }
    }
    // Thrust along the heading, at the centre of mass so it never turns the body.
    const b2Vec2 now_v = body->GetLinearVelocity();
    if (now_v.Length() < value(props.speed)) {
        const float f = value(props.force);
        body->ApplyForce(b2Vec2(fastCos(theta) * f, fastSin(theta) * f), body->GetWorldCenter(), true);
    } else {
        // At or above the speed limit there is no thrust, and the damping factor is applied to the
        // velocity instead.
        body->SetLinearVelocity(damping * now_v);
    }
}

// Pulls towards the last recorded ball position within the same time window that steer tests. The
// offset is not normalised, so the pull grows with distance: with force 10 and divisor 1, a ball 3
// metres away gives an impulse of 30.
void TSteerer::chase() {
    if (!body || !golfBallSpot || golfBallPriority == 0) return;
    if (!(golfBallTime + maxGolfBallTime > creatureNow())) return;
    b2Vec2 d = (*golfBallSpot - center);
    d *= value(props.force) / rules.chaseDivisor;
    const float s = body->GetLinearVelocity().Length();
    if (rules.aquatic) {
        // Above its speed limit a fish gets a weaker pull, depending on depth. With surfaceJump 4,
        // an impulse of 30 becomes 3 at depth 0.5, 15 at depth 2 and 7.5 from depth 4 on.
        if (s > value(props.speed)) {
            const float depth = isUnderwater;
            if (depth < 1.0f)
                d *= 0.1f;
            else if (depth >= value(props.surfaceJump))
                d *= 0.25f;
            else
                d *= 0.5f;
        }
    } else if (s > 1.5f * value(props.speed)) {
        d *= 0.35f;
    }
    // At the centre of mass: a pull at the world origin would add a torque to a turning body.
    body->ApplyLinearImpulse(d, body->GetWorldCenter(), true);
    body->SetTransform(center, wrapAngle(vectorAngle(d)) / kRadToDeg);
}

void TSteerer::Update() {
    if (!body) return;
    // Refreshed first, because the rays, chase, the dust and the drawing work from center.
    center = body->GetPosition();
    // A fish out of water keeps the angle physics gives it, so it can tumble; otherwise the body
    // faces along its velocity.
    if (!rules.aquatic || isUnderwater != 0.0f) {
        const b2Vec2 v = body->GetLinearVelocity();
        body->SetTransform(center, wrapAngle(vectorAngle(v)) / kRadToDeg);
    }
    // A dead creature only slows down: no rays are cast and its states do not run.
    if (death == 1) {
        reduceVelocity();
        return;
    }
    if (rules.aquatic && isUnderwater == 0.0f) applyGravity();
    // The rays come before the machine so that the states act on this step's obstacles.
    castRays();
    if (FSM) FSM->UpdateMachine(0.0);
}

// Sorts a contact by which of the creature's own fixtures it touched: the obstacle circle is
// ignored, the large sensor only looks for balls and holes, and the body shape handles impacts and
// footing. It returns 0 on each path.
int TSteerer::ProcessContactPoint(const ContactPoint& point) {
    if (!point.shape1 || !point.shape2) return 0;
    const BodyOwner owner = BodyOwner::of(point.shape2);
    TB2Object* other = dynamic_cast<TB2Object*>(owner.entity());
    if (point.shape1 == obstacleSensorShape) return 0;
    if (point.shape1 == sensorShape) {
        if (!other) return 0;
        if (other->OType == OTYPE_GOLF_HOLE) golfBallPriority = 0;
        if (auto* ball = dynamic_cast<TGolfBallType*>(other)) {
            // Only a first sighting starts the clock, so a ball that stays in view does not
            // prolong the chase. The position below is refreshed by lasting contacts as well, so
            // it follows a rolling ball.
            if (point.State == e_contactAdded && golfBallTime == 0.0f) golfBallTime = creatureNow();
            if ((point.State == e_contactAdded || point.State == e_contactPersisted) && ball->body)
                golfBallSpot = ball->body->GetPosition();
        }
        return 0;
    }
    if (point.shape1 != shape) return 0;
    const bool water = other && other->OType == OTYPE_WATER;
    // Foreign sensors are no obstacles; water and the world boundary are let through even when
    // they are sensors.
    if (point.shape2->IsSensor() && !water && !owner.isWorldBoundary()) return 0;
    const bool soft = other && (other->OType == OTYPE_CHAIN || water);
    if (!soft) {
        // The floor test accepts a normal with the slightest downward part, while the rounding
        // further down asks for a mostly vertical one: a normal y of -0.3 can raise dust but does
        // not count as ground.
        if (std::floor(point.normal.y) == -1.0f && point.velocity.y > 20.0f)
            spreadDust(std::ceil(point.velocity.y));
        if (props.knockAudio && point.State == e_contactAdded &&
            point.velocity.Length() > MINIMUM_HIT_VELOCITY) {
            // Its own kind, balls and players are met without a knock.
            const bool quiet = other && (other->OType == rules.kind || dynamic_cast<TGolfBallType*>(other) ||
                                         dynamic_cast<TPlayerType*>(other));
            if (!quiet) props.knockAudio->PlayAudio(0);
        }
    }
    if (roundToInt(point.normal.y) == -1) {
        againstDownWall = 1;
        // A contact without an entity leaves jumpDeny at its last value.
        if (other) jumpDeny = other->preventJump.Get();
    }
    return 0;
}

void TSteerer::drawCreature() {
    if (!parts.skin) return;
    setOpacity(opacity.Get(), 3, 1);
    const EntityContext& context = entityContext();
    if (context.levelEditorActive) parts.skin->currentFrame = 0;
    const float a = body ? wrapAngle(body->GetAngle() * kRadToDeg) : 0.0f;
    // Heading left, the picture would be upside down after the rotation, so it is flipped across
    // its height. At 170 degrees it is mirrored; at exactly 90 or -90 it is not.
    const bool mirrored = (a > 90.0f && a <= 180.0f) || (a >= -180.0f && a < -90.0f);
    const float s = scaling.Get();
    // The angle is negated because y points up in the physics world and down on the screen.
    platform::setTransform(-a, s, mirrored ? -s : s);
    if (const std::shared_ptr<TSkin> image = parts.skin->Get(); image && image->image)
        platform::drawImage(*image->image, center.x * 12.0f * context.zoomScaleX,
                            center.y * -12.0f * context.zoomScaleY, parts.skin->getCurrentFrame());
}
