#pragma once
// TRoundJumper: a round bumper. A disc that kicks a body away from its centre when a contact
// begins, by an impulse that grows with the distance of the contact point from the centre,
// shrinks and springs back, and plays one of three bump sounds at random.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/circle_def.hpp"

#include <memory>

class TTween;

/// Round bumper (`OType` 9, element "RoundJumper").
class TRoundJumper final : public TB2Object {
  public:
    /// Share of `scaling` the bumper shrinks by at a kick.
    static constexpr float BUMP_SHRINK = 0.3f;
    /// Milliseconds of the shrink and spring back.
    static constexpr int BUMP_MS = 500;

    T_Skin roundJumperSkin; ///< the bumper, animated in a loop
    T_Float force;          ///< impulse per metre from the centre
    T_Int uniformForce;     ///< 1: times the kicked body's mass
    CircleDef shapeDef;     ///< the disc
    b2Fixture* shape = nullptr;
    std::shared_ptr<TTween> animationBumpTween; ///< the shrink and spring back of a kick
    T_Audio roundBumperAudio;
    T_Audio roundBumperLightAudio;
    T_Audio roundBumperMediumAudio;

    TRoundJumper();
    /// The creation contract: from `element`, or at `position` (level pixels) without one.
    static std::shared_ptr<TRoundJumper> Create(xmlNode* element, const b2Vec2* position = nullptr);

    void Remove() override;
    /// The level gravity while the body is dynamic and awake.
    void Update() override;
    /// Builds the disc; returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    /// A solid shape of an entity that begins to touch is kicked. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// Kicks `object` (nothing without a body): velocity zeroed, then (contact position - centre)
    /// x `force` (x mass when `uniformForce`); the bump and a random bump sound. Returns 0.
    int impulseObject(TB2Object& object, const ContactPoint& point);
    /// The kick for a body of `mass` touching at `contactMetres`.
    b2Vec2 kickImpulse(b2Vec2 contactMetres, float mass) const;
};
