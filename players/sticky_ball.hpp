#pragma once
// TStickyBall: a ball that turns sticky when it is sent fast. In sticky mode it stops dead on
// the first thing it hits that is not the world's ground or boundary, a player or a creature,
// and stays there until it has been slow for four seconds after its last impact; a player or a
// creature touching it makes it normal again at once.

#include "entities/properties/audio_property.hpp"
#include "players/mode_ball.hpp"

/// The sticky ball (kind code 6).
class TStickyBall : public TModeBall {
  public:
    static constexpr int STICKY_MODE = 1;
    static constexpr int MOVING_MODE = 2; ///< declared; nothing enters it
    static constexpr int DEATH_MODE = 3;
    static constexpr float revertStateTime = 4000.0f;
    static constexpr float velocityChangeState = 20.0f;
    static constexpr float minVelocityChangeState = 10.0f;
    static const ModeBallRules RULES;

    T_Audio stickAudio;   ///< played when it sticks after a hard impact
    T_Audio unstickAudio; ///< played when it changes back

    TStickyBall();

    static std::shared_ptr<TStickyBall> Create(xmlNode* element, const b2Vec2* position);

    std::array<T_Skin*, 5> kindSkins() override;

  protected:
    std::vector<const TOI*> soundRows() override;
    T_Audio* wakeAudio() override { return nullptr; }
    T_Audio* normalAudio() override { return &unstickAudio; }
    /// Players and creatures make it normal; anything else makes it stick.
    void activeModeContact(TB2Object* other, const ContactPoint& point) override;
};
