#include "shell/physics/physics_entity.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/physics_world.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <unordered_set>

namespace {

std::unordered_set<const PhysicsEntity*>& liveEntities() {
    static std::unordered_set<const PhysicsEntity*> live;
    return live;
}

// Makes whatever of `body` names `entity` name nobody.
void disown(b2Body* body, const PhysicsEntity* entity) {
    if (BodyOwner::of(body).entity() == entity) BodyOwner::none().attachTo(body);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (BodyOwner::of(f).entity() == entity) BodyOwner::none().attachTo(f);
}

} // namespace

PhysicsEntity::PhysicsEntity() {
    liveEntities().insert(this);
}

PhysicsEntity::~PhysicsEntity() {
    liveEntities().erase(this);
    // A body still held (an entity refused by its Init, or freed without being removed) must not
    // stay in the world naming a freed entity.
    releaseBody();
    if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().forgetEntity(this);
}

void PhysicsEntity::releaseBody() {
    if (!body) return;
    // A world that goes first lets go of its bodies' entities, so a body still held belongs to a
    // live world.
    PhysicsWorld* world = PhysicsWorld::main();
    if (world && body->GetWorld() == &world->world())
        world->destructionQueue().addBody(body);
    else
        disown(body, this);
    body = nullptr;
}

bool PhysicsEntity::isLive(const PhysicsEntity* entity) {
    return liveEntities().count(entity) != 0;
}

bool PhysicsEntity::allowsPassDown() const {
    return false;
}

int PhysicsEntity::ProcessContactPoint(const ContactPoint&) {
    return 0;
}
