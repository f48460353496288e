/*
 * Runs the steering creatures' state machines: each state drives the body through `parent` in
 * `Enter` or `Update`, then names the next state's number in `CheckTransitions`, its own number
 * meaning stay. Contact flags, timers and the rules row live in the `TSteerer`, so states share
 * them, while each state keeps its own `reflexionTime` and `velocity`. Cruise and adrift take
 * their number from the constructor, which lets bird and fish swap the two media over the same
 * classes.
 */
#include "creatures/steerer_states.hpp"

#include "creatures/steerer.hpp"
#include "shell/core/random.hpp"

#include <box2d/b2_body.h>

// Must run before any other handler except `draw`, since they use `parent` unchecked; the cast
// leaves it null when the owner is not a `TSteerer`.
int TSteererState::initAs(int id) {
    m_type = id;
    parent = dynamic_cast<TSteerer*>(m_parent);
    return 0;
}

int TSteererState::draw(double) {
    if (parent) parent->drawCreature();
    return 0;
}

// Pause: standing until the first transition.

int TSteererPause::Init() {
    return initAs(STATE_PAUSE);
}

int TSteererPause::Enter() {
    parent->frameRange(0.0f, 0.0f);
    return 0;
}

// Speed is stored before the sideways part is cleared, so `CheckTransitions` compares the speed
// the body arrived with. The vertical part is kept so that falling goes on.
int TSteererPause::Update(double) {
    TSteerer& s = *parent;
    if (!s.body) return 0;
    velocity = s.body->GetLinearVelocity().Length();
    if (velocity <= 18.0f) s.body->SetLinearVelocity(b2Vec2(0.0f, s.body->GetLinearVelocity().y));
    return 0;
}

int TSteererPause::CheckTransitions() {
    TSteerer& s = *parent;
    if (s.isUnderwater != 0.0f) return STATE_SWIM;
    if (s.againstDownWall == 0) return STATE_FLY;
    if (velocity > s.rules.takeOffSpeed) return STATE_FLY;
    return STATE_PAUSE;
}

// Walk: the bird perches, the fish flops.

int TSteererWalk::Init() {
    return initAs(STATE_WALK);
}

void TSteererWalk::resetTimer() {
    reflexionTime = creatureNow() + static_cast<float>(randomInt(0, 750));
}

// Only the bird is brought to rest; the fish keeps the momentum it lands with.
int TSteererWalk::Enter() {
    TSteerer& s = *parent;
    resetTimer();
    if (!s.rules.aquatic && s.body) {
        s.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        s.body->SetAngularVelocity(0.0f);
    }
    s.frameRange(0.0f, 0.0f);
    return 0;
}

int TSteererWalk::Update(double) {
    TSteerer& s = *parent;
    if (!s.rules.aquatic || !s.body) return 0;
    velocity = s.body->GetLinearVelocity().Length();
    // The wait is drawn on entry and not rearmed here; `jumpDeny` from the ground underneath holds
    // the flop back.
    if (creatureNow() > reflexionTime && s.jumpDeny == 0) s.flop();
    return 0;
}

int TSteererWalk::CheckTransitions() {
    TSteerer& s = *parent;
    if (s.isUnderwater != 0.0f) return STATE_SWIM;
    if (s.rules.aquatic) {
        if (s.againstDownWall == 0) return STATE_FLY;
        if (velocity > 18.0f) return STATE_FLY;
        return STATE_WALK;
    }
    // A perched bird waits out its timer before it reacts to losing the ground, but a golf ball in
    // the sensor circle sends it up at once.
    if (s.againstDownWall == 0 && creatureNow() > reflexionTime) return STATE_FLY;
    if (s.golfBallSpot) return STATE_FLY;
    return STATE_WALK;
}

// Jump: the take-off hop or the leap.

int TSteererJump::Init() {
    return initAs(STATE_JUMP);
}

void TSteererJump::resetTimer() {
    reflexion = 1;
    reflexionTime = creatureNow() + parent->rules.jumpReflexionMs;
}

int TSteererJump::Enter() {
    parent->Jump();
    resetTimer();
    return 0;
}

int TSteererJump::Update(double) {
    reflexion = reflexionTime > creatureNow() ? 1 : 0;
    return 0;
}

