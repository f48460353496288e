#pragma once
// Bodies and joints are never destroyed inside a physics step: they wait here and go at fixed
// points after it (joints first, then bodies). Installed as the world's destruction listener, the
// queue also learns of joints Box2D destroys together with their bodies, so no joint is ever
// destroyed twice. Every operation costs in proportion to what it touches (the body, the entity's
// own queued bodies, the joint), never to the length of the queues.

#include <box2d/b2_world_callbacks.h>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class b2Body;
class b2Joint;
class b2World;
class PhysicsEntity;

class DestructionQueue : public b2DestructionListener {
  public:
    /// A queue for the bodies and joints of `world`; install it with SetDestructionListener.
    explicit DestructionQueue(b2World& world) : m_world(world) {}

    /// Queues a body, once. Its body and fixture owners become `LeavingEntity` at once: its entity
    /// hears no more events through it and the boundary test ignores it, while partners of its
    /// contacts still see the entity until the body goes. A queued body gets no new fixtures.
    void addBody(b2Body* body);
    /// Called as `entity` is freed: queued bodies and fixtures that still name it name nobody.
    void forgetEntity(const PhysicsEntity* entity);
    /// Queues a joint, once.
    void addJoint(b2Joint* joint);
    /// Destroys the queued joints in queue order and empties the queue.
    void validateJoints();
    /// Destroys the queued bodies in queue order and empties the queue; before each body the
    /// hook set with `setBeforeBodyDestroyed` runs (joints attached to it die with it), and an
    /// entity still holding the body lets go of it.
    void validateBodies();

    bool isBodyQueued(const b2Body* body) const;
    bool isJointQueued(const b2Joint* joint) const;
    std::size_t queuedBodyCount() const { return m_bodies.size(); }
    std::size_t queuedJointCount() const { return m_jointSlots.size(); }
    /// Forgets everything queued without destroying it (the world itself is going away).
    void clear();

    /// Runs just before each queued body is destroyed; the debug panel uses it to release a mouse
    /// joint that drags the body. An empty function removes the hook.
    void setBeforeBodyDestroyed(std::function<void(b2Body*)> hook) { m_beforeBody = std::move(hook); }
    /// Registers a function told of every joint Box2D destroys with its body, so holders can drop
    /// their pointer; returns an id for `removeJointGoodbye`.
    int addJointGoodbye(std::function<void(b2Joint*)> listener);
    void removeJointGoodbye(int id);

    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

  private:
    void markLeaving(b2Body* body);

    b2World& m_world;
    std::vector<b2Body*> m_bodies;
    std::unordered_set<const b2Body*> m_bodySet;
    // The queued bodies whose body or fixtures name each entity, so that freeing an entity
    // visits its own bodies only.
    std::unordered_map<const PhysicsEntity*, std::vector<b2Body*>> m_bodiesOf;
    // Queue order, with a null slot where a joint left the queue early (it died with its body).
    std::vector<b2Joint*> m_joints;
    // Each queued joint's slot in `m_joints`.
    std::unordered_map<const b2Joint*, std::size_t> m_jointSlots;
    std::function<void(b2Body*)> m_beforeBody;
    std::vector<std::pair<int, std::function<void(b2Joint*)>>> m_goodbyes;
    int m_nextGoodbyeId = 1;
};
