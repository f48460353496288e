#pragma once
// TJumper: a spring pad. A box whose thin top strip launches every body that touches it along
// the pad's own up direction, discarding the body's previous velocity, in every step of contact.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <memory>

/// Spring pad (`OType` 5, element "Jumper").
class TJumper final : public TB2Object {
  public:
    T_Skin jumperSkin;   ///< frames from compressed (0) to extended (last)
    T_Float force;       ///< size of the launch impulse
    T_Int uniformForce;  ///< 1: times the launched body's mass (same speed for all)
    PolygonDef shapeDef; ///< the pad's box
    b2Fixture* shape = nullptr;
    PolygonDef sensorShapeDef;        ///< the launch strip on top of the box
    b2Fixture* sensorShape = nullptr; ///< a solid shape, despite its name
    T_Audio jumperAudio;              ///< the spring sound

    TJumper();
    /// The creation contract: from `element`, or at `position` (level pixels) without one.
    static std::shared_ptr<TJumper> Create(xmlNode* element, const b2Vec2* position = nullptr);

    void Remove() override;
    /// The level gravity while the body is dynamic and awake.
    void Update() override;
    /// Builds the box and its launch strip, turned to `angle`; returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    /// A solid shape of an entity other than water that begins or keeps touching the strip is
    /// launched. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// Launches `object` (nothing without a body): velocity zeroed, then the impulse
    /// (-sin angle, cos angle) x `force` (x mass when `uniformForce`); the spring animation and
    /// sound. Returns 0.
    int jumpObject(TB2Object& object);
    /// The launch impulse for a body of `mass`.
    b2Vec2 launchImpulse(float mass) const;
};
