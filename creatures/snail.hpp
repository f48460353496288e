#pragma once
// TSnail: the slow walker. No feelers and no jumps: it walks until a wall, a danger or a ball
// stops it, slimes along, spins in water, ignores players and sets a shot ball back to nobody's.

#include "creatures/walker.hpp"
#include "entities/entity_list.hpp"

/// Snail (object kind 28, element "Snail").
class TSnail : public TWalker {
  public:
    static const WalkerRules RULES;

    T_Int direction;
    T_Float force, speed, slopeMultiplicator, maxAngleStep, apneaTime;
    T_Skin snailSkin;
    T_Int dangerSens, respawnTime;
    T_String lifeEmitterName, lifeParticleName, deathEmitterName, deathParticleName;
    T_ParticleSettings dustParticleSettings;
    T_Audio slugAudio, hitAudio, lifeAudio, deathAudio;

    TSnail();

    /// The creation contract (see `TBunny::Create`).
    static std::shared_ptr<TSnail> Create(xmlNode* element, const b2Vec2* position);
    /// Every snail, in creation order.
    static EntityList<TSnail>& snailList();

    int Init() override;
    void Remove() override;
    void inspectObject() override;
};
