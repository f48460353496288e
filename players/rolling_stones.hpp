#pragma once
// TRollingStones: the boulder every player is in the rolling-stones game type. It is the golfer
// with a round rolling body: it walks, jumps and shoots by the golfer's rules, loops its one
// animation, aims with the mouse in every direction, rings on hard landings and, unlike the
// golfer, wins the level itself when its body or its shot sensor reaches a hole's cup floor or
// its body a round target.

#include "players/player.hpp"
#include "shell/physics/circle_def.hpp"

/// The rolling-stone player (element "Player", object kind 1, game type 1).
class TRollingStones : public TPlayer {
  public:
    /// Relative speed (m/s) above which a new contact of the body plays `hitAudio`.
    static constexpr float MINIMUM_HIT_VELOCITY = 10.0f;
    /// Collision category of holes' cup floors and round targets: reaching one wins.
    static constexpr std::uint16_t GOAL_CATEGORY = 0x40;

    T_Audio hitAudio;
    CircleDef bodyCircleDef;   ///< the rolling body
    CircleDef sensorCircleDef; ///< the shot sensor, 2.5 body radii

    TRollingStones();

    /// The golfer's creation contract.
    static std::shared_ptr<TRollingStones> Create(xmlNode* element, int number, const b2Vec2* position);

    int Init() override;
    void cullingBatch() override;
    void draw() override;
    int ProcessContactPoint(const ContactPoint& point) override;
    void updateControl() override;
    void passDownControl() override;
    T_Skin& bodySkin() override { return *activeRollingStonesSkin; }

  protected:
    void buildBody() override;
    void createShapes() override;
    b2FixtureDef& bodyFixtureDef() override { return bodyCircleDef.fixture; }
    void startAnimations() override;
    void restartAnimation(float, float, double) override {}
    void retargetAnimation(float, float) override {}
    float deathFrame() const override { return 0.0f; }
    float slopeForceDivisor() const override { return 1.5f; }
    bool keepsFallOn(const TB2Object* other) const override;
    bool oneSidedFloorCounts() const override { return true; }
    bool boundsMouseAim() const override { return false; }
    float swingSparkYFactor() const override { return 0.5f; }
    std::vector<const TOI*> soundRows() override;
    /// Plays `hitAudio` (unless its channel plays).
    virtual void playHit() { hitAudio.PlayAudio(0); }
};
