/*
 * Forwards joint requests to the main physics world's destruction queue, and does nothing while
 * there is no main world.
 */
#include "shell/physics/joint_destructor.hpp"

#include "shell/physics/destruction_queue.hpp"
#include "shell/physics/physics_world.hpp"


void TJointDestructor::Add(b2Joint* joint) {
    if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().addJoint(joint);
}

void TJointDestructor::Validate() {
    if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().validateJoints();
}
