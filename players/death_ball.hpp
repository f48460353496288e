#pragma once
// TDeathBall: a ball that turns into a killer when it is sent fast. In killer mode every player
// and creature it newly touches is killed and respawned, and it stops dead against anything else
// that the world does not own; two seconds after its last impact, slow again, it folds back.

#include "entities/properties/audio_property.hpp"
#include "players/mode_ball.hpp"

/// The death ball (kind code 3).
class TDeathBall : public TModeBall {
  public:
    static constexpr int KILLER_MODE = 1;
    static constexpr int DEATH_MODE = 2;
    static constexpr float revertStateTime = 2000.0f;
    static constexpr float velocityChangeState = 20.0f;
    static constexpr float minVelocityChangeState = 10.0f;
    /// The rules of the mode machine for this kind.
    static const ModeBallRules RULES;

    T_Audio swinAudio;     ///< played when it unfolds
    T_Audio swinBackAudio; ///< played when it folds back

    TDeathBall();

    static std::shared_ptr<TDeathBall> Create(xmlNode* element, const b2Vec2* position);

    std::array<T_Skin*, 5> kindSkins() override;

  protected:
    std::vector<const TOI*> soundRows() override;
    T_Audio* wakeAudio() override { return &swinAudio; }
    T_Audio* normalAudio() override { return &swinBackAudio; }
    /// Players and creatures newly touched are reset; anything else stops the ball.
    void activeModeContact(TB2Object* other, const ContactPoint& point) override;
};
