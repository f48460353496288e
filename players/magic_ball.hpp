#pragma once
// TMagicBall: a golf ball that bounces much more and glows: its body's restitution is 1.8 times
// the property's (at most 0.9) and its highlight is drawn once in light blend.

#include "players/golf_ball.hpp"

/// The magic ball (kind code 2).
class TMagicBall : public TGolfBall {
  public:
    /// Highest restitution the body gets, and the factor on the property's value.
    static constexpr float MAX_RESTITUTION = 0.9f;
    static constexpr float RESTITUTION_FACTOR = 1.8f;

    TMagicBall();

    /// The creation contract of the golf ball.
    static std::shared_ptr<TMagicBall> Create(xmlNode* element, const b2Vec2* position);

    std::array<T_Skin*, 5> kindSkins() override;

  protected:
    /// (skin height - shift.y) x scaling / 2.
    float bodyRadius() override { return heightRadius(); }
    float bodyRestitution() override;
    void drawHighlight(float x, float y) override;
};
