/*
 * Packs an owner into the one integer Box2D keeps as user data, and unpacks it again. The
 * factories build the tagged value, `attachTo` writes it into a definition or live object, and the
 * lookups read it back through `decode`, so user data left at 0 reads as nobody.
 */
#include "shell/physics/body_owner.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>

BodyOwner BodyOwner::entity(PhysicsEntity* owner) {
    // Null must be caught before tagging: a tagged null would be the value 1, which reads as an
    // entity.
    if (!owner) return BodyOwner();
    return BodyOwner(reinterpret_cast<std::uintptr_t>(owner) | ENTITY_TAG);
}

BodyOwner BodyOwner::leaving(PhysicsEntity* owner) {
    if (!owner) return BodyOwner();
    // With both tags set, an entity at 0x1000 is stored as 0x1003: `entity()` still finds it,
    // while `activeEntity()` gives null.
    return BodyOwner(reinterpret_cast<std::uintptr_t>(owner) | ENTITY_TAG | LEAVING_TAG);
}

BodyOwner BodyOwner::worldBoundary() {
    return BodyOwner(WORLD_BOUNDARY_VALUE);
}

BodyOwner BodyOwner::of(const b2Body* body) {
    // The cast serves only to read the user data; the body is not changed.
    return body ? decode(const_cast<b2Body*>(body)->GetUserData().pointer) : BodyOwner();
}

BodyOwner BodyOwner::of(const b2Fixture* fixture) {
    return fixture ? decode(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : BodyOwner();
}

BodyOwner BodyOwner::of(const b2Joint* joint) {
    return joint ? decode(const_cast<b2Joint*>(joint)->GetUserData().pointer) : BodyOwner();
}

void BodyOwner::attachTo(b2BodyDef& def) const {
    def.userData.pointer = m_value;
}
void BodyOwner::attachTo(b2FixtureDef& def) const {
    def.userData.pointer = m_value;
}
void BodyOwner::attachTo(b2Body* body) const {
    if (body) body->GetUserData().pointer = m_value;
}
void BodyOwner::attachTo(b2Fixture* fixture) const {
    if (fixture) fixture->GetUserData().pointer = m_value;
}
void BodyOwner::attachTo(b2Joint* joint) const {
    if (joint) joint->GetUserData().pointer = m_value;
}

PhysicsEntity* BodyOwner::entityOf(const b2Fixture* fixture) {
    return fixture ? decode(const_cast<b2Fixture*>(fixture)->GetUserData().pointer).entity() : nullptr;
}

PhysicsEntity* BodyOwner::entityOf(const b2Body* body) {
    return body ? decode(const_cast<b2Body*>(body)->GetUserData().pointer).entity() : nullptr;
}

PhysicsEntity* BodyOwner::activeEntityOf(const b2Fixture* fixture) {
    return fixture ? decode(const_cast<b2Fixture*>(fixture)->GetUserData().pointer).activeEntity() : nullptr;
}

PhysicsEntity* BodyOwner::activeEntityOf(const b2Body* body) {
    return body ? decode(const_cast<b2Body*>(body)->GetUserData().pointer).activeEntity() : nullptr;
}