// `reflexionTime` is the end of the hold. With `jumpReflexionMs` at 500, contacts are ignored up
// to 500 ms, because the ground just left may still touch; from then to 1000 ms ground or water
// ends the jump, and past 1000 ms the state falls to FLY.
int TSteererJump::CheckTransitions() {
    TSteerer& s = *parent;
    if (creatureNow() - reflexionTime > s.rules.jumpReflexionMs) return STATE_FLY;
    if (reflexion == 1) return STATE_JUMP;
    if (s.againstDownWall != 0) {
        // Stopped here because the walk state's `Enter` halts only the bird.
        if (s.rules.aquatic && s.body) s.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        return STATE_WALK;
    }
    if (s.isUnderwater != 0.0f) return STATE_SWIM;
    return STATE_JUMP;
}

// Cruise: steering in its element.

int TSteererCruise::Init() {
    return initAs(m_id);
}

void TSteererCruise::resetTimer() {
    TSteerer& s = *parent;
    s.resetTurnDirection();
    s.backwardTime = creatureNow() + 1000.0f;
    s.cruiseTime = creatureNow() + static_cast<float>(randomInt(500, s.rules.cruiseTimeMax));
}

int TSteererCruise::Enter() {
    TSteerer& s = *parent;
    // The fish starts its timers afresh at each dive; the bird's flight timers run on.
    if (s.rules.aquatic) {
        resetTimer();
        s.frameRange(0.0f, 3.99f);
    } else {
        s.frameRange(0.0f, 7.99f);
    }
    return 0;
}

int TSteererCruise::Update(double) {
    parent->steer();
    return 0;
}

// Changes of medium are tested first, so a creature leaving its element neither chases nor draws.
// The bird ignores ground contact while it sees a golf ball, which lets it follow one along the
// ground.
int TSteererCruise::CheckTransitions() {
    TSteerer& s = *parent;
    const float now = creatureNow();
    if (s.rules.aquatic) {
        if (s.isUnderwater == 0.0f) return STATE_FLY;
    } else {
        if (s.isUnderwater != 0.0f) return STATE_SWIM;
        if (s.againstDownWall != 0 && !s.golfBallSpot) return STATE_WALK;
    }
    s.chase();
    if (now > s.cruiseTime) {
        // The next draw is timed whatever the outcome, so a failed leap waits a full new interval.
        s.cruiseTime = now + static_cast<float>(randomInt(500, s.rules.cruiseTimeMax));
        const int r = randomInt(0, 2);
        if (!s.rules.aquatic) {
            if (r == 1) s.sing();
        } else if (r == 1 && s.jumpDeny == 0 && s.isUnderwater < s.value(s.props.surfaceJump) &&
                   s.topRay.nature == TRayCasting::NATURE_NONE) {
            return STATE_JUMP;
        }
    }
    return m_id;
}

// Adrift: the bird paddling in water, the fish in the air.

int TSteererAdrift::Init() {
    return initAs(m_id);
}

int TSteererAdrift::Enter() {
    TSteerer& s = *parent;
    if (s.rules.aquatic) {
        s.frameRange(0.0f, 0.0f);
    } else {
        // The bird paddles for up to half a second before it may hop out.
        reflexionTime = creatureNow() + static_cast<float>(randomInt(0, 500));
        s.frameRange(0.0f, 7.99f);
    }
    return 0;
}

int TSteererAdrift::Update(double) {
    TSteerer& s = *parent;
    if (s.rules.aquatic || !s.body) return 0;
    // Applied once per step, so it compounds: a damping of 0.9 leaves about 35 % of the speed
    // after ten steps.
    const float k = s.airDamping.Get();
    s.body->SetAngularVelocity(s.body->GetAngularVelocity() * k);
    s.body->SetLinearVelocity(k * s.body->GetLinearVelocity());
    return 0;
}

int TSteererAdrift::CheckTransitions() {
    TSteerer& s = *parent;
    if (s.rules.aquatic) {
        if (s.isUnderwater != 0.0f) return STATE_SWIM;
        if (s.againstDownWall != 0) return STATE_WALK;
        return STATE_FLY;
    }
    // The hop is tested before wading ashore. Leaving the water does not by itself end the bird's
    // paddling; the hop does.
    if (creatureNow() > reflexionTime && s.jumpDeny == 0) return STATE_JUMP;
    if (s.againstDownWall == 1 && s.isUnderwater > 0.0f) return STATE_WALK;
    return STATE_SWIM;
}
