#pragma once
// TModeBall: the mode machine of the death and sticky balls. Sent faster than 20 m/s, the ball
// changes form (its skin plays into the active form) and enters its active mode when the frame
// passes 3; slower than 10 m/s and `revertStateTime` after its last impact it changes back. A
// sensor contact with an accelerator or amplificator field (field kinds above 11) withdraws the
// permission to change form until the next step. The skin's current frame and its running
// animation carry the mode's progress, and survive a change of team skin. Each kind gives its
// constants and what its active mode does on contact.

#include "players/golf_ball.hpp"

/// The constants of one kind of mode ball.
struct ModeBallRules {
    int activeMode = 1;                   ///< the killer or sticky mode
    int deathMode = 2;                    ///< the mode of a dying ball
    float revertStateTime = 2000.0f;      ///< ms after the last impact before changing back
    float velocityChangeState = 20.0f;    ///< m/s above which it changes form
    float minVelocityChangeState = 10.0f; ///< m/s below which it may change back
    int activeFrame = 7;                  ///< last frame of the active form
    int deadFrame = 8;                    ///< frame pinned while dying; -1 leaves the skin alone
    float radiusFactor = 0.5f;            ///< body radius: the golf ball's times this
    float sensorFactor = 2.0f;            ///< sensor radius: the body radius times this
};

/// Base of the death and sticky balls.
class TModeBall : public TGolfBall {
  public:
    static constexpr int NORMAL_MODE = 0;
    /// Field kinds above this (accelerator, amplificator) withdraw the change of form.
    static constexpr int LAST_CALM_FIELD_TYPE = 11;

    CircleDef sensorShapeDef; ///< the sensor circle around the ball
    b2Fixture* sensorShape = nullptr;
    int State = NORMAL_MODE;  ///< the mode
    int allowChangeState = 0; ///< 1 when the ball may change form; re-armed at the end of each step
    float waitingTime = 0.0f; ///< clock ms of the last impact or of the change of form

    explicit TModeBall(const ModeBallRules& rules);

    /// Changes form: the skin plays from its frame to the active form (ease out, cubic).
    void WakeMeUp();
    /// Changes back: the skin plays from its frame to 0 (linear).
    void ToNormality();

    int Init() override;
    void Update() override;
    void Remove() override;
    int ProcessContactPoint(const ContactPoint& point) override;
    void lifeAnimation() override;
    void deathAnimation() override;
    const ModeBallRules& rules() const { return m_rules; }

  protected:
    float bodyRadius() override { return widthRadius() * m_rules.radiusFactor; }
    void buildBody() override;
    void createShapes() override;
    bool animatesHighlight() const override { return false; }
    void drawHighlight(float, float) override {}
    /// The new team skin takes over the old one's frame and animation.
    void showSkin(T_Skin& from, T_Skin& to) override;

    /// Sounds of the change of form and back; null for none.
    virtual T_Audio* wakeAudio() = 0;
    virtual T_Audio* normalAudio() = 0;
    /// A contact in the active mode with `other` (null: a shape of no entity), not the world's.
    virtual void activeModeContact(TB2Object* other, const ContactPoint& point) = 0;
    /// Whether the active mode stops the ball on this contact: the ball's own body circle against
    /// a solid shape (its wider sensor circle stops nothing).
    static bool stopsOn(const ContactPoint& point);

  private:
    const ModeBallRules& m_rules;
};
