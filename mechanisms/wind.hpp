#pragma once
// TWind: a wind turbine. A round hub with blades on limited revolute joints around it, normally
// pinned in place by a motorised hinge that turns it. A blade whose hinge carries too much force
// breaks off, the pin can break and let the rotor fall, and trigger buttons stop, start or
// reverse the motor by `triggerType`. Blades are plain records (`TWindBlade`), not entities.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/circle_def.hpp"
#include "shell/physics/polygon_def.hpp"

#include <box2d/b2_revolute_joint.h>

#include <memory>
#include <vector>

class b2RevoluteJoint;

/// One blade of a turbine: its body, its hinge to the hub and the values it is drawn with
/// between two physics steps.
class TWindBlade {
  public:
    b2Body* body = nullptr;
    b2BodyDef bodyDef;
    b2Fixture* shape = nullptr;
    PolygonDef shapeDef;
    b2RevoluteJointDef revoluteJointDef;
    b2Joint* revoluteJoint = nullptr; ///< the hinge to the hub; null once broken
    b2Vec2 center{0.0f, 0.0f};        ///< body position this step and last step, metres
    b2Vec2 oldCenter{0.0f, 0.0f};
    float oldBodyAngle = 0.0f; ///< minus the body angle last step and this step, degrees
    float bodyAngle = 0.0f;
    float oldZoomFactor = 1.0f;
    float currentZoomFactor = 1.0f;
    float defaultZoomFactor = 1.0f;

    /// A new record without body or hinge.
    static std::unique_ptr<TWindBlade> Create();
    /// Queues the hinge (when there is one) and the body for destruction and clears the record.
    void remove();
    /// As the entity operations of the same names, on the blade's own body.
    void initSpacialCoordinates();
    void storeSpacialCoordinates();
    void interpolateSpacialCoordinates(float& angleOut, float& x, float& y) const;
};

/// Wind turbine (`OType` 22, element "Wind").
class TWind : public TB2Object {
  public:
    T_Skin windAxeSkin, windBladeSkin, windNaveSkin; ///< hub disc, blade, hub cap
    T_Int nBlade;                                    ///< blade count 0-16
    T_Int pinned;                                    ///< 1: held by the motorised pin
    T_Float bladeBreakingForce, pinBreakingForce;    ///< break thresholds; 0: never
    T_Float bladeDensity, bladeFriction, bladeRestitution;
    T_Int bladeAngleLimit;                    ///< 1: blade hinges limited to the two angles
    T_Float bladeLowerAngle, bladeUpperAngle; ///< degrees
    T_Int triggerType;                        ///< `TriggerType` 0-4
    T_Int motorEnabled;                       ///< reference on/off state of the motor
    T_Float motorSpeed;                       ///< degrees per second; its sign the reference direction
    T_Float motorTorque;                      ///< maximum torque (its absolute value is used)
    T_Int motorAngleLimit;
    T_Float motorLowerAngle, motorUpperAngle; ///< degrees
    b2Body* pinBody = nullptr;
    b2BodyDef pinBodyDef;
    b2Fixture* pinShape = nullptr;
    CircleDef pinShapeDef;
    b2Joint* pinRevoluteJoint = nullptr; ///< the motorised hinge; null once broken or unpinned
    b2RevoluteJointDef pinRevoluteJointDef;
    std::vector<std::unique_ptr<TWindBlade>> bladeList;
    T_Audio bladeBreakAudio, pinBreakAudio;
    CircleDef shapeDef; ///< the hub
    b2Fixture* shape = nullptr;

    TWind();
    ~TWind() override;

    /// The creation contract: from `element`, or at `position` (pixels) without one.
    static std::shared_ptr<TWind> Create(xmlNode* element, const b2Vec2* position = nullptr);
    /// Every turbine, in creation order.
    static const std::vector<TWind*>& windList();
    /// Degrees between two blades of a rotor of `blades` blades; 0 without blades.
    static float bladeStepDeg(int blades);

    /// Blades, pin and hub queued for destruction; out of every list.
    void Remove() override;
    /// Gravity on hub and blades, the pin's and the blades' breaking tests.
    void Update() override;
    /// Tears the old rotor down and builds hub, blades and pin; returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    /// The motor by `triggerType` while a button holds the turbine (only while pinned).
    int trigger() override;
    /// The motor back (or the reference changed) by `triggerType` when released.
    int unTrigger() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;

    /// The pin hinge as a revolute joint (null once broken or without pin).
    b2RevoluteJoint* pinHinge() const;

  private:
    void removeRotor();
};
