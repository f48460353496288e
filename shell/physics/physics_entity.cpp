#include "shell/physics/physics_entity.hpp"

PhysicsEntity::~PhysicsEntity() = default;

bool PhysicsEntity::allowsPassDown() const {
    return false;
}

int PhysicsEntity::ProcessContactPoint(const ContactPoint&) {
    return 0;
}
