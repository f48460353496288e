#pragma once
// THedgehog: a ball that is a small animal. Left alone on the ground it uncurls and walks left or
// right at 1 m/s, turns about when it is stuck or meets a player-direction field, and curls up
// into a rolling ball when it moves fast, when a player comes close and when it is shot. Its
// movement state is read from its skin's animation: frames 0-3 walk, 4-8 curl up, 9 dead.

#include "players/golf_ball.hpp"

#include <optional>

/// The hedgehog (kind code 1).
class THedgehog : public TGolfBall {
  public:
    /// Rest before uncurling and hold-off between two turns, ms.
    static constexpr float maxWaitingTime = 1000.0f;
    /// Skin frames: the walk cycle, the curl (open to closed) and the dead frame.
    static constexpr int WALK_LAST_FRAME = 3;
    static constexpr int CURL_OPEN_FRAME = 4;
    static constexpr int CURL_CLOSED_FRAME = 8;
    static constexpr int DEAD_FRAME = 9;
    /// Player-direction fields turn it about.
    static constexpr int PLAYER_DIRECTION_FIELD = 1;

    CircleDef sensorShapeDef; ///< the proximity sensor, twice the body's radius
    b2Fixture* sensorShape = nullptr;
    int direction = 0;                    ///< walking direction -1 / 1 (0 only before the first reset)
    float waitingTime = 0.0f;             ///< clock ms after which a curled, resting hedgehog uncurls; 0 none
    float directionTime = 0.0f;           ///< clock ms before which `changeDirection` does nothing
    std::optional<b2Vec2> positionBackup; ///< body position at the previous step
    int playerNear = 0;                   ///< a player touched the ball or its sensor in this step's contacts

    THedgehog();

    static std::shared_ptr<THedgehog> Create(xmlNode* element, const b2Vec2* position);

    std::array<T_Skin*, 5> kindSkins() override;
    int Init() override;
    void Update() override;
    void draw() override;
    void Remove() override;
    int ProcessContactPoint(const ContactPoint& point) override;
    void resetGolfBallSettings() override;
    void lifeAnimation() override;
    void deathAnimation() override;
    /// The owner curls it up again; a new owner gives its team's skin, curled up.
    void setTouchedByPlayer(TPlayerType& player) override;

    /// Turns about (and pushes it that way) unless the last turn was less than its hold-off ago;
    /// the next turn waits `delayMs`.
    void changeDirection(float delayMs);
    /// Turns about when the body has not moved in x since the last step.
    void directionControl();
    /// Curling, resting, walking and uncurling from the velocity `v` (m/s).
    void moveControl(const b2Vec2& v);
    /// Curls up (mode not 0) or uncurls (0): the skin plays 4 to 8 or 8 to 4 once.
    void setRollingMode(int mode);
    /// True while the skin's animation begins at the open curl frame (curling or closed).
    bool curled();

  protected:
    float bodyRadius() override { return heightRadius(); }
    void buildBody() override;
    void createShapes() override;
    bool animatesHighlight() const override { return false; }
    void drawHighlight(float, float) override {}
    /// A reset shows the neutral skin still at frame 0.
    void showSkin(T_Skin& from, T_Skin& to) override;

  private:
    void walkCycle();
};
