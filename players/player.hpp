#pragma once
// TPlayer: the golfer each of up to four people steers: walking, slopes, jumping, falling,
// swimming, flying without gravity, passing down one-sided platforms, ghosting through players
// and balls, its animation, death and respawn, and its swing (aim, charged power, shot sensor,
// strokes and par) in `player_shot.cpp`.

#include "entities/particles/emitter_handle.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/particle_settings_property.hpp"
#include "entities/properties/string_property.hpp"
#include "players/player_type.hpp"
#include "shell/input/input_tables.hpp"
#include "shell/physics/polygon_def.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TTween;

/// The golfer (element "Player", object kind 1).
class TPlayer : public TPlayerType {
  public:
    static constexpr int ArcSpeed = 3;                 ///< degrees per step of key aiming
    static constexpr float XSlowDownUnderWater = 4.0f; ///< walking impulse divisor under water
    /// `shootTime` values: charging, fire, idle; anything else is the end of the pause (ms).
    static constexpr float SHOOT_CHARGING = 0.0f;
    static constexpr float SHOOT_FIRE = 1.0f;
    static constexpr float SHOOT_IDLE = 1.1f;
    /// Length of the death tween, ms.
    static constexpr int DEATH_TWEEN_MS = 1250;

    T_Int initialDirection;
    T_Float speed;
    T_Float powerSpeed;
    T_Float maxPower;
    T_Int maxJump;
    T_Float jumpForce;
    T_Float slopeForce;
    T_ParticleSettings dustParticleSettings;
    T_String lifeEmitterName, lifeParticleName, deathEmitterName, deathParticleName, swingEmitterName,
        swingParticleName;
    T_Audio jumpAudio, jumpUnderwaterAudio, swingHitAudio, swingMaxHitAudio, lifeAudio, deathAudio;
    T_Int shootPause;

    int jumpTime = 0;        ///< jump counter
    int direction = 0;       ///< 1 right, -1 left, 0 not yet chosen
    float forceSlope = 0.0f; ///< extra walking force on a slope
    int againstUpWall = 0;   ///< contact flags of the current step
    int againstDownWall = 0;
    int againstLeftWall = 0;
    int againstRightWall = 0;
    float flyingTimeStamp = 0.0f; ///< ms at which it last left every support; 0 while supported
    float scaledNameY = 0.0f, scaledNameX = 0.0f, nameHeight = 0.0f, nameWidth = 0.0f;
    int arcAngle = 0;       ///< aim, degrees: 0 left, 90 up, 180 right
    float shootTime = 0.0f; ///< the shot state (see the constants)
    /// Objects in front of the player at the release, shot at the next update; weak links.
    std::vector<std::weak_ptr<TB2Object>> shootingList;
    std::array<b2Vec2, 8> vertices{}; ///< body polygon, pixels, y down
    std::shared_ptr<TTween> powerTween;
    int jumpDeny = 0;
    int ghosting = 0;
    int touchOneSide = 0;
    /// Steps left in which a jumper's launch keeps the ground from stopping the rise (the
    /// ground contact may be delivered after the launch in the same step, or in the next).
    int launchSteps = 0;
    PolygonDef shapeDef;
    b2Fixture* shape = nullptr;
    b2Fixture* sensorShape = nullptr;
    PolygonDef sensorShapeDef;

    TPlayer();
    ~TPlayer() override;

    /// The creation contract with a player number: from `element` (number from its attribute
    /// "number"), or at `position` (pixels) with `number` in 1..4. Null when refused.
    static std::shared_ptr<TPlayer> Create(xmlNode* element, int number, const b2Vec2* position);
    /// The same contract for either player kind `T`: joins the player list.
    template <typename T>
    static std::shared_ptr<T> createKind(xmlNode* element, int number, const b2Vec2* position) {
        registerType();
        if (!element && (number < 1 || number > 4 || !position)) return nullptr;
        auto player = createEntity<T>(element, [number, position](T& p) {
            p.number.Set(number);
            p.Pos.Set(*position);
        });
        if (player) joinPlayerList(player);
        return player;
    }

    void Remove() override;
    void Update() override;
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    void saveToXML(xmlNode* parent) override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    int ProcessContactPoint(const ContactPoint& point) override;

    void disable() override;
    void enable() override;
    void lifeAnimation() override;
    void deathAnimation() override;
    /// Kill and respawn: outside the editor, unless dying or invulnerable, dies at once and
    /// reappears after 1250 ms; in the editor a player without body is simply enabled.
    void Reset() override;

