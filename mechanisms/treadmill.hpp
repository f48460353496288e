#pragma once
// TTreadMill: a conveyor belt laid between two handle points. Its body is a solid box along the
// segment; while it runs, every body lying on it is pushed along the belt (one touching its
// underside the other way). Trigger buttons switch it on and off by `triggerType`. Its `Pos` is
// the two-point property of the start and end handles (it hides the base's one-point `Pos`).

#include "entities/b2_object.hpp"
#include "entities/properties/audio_property.hpp"
#include "entities/properties/skin_property.hpp"
#include "entities/properties/two_pos_property.hpp"
#include "entities/trigger_type.hpp"
#include "shell/physics/polygon_def.hpp"

#include <array>
#include <memory>

/// Treadmill (`OType` 10, element "Treadmill").
class TTreadMill final : public TB2Object {
  public:
    T_Skin railSkin;           ///< the belt texture (animated)
    T_Skin railPinSkin;        ///< the end rollers (animated)
    b2Vec2 Length{0.0f, 0.0f}; ///< after `Init`: half extents of the box, pixels
    T_2Pos Pos;                ///< start and end handles, pixels
    T_Float force;             ///< push per unit of the pushed body's mass; the sign is the direction
    T_Float speed;             ///< m/s above which the push is reduced
    T_Int initialState;        ///< reference state: 1 on, 0 off
    T_Int triggerType;         ///< 0 none, 1 normal, 2 switch
    int switchState = 0;       ///< current state (`switch`): 1 running, 0 stopped
    PolygonDef shapeDef;       ///< the box
    b2Fixture* shape = nullptr;
    int selectedHandle = 0;       ///< editor handle dragged: 0 none, 1 centre, 2 start, 3 end
    std::array<float, 16> poly{}; ///< the belt quad: four (x, y, u, v), pixels / `scaling`
    T_Audio treadmillAudio;       ///< the running sound

    TTreadMill();
    /// The creation contract: from `element` (points from "xs", "ys", "xe", "ye"), or between
    /// `start` and `end` (pixels) when both are given.
    static std::shared_ptr<TTreadMill> Create(xmlNode* element, const b2Vec2* start = nullptr,
                                              const b2Vec2* end = nullptr);

    void Remove() override;
    /// Restarts a running belt whose animation stopped; gravity while dynamic and awake.
    void Update() override;
    /// Builds the box along the segment and the belt quad; returns 1.
    int Init() override;
    void cullingBatch() override;
    void draw() override;
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    /// A treadmill turns only through its end points.
    void rotate(float angleDeg) override;
    /// The editor's handle dragging (metres).
    void moveObject(b2Vec2 positionMetres) override;
    /// While running, every contact state of a solid shape of another entity that is not water,
    /// with a normal whose |x| is below 0.5, pushes that entity. Returns 0.
    int ProcessContactPoint(const ContactPoint& point) override;
    /// By `triggerType` 1-2 against `initialState`; only a change of state acts.
    int trigger() override;
    int unTrigger() override;

    /// Pushes `entity` along the belt: forwards when `normal` (from the belt to it) points up,
    /// backwards otherwise; the full `force` below `speed`, a reduced one above it only against
    /// the body's horizontal motion; one step's push at once, never beyond `speed`.
    void displaceObject(TB2Object& entity, b2Vec2 normal);
    /// Animations, sound, state 1, body awake.
    void switchOn();
    /// Animations frozen, sound stopped, state 0.
    void switchOff();
    /// The force (f x mass along the belt, signed) `displaceObject` applies to a body of `mass`
    /// moving at `velocity` with contact normal y `normalY` on a belt at `angleDeg`; zero when
    /// there is no push.
    b2Vec2 pushFor(float mass, b2Vec2 velocity, float normalY, float angleDeg) const;

  private:
    bool railAnimationStopped() const;
    /// The belt's surface runs at `speed` in the push's direction under the bodies it pushes
    /// (still when stopped), so that its friction carries them instead of holding them back.
    void runSurface();
    void startAnimations();
};
