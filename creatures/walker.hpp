#pragma once
// TWalker: the walking creatures (bunny, snail, rabbit). One body box with a danger sensor twice
// as wide, three feelers (cliff, step, ceiling) for those that jump, the slope lean, walking,
// jumps, landing dust, fleeing dangers, chasing and eating golf balls (bunny), setting shot balls
// back (snail) and being caught (rabbit). Each walker type declares its own property wrappers
// (they make its file format) and hands them over; its rules row says how it behaves.

#include "creatures/enemy_type.hpp"

#include <box2d/b2_math.h>

#include <memory>
#include <optional>

struct ContactPoint;
class TGolfBallType;
class TPlayerType;

/// What sets one walker type apart from the others.
struct WalkerRules {
    const char* nodeName;          ///< element written
    int kind;                      ///< object kind
    int machineNumber;             ///< machine type number
    bool chasesBalls;              ///< sees golf balls with its sensor and walks towards them
    bool eatsShotBalls;            ///< a shot ball touching the body is eaten (sent back)
    bool neutralisesShotBalls;     ///< a shot ball touching the body forgets its shooter
    bool scoresWhenCaught;         ///< players and shot balls catch it (rabbit)
    bool jumps;                    ///< has the jumps, the feelers and the cliff rule
    bool fleesPlayers;             ///< players in the sensor are dangers
    bool fleesBalls;               ///< golf balls in the sensor are dangers
    bool handlesContactsWhileDead; ///< contacts still count while dead
    bool clearsWallsOnEnable;      ///< `enable` clears every flag (else only the danger list)
    bool walksWithoutRest;         ///< no random rules: walks until something stops it
    float pauseReflexionMs;        ///< thinking time of Pause
    float walkReflexionMs;         ///< thinking time of Walk
    int highestJumpDraw;           ///< random draws 1 .. this jump
    int lowestRestDraw;            ///< random draws lowest .. highest rest
    int highestRestDraw;
    float flyTorqueDivisor; ///< tumbling torque is −vx / this
    bool spinsInWater;      ///< turns slowly in water instead of paddling
    float pauseFrames[2];   ///< frame range while pausing
    float walkFrames[2];    ///< frame range while walking
    float swimFrames[2];    ///< frame range while swimming
};

/// The property wrappers a walker type declares, handed to the shared behaviour. Null: the
/// type has none (the snail has no jumps, the rabbit no crunch).
struct WalkerProperties {
    T_Int* direction = nullptr;
    T_Float* force = nullptr;
    T_Float* speed = nullptr;
    T_Float* slopeMultiplicator = nullptr;
    T_Float* maxAngleStep = nullptr;
    T_Float* verticalJump = nullptr;
    T_Float* horizontalJump = nullptr;
    T_ParticleSettings* dustParticleSettings = nullptr;
    T_Audio* jumpAudio = nullptr;
    T_Audio* crunchAudio = nullptr;
    T_Audio* slugAudio = nullptr;
    T_Audio* hitAudio = nullptr;
};

/// A walking creature.
class TWalker : public TEnemyType {
  public:
    /// The ceiling ray is this many half heights long.
    static constexpr float rayCastLength = 4.0f;
    /// Blocked chase attempts are counted up to this × 60.
    static constexpr int maxGolfBallCheck = 4;
    /// A hard landing (contact velocity y, m/s) above this raises dust.
    static constexpr float DUST_SPEED = 20.0f;

    const WalkerRules& rules;
    WalkerProperties props;

    int way = 0;                            ///< walking direction −1 or 1 (0 before the first choice)
    std::optional<b2Vec2> lastGroundNormal; ///< normal of the last terrain or boundary contact
    int againstUpWall = 0;
    int againstDownWall = 0;
    int againstLeftWall = 0;
    int againstRightWall = 0;
    TRayCasting downRay;                ///< cliff feeler
    TRayCasting upRay;                  ///< step feeler
    TRayCasting topRay;                 ///< ceiling feeler
    std::optional<b2Vec2> golfBallSpot; ///< a golf ball the sensor touches this step, metres
    int tryGolfBallPriority = 0;        ///< blocked chase attempts
    float priorityTime = 0.0f;          ///< clock ms until which golf balls are ignored
    float maxGolfBallTime = 12000.0f;
    b2Vec2 sensorShift{16.0f, 2.0f}; ///< the sensor's extra size, pixels
    int jumpDeny = 0;                ///< `preventJump` of what it stands on this step
    PolygonDef sensorShapeDef;       ///< the danger sensor
    b2Fixture* sensorShape = nullptr;

    std::shared_ptr<TB2FSMState> FS_PostGlobal, FS_Pause, FS_Walk, FS_Swim, FS_Fly, FS_Jump;

    explicit TWalker(const WalkerRules& walkerRules);
    ~TWalker() override;

    void Update() override;
    int ProcessContactPoint(const ContactPoint& point) override;

    /// `way` := `direction`, or a random side when that is 0.
    void initDirection();
    /// One more blocked chase; beyond the limit golf balls are ignored for `maxGolfBallTime`.
    void tryGolfBallPriorities();
    /// One of six jumps, `way` × horizontal, from a standstill.
    void jump();
    /// On which side the golf ball in the sensor lies; `chase` 1 unless balls are ignored.
    void spotGolfBallDirection(int& left, int& right, int& chase) const;
    /// On which sides the dangers of this step lie.
    void spotDangerDirection(int& left, int& right) const;
    /// The slope force and angle from the last ground contact; with `clamp` the body leans no
    /// more than `maxAngleStep` from the slope.
    void validAngle(float& slopeForce, float& slopeAngle, int clamp);
    /// The three feelers.
    void cast3Ray();
    void resetFlags() override;
    /// One dust particle per 20 units of `amount`, at the feet.
    void spreadDust(float amount);
    void drawCreature() override;

    /// True while the clock is before `time`.
    static bool thinking(float time) { return creatureNow() < time; }
    /// `force`, `speed` … values (0 when the type lacks the wrapper).
    float value(const T_Float* property) const;

  protected:
    int initWalker();
    void buildSensors(float hw, float hh) override;
    void recreateSensors() override;
    void forgetSensors() override;
    void buildMachine(TB2FSMMachine& machine) override;
    void clearOnEnable() override;
    void onLife() override;

    /// The rabbit's catch: returns true when the contact caught it.
    virtual bool caught(const ContactPoint& point, TB2Object* other);
    /// A body contact with a golf ball (bunny eats, snail neutralises); true when handled.
    bool golfBallContact(const ContactPoint& point, TGolfBallType& ball);
    /// Ground, walls, dust and standing of a counted body contact.
    void groundContact(const ContactPoint& point, TB2Object* other, bool otherIsBoundary, bool wallsAndDust);
};
