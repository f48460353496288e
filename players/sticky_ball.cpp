/*
 * Supplies the sticky behaviour on top of TModeBall: RULES hands over the mode codes, times and
 * speeds, and the overrides name the skins and sounds. The code of its own is activeModeContact,
 * which either ends the sticky mode or puts the body to sleep to hold the ball in place.
 */
#include "players/sticky_ball.hpp"

#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "players/player_type.hpp"
#include "shell/physics/contact_point.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

const ModeBallRules TStickyBall::RULES{
    STICKY_MODE, DEATH_MODE, revertStateTime, velocityChangeState, minVelocityChangeState, 8, -1, 1.0f, 1.5f};

TStickyBall::TStickyBall()
    : TModeBall(RULES),
      stickAudio(this, "Stick", 0.55f, SOUND_EFFECT, 1.0f, 1.0f, "stickAudio", localisedText("stickAudio")),
      unstickAudio(this, "Unstick", 0.55f, SOUND_EFFECT, 1.0f, 1.0f, "unstickAudio",
                   localisedText("unstickAudio")) {
    golfBallSkin.Init("Neutral Sticky Ball", localisedText("stickyBall"));
}

std::shared_ptr<TStickyBall> TStickyBall::Create(xmlNode* element, const b2Vec2* position) {
    return createKind<TStickyBall>(element, position);
}

std::array<T_Skin*, 5> TStickyBall::kindSkins() {
    return {&neutralStickyBallSkin, &redStickyBallSkin, &blueStickyBallSkin, &greenStickyBallSkin,
            &purpleStickyBallSkin};
}

std::vector<const TOI*> TStickyBall::soundRows() {
    return {&hitAudio, &stickAudio, &unstickAudio, &lifeAudio, &deathAudio};
}

void TStickyBall::activeModeContact(TB2Object* other, const ContactPoint& point) {
    // This test comes before stopsOn, so a player or creature resets the ball whatever stopsOn
    // would answer.
    if (dynamic_cast<TPlayerType*>(other) != nullptr || (other && isCreatureKind(other->OType))) {
        State = NORMAL_MODE;
        pinFrame(0);
        return;
    }
    if (!stopsOn(point)) return;
    if (point.State == e_contactAdded) {
        // The speed limits the sound, not the sticking: an impact at 10 or less sticks silently.
        if (point.velocity.Length() > minVelocityChangeState) playSound(stickAudio);
        // Putting a Box2D body to sleep also zeroes its velocities, which is what stops the ball
        // dead.
        body->SetAwake(false);
    } else if (point.State == e_contactPersisted) {
        body->SetAwake(false);
    }
}
