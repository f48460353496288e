#pragma once
// TTriggerButton: a sensor pad that switches up to three target entities, named in its
// properties, while any solid body rests on it. Each fixed step it is pressed it calls `trigger`
// on every target; when the last body leaves it calls `unTrigger` on each once. Targets are
// found by name when the button is initialised, among the entities that exist then, again once
// the whole entities file has been read, and held weakly: a target removed from the level is no
// longer called.

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "shell/physics/polygon_def.hpp"

#include <array>
#include <memory>

/// Trigger button (`OType` 38, element "triggerButton").
class TTriggerButton : public TB2Object {
  public:
    /// Collision mask: everything but the players' shot sensors (0x04) and targets and holes
    /// (0x40).
    static constexpr std::uint16_t MASK_BITS = 0xFFBB;

    T_Skin triggerButtonSkin; ///< frame 0 released, the last frame pressed
    PolygonDef shapeDef;      ///< the sensor box
    b2Fixture* shape = nullptr;
    T_String targetA; ///< names of the targets (their `name` property)
    T_String targetB;
    T_String targetC;
    int isTriggering = 0; ///< 1 while pressed
    T_Audio triggerAudio; ///< played when the button goes down

    TTriggerButton();

    /// The creation contract: from `element`, or at `position` (level pixels) without one.
    static std::shared_ptr<TTriggerButton> Create(xmlNode* element, const b2Vec2* position = nullptr);

    /// Out of the level; released.
    void Remove() override;
    /// While pressed: `trigger` on each target, then the button's own release test.
    void Update() override;
    /// Builds the sensor box, resolves the targets A, B, C in this order; released; returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    /// A solid body beginning to touch presses, one still touching holds, one leaving tries the
    /// release. Sensors and shapes without an entity are ignored. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// Goes down (once: nothing while already down): the press animation and sound.
    int trigger() override;
    /// Released unless a solid shape still touches it in this step's contacts; only the change
    /// from down to up tells the targets (`unTrigger` once each), and a release already running
    /// (two buttons naming each other) is not entered again.
    int unTrigger() override;

    /// After a whole entities file was read: targets named but not found at `Init` (written
    /// later in the file) are looked up again.
    void resolveLinks() override;
    /// Resolve one target each by name; 1 when found (never the button itself), else 0.
    int setTargetA();
    int setTargetB();
    int setTargetC();
    /// The resolved target `index` (0 A, 1 B, 2 C) while it is still in the level, else null.
    TB2Object* target(int index) const;
    /// True when this step's contact buffer holds a begun or persisting contact of a solid shape
    /// with the button.
    bool isHeld() const;

  private:
    // In the editor, dashed lines from the selected button to each target that has a body.
    void drawTargetLinks();
    int resolveTarget(int index, const T_String& targetName);
    std::array<std::weak_ptr<TB2Object>, 3> m_targets;
    bool m_releasing = false;
};
