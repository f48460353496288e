/*
 * Decides how a walking creature rests, walks, swims, tumbles and jumps, with one state object for
 * each. A state acts on the body in `Update` and names the next state in `CheckTransitions`,
 * returning its own number to stay. Pause and Walk weigh their reasons in a fixed order: water and
 * air, dangers, walls, what is overhead, balls, then clock and chance, so an earlier reason hides
 * the later ones. The states share the walker's `way`, wall flags and feelers, and measure time
 * against `creatureNow`. `Init` must have found the walker before a state is entered or updated.
 */
#include "creatures/walker_states.hpp"

#include "creatures/walker.hpp"
#include "shell/core/random.hpp"

#include <box2d/b2_body.h>

#include <cmath>

namespace {

constexpr float kRadToDeg = 180.0f / b2_pi;
/// Faster than this (m/s) a walker is thrown about rather than walking.
constexpr float kTumbleSpeed = 18.0f;

// Only walkers with jumps have the ceiling feeler, so for the others the ray is not consulted.
bool overheadDanger(const TWalker& w) {
    return w.rules.jumps &&
           (w.topRay.nature == TRayCasting::NATURE_DANGER || w.topRay.nature == TRayCasting::NATURE_PLAYER);
}

// Pause and Walk begin alike: water, air and speed.
int mediumCheck(const TWalker& w, float velocity) {
    // Water is tested before ground, so a walker standing on the bottom still swims. Callers take
    // 0 as "carry on", which relies on STATE_SWIM and STATE_FLY being non-zero.
    if (w.isUnderwater != 0.0f) return STATE_SWIM;
    if (w.againstDownWall == 0) return STATE_FLY;
    if (velocity > kTumbleSpeed) return STATE_FLY;
    return 0;
}

// The random choice after a rest or a walk: a jump, a rest or on.
int randomChoice(TWalker& w, bool restResets, TWalkerState& state, void (*reset)(TWalkerState&),
                 int otherwise) {
    // One draw serves both ranges. With a highest jump draw of 2, draws 1 and 2 jump and 0 does
    // not; the rest range is looked at only when the jump range missed. A denied jump becomes a
    // pause without touching any timer, so a pausing walker draws again at its next check.
    const int r = randomInt(0, 10);
    if (r >= 1 && r <= w.rules.highestJumpDraw) return w.jumpDeny != 0 ? STATE_PAUSE : STATE_JUMP;
    if (r >= w.rules.lowestRestDraw && r <= w.rules.highestRestDraw) {
        // Pause passes `restResets` true to begin another rest, Walk passes false to begin another
        // stretch of walking. The opposite outcome changes state and leaves the timer to the new
        // state's `Enter`.
        if (restResets) reset(state);
        return STATE_PAUSE;
    }
    if (!restResets) reset(state);
    return otherwise;
}

// Sets the angle to zero at the walker's `center`. Box2D's `SetTransform` leaves the velocities
// alone, so the motion goes on.
void uprightBody(TWalker& w) {
    if (w.body) w.body->SetTransform(w.center, 0.0f);
}

} // namespace

int TWalkerState::initAs(int id) {
    // The cast gives null when the machine belongs to something other than a walker. `draw` copes
    // with that, while the other states' methods use `parent` unchecked.
    m_type = id;
    parent = dynamic_cast<TWalker*>(m_parent);
    return 0;
}

bool TWalkerState::thinking() const {
    return TWalker::thinking(reflexionTime);
}

int TWalkerState::draw(double) {
    if (parent) parent->drawCreature();
    return 0;
}

// Pause.

int TWalkerPause::Init() {
    return initAs(STATE_PAUSE);
}

// Starts both clocks of a rest: the thinking time that delays turning away, and the longer or
// shorter random rest. Walkers without rest skip the second because their transitions return
// before reading it.
void TWalkerPause::resetTimer() {
    const float now = creatureNow();
    reflexionTime = now + parent->rules.pauseReflexionMs;
    if (!parent->rules.walksWithoutRest)
        variationTime = now + static_cast<float>(randomDouble(400.0, 2000.0));
}

int TWalkerPause::Enter() {
    resetTimer();
    if (parent->props.slugAudio) parent->props.slugAudio->StopAudio();
    parent->frameRange(parent->rules.pauseFrames[0], parent->rules.pauseFrames[1]);
    return 0;
}

