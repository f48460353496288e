#pragma once
// TRugbyBall: an elongated ball, a circle with a smaller circle at each end. It bounces a little
// more (1.25 times the restitution, at most 0.9), floats less (55 % of the buoyancy) and starts
// level after a respawn.

#include "players/golf_ball.hpp"

/// The rugby ball (kind code 4).
class TRugbyBall : public TGolfBall {
  public:
    static constexpr float MAX_RESTITUTION = 0.9f;
    static constexpr float RESTITUTION_FACTOR = 1.25f;
    static constexpr float BUOYANCY_FACTOR = 0.55f;

    CircleDef tinyShapeADef; ///< end circle on the body's negative x side
    b2Fixture* tinyShapeA = nullptr;
    CircleDef tinyShapeBDef; ///< end circle on the positive x side
    b2Fixture* tinyShapeB = nullptr;
    float frustrumCullingRadius = 0.0f; ///< half side of the culling square, pixels; 0 until `Init`

    TRugbyBall();

    static std::shared_ptr<TRugbyBall> Create(xmlNode* element, const b2Vec2* position);

    std::array<T_Skin*, 5> kindSkins() override;
    /// 55 % of `buoyancyForce`.
    float GetBuoyancyForce() override;
    void Remove() override;

  protected:
    float bodyRadius() override { return heightRadius(); }
    float bodyRestitution() override;
    /// The middle circle level at `Pos`, the two end circles, the body's mass that of the middle
    /// circle alone, then the body turned to `angle`.
    void buildBody() override;
    /// The three circles; `enable` then takes the mass from all three.
    void createShapes() override;
    int inView() override;
    bool animatesHighlight() const override { return false; }
    void drawHighlight(float, float) override {}
};
