#pragma once
// TRabbit: the bunny without the golf-ball chase. It flees players and balls. In the ordinary
// game types a player or shot ball touching it costs a stroke; in capture the rabbit it is the
// quarry: it stands on a small platform where a hole or starting point was, and catching it
// scores for the catcher's team (3 with a shot ball, 1 by touch), after which every ball and
// player goes back to its start.

#include "creatures/walker.hpp"
#include "entities/entity_list.hpp"
#include "shell/physics/edge_chain_def.hpp"

/// Rabbit (object kind 33, element "Rabbit").
class TRabbit : public TWalker {
  public:
    static const WalkerRules RULES;
    /// Points of a catch in capture the rabbit.
    static constexpr int SHOT_CATCH_POINTS = 3;
    static constexpr int TOUCH_CATCH_POINTS = 1;

    T_Int direction;
    T_Float force, speed, slopeMultiplicator, maxAngleStep, verticalJump, horizontalJump, apneaTime;
    T_Skin rabbitSkin;
    T_Int dangerSens, respawnTime;
    T_String lifeEmitterName, lifeParticleName, deathEmitterName, deathParticleName;
    T_ParticleSettings dustParticleSettings;
    T_Audio jumpAudio, lifeAudio, deathAudio;
    /// 1 for the quarry of capture the rabbit: made by the game mode, never saved.
    int captureMode = 0;
    b2Body* boundBody = nullptr; ///< the capture platform
    b2BodyDef boundBodyDef;
    b2Fixture* boundShape = nullptr;
    EdgeChainDef boundShapeDef;

    TRabbit();

    /// The creation contract with the capture flag stored before the element or position is used.
    static std::shared_ptr<TRabbit> Create(xmlNode* element, const b2Vec2* position, int captureMode);
    /// Every rabbit, in creation order.
    static EntityList<TRabbit>& rabbitList();

    int Init() override;
    void Remove() override;
    void inspectObject() override;
    /// Nothing for a capture-mode rabbit (the level's holes and starting points make them).
    void saveToXML(xmlNode* parent) override;

  protected:
    b2Vec2 startPositionPx() override;
    void buildExtraBodies() override;
    void releaseExtraBodies() override;
    void recreateExtraBodies() override;
    bool caught(const ContactPoint& point, TB2Object* other) override;
};
