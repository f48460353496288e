#include "shell/physics/destruction_queue.hpp"

#include "shell/physics/body_owner.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

void DestructionQueue::addBody(b2Body* body) {
    if (!body || !m_bodySet.insert(body).second) return;
    m_bodies.push_back(body);
    // The entity that queued the body may be removed before the body goes; nothing may reach it
    // through the body afterwards.
    BodyOwner::none().attachTo(body);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        BodyOwner::none().attachTo(f);
}

void DestructionQueue::addJoint(b2Joint* joint) {
    if (!joint || isJointQueued(joint)) return;
    m_joints.push_back(joint);
}

bool DestructionQueue::isBodyQueued(const b2Body* body) const {
    return m_bodySet.count(body) != 0;
}

bool DestructionQueue::isJointQueued(const b2Joint* joint) const {
    return std::find(m_joints.begin(), m_joints.end(), joint) != m_joints.end();
}

void DestructionQueue::validateJoints() {
    // Take the list first: a joint leaves it if destroying another one took it along.
    while (!m_joints.empty()) {
        b2Joint* joint = m_joints.front();
        m_joints.erase(m_joints.begin());
        m_world.DestroyJoint(joint);
    }
}

void DestructionQueue::validateBodies() {
    std::vector<b2Body*> bodies;
    bodies.swap(m_bodies);
    m_bodySet.clear();
    for (b2Body* body : bodies) {
        if (m_beforeBody) m_beforeBody(body);
        m_world.DestroyBody(body);
    }
}

void DestructionQueue::clear() {
    m_bodies.clear();
    m_bodySet.clear();
    m_joints.clear();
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
    std::erase(m_joints, joint);
    // A listener may unregister itself while being told.
    const auto listeners = m_goodbyes;
    for (const auto& entry : listeners)
        entry.second(joint);
}

void DestructionQueue::SayGoodbye(b2Fixture*) {}
