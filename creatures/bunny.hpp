#pragma once
// TBunny: the reference walker. It walks left and right, jumps steps and at random, flees
// dangerous things and players, chases golf balls it sees and eats a ball a player shot at it.

#include "creatures/walker.hpp"
#include "entities/entity_list.hpp"

/// Bunny (object kind 27, element "Bunny").
class TBunny : public TWalker {
  public:
    static const WalkerRules RULES;
    /// The bunny's values of the inherited properties (the rabbit's too).
    static const CreatureBaseDefaults BASE_DEFAULTS;

    T_Int direction;
    T_Float force, speed, slopeMultiplicator, maxAngleStep, verticalJump, horizontalJump, apneaTime;
    T_Skin bunnySkin;
    T_Int dangerSens, respawnTime;
    T_String lifeEmitterName, lifeParticleName, deathEmitterName, deathParticleName;
    T_ParticleSettings dustParticleSettings;
    T_Audio jumpAudio, crunchAudio, lifeAudio, deathAudio;

    TBunny();

    /// The creation contract: from `element`, or at `position` (pixels, forced alive). Null at the
    /// proxy limit or with neither.
    static std::shared_ptr<TBunny> Create(xmlNode* element, const b2Vec2* position);
    /// Every bunny, in creation order.
    static EntityList<TBunny>& bunnyList();

    int Init() override;
    void Remove() override;
    void inspectObject() override;
};
