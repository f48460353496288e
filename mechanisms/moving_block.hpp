#pragma once
// The moving blocks: a rectangular body of any size, drawn as a nine-slice picture, sliding back
// and forth along its own axis on a motorised prismatic joint to a static anchor. The motor
// speed follows a ramp tween (-speed to +speed, ping-pong, with a pause before each ramp).
// Trigger buttons switch the motor or reverse the ramp by `triggerType`. The kill block resets
// the players, creatures and golf balls that touch it; the push block only pushes.

#include "entities/properties/audio_property.hpp"
#include "entities/properties/size_property.hpp"
#include "entities/trigger_type.hpp"
#include "mechanisms/held_joint.hpp"
#include "mechanisms/nine_slice_block.hpp"
#include "shell/physics/circle_def.hpp"
#include "shell/physics/polygon_def.hpp"

#include <memory>

class TTween;
class PhysicsWorld;
class b2PrismaticJoint;

/// What the two moving block types share; the kind row says what differs.
class TMovingBlock : public TNineSliceBlock {
  public:
    T_Size size;                  ///< width and height, pixels
    b2Vec2 oldSize{0.0f, 0.0f};   ///< `size` at the last `Init` (base of `Resize`)
    T_Float duration;             ///< ms of one motor ramp
    T_Float pause;                ///< ms waited before each ramp
    T_Int pingPong;               ///< 1 the ramp goes back and forth, 0 once
    T_Float force;                ///< maximum motor force (its size is used)
    T_Int uniformForce;           ///< 1: the maximum motor force is `force` x the body's mass
    T_Float speed;                ///< motor speed at the ends of the ramp, m/s
    T_Int gravity;                ///< 1: the level's gravity acts on the block
    T_Float translation;          ///< travel along the block's axis, pixels
    T_Int reverseEngine;          ///< reference direction: 0 forwards (the block's up), 1 backwards
    T_Int autoStart;              ///< reference motor state: 1 on from the start
    T_Int triggerType;            ///< `TriggerType` 0..4
    T_Int forefront;              ///< 1 drawn over the other entities, 0 behind them
    b2Body* anchorBody = nullptr; ///< the static anchor of the joint
    b2BodyDef anchorBodyDef;
    CircleDef anchorShapeDef;
    b2Fixture* anchorShape = nullptr;
    std::shared_ptr<TTween> cycleTween; ///< the motor speed ramp
    PolygonDef shapeDef;                ///< the box
    b2Fixture* shape = nullptr;
    HeldJoint prismaticJoint; ///< the slide; empties itself when Box2D destroys it with a body

    /// Ends the block: both bodies to deferred destruction, out of the lists, ramp removed.
    void Remove() override;
    /// The level gravity (when `gravity` is 1) and the ramp's value into the motor.
    void Update() override;
    /// Composes the picture, builds the block, the anchor, the joint and the ramp; returns 1.
    int Init() override;
    /// Into the list drawn after the entities when `forefront` is 1, else the one drawn before.
    void cullingBatch() override;
    void draw() override;
    void drawBefore() override { draw(); }
    void drawAfter() override { draw(); }
    b2Fixture* GetShape() override { return shape; }
    void inspectObject() override;
    void moveObject(b2Vec2 positionMetres) override;
    void Resize(b2Vec2 deltaMetres) override;
    /// By `triggerType`: 1 and 2 invert the motor against `autoStart`, 3 and 4 restart the ramp
    /// against `reverseEngine`. Only a change of state acts, so repeated calls do nothing more.
    int trigger() override;
    /// By `triggerType`: 1 and 3 go back to the reference; 2 and 4 make the current state the
    /// reference (the property changes). Repeated calls do nothing more.
    int unTrigger() override;

    /// The prismatic joint, or null.
    b2PrismaticJoint* joint() const;
    /// True while the joint's motor runs.
    bool motorOn() const;
    /// The value the current ramp ends at.
    float rampEnd() const;
    /// Restarts the ramp from `from` to `to` with the settings of `Init` (it first waits `pause`).
    void restartCycle(float from, float to);

  protected:
    explicit TMovingBlock(const char* family);
    /// The element name and object kind of the type.
    virtual const char* elementName() const = 0;
    virtual int objectKind() const = 0;

    template <typename T>
    static std::shared_ptr<T> createBlock(xmlNode* element, const b2Vec2* position, const b2Vec2* sizePx) {
        return createEntity<T>(element, [position, sizePx](T& block) {
            if (!position) return;
            block.Pos.Set(*position);
            if (sizePx) block.size.Set(*sizePx);
        });
    }

  private:
    void setMotor(bool on);
    void releaseAnchor();
    void drawEditorOverlay(float angleDeg, float x, float y);
    PhysicsWorld* m_anchorWorld = nullptr;
};

/// The kill block (`OType` 23, element "KillBlock").
class TKillBlock final : public TMovingBlock {
  public:
    TKillBlock();
    /// The creation contract: from `element` (position and size from its attributes), or at
    /// `position` with `size` (pixels) without one.
    static std::shared_ptr<TKillBlock> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                              const b2Vec2* sizePx = nullptr) {
        return createBlock<TKillBlock>(element, position, sizePx);
    }
    /// A player, creature or golf ball whose solid shape begins to touch the block is reset.
    int ProcessContactPoint(const ContactPoint& point) override;

  protected:
    const char* elementName() const override { return "KillBlock"; }
    int objectKind() const override;
};

/// The push block (`OType` 18, element "PushBlock").
class TPushBlock final : public TMovingBlock {
  public:
    TPushBlock();
    static std::shared_ptr<TPushBlock> Create(xmlNode* element, const b2Vec2* position = nullptr,
                                              const b2Vec2* sizePx = nullptr) {
        return createBlock<TPushBlock>(element, position, sizePx);
    }

  protected:
    const char* elementName() const override { return "PushBlock"; }
    int objectKind() const override;
};
