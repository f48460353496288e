#pragma once
// TDestructiblePlatform: a solid plank along a segment (wood by default) that breaks when the
// right kind of entity hits it hard enough, or when a trigger reaches it. Breaking removes the
// body, scatters chunk and dust particles along the plank and plays the destruction sound; once
// the sound has ended (or after a time limit, for a looping sound) the platform leaves the level.
//
// The game's other entities whose body is rebuilt at run time derive from the players' empty
// base type; that type lives in a room above this one and adds nothing, so the platform derives
// from the entity base directly.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/particle_settings_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "props/segment_strip.hpp"

#include <memory>
#include <vector>

/// Destructible platform (`OType` 37, element "DestructiblePlatform").
class TDestructiblePlatform : public TB2Object {
  public:
    /// Who may break it by a hit (`destructibleBy`).
    static constexpr int DESTRUCTIBLE_BY_OBJECT = 0;   ///< any entity but a player
    static constexpr int DESTRUCTIBLE_BY_GOLFBALL = 1; ///< golf balls only
    static constexpr int DESTRUCTIBLE_BY_TRIGGER = 2;  ///< no hit; only a trigger
    static constexpr int DESTRUCTIBLE_BY_PLAYER = 3;   ///< players only
    /// A hit faster than this (m/s) plays the hit sound.
    static constexpr float HIT_SOUND_SPEED = 12.0f;
    /// Fixed steps a broken platform waits at most for its sound (a looping sound never ends).
    static constexpr int BROKEN_STEPS_LIMIT = 600;
    /// Most chunk-and-dust pairs one breaking spawns.
    static constexpr int MAX_DESTRUCTION_PAIRS = 256;
    /// The strip's kind row.
    static const SegmentStripKind KIND;

    T_Skin centerSkin;
    T_Skin leftSkin;
    T_Skin rightSkin;
    T_ParticleSettings chunkParticleSettings;
    T_ParticleSettings dustParticleSettings;
    T_Float resistance;   ///< contact speed (m/s) a hit must exceed to break it
    T_Int destructibleBy; ///< DESTRUCTIBLE_BY_*
    T_Audio hitAudio;
    T_Audio destructionAudio;
    SegmentStrip strip;  ///< mirror, the two points, forefront and the built strip
    int brokenSteps = 0; ///< fixed steps since it broke

    TDestructiblePlatform();

    /// The creation contract as for the fence.
    static std::shared_ptr<TDestructiblePlatform> Create(xmlNode* element, const b2Vec2* start = nullptr,
                                                         const b2Vec2* end = nullptr);
    /// Every live destructible platform in creation order.
    static EntityList<TDestructiblePlatform>& stripList();

    void Remove() override;
    /// A dynamic body takes the level gravity; a broken platform leaves once its sound ended.
    void Update() override;
    /// Its body goes when it breaks: a chain never holds it.
    bool isBodyRebuiltAtRunTime() const override { return true; }
    /// Builds the solid box and the strip quad (also for a broken one); returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    void drawBefore() override { draw(); }
    void drawAfter() override { draw(); }
    b2Fixture* GetShape() override { return strip.shape; }
    void rotate(float) override {}
    void inspectObject() override;
    /// The hit rule. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
    void moveObject(b2Vec2 positionMetres) override;
    /// Breaks it while it is whole.
    int trigger() override;
    /// Breaks it: particles (unless invisible), the sound, the body to destruction. Nothing
    /// once it left its list. Returns 0.
    virtual int destruction();

    /// Whether a hit at `impact` m/s by an entity of kind `otherKind` breaks a platform of
    /// `resistance` and `destructibleBy`.
    static bool hitBreaks(int destructibleByValue, float resistanceValue, int otherKind, float impact);
    /// Offsets (pixels along the axis from the centre) of the particle pairs of a box `total`
    /// pixels long with a centre frame `frameWidth` texels wide; one pair at the centre when the
    /// frame gives no spacing; at most `MAX_DESTRUCTION_PAIRS`.
    static std::vector<float> destructionOffsets(float total, float frameWidth);
};
