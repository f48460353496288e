/*
 * Passes bodies to the destruction queue of the main physics world and keeps the one registered
 * instance. Queueing and validating are static and look the world up on each call, so they need no
 * instance.
 */
#include "shell/body_destructor.hpp"

#include "shell/destruction_queue.hpp"
#include "shell/physics_world.hpp"

#include <memory>
#include <stdexcept>

namespace {
TBodyDestructor* instance = nullptr;
std::unique_ptr<TBodyDestructor> owned;
} // namespace

TBodyDestructor::TBodyDestructor() {
    if (instance) throw std::runtime_error("Cannot create multiple instances of Singleton Type");
    instance = this;
}

TBodyDestructor::~TBodyDestructor() {
    if (instance == this) instance = nullptr;
}

TBodyDestructor* TBodyDestructor::Create() {
    return GetInstance();
}

TBodyDestructor* TBodyDestructor::GetInstance() {
    // An instance constructed elsewhere has already registered itself and is returned without
    // being owned here.
    if (!instance) owned = std::make_unique<TBodyDestructor>();
    return instance;
}

void TBodyDestructor::Add(b2Body* body) {
    if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().addBody(body);
}

void TBodyDestructor::Validate() {
    if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().validateBodies();
}