    /// Sets the power tween up: `maxPower` down to 0 over `powerSpeed` ms and back, started
    /// when `start` is not 0.
    void ResetPowerTween(int start);
    int GetGhosting() const { return ghosting; }
    void SetGhosting(int flag) { ghosting = flag; }
    /// The menu's name of this player number when the name has no default of its own.
    void setupDefaultName();

    /// The per-step controls, in order.
    virtual void updateControl();
    /// Support state from the contact flags and the water depth.
    void processFSM();
    /// Shoots every queued object, then empties the queue.
    void processShootingList();
    /// Shoots one object: strokes and par, power level, impulse, sound, pause.
    void shootObject(TB2Object& target);
    void shootControl();
    void arcControl();
    void ghostingControl();
    virtual void passDownControl();
    void jumpControl();
    void moveControl(const b2Vec2& velocity);
    void humpingControl(const b2Vec2& velocity);
    void fallControl(const b2Vec2& velocity);
    void setDrawState();
    /// Clears the per-step flags (running, flying, water depth, walls); once per fixed step.
    void resetFSM();
    /// The aim gauge at (x, y + offset).
    void drawCursor(float x, float y, float offset);
    /// A support contact with `other` (may be null: the level's own ground).
    void onGround(TB2Object* other, const ContactPoint& contact);
    /// Dust at the feet: one particle per 18 of `count`.
    void spreadDust(int count);
    /// Slope force from the contact normal's y.
    void setForceSlope(float normalY);
    /// The skin the body shows: the character, or the boulder for the rolling-stone player.
    virtual T_Skin& bodySkin() { return *activeCharacterSkin; }

    /// The power of a shot released at tween value `tweenValue`: eight levels of `maxPower` / 8
    /// rounded up; 0 when `maxPower` is not positive.
    int shotPower(float tweenValue) const;
    /// Registers the type for the tweens' by-name calls (start-up).
    static void registerType();

  protected:
    void readOwnData(xmlNode* element) override;

    // What the rolling-stone player does otherwise; the golfer's rules by default.

    /// Builds the body and the shot sensor from the properties (`Init`).
    virtual void buildBody();
    /// Creates the body and sensor shapes on a fresh `body` from their definitions (`enable`).
    virtual void createShapes();
    /// The body shape's definition (its mask comes back after ghosting).
    virtual b2FixtureDef& bodyFixtureDef() { return shapeDef.fixture; }
    /// The body shape's mask: everything, or everything but balls when the level's ball
    /// contact option is off (building and respawning alike).
    static std::uint16_t bodyMask();
    /// Starts the animations of the skins at `Init`.
    virtual void startAnimations();
    /// The golfer's animation changes; the boulder's animation simply loops.
    virtual void restartAnimation(float first, float last, double durationMs);
    virtual void retargetAnimation(float first, float last);
    /// Frame shown while dying.
    virtual float deathFrame() const { return 18.0f; }
    /// `slopeForce` is divided by this for the slope force.
    virtual float slopeForceDivisor() const { return 1.0f; }
    /// Landing on `other` keeps the vertical speed (the boulder on another player).
    virtual bool keepsFallOn(const TB2Object*) const { return false; }
    /// One-sided platforms count as floor for `againstDownWall`.
    virtual bool oneSidedFloorCounts() const { return false; }
    /// The mouse aim stays within the golfer's bounds.
    virtual bool boundsMouseAim() const { return true; }
    /// Factor on the vertical spawn offset of a top-level swing's sparks.
    virtual float swingSparkYFactor() const { return 1.0f; }
    /// The inspector's sound rows, in order.
    virtual std::vector<const TOI*> soundRows();

    /// The contact rules every player kind starts with (special fields, one-sided platforms);
    /// false when the contact ends there.
    bool contactPrelude(const ContactPoint& point, TB2Object* other);
    /// Queues `other` for the shot when it may be.
    void queueForShot(TB2Object* other);
    /// The body's contact rules: walls, floors, slopes, water, support and dust.
    void bodyContact(const ContactPoint& point, TB2Object* other);

    /// The culling values of the body skin; false when the player is not drawn at all.
    bool prepareCulling();
    /// The player's name above (x, y) in its colour.
    void drawName(float x, float y);

    int index() const { return getNumber() - 1; } // row of the input tables
    bool held(const ControlTable& table) const;
    void showFrame(float frame);
    void drawGauge(float x, float y, float emptyWidth);

  private:
    EmitterHandle m_emitter; // life, death and swing effects
};
