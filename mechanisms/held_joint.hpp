#pragma once
// HeldJoint: an entity's pointer to a joint of the main physics world that Box2D may destroy
// together with one of its bodies. It listens to the world's destruction queue and forgets the
// joint the moment Box2D says goodbye to it, so a joint that ended with its body is never
// touched again.

class b2Joint;
class PhysicsWorld;

/// A joint pointer that empties itself when its joint is destroyed with a body.
class HeldJoint {
  public:
    HeldJoint() = default;
    ~HeldJoint();
    HeldJoint(const HeldJoint&) = delete;
    HeldJoint& operator=(const HeldJoint&) = delete;

    /// Holds `joint`, a joint of the main world (null: holds nothing).
    void hold(b2Joint* joint);
    /// The joint while it exists, else null.
    b2Joint* get() const { return m_joint; }
    /// Queues the joint for destruction after the step (`TJointDestructor`) and forgets it.
    void destroyLater();
    /// Forgets the joint without destroying it (it goes with its bodies).
    void forget();

  private:
    void stopListening();

    b2Joint* m_joint = nullptr;
    PhysicsWorld* m_world = nullptr;
    int m_goodbyeId = 0;
};