// Holds the walker still sideways but keeps its vertical speed, so it can still settle or fall.
// The speed is stored before the braking, and above the tumble limit the body is left alone so
// that `mediumCheck` can hand it to Fly with its momentum.
int TWalkerPause::Update(double) {
    TWalker& w = *parent;
    if (!w.body) return 0;
    velocity = w.body->GetLinearVelocity().Length();
    if (velocity <= kTumbleSpeed) {
        float force = 0.0f;
        float angle = 0.0f;
        // Called for the lean it gives the body; the force and angle it reports are not used while
        // resting.
        w.validAngle(force, angle, 1);
        w.body->SetLinearVelocity(b2Vec2(0.0f, w.body->GetLinearVelocity().y));
    }
    return 0;
}

int TWalkerPause::CheckTransitions() {
    TWalker& w = *parent;
    const WalkerRules& rules = w.rules;
    if (const int medium = mediumCheck(w, velocity)) return medium;
    int ballLeft = 0, ballRight = 0, chase = 0;
    if (rules.chasesBalls) w.spotGolfBallDirection(ballLeft, ballRight, chase);
    int dangerLeft = 0, dangerRight = 0;
    w.spotDangerDirection(dangerLeft, dangerRight);
    const bool think = thinking();

    // Flee a danger towards the free side; a ball on that side counts as a blocked chase.
    if (dangerLeft) {
        // Leaving needs a free side, no ball on the danger's side and the thinking time over. With
        // dangers on both sides this branch settles it with a pause, since it returns in every
        // case.
        if (!w.againstRightWall && !dangerRight && !ballLeft && !think) {
            resetTimer();
            w.way = 1;
            return STATE_WALK;
        }
        if (ballLeft) w.tryGolfBallPriorities();
        return STATE_PAUSE;
    }
    if (dangerRight) {
        if (!w.againstLeftWall && !dangerLeft && !ballRight && !think) {
            resetTimer();
            w.way = -1;
            return STATE_WALK;
        }
        if (ballRight) w.tryGolfBallPriorities();
        return STATE_PAUSE;
    }
    // Turns away from the wall once the thinking time is over. A ball on the wall's side keeps the
    // walker here and counts as a blocked chase.
    if (w.againstLeftWall) {
        if (!ballLeft && !think) {
            resetTimer();
            w.way = 1;
            return STATE_WALK;
        }
        if (ballLeft) w.tryGolfBallPriorities();
        return STATE_PAUSE;
    }
    if (w.againstRightWall) {
        if (!ballRight && !think) {
            resetTimer();
            w.way = -1;
            return STATE_WALK;
        }
        if (ballRight) w.tryGolfBallPriorities();
        return STATE_PAUSE;
    }
    // Walks on in the current direction to get out from underneath, without waiting for the rest
    // to end.
    if (overheadDanger(w)) return STATE_WALK;
    if (rules.walksWithoutRest) {
        // A chase starts at once, even while thinking. If both sides were set, the second
        // assignment would win and the walker would go right.
        if (chase) {
            if (ballLeft) w.way = -1;
            if (ballRight) w.way = 1;
            return STATE_WALK;
        }
        return think ? STATE_PAUSE : STATE_WALK;
    }
    if (chase && ballLeft) {
        w.way = -1;
        return STATE_WALK;
    }
    if (chase && ballRight) {
        w.way = 1;
        return STATE_WALK;
    }
    if (creatureNow() <= variationTime) return STATE_PAUSE;
    return randomChoice(
        w, true, *this, [](TWalkerState& s) { static_cast<TWalkerPause&>(s).resetTimer(); }, STATE_WALK);
}

// Walk.

int TWalkerWalk::Init() {
    return initAs(STATE_WALK);
}

void TWalkerWalk::resetTimer() {
    const float now = creatureNow();
    reflexionTime = now + parent->rules.walkReflexionMs;
    if (!parent->rules.walksWithoutRest) walkingTime = now + static_cast<float>(randomInt(500, 3000));
}

// Without slug audio every entry starts a fresh walking period; with it, the thinking time changes
// only when the walker turns.
int TWalkerWalk::Enter() {
    // The snail keeps its walking timer and slimes along.
    if (parent->props.slugAudio)
        parent->props.slugAudio->PlayAudio(0);
    else
        resetTimer();
    parent->frameRange(parent->rules.walkFrames[0], parent->rules.walkFrames[1]);
    return 0;
}

