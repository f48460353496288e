/*
 * Forwards both calls to the destruction queue of the main physics world, which is looked up
 * afresh each time.
 */
#include "shell/physics/body_destructor.hpp"

#include "shell/physics/destruction_queue.hpp"
#include "shell/physics/physics_world.hpp"


void TBodyDestructor::Add(b2Body* body) {
    if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().addBody(body);
}

void TBodyDestructor::Validate() {
    if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().validateBodies();
}
