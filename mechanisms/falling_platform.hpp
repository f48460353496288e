#pragma once
// TFallingPlatform: a static block that gives way. Once something touches it a countdown of
// `timeBeforeFalling` ms runs (shown by a dot-count picture); at zero its body is rebuilt as a
// dynamic body of density `densityWhileFalling` and falls; `timeBeforeReappearance` ms later it
// vanishes with a particle burst and a sound and reappears at its starting place. Trigger
// buttons make it fall or reappear at once. Its body is rebuilt while the level runs, as the
// players' and balls' are; it derives from the entity base directly because that shared base
// lives in a room above the mechanisms and gives nothing it needs.

#include "entities/b2_object.hpp"
#include "entities/particles/emitter_handle.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <cstdint>
#include <memory>

/// Falling platform (`OType` 12, element "FallingPlatform").
class TFallingPlatform final : public TB2Object {
  public:
    /// Relative contact speed (m/s) above which a falling platform's hit makes its sound.
    static constexpr float MINIMUM_HIT_VELOCITY = 20.0f;

    T_Skin platformSkin; ///< the picture (looping animation)
    T_Skin dotCountSkin; ///< the countdown drawn over it; frames show the time left
    PolygonDef shapeDef; ///< the box
    b2Fixture* shape = nullptr;
    T_Int forefront;              ///< 1 drawn over the other entities
    T_Float densityWhileFalling;  ///< density of the falling body; 0 or less: no countdown
    T_Int timeBeforeFalling;      ///< ms of contact before it falls
    T_Int timeBeforeReappearance; ///< ms of falling before it reappears; 0 never
    T_Int continuousContact;      ///< 1 the countdown runs only while touched
    T_String lifeEmitterName;     ///< presets of the burst where it reappears
    T_String lifeParticleName;
    T_String deathEmitterName; ///< presets of the burst where it vanishes
    T_String deathParticleName;
    T_Audio hitAudio;            ///< a hard hit while falling
    T_Audio collapsingAudio;     ///< played when it vanishes and reappears
    int backupElapsedTime = 0;   ///< clock (ms) of the last countdown step, or of the fall
    int fallingTime = 0;         ///< ms left before the fall; 0 while falling or without countdown
    std::uint8_t isTouching = 0; ///< something touched it since the flag was last cleared
    EmitterHandle lifeEmitter;   ///< the reappearance burst
    EmitterHandle deathEmitter;  ///< the vanishing burst

    TFallingPlatform();
    /// The creation contract: from `element`, or at `position` (level pixels) without one.
    static std::shared_ptr<TFallingPlatform> Create(xmlNode* element, const b2Vec2* position = nullptr);

    void Remove() override;
    /// Standing: the countdown on the clock. Falling: gravity, and the reappearance when due.
    void Update() override;
    /// Its body is rebuilt when it falls and reappears: a chain never holds it.
    bool isBodyRebuiltAtRunTime() const override { return true; }
    /// Builds the standing body; full countdown; returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    void drawAfter() override { draw(); }
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    /// Standing: wakes both bodies and marks the touch. Falling: the hit sound on a fast new
    /// contact. Only contacts of a solid shape (or any shape of a golf ball) of an entity.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// Standing: falls at once. Falling with `densityWhileFalling` 0: back at once.
    int trigger() override;
    /// Back at its starting place at once when it has fallen.
    int unTrigger() override;

    /// Falls: the body becomes dynamic (only when it changes), the countdown ends.
    void collapsePlatform();
    /// Vanishes where it is and reappears standing at its starting place, countdown full.
    void restorePlatform();
    /// Rebuilds the body at the starting place, at rest, dynamic for a density other than 0.
    void changeBody(float bodyDensity);
    /// The dot-count frame for the time left: floor(frames x `fallingTime` / `timeBeforeFalling`)
    /// within 0 .. frames - 1; 0 without frames or without a countdown time.
    int returnDotCountFrame();
    /// True while the body is static (standing).
    bool isStanding() const;

  private:
    b2Vec2 halfExtents();
    void startBurst(EmitterHandle& handle, TB2Object* parent, const std::string& emitterName,
                    const std::string& particleName);
};
