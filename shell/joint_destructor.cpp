/*
 * Keeps the single TJointDestructor and passes joints on to the destruction queue of the main
 * physics world. Add and Validate don't use the instance, so they work before Create; without a
 * main world both do nothing.
 */
#include "shell/joint_destructor.hpp"

#include "shell/destruction_queue.hpp"
#include "shell/physics_world.hpp"

#include <memory>
#include <stdexcept>

namespace {
TJointDestructor* instance = nullptr;
std::unique_ptr<TJointDestructor> owned;
} // namespace

TJointDestructor::TJointDestructor() {
    if (instance) throw std::runtime_error("Cannot create multiple instances of Singleton Type");
    instance = this;
}

TJointDestructor::~TJointDestructor() {
    if (instance == this) instance = nullptr;
}

TJointDestructor* TJointDestructor::Create() {
    return GetInstance();
}

TJointDestructor* TJointDestructor::GetInstance() {
    // The constructor sets instance itself, so an object built elsewhere is returned as it is.
    if (!instance) owned = std::make_unique<TJointDestructor>();
    return instance;
}

void TJointDestructor::Add(b2Joint* joint) {
    if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().addJoint(joint);
}

void TJointDestructor::Validate() {
    if (PhysicsWorld* world = PhysicsWorld::main()) world->destructionQueue().validateJoints();
}
