/*
 * Supplies the skins, sounds, thresholds and killer-mode contact rule that the inherited mode
 * machine works with. The thresholds are gathered in RULES, which the constructor passes to the
 * base class.
 */
#include "players/death_ball.hpp"

#include "entities/entity_text.hpp"
#include "entities/object_kind.hpp"
#include "players/player_type.hpp"
#include "shell/physics/contact_point.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

const ModeBallRules TDeathBall::RULES{
    KILLER_MODE, DEATH_MODE, revertStateTime, velocityChangeState, minVelocityChangeState, 7, 8, 0.5f, 2.0f};

TDeathBall::TDeathBall()
    : TModeBall(RULES),
      swinAudio(this, "Swin", 0.75f, SOUND_EFFECT, 1.0f, 1.0f, "swinAudio", localisedText("swinAudio")),
      swinBackAudio(this, "Swin Back", 0.75f, SOUND_EFFECT, 1.0f, 1.0f, "swinBackAudio",
                    localisedText("swinBackAudio")) {
    golfBallSkin.Init("Neutral Death Ball", localisedText("deathBall"));
}

std::shared_ptr<TDeathBall> TDeathBall::Create(xmlNode* element, const b2Vec2* position) {
    return createKind<TDeathBall>(element, position);
}

std::array<T_Skin*, 5> TDeathBall::kindSkins() {
    return {&neutralDeathBallSkin, &redDeathBallSkin, &blueDeathBallSkin, &greenDeathBallSkin,
            &purpleDeathBallSkin};
}

std::vector<const TOI*> TDeathBall::soundRows() {
    return {&hitAudio, &swinAudio, &swinBackAudio, &lifeAudio, &deathAudio};
}

// Sensor shapes are ignored. A player or creature is dealt with first and returns early, so it
// does not stop the ball, even while the contact persists. A null other is no victim and goes on
// to the stopsOn test.
void TDeathBall::activeModeContact(TB2Object* other, const ContactPoint& point) {
    if (point.shape2->IsSensor()) return;
    const bool victim =
        dynamic_cast<TPlayerType*>(other) != nullptr || (other && isCreatureKind(other->OType));
    if (victim) {
        // Resetting on a new contact alone keeps a lasting touch from repeating the kill; an
        // object no longer listed is left alone.
        if (point.State == e_contactAdded && TB2Object::isListed(other)) other->Reset();
        return;
    }
    if (!stopsOn(point)) return;
    if (point.State == e_contactAdded || point.State == e_contactPersisted) body->SetAwake(false);
}
