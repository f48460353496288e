#pragma once
// TBird: the flying creature. It steers through the level, turns away from what its rays meet,
// chases golf balls that come near in chase windows, perches where it lands, hops out of water
// and chirps. No gravity acts on it. Its colour is drawn at random on its first `Init`.

#include "creatures/steerer.hpp"
#include "entities/entity_list.hpp"

/// Bird (object kind 30, element "Bird").
class TBird : public TSteerer {
  public:
    static const SteererRules RULES;

    T_Float force, speed, steeringForce, surfaceJump, verticalJump, horizontalJump, apneaTime, sensorSize,
        obstacleSensorSize;
    T_Skin birdSkin;
    T_Int dangerSens, respawnTime;
    T_String lifeEmitterName, lifeParticleName, deathEmitterName, deathParticleName;
    T_ParticleSettings dustParticleSettings;
    T_Audio tchipAudio1, tchipAudio2, tchipAudio3, tchipAudio4, hitAudio, pickAudio, lifeAudio, deathAudio;

    TBird();

    /// The creation contract: from `element`, or at `position` (pixels, forced alive).
    static std::shared_ptr<TBird> Create(xmlNode* element, const b2Vec2* position);
    /// Every bird, in creation order.
    static EntityList<TBird>& birdList();
    /// The colour skin of a draw 0 .. 4: black for 0 and 4, red, blue, green for 1 to 3.
    static const char* colourOfDraw(int draw);

    int Init() override;
    void Remove() override;
    void inspectObject() override;
};
