#pragma once
// TFish: the swimming creature. It steers under water like the bird in the air, leaps out now and
// then near the surface, falls and flops on land with random hops, knocks audibly against hard
// things and suffocates when it stays out of water longer than `apneaTime`.

#include "creatures/steerer.hpp"
#include "entities/entity_list.hpp"

/// Fish (object kind 29, element "Fish").
class TFish : public TSteerer {
  public:
    static const SteererRules RULES;

    T_Float force, speed, steeringForce, surfaceJump, verticalJump, horizontalJump, apneaTime, sensorSize,
        obstacleSensorSize;
    T_Skin fishSkin;
    T_Int dangerSens, respawnTime;
    T_String lifeEmitterName, lifeParticleName, deathEmitterName, deathParticleName;
    T_ParticleSettings dustParticleSettings;
    T_Audio jumpAudio, hitAudio, lifeAudio, deathAudio;

    TFish();

    /// The creation contract: from `element`, or at `position` (pixels, forced alive).
    static std::shared_ptr<TFish> Create(xmlNode* element, const b2Vec2* position);
    /// Every fish, in creation order.
    static EntityList<TFish>& fishList();

    int Init() override;
    void Remove() override;
    void inspectObject() override;
};
