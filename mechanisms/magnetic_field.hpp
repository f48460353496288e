#pragma once
// TMagneticField: a round attractor. A large sensor disc pulls every body inside it towards the
// centre while the field is on; a small core on the same body adds the behaviour of its kind:
// solid, deadly, a bumper that kicks, a switch that turns the field off for a while, none at
// all, or one that follows the trigger protocol (like `TRIGGER_NORMAL` or `TRIGGER_SWITCH`). A
// hum loops while the field is on.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/color_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/circle_def.hpp"

#include <memory>
#include <vector>

class TTween;
struct ContactPoint;

/// The core kinds (`fieldType`).
enum MagneticCoreKind : int {
    SOLIDE_CORE = 0,
    DEATH_CORE = 1,
    JUMPER_CORE = 2,
    SWITCH_CORE = 3,
    NO_CORE = 4,
    TRIGGER_CORE = 5,
    TRIGGER_SWITCH_CORE = 6
};

/// Magnetic field (`OType` 26, element "MagneticField").
class TMagneticField : public TB2Object {
  public:
    CircleDef shapeDef; ///< the core
    b2Fixture* shape = nullptr;
    b2Fixture* magneticFieldShape = nullptr; ///< the attraction disc, a sensor on the same body
    CircleDef magneticFieldShapeDef;
    T_Int fieldType;     ///< core kind 0-6
    T_Float fieldRadius; ///< diameter of the attraction disc, pixels (before `scaling`)
    T_Float jumperForce; ///< impulse per metre of the bumper core's kick
    T_Float force;       ///< attraction impulse per metre from the centre
    T_Int uniformForce;  ///< 1: impulses times the touched body's mass
    T_Skin magneticFieldSkin;
    T_Skin deathCoreSkin, jumperCoreSkin, noCoreSkin, solidCoreSkin, switchCoreSkin;
    T_Color color;       ///< tint, alpha and blend of the field picture
    T_Float switchDelay; ///< ms a touched switch core keeps the field off
    int switchState = 0; ///< the game's `switch`: 1 while on, 0 while off
    T_Int initialState;  ///< reference state: 1 on, 0 off
    T_Audio magneticFieldAudio;
    T_Audio roundBumperAudio, roundBumperLightAudio, roundBumperMediumAudio;
    std::shared_ptr<TTween> generalTween; ///< the bump animation or the switch core's delay
    T_Skin* coreSkin = nullptr;           ///< the core picture of the current kind

    TMagneticField();
    ~TMagneticField() override;

    /// The creation contract: from `element`, or at `position` (pixels) without one.
    static std::shared_ptr<TMagneticField> Create(xmlNode* element, const b2Vec2* position = nullptr);
    /// Every magnetic field, in creation order.
    static const std::vector<TMagneticField*>& magneticFieldList();
    /// Registers `switchOff` and `switchOn`, which the switch core's tween calls by name.
    static void registerType();

    /// Off, silent, out of every list.
    void Remove() override;
    /// Keeps the hum looping while on; a dynamic field falls under the level's gravity.
    void Update() override;
    /// Builds the core and the attraction disc, switches to `initialState`; returns 1.
    int Init() override;
    void cullingBatch() override;
    void drawBefore() override;
    /// Kinds 5 and 6: the field is the opposite of its reference state while held.
    int trigger() override;
    /// Kind 5: back to the reference; kind 6: the current state becomes the reference.
    int unTrigger() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    /// Attraction on every contact with the disc; the core's effect when a contact with it
    /// begins. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;

    /// Stops the hum; off.
    int switchOff();
    /// Plays the hum (not restarted while playing); on.
    int switchOn();
    /// Impulse towards the centre, `force` per metre between the contact point and the centre.
    int attractObject(TB2Object* object, const ContactPoint& point);
    /// The bumper core's kick away from the centre, its bump animation and one of three sounds.
    int impulseObject(TB2Object* object, const ContactPoint& point);

  private:
    b2Vec2 scaled(b2Vec2 impulse, const b2Body& touched) const;
};
