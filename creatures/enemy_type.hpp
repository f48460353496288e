#pragma once
// TEnemyType: the base of every creature (bunny, snail, rabbit, bird, fish). It fixes what the
// rest of the game relies on: the kill-and-respawn call `Reset`, the creatures option of the
// level parameters read at each `Init`, and the way a creature is driven: its own state machine
// with a fixed set of state numbers, stepped once per fixed step, whose post-global state runs
// the drowning timer and clears the per-step contact state.
//
// The life cycle (enable, disable, life and death animations, respawn tween, drawing) is the same
// for every creature and lives here; the walkers and the steerers add their senses and states.

#include "entities/b2_fsm_machine.hpp"
#include "entities/entity_link.hpp"
#include "entities/particles/emitter_handle.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/particle_settings_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "players/special_type.hpp"
#include "shell/physics/polygon_def.hpp"
#include "shell/physics/ray_casting.hpp"

#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <initializer_list>
#include <memory>
#include <vector>

class TRayCasting;

/// State numbers of every creature machine.
enum CreatureState : int {
    STATE_POST_GLOBAL = 1,
    STATE_PAUSE = 2,
    STATE_WALK = 3,
    STATE_JUMP = 4,
    STATE_SWIM = 5,
    STATE_FLY = 6
};

/// The values a creature type gives the inherited base properties.
struct CreatureBaseDefaults {
    int animationSpeed;
    float density, friction, restitution, linearDamping, angularDamping;
    float shootFactor, splashFactor, buoyancyForce;
    int xBuoyancyAtom, yBuoyancyAtom;
    int fixedRotation;
    b2Vec2 shift;
};

/// Base of the five creatures.
class TEnemyType : public TSpecialType {
  public:
    /// Smallest half side of a creature's body box, pixels: a `shift` as large as the skin frame
    /// or a `scaling` of 0 would otherwise make a box Box2D cannot take.
    static constexpr float MINIMUM_HALF_SIZE_PX = 2.0f;

    T_Int forceEnable;  ///< 1: the creature lives even when the creatures option is off
    T_Float airDamping; ///< velocity factor of a dead creature each step (steerers: also alive)
    int State = 0;      ///< kept for the file format of the game's machines; nothing reads it
    int death = 0;      ///< 1 from `deathAnimation` until `lifeAnimation` or `enable`
    /// The dangerous entities the danger sensor touched in the current step; weak links, so an
    /// entity removed meanwhile is skipped.
    std::vector<EntityLink> dangerList;
    PolygonDef shapeDef;        ///< the body box
    b2Fixture* shape = nullptr; ///< the body box's fixture (null without a body)
    /// The machine, made anew at each `Init`; its states are made once with the creature.
    std::shared_ptr<TB2FSMMachine> FSM;
    /// Drowning timer of the post-global state: clock ms, 0 when unset.
    float drownTime = 0.0f;

    TEnemyType();
    ~TEnemyType() override;

    // Creature operations, in the order of the game's creature interface.

    /// With a body: hands it (and the creature's other bodies) to deferred destruction; always
    /// stops the skin's frame animation.
    virtual void disable();
    /// Without a body: `death` := 0, a body from the stored definition (at the position of the
    /// last `Init`, angle 0) with every shape again, mass, frame animation, clean contact state.
    virtual void enable();
    /// Alive again at the starting point: new body, life effect and sound.
    virtual void lifeAnimation();
    /// Dies: `death` := 1, the last frame of the skin, death effect and sound. The body drifts on.
    virtual void deathAnimation();
    /// The kill-and-respawn call of deadly elements (see the class comment of the file).
    void Reset() override;
    /// The body box's collision filter; null without it.
    virtual const b2Filter* GetFilterData();
    /// Sets the body box's collision filter when there is one.
    virtual void SetFilterData(const b2Filter& filter);
    /// While dead and `airDamping` is not 1: both velocities × `airDamping`.
    void reduceVelocity();

    b2Fixture* GetShape() override { return shape; }
    /// Into the normal draw list with a body, visible (or in the editor) and in view.
    void cullingBatch() override;
    /// The machine's drawing: the current state and the post-global state's debug rays.
    void draw() override;

    /// The post-global state's step: drowning timer, then `resetFlags`.
    void postGlobalStep();
    /// Empties the danger list and clears the per-step contact state.
    virtual void resetFlags();
    /// True while the creature is in the medium it breathes (air; water for the fish).
    virtual bool inOwnMedium() const { return isUnderwater == 0.0f; }
    /// Draws the skin's current frame at the body (the drawing of every state).
    virtual void drawCreature();
    /// Draws the rays while the physics debug overlay is on.
    void drawRays() const;

