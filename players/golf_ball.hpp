#pragma once
// TGolfBall: the standard ball. It spawns after `spawnDelay` ms with a burst of particles,
// falls under the level's gravity, leaves a trail in its owner's colour, rings and throws a
// shock ring on hard hits, and dies and comes back at its respawn point (the position of its
// body definition) when something deadly resets it.

#include "entities/properties/audio_property.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/emitter_property.hpp"
#include "entities/properties/particle_settings_property.hpp"
#include "entities/properties/string_property.hpp"
#include "players/golf_ball_type.hpp"
#include "shell/physics/circle_def.hpp"

#include "entities/particles/emitter_handle.hpp"

#include <array>

class TPlayerType;

/// The golf ball (kind code 0).
class TGolfBall : public TGolfBallType {
  public:
    /// Relative speeds (m/s) above which a new contact rings, and throws a shock ring.
    static constexpr float HIT_SPEED = 12.0f;
    static constexpr float SHOCK_SPEED = 18.0f;

    T_Skin golfBallSkin; ///< the saved skin; the drawn one is `activeGolfBallSkin`
    T_Color color;       ///< trail colour while nobody owns the ball
    T_Emitter trayEmitter;
    T_String lifeEmitterName, lifeParticleName, deathEmitterName, deathParticleName;
    T_ParticleSettings shockParticleSettings;
    T_Int spawnDelay;
    T_Audio hitAudio, lifeAudio, deathAudio;
    CircleDef shapeDef;
    b2Fixture* shape = nullptr;
    /// The team skin drawn (one of this kind's five).
    T_Skin* activeGolfBallSkin = &neutralGolfBallSkin;

    TGolfBall();
    ~TGolfBall() override;

    /// The creation contract: from `element`, or at `position` (pixels). Null when refused.
    static std::shared_ptr<TGolfBall> Create(xmlNode* element, const b2Vec2* position);

    void Remove() override;
    void Update() override;
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    int ProcessContactPoint(const ContactPoint& point) override;

    void resetGolfBallSettings() override;
    void disable() override;
    void enable() override;
    void lifeAnimation() override;
    void deathAnimation() override;
    /// Kill and respawn: dies at once and comes back at its respawn point after `spawnDelay`
    /// ms; a dying ball ignores it; in the editor only a missing body is rebuilt.
    void Reset() override;
    int cullingQuery() override;
    T_Skin& compassSkinQuery() override;
    /// Records `player` as the owner and takes on its team's skin and colour.
    void setTouchedByPlayer(TPlayerType& player);

    /// This kind's five team skins, neutral to purple.
    std::array<T_Skin*, 5> kindSkins();

  private:
    void animate(T_Skin& skin);
    TEmitter* trail();
    void setTrailColour(const TColor& colour);

    EmitterHandle m_effect; // life and death bursts
};