int TWalkerWalk::Update(double) {
    TWalker& w = *parent;
    if (!w.body) return 0;
    velocity = w.body->GetLinearVelocity().Length();
    // `speed` works as a cap: at or below it the walker is pushed, above it the body coasts. With
    // force 10, slope force 2 and `way` −1 the sideways push is −12.
    if (velocity <= w.value(w.props.speed)) {
        float slopeForce = 0.0f;
        float slopeAngle = 0.0f;
        w.validAngle(slopeForce, slopeAngle, 1);
        const float vy = w.body->GetLinearVelocity().y;
        w.body->ApplyForce(b2Vec2((w.value(w.props.force) + slopeForce) * static_cast<float>(w.way), vy),
                           w.body->GetPosition(), true);
        // Catches a body that has tipped too far to be leaning on a slope: with a step of 20
        // degrees, 45 in either direction puts it upright. Without that property the limit is 0,
        // so any tilt is removed.
        if (std::fabs(w.body->GetAngle() * kRadToDeg) > 2.0f * w.value(w.props.maxAngleStep)) uprightBody(w);
    }
    return 0;
}

// Follows the order used by Pause, but thinking only delays the turn: until it ends the walker
// keeps walking the way it was going.
int TWalkerWalk::CheckTransitions() {
    TWalker& w = *parent;
    const WalkerRules& rules = w.rules;
    if (const int medium = mediumCheck(w, velocity)) return medium;
    int ballLeft = 0, ballRight = 0, chase = 0;
    if (rules.chasesBalls) w.spotGolfBallDirection(ballLeft, ballRight, chase);
    int dangerLeft = 0, dangerRight = 0;
    w.spotDangerDirection(dangerLeft, dangerRight);
    const bool think = thinking();

    if (dangerLeft) {
        if (!w.againstRightWall && !dangerRight && !ballLeft) {
            if (!think) {
                resetTimer();
                w.way = 1;
            }
            return STATE_WALK;
        }
        if (ballLeft) w.tryGolfBallPriorities();
        // Cornered, a jumper leaps over the danger instead of waiting. With a danger on the left
        // and a wall on the right, `way` becomes −1 and the jump carries it left, past the danger.
        // The direction changes even when the jump is denied and it pauses.
        if (rules.jumps) {
            if (dangerRight && !w.jumpDeny) return STATE_JUMP;
            if (w.againstRightWall) {
                w.way = -1;
                if (!w.jumpDeny) return STATE_JUMP;
            }
        }
        return STATE_PAUSE;
    }
    if (dangerRight) {
        if (!w.againstLeftWall && !dangerLeft && !ballRight) {
            if (!think) {
                resetTimer();
                w.way = -1;
            }
            return STATE_WALK;
        }
        if (ballRight) w.tryGolfBallPriorities();
        if (rules.jumps) {
            if (dangerLeft && !w.jumpDeny) return STATE_JUMP;
            if (w.againstLeftWall) {
                w.way = 1;
                if (!w.jumpDeny) return STATE_JUMP;
            }
        }
        return STATE_PAUSE;
    }
    // A wall: jump the step when there is room above it, else turn back.
    if (w.againstLeftWall) {
        // `way` is left as it is, so the jump heads for the wall and up the step.
        if (rules.jumps && w.upRay.nature == TRayCasting::NATURE_NONE && !w.jumpDeny) return STATE_JUMP;
        if (ballLeft) {
            w.tryGolfBallPriorities();
            return STATE_PAUSE;
        }
        if (!think) {
            resetTimer();
            w.way = 1;
        }
        return STATE_WALK;
    }
    if (w.againstRightWall) {
        if (rules.jumps && w.upRay.nature == TRayCasting::NATURE_NONE && !w.jumpDeny) return STATE_JUMP;
        if (ballRight) {
            w.tryGolfBallPriorities();
            return STATE_PAUSE;
        }
        if (!think) {
            resetTimer();
            w.way = -1;
        }
        return STATE_WALK;
    }
    // A cliff ahead: turn back or jump, half and half.
    if (rules.jumps && w.downRay.nature == TRayCasting::NATURE_NONE) {
        // A denied jump always turns back, whatever the draw. The walking timer is not restarted
        // by this turn.
        if (randomInt(0, 1) == 1 && !w.jumpDeny) return STATE_JUMP;
        w.way = -w.way;
        return STATE_WALK;
    }
    if (overheadDanger(w)) return STATE_WALK;
    if (chase && ballLeft) {
        w.way = -1;
        return STATE_WALK;
    }
    if (chase && ballRight) {
        w.way = 1;
        return STATE_WALK;
    }
    if (rules.walksWithoutRest) return STATE_WALK;
    // Chance is consulted only after the walking time has run out; drawing "walk on" then restarts
    // it.
    if (creatureNow() <= walkingTime) return STATE_WALK;
    return randomChoice(
        w, false, *this, [](TWalkerState& s) { static_cast<TWalkerWalk&>(s).resetTimer(); }, STATE_WALK);
}