    /// Narrows the running frame animation to frames `first` .. `last` (values of the tween).
    void frameRange(float first, float last);
    /// The creature's skin property.
    T_Skin& creatureSkin() { return *parts.skin; }
    /// The death frame: the skin's last frame.
    int deathFrame();

    /// Registers the creature methods called by name (respawn tween). Once.
    static void registerType();
    /// True when `entity` is a creature.
    static bool isCreature(const TB2Object* entity);

  protected:
    /// What every creature has, handed over by the walkers and steerers.
    struct Parts {
        T_Skin* skin = nullptr;
        T_Int* respawnTime = nullptr;
        T_Float* apneaTime = nullptr;
        T_Int* dangerSens = nullptr;
        T_String* lifeEmitterName = nullptr;
        T_String* lifeParticleName = nullptr;
        T_String* deathEmitterName = nullptr;
        T_String* deathParticleName = nullptr;
        T_Audio* lifeAudio = nullptr;
        T_Audio* deathAudio = nullptr;
        std::vector<TRayCasting*> rays;
    };
    Parts parts;

    /// Re-defaults the inherited base properties to the creature's values (construction).
    void redefaultBase(const CreatureBaseDefaults& values);
    /// The creation from a position: the creature placed in the editor is always forced alive
    /// (default and minimum 1, so the value is not saved).
    void placeAt(const b2Vec2& positionPx);
    /// The inspector rows every creature shows, around its own: `behaviour` on page 8, `looks`
    /// on page 3 after opacity and animation speed, `sounds` on page 5.
    void inspectCreature(std::initializer_list<const TOI*> behaviour, std::initializer_list<const TOI*> looks,
                         std::initializer_list<const TOI*> sounds);
    /// Common `Init`: old bodies away, names and kind, frame animation, empty danger list, the
    /// body box and the creature's sensors (`buildSensors`), mass, the creatures option, the
    /// machine (`buildMachine`) and the rays' sensitivity. Returns 1.
    int initCreature(const char* elementName, int kind, int machineNumber);
    /// Half extents of the body box, pixels, from the skin frame, `shift` and `scaling`, never
    /// below `MINIMUM_HALF_SIZE_PX`.
    b2Vec2 bodyHalfSizePx();
    /// The body's position before `Init` builds it (pixels); the capture rabbit raises it.
    virtual b2Vec2 startPositionPx() { return Pos.Get(); }
    /// Builds the sensors of the creature on `body` (half extents of the box in pixels).
    virtual void buildSensors(float hw, float hh) = 0;
    /// Builds bodies beside the main one (the capture rabbit's platform); default none.
    virtual void buildExtraBodies() {}
    /// Recreates the sensors on a new body from their stored definitions.
    virtual void recreateSensors() = 0;
    /// Forgets the sensors' fixtures (the body went).
    virtual void forgetSensors() = 0;
    /// Hands the extra bodies to deferred destruction; default none.
    virtual void releaseExtraBodies() {}
    /// Recreates the extra bodies from their definitions; default none.
    virtual void recreateExtraBodies() {}
    /// Adds the states to a new machine (post-global first, Pause as default).
    virtual void buildMachine(TB2FSMMachine& machine) = 0;
    /// What `enable` clears at its end.
    virtual void clearOnEnable() { resetFlags(); }
    /// What `lifeAnimation` does beside the common part (walkers choose a direction).
    virtual void onLife() {}
    /// The common step: with a body `center`; dead: `reduceVelocity` only (returns false);
    /// otherwise true and the creature goes on with its senses and machine.
    bool beginUpdate();
    /// The level gravity on the body at `center`, unless the no-gravity parameter is on.
    void applyGravity();
    /// Common `Remove`: tweens, effects, body and extra bodies, lists, machine.
    void removeCreature();

    EmitterHandle m_effect; // life and death effects
};

/// The post-global state of every creature (number 1): drowning timer and per-step clearing;
/// its drawing draws the creature's rays for debugging.
class TCreaturePostGlobal : public TB2FSMState {
  public:
    TEnemyType* parent = nullptr;
    int Init() override;
    int Update(double delta) override;
    int draw(double delta) override;
};

/// Milliseconds of the game clock, as creature timers keep them.
float creatureNow();
