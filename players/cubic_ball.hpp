#pragma once
// TCubicBall: a box of the skin's size that grips the ground four times as much, is lighter
// (density / 1.25) and floats less (65 % of the buoyancy).

#include "players/golf_ball.hpp"
#include "shell/physics/polygon_def.hpp"

/// The cubic ball (kind code 5).
class TCubicBall : public TGolfBall {
  public:
    static constexpr float DENSITY_DIVISOR = 1.25f;
    static constexpr float FRICTION_FACTOR = 4.0f;
    static constexpr float BUOYANCY_FACTOR = 0.65f;

    PolygonDef boxDef; ///< the box shape's definition (`shape` is the box)

    TCubicBall();

    static std::shared_ptr<TCubicBall> Create(xmlNode* element, const b2Vec2* position);

    std::array<T_Skin*, 5> kindSkins() override;
    /// 65 % of `buoyancyForce`.
    float GetBuoyancyForce() override;

  protected:
    void buildBody() override;
    void createShapes() override;
    int inView() override;
    bool animatesHighlight() const override { return false; }
    void drawHighlight(float, float) override {}
};
