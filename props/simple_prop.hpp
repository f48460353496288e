#pragma once
// The simple physical props: boulder (`TBall`), crate (`TCube`), spiked ball (`TSpikeBall`),
// domino (`TDomino`) and anvil (`TAnvil`). They are one family: one dynamic body with one shape
// sized from the skin frame, drawn as the animated skin, one hit sound on a hard new contact.
// The members differ only by the values of their row in the kind table (`SimplePropKind`);
// the spiked ball also kills the players and creatures that touch it.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/circle_def.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_math.h>

#include <array>
#include <memory>
#include <vector>

/// Body shape of a prop.
enum class PropShape { Circle, Box, Anvil };

/// One member of the family: identity, skin, sound and the defaults of its base properties.
struct SimplePropKind {
    const char* nodeName; ///< element written
    int kind;             ///< object kind (`OType`)
    PropShape shape;
    const char* skinName;     ///< default skin
    const char* skinNode;     ///< skin element name
    const char* skinTitleKey; ///< localisation key of the skin row
    const char* hitSound;     ///< default hit sound
    float hitVolume;
    float hitMinRate;
    float hitMaxRate;
    const char* hitNode;      ///< hit sound element name
    float minimumHitVelocity; ///< contact speed (m/s) strictly above which the hit sound plays
    int dangerLevel;          ///< `DangerLevel`
    float density;
    float friction;
    float restitution;
    float linearDamping;
    float angularDamping;
    int animationSpeed; ///< ms per skin cycle
    float shootFactor;
    float splashFactor;
    float buoyancyForce;
    int xBuoyancyAtom;
    int yBuoyancyAtom;
    bool shiftHasY;    ///< the inspector shows both shift rows (else x only, "shift")
    bool killsOnTouch; ///< players and creatures touching it are reset
};

/// The common type of the five props.
class TSimpleProp : public TB2Object {
  public:
    const SimplePropKind& kind;   ///< the member's table row
    T_Skin skin;                  ///< the picture; its frame size gives the body size
    PolygonDef polygonDef;        ///< box and anvil definition
    CircleDef circleDef;          ///< ball definition
    b2Fixture* shape = nullptr;   ///< the body's one shape
    std::vector<b2Vec2> vertices; ///< the anvil's six hull points, pixels, y up
    T_Audio hitAudio;             ///< played on a hard new contact

    /// Ends the prop: body to deferred destruction, out of the lists, wrappers cleared.
    void Remove() override;
    /// Applies the level gravity while the body is dynamic and awake.
    void Update() override;
    /// Builds the body from the skin frame, `shift` and `scaling`; never refuses (returns 1).
    int Init() override;
    /// Into the normal draw list when visible (or in the editor) and in the camera view.
    void cullingBatch() override;
    /// The skin frame at the interpolated position and angle.
    void draw() override;
    b2Fixture* GetShape() override { return shape; }
    /// The family's inspector rows.
    void inspectObject() override;
    /// Hit sound on a new contact faster than the kind's minimum; the spiked ball resets
    /// players and creatures on new and persisting contacts. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;

    /// Half size of the body in pixels: ((frame width − shift.x) × scaling / 2,
    /// (frame height − shift.y) × scaling / 2).
    static b2Vec2 halfSize(float frameWidth, float frameHeight, b2Vec2 shiftPx, float scalingValue);
    /// The anvil's hull for half size (hx, hy): a base of full width narrowing to a short flat
    /// top, counter-clockwise, y up.
    static std::array<b2Vec2, 6> anvilHull(float hx, float hy);
    /// True when a contact in `state` at `speed` m/s makes the kind's hit sound.
    bool makesHitSound(int state, float speed) const;

  protected:
    explicit TSimpleProp(const SimplePropKind& propKind);

    template <typename T> static std::shared_ptr<T> createProp(xmlNode* element, const b2Vec2* position) {
        return createEntity<T>(element, [position](T& prop) {
            if (position) prop.Pos.Set(*position);
        });
    }
};

/// The table rows of the five members.
extern const SimplePropKind BALL_KIND;
extern const SimplePropKind CUBE_KIND;
extern const SimplePropKind SPIKE_BALL_KIND;
extern const SimplePropKind DOMINO_KIND;
extern const SimplePropKind ANVIL_KIND;

/// The boulder: a rolling circle.
class TBall final : public TSimpleProp {
  public:
    TBall() : TSimpleProp(BALL_KIND) {}
    /// The creation contract: from `element`, or at `position` (level pixels) without one.
    static std::shared_ptr<TBall> Create(xmlNode* element, const b2Vec2* position = nullptr) {
        return createProp<TBall>(element, position);
    }
};

/// The crate: a box.
class TCube final : public TSimpleProp {
  public:
    TCube() : TSimpleProp(CUBE_KIND) {}
    static std::shared_ptr<TCube> Create(xmlNode* element, const b2Vec2* position = nullptr) {
        return createProp<TCube>(element, position);
    }
};

/// The spiked ball: a circle that kills players and creatures.
class TSpikeBall final : public TSimpleProp {
  public:
    TSpikeBall() : TSimpleProp(SPIKE_BALL_KIND) {}
    static std::shared_ptr<TSpikeBall> Create(xmlNode* element, const b2Vec2* position = nullptr) {
        return createProp<TSpikeBall>(element, position);
    }
};

/// The domino: a thin box.
class TDomino final : public TSimpleProp {
  public:
    TDomino() : TSimpleProp(DOMINO_KIND) {}
    static std::shared_ptr<TDomino> Create(xmlNode* element, const b2Vec2* position = nullptr) {
        return createProp<TDomino>(element, position);
    }
};

/// The anvil: a heavy six-point hull that sinks in water and ignores shots.
class TAnvil final : public TSimpleProp {
  public:
    TAnvil() : TSimpleProp(ANVIL_KIND) {}
    static std::shared_ptr<TAnvil> Create(xmlNode* element, const b2Vec2* position = nullptr) {
        return createProp<TAnvil>(element, position);
    }
};
