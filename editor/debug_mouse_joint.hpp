#pragma once
// The debug panel's mouse joint: it grabs the dynamic body under a world point and pulls it
// towards the mouse. The joint never outlives its body or its world: it is destroyed just before
// its body goes through the deferred destruction, forgotten when Box2D destroys it together with
// its body, and forgotten when its world is no longer the main world.

#include <box2d/b2_math.h>

class b2Body;
class b2MouseJoint;
class PhysicsWorld;

/// The joint of one drag at a time.
class DebugMouseJoint {
  public:
    /// Maximum force per kilogram of the dragged body, newtons.
    static constexpr float FORCE_PER_KG = 4000.0f;

    DebugMouseJoint() = default;
    ~DebugMouseJoint();
    DebugMouseJoint(const DebugMouseJoint&) = delete;
    DebugMouseJoint& operator=(const DebugMouseJoint&) = delete;

    /// Looks for the shapes of `world` overlapping the box p ± 0.001 m (at most 10) and takes
    /// the first whose body is not static and has a mass above 0, that is not a sensor and that
    /// contains p; makes a mouse joint from the level boundary (the world's ground) to that body
    /// with target p and a maximum force of `FORCE_PER_KG` × its mass, and wakes the body.
    /// Nothing while a joint exists or when no shape qualifies. True when a joint was made.
    bool grab(PhysicsWorld& world, const b2Vec2& p);
    /// Moves the target of the joint, when there is one, to `p` (metres).
    void moveTo(const b2Vec2& p);
    /// Destroys the joint when there is one (queued for after the step while the world steps).
    void release();

    /// The live joint, or null (a joint whose world is gone is forgotten here).
    b2MouseJoint* joint();
    /// The dragged body, or null.
    b2Body* body();
    /// Forgets the joint without touching its world: the world is going away and takes it along.
    void forget();

  private:
    void detachFromWorld();

    PhysicsWorld* m_world = nullptr;
    b2MouseJoint* m_joint = nullptr;
    int m_goodbyeId = 0;
};
