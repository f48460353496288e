#include "shell/physics/destruction_queue.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/physics_entity.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

void DestructionQueue::addBody(b2Body* body) {
    if (!body || !m_bodySet.insert(body).second) return;
    m_bodies.push_back(body);
    // Its entity hears nothing more through the body, but whatever touches it before it goes
    // still sees whose it was. An entity freed before then clears that with `forgetEntity`.
    markLeaving(body);
}

void DestructionQueue::markLeaving(b2Body* body) {
    const auto leaving = [this, body](BodyOwner owner) {
        PhysicsEntity* entity = owner.entity();
        if (!entity) return owner;
        std::vector<b2Body*>& bodies = m_bodiesOf[entity];
        if (bodies.empty() || bodies.back() != body) bodies.push_back(body);
        return BodyOwner::leaving(entity);
    };
    leaving(BodyOwner::of(body)).attachTo(body);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        leaving(BodyOwner::of(f)).attachTo(f);
}

void DestructionQueue::forgetEntity(const PhysicsEntity* entity) {
    if (!entity) return;
    const auto found = m_bodiesOf.find(entity);
    if (found == m_bodiesOf.end()) return;
    const auto forget = [entity](BodyOwner owner) {
        return owner.entity() == entity ? BodyOwner::none() : owner;
    };
    for (b2Body* body : found->second) {
        forget(BodyOwner::of(body)).attachTo(body);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            forget(BodyOwner::of(f)).attachTo(f);
    }
    m_bodiesOf.erase(found);
}

void DestructionQueue::addJoint(b2Joint* joint) {
    if (!joint || !m_jointSlots.emplace(joint, m_joints.size()).second) return;
    m_joints.push_back(joint);
}

bool DestructionQueue::isBodyQueued(const b2Body* body) const {
    return m_bodySet.count(body) != 0;
}

bool DestructionQueue::isJointQueued(const b2Joint* joint) const {
    return m_jointSlots.count(joint) != 0;
}

void DestructionQueue::validateJoints() {
    // A joint that died with its body meanwhile left a null slot. Destroying a joint calls no
    // listener, so the queue does not change under the walk.
    std::vector<b2Joint*> joints;
    joints.swap(m_joints);
    m_jointSlots.clear();
    for (b2Joint* joint : joints)
        if (joint) m_world.DestroyJoint(joint);
}

void DestructionQueue::validateBodies() {
    std::vector<b2Body*> bodies;
    bodies.swap(m_bodies);
    m_bodySet.clear();
    m_bodiesOf.clear();
    for (b2Body* body : bodies) {
        if (m_beforeBody) m_beforeBody(body);
        // An entity that queued its body without letting go of it lets go now.
        if (PhysicsEntity* entity = BodyOwner::of(body).entity(); entity && entity->body == body)
            entity->body = nullptr;
        m_world.DestroyBody(body);
    }
}

void DestructionQueue::clear() {
    m_bodies.clear();
    m_bodySet.clear();
    m_bodiesOf.clear();
    m_joints.clear();
    m_jointSlots.clear();
}

int DestructionQueue::addJointGoodbye(std::function<void(b2Joint*)> listener) {
    const int id = m_nextGoodbyeId++;
    m_goodbyes.emplace_back(id, std::move(listener));
    return id;
}

void DestructionQueue::removeJointGoodbye(int id) {
    std::erase_if(m_goodbyes, [id](const auto& entry) { return entry.first == id; });
}

void DestructionQueue::SayGoodbye(b2Joint* joint) {
    // Box2D destroys this joint with one of its bodies: it must not be destroyed again later.
    if (const auto found = m_jointSlots.find(joint); found != m_jointSlots.end()) {
        m_joints[found->second] = nullptr;
        m_jointSlots.erase(found);
    }
    // A listener may unregister itself while being told.
    const auto listeners = m_goodbyes;
    for (const auto& entry : listeners)
        entry.second(joint);
}

void DestructionQueue::SayGoodbye(b2Fixture*) {}
