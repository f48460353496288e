/*
 * Ties one Box2D world to the objects that listen to it, and tracks which world is the main one
 * through a single static pointer. Each step runs in a fixed order: contacts are emptied, the
 * world is stepped, the contact stream is closed, and then bodies outside the bounds are reported.
 * Contacts stay buffered until the caller asks for their delivery. Teardown is ordered as well:
 * queue, listener and entity pointers are cleared while the bodies still exist, and the world is
 * freed last.
 */
#include "shell/physics/physics_world.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/geometry.hpp"
#include "shell/physics/physics_builders.hpp"
#include "shell/physics/physics_entity.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <array>
#include <cassert>

namespace {

PhysicsWorld*& mainWorld() {
    static PhysicsWorld* world = nullptr;
    return world;
}

// Level y grows downwards and physics y upwards, so the level fills y from -h to 0. The margin
// therefore extends below -h and above 0.
b2AABB levelBounds(float w, float h) {
    const float m = PhysicsWorld::BOUNDS_MARGIN_PX;
    b2AABB bounds;
    bounds.lowerBound.Set(-m / pixelsPerMetreX, -(h + m) / pixelsPerMetreY);
    bounds.upperBound.Set((w + m) / pixelsPerMetreX, m / pixelsPerMetreY);
    return bounds;
}

} // namespace

// Members are built in declaration order, so the world and the contact buffer must stay declared
// ahead of the listeners and queue that take references to them.
PhysicsWorld::PhysicsWorld(float maxLevelW, float maxLevelH)
    : m_maxLevelW(maxLevelW), m_maxLevelH(maxLevelH), m_world(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))),
      m_contacts(std::make_unique<ContactBuffer>()), m_contactListener(*m_contacts),
      m_boundaryListener(levelBounds(maxLevelW, maxLevelH)), m_destruction(*m_world) {
    m_world->SetAllowSleeping(true);
    m_world->SetContactListener(&m_contactListener);
    m_world->SetDestructionListener(&m_destruction);
    // The closing vertex repeats the first, as the level files describe the loop; the edge
    // builder drops it.
    const std::array<b2Vec2, 5> loop = {b2Vec2(0.0f, 0.0f), b2Vec2(maxLevelW, 0.0f),
                                        b2Vec2(maxLevelW, -maxLevelH), b2Vec2(0.0f, -maxLevelH),
                                        b2Vec2(0.0f, 0.0f)};
    m_boundary = createTileBody(*m_world, b2Vec2(0.0f, 0.0f), 0.0f, {}, std::nullopt, 0.0f, loop, 0.0f, 0.5f,
                                0.0f, 0.0f, 0.0f, 0x80, 0, 0xFFFF, BodyOwner::worldBoundary());
}

PhysicsWorld::~PhysicsWorld() {
    if (mainWorld() == this) mainWorld() = nullptr;
    // b2World's destructor frees everything without callbacks; nothing queued may outlive it.
    m_destruction.clear();
    m_contactListener.forgetAll();
    // An entity may outlive this world. With its pointer null, its later releaseBody returns at
    // once instead of reading a freed body.
    for (b2Body* body = m_world->GetBodyList(); body; body = body->GetNext())
        if (PhysicsEntity* entity = BodyOwner::entityOf(body); entity && entity->body == body)
            entity->body = nullptr;
    m_world.reset();
}

PhysicsWorld* PhysicsWorld::main() {
    return mainWorld();
}

void PhysicsWorld::setMain(PhysicsWorld* world) {
    mainWorld() = world;
}

void PhysicsWorld::step(float dt, int velocityIterations, int positionIterations) {
    m_contacts->clear();
    m_contactListener.beginStep();
    m_world->Step(dt, velocityIterations, positionIterations);
    m_contactListener.endStep();
    // Runs after Step has returned, when the world is unlocked and body positions are final for
    // this step.
    m_boundaryListener.check(*m_world);
    assert(ownersAreLive() && "a body or fixture names a freed entity");
}

bool PhysicsWorld::ownersAreLive() const {
    // A body or fixture that names no entity passes, so only stale names fail the check.
    const auto live = [](BodyOwner owner) {
        const PhysicsEntity* entity = owner.entity();
        return !entity || PhysicsEntity::isLive(entity);
    };
    for (const b2Body* body = m_world->GetBodyList(); body; body = body->GetNext()) {
        if (!live(BodyOwner::of(body))) return false;
        for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            if (!live(BodyOwner::of(f))) return false;
    }
    return true;
}
