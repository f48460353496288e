/*
 * Pairs a joint pointer with a goodbye listener on the main world's destruction queue: hold
 * registers the listener, and a later forget, destroyLater or destructor withdraws it while that
 * world is still the main one.
 */
#include "mechanisms/held_joint.hpp"

#include "shell/physics/joint_destructor.hpp"
#include "shell/physics/physics_world.hpp"

HeldJoint::~HeldJoint() {
    stopListening();
}

void HeldJoint::hold(b2Joint* joint) {
    forget();
    PhysicsWorld* world = PhysicsWorld::main();
    if (!joint || !world) return;
    m_joint = joint;
    m_world = world;
    // The callback captures this, so the listener has to be withdrawn before the object dies,
    // which the destructor does.
    m_goodbyeId = world->destructionQueue().addJointGoodbye([this](b2Joint* gone) {
        if (gone == m_joint) m_joint = nullptr;
    });
}

void HeldJoint::destroyLater() {
    if (m_joint && m_world == PhysicsWorld::main()) TJointDestructor::Add(m_joint);
    forget();
}

void HeldJoint::forget() {
    stopListening();
    m_joint = nullptr;
}

void HeldJoint::stopListening() {
    // A world that is no longer the main one has gone or is going with its listeners.
    if (m_goodbyeId != 0 && m_world && m_world == PhysicsWorld::main())
        m_world->destructionQueue().removeJointGoodbye(m_goodbyeId);
    m_goodbyeId = 0;
    m_world = nullptr;
}