// Swim.

int TWalkerSwim::Init() {
    return initAs(STATE_SWIM);
}

int TWalkerSwim::Enter() {
    if (parent->props.slugAudio) parent->props.slugAudio->StopAudio();
    parent->frameRange(parent->rules.swimFrames[0], parent->rules.swimFrames[1]);
    return 0;
}

int TWalkerSwim::Update(double) {
    TWalker& w = *parent;
    if (!w.body) return 0;
    if (w.rules.spinsInWater) {
        // Torque is added until the spin reaches 40 degrees per second. A negative spin is also
        // below that, so it is slowed and reversed.
        if (w.body->GetAngularVelocity() * kRadToDeg < 40.0f) w.body->ApplyTorque(8.0f, true);
        return 0;
    }
    const float vy = w.body->GetLinearVelocity().y;
    // Paddles with a third of the walking force: 30 becomes 10 towards `way`. No speed cap applies
    // here.
    w.body->ApplyForce(b2Vec2(w.value(w.props.force) / 3.0f * static_cast<float>(w.way), vy),
                       w.body->GetPosition(), true);
    return 0;
}

// Leaves water by way of Fly even on the ground; Fly then sees the ground and moves to Pause.
int TWalkerSwim::CheckTransitions() {
    return parent->isUnderwater != 0.0f ? STATE_SWIM : STATE_FLY;
}

// Fly.

int TWalkerFly::Init() {
    return initAs(STATE_FLY);
}

int TWalkerFly::Enter() {
    if (parent->props.slugAudio) parent->props.slugAudio->StopAudio();
    parent->frameRange(0.0f, 0.0f);
    return 0;
}

int TWalkerFly::Update(double) {
    TWalker& w = *parent;
    if (!w.body) return 0;
    // The sign makes the body roll in its direction of travel: with a divisor of 10, moving right
    // at 20 gives a torque of −2, clockwise. The divisor must not be 0.
    const float torque = -w.body->GetLinearVelocity().x / w.rules.flyTorqueDivisor;
    const float omega = w.body->GetAngularVelocity() * kRadToDeg;
    // Outside ±500 degrees per second no torque is added, so the tumbling cannot wind up without
    // limit.
    if (omega > -500.0f && omega < 500.0f) w.body->ApplyTorque(torque, true);
    return 0;
}

int TWalkerFly::CheckTransitions() {
    if (parent->isUnderwater != 0.0f) return STATE_SWIM;
    if (parent->againstDownWall != 0) return STATE_PAUSE;
    return STATE_FLY;
}

// Jump.

int TWalkerJump::Init() {
    return initAs(STATE_JUMP);
}

// For 250 ms after take-off `reflexion` stays 1, because ground contact may still be reported then
// and would end the jump at once.
void TWalkerJump::resetTimer() {
    reflexion = 1;
    reflexionTime = creatureNow() + 250.0f;
}

int TWalkerJump::Enter() {
    parent->jump();
    resetTimer();
    if (parent->props.jumpAudio) parent->props.jumpAudio->PlayAudio(0);
    return 0;
}

int TWalkerJump::Update(double) {
    TWalker& w = *parent;
    if (!w.body) return 0;
    reflexion = creatureNow() < reflexionTime ? 1 : 0;
    // Repeated at every update so that a jump never tumbles as Fly does.
    uprightBody(w);
    const b2Vec2 v = w.body->GetLinearVelocity();
    if (v.y > 2.0f)
        w.frameRange(5.0f, 5.0f);
    else if (v.y >= -2.0f)
        w.frameRange(6.0f, 6.0f);
    else if (reflexion == 0)
        w.frameRange(7.0f, 7.0f);
    // In the air the direction follows the real motion, so a walker thrown back by a wall lands
    // facing away from it. A sideways speed of exactly 0 counts as left.
    if (w.againstDownWall == 0) w.way = v.x > 0.0f ? 1 : -1;
    return 0;
}

int TWalkerJump::CheckTransitions() {
    TWalker& w = *parent;
    if (w.isUnderwater != 0.0f) return STATE_SWIM;
    // Gives up on a jump that has not landed. Entered at 10000 ms, `reflexionTime` is 10250 and
    // Fly takes over after 12750.
    if (creatureNow() - reflexionTime > 2500.0f) return STATE_FLY;
    if (reflexion != 0 || w.againstDownWall == 0) return STATE_JUMP;
    // Landed: drop the jump's momentum so that Pause starts from a standstill.
    if (w.body) w.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    return STATE_PAUSE;
}
