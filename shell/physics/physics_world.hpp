#pragma once
// The main layer's physics world with everything that goes with it: the level boundary, the
// contact buffer, the contact and boundary listeners and the destruction queue. The level owns one
// per loaded main layer and makes it the main world, in which the entity builders, the
// destructors and the ray casts work.

#include "shell/physics/contact_buffer.hpp"
#include "shell/physics/contact_listener.hpp"
#include "shell/physics/destruction_queue.hpp"
#include "shell/physics/world_boundary_listener.hpp"

#include <box2d/b2_collision.h>

#include <memory>

class b2Body;
class b2World;

class PhysicsWorld {
  public:
    /// Margin around the level, pixels, inside which bodies may move before they are reported.
    static constexpr float BOUNDS_MARGIN_PX = 100.0f;

    /// A new world for a level of `maxLevelW` x `maxLevelH` pixels: no gravity (entities apply the
    /// level's), sleeping allowed, bounds (-100, -(H + 100)) to (W + 100, 100) pixels in metres,
    /// the static boundary loop through (0, 0), (W, 0), (W, -H), (0, -H) pixels (friction 0.5,
    /// category 0x80, mask 0xFFFF, owner `BodyOwner::worldBoundary()`), an empty contact buffer and
    /// the listeners installed.
    PhysicsWorld(float maxLevelW, float maxLevelH);
    /// Destroys the world; stops being the main world. Entities still holding one of its bodies
    /// are let go of it (their `body` becomes null).
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world the game's builders, destructors and rays use; null while there is none.
    static PhysicsWorld* main();
    /// Makes `world` (or nothing) the main world.
    static void setMain(PhysicsWorld* world);

    /// One physics step: empties the contact buffer, steps the world (dt seconds), completes the
    /// step's contact stream and reports bodies that left the bounds to their entities.
    void step(float dt, int velocityIterations, int positionIterations);
    /// True when every body and fixture of the world that names an entity names a live one.
    /// Checked after each step in debug builds.
    bool ownersAreLive() const;
    /// Delivers the buffered contacts of the last step to their entities (never while paused).
    void deliverContacts() { m_contactListener.processContactPoint(); }

    b2World& world() { return *m_world; }
    const b2World& world() const { return *m_world; }
    /// The level boundary's static body.
    b2Body* boundaryBody() const { return m_boundary; }
    /// The bounds bodies must overlap, metres.
    const b2AABB& worldAABB() const { return m_boundaryListener.bounds(); }
    float maxLevelW() const { return m_maxLevelW; }
    float maxLevelH() const { return m_maxLevelH; }

    /// The contact points of the last step (`contactPoints`, `contactCount`).
    ContactBuffer& contactBuffer() { return *m_contacts; }
    ContactListener& contactListener() { return m_contactListener; }
    WorldBoundaryListener& boundaryListener() { return m_boundaryListener; }
    DestructionQueue& destructionQueue() { return m_destruction; }

  private:
    float m_maxLevelW;
    float m_maxLevelH;
    std::unique_ptr<b2World> m_world;
    std::unique_ptr<ContactBuffer> m_contacts;
    ContactListener m_contactListener;
    WorldBoundaryListener m_boundaryListener;
    DestructionQueue m_destruction;
    b2Body* m_boundary = nullptr;
};
