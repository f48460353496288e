#pragma once
// TSteerer: the steering creatures (bird, fish). A body box turned along its velocity, a sensor
// circle that sees golf balls and holes, an obstacle circle, two forward rays (the fish adds one
// above it), thrust up to a top speed, turns away from what the rays meet, recoil when both are
// blocked, random turns, chase windows for golf balls and take-off hops. The bird cruises in the
// air; the fish cruises in water, leaps out near the surface, flops on land and suffocates there.
// Each steering type declares its own property wrappers and hands them over; its rules row says
// where it lives.

#include "creatures/enemy_type.hpp"
#include "shell/physics/circle_def.hpp"

#include <box2d/b2_math.h>

#include <array>
#include <memory>
#include <optional>

struct ContactPoint;

/// What sets one steering type apart from the other.
struct SteererRules {
    const char* nodeName; ///< element written
    int kind;             ///< object kind
    int machineNumber;    ///< machine type number
    bool aquatic;         ///< cruises in water, breathes water, falls in the air (fish)
    float rayCastLength;  ///< ray reach factor
    float chaseDivisor;   ///< chase impulse is (ball − centre) × force / this
    int blockedTurnMin;   ///< turn duration drawn when a ray is blocked, ms
    int blockedTurnMax;
    int randomTurnMin; ///< duration of a random turn, ms
    int randomTurnMax;
    int randomTurnGapMax;  ///< longest wait before the next random turn, ms (shortest 2000)
    int cruiseTimeMax;     ///< longest cruise between two chirps or leap draws, ms (shortest 500)
    float jumpReflexionMs; ///< time a take-off hop or leap holds the jump state
    float takeOffSpeed;    ///< Pause takes off faster than this (m/s)
};

/// The property wrappers a steering type declares.
struct SteererProperties {
    T_Float* force = nullptr;
    T_Float* speed = nullptr;
    T_Float* steeringForce = nullptr;
    T_Float* surfaceJump = nullptr;
    T_Float* verticalJump = nullptr;
    T_Float* horizontalJump = nullptr;
    T_Float* sensorSize = nullptr;
    T_Float* obstacleSensorSize = nullptr;
    T_ParticleSettings* dustParticleSettings = nullptr;
    T_Audio* jumpAudio = nullptr;     ///< played by leaps and flops (fish)
    T_Audio* knockAudio = nullptr;    ///< hard knocks (fish)
    std::array<T_Audio*, 4> chirps{}; ///< played by `sing` (bird)
};

/// A steering creature.
class TSteerer : public TEnemyType {
  public:
    /// A chase window lasts this long from `golfBallTime`, ms.
    static constexpr float maxGolfBallTime = 6000.0f;
    /// Landing dust: one particle per this many units of the landing speed.
    static constexpr int DUST_STEP = 18;
    /// Contact speed (m/s) strictly above which the fish's knock is heard.
    static constexpr float MINIMUM_HIT_VELOCITY = 10.0f;

    const SteererRules& rules;
    SteererProperties props;

    int againstDownWall = 0;            ///< a contact of this step points down
    TRayCasting frontLeftRay;           ///< forward ray on the negative body-y side
    TRayCasting frontRightRay;          ///< forward ray on the positive body-y side
    TRayCasting topRay;                 ///< the fish's look above before a leap
    std::optional<b2Vec2> golfBallSpot; ///< a golf ball in the sensor circle this step, metres
    float golfBallTime = 0.0f;          ///< start of the current chase window, clock ms
    int golfBallPriority = 0;           ///< 0 when the sensor circle touches a hole this step
    int jumpDeny = 0;                   ///< `preventJump` of what it stands on this step
    CircleDef sensorShapeDef;
    b2Fixture* sensorShape = nullptr;
    CircleDef obstacleSensorShapeDef;
    b2Fixture* obstacleSensorShape = nullptr;

    // Steering timers (clock ms), kept by the cruising state across its entries.
    float cruiseTime = 0.0f;   ///< next chirp (bird) or leap draw (fish)
    float backwardTime = 0.0f; ///< no recoil before this
    int turnDirection = 0;     ///< 1 counter-clockwise, 0 clockwise
    float turnTime = 0.0f;     ///< start of the turn window
    float turnDuration = 0.0f; ///< length of the turn window

    std::shared_ptr<TB2FSMState> FS_PostGlobal, FS_Pause, FS_Walk, FS_Swim, FS_Fly, FS_Jump;

    explicit TSteerer(const SteererRules& steererRules);
    ~TSteerer() override;

    void Update() override;
    int ProcessContactPoint(const ContactPoint& point) override;
    bool inOwnMedium() const override;

    /// A random velocity, −2 .. 2 m/s on each axis (with a body).
    void randomizeDirection();
    void resetFlags() override;
    /// One dust particle per `DUST_STEP` units of `amount`, under the sprite.
    void spreadDust(float amount);
    /// The forward rays (and the fish's top ray).
    void castRays();
    /// One of the four chirps, or silence one time in five.
    void sing();
    /// The take-off hop or leap: one of six impulses along the heading, from a standstill.
    void Jump();
    /// The fish's flop on land.
    void flop();
    /// One step of steering (the cruising state's update).
    void steer();
    /// The chase impulse towards the golf ball inside an open window.
    void chase();
    /// A new random turn: direction, duration and when it starts.
    void resetTurnDirection();
    /// True when the ray meets ground, something solid, a danger or a player.
    static bool blocked(const TRayCasting& ray) { return ray.nature >= TRayCasting::NATURE_GROUND; }
    /// True while the creature cruises in its element: in the air for the bird, in water for the fish.
    bool inCruiseMedium() const { return rules.aquatic ? isUnderwater != 0.0f : isUnderwater == 0.0f; }
    float value(const T_Float* property) const { return property ? property->Get() : 0.0f; }
    void drawCreature() override;

  protected:
    int initSteerer();
    void buildSensors(float hw, float hh) override;
    void recreateSensors() override;
    void forgetSensors() override;
    void buildMachine(TB2FSMMachine& machine) override;
    void clearOnEnable() override;
};
