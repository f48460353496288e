/*
 * Detaches an entity from its Box2D body, queueing the destruction only when the body belongs to
 * the main physics world.
 */
#include "players/special_type.hpp"

#include "shell/physics/physics_world.hpp"

#include <box2d/b2_world.h>

void TSpecialType::releaseBody() {
    if (!body) return;
    PhysicsWorld* world = PhysicsWorld::main();
    if (world && body->GetWorld() == &world->world()) {
        if (!world->world().IsLocked()) body->SetEnabled(false);
        world->destructionQueue().addBody(body);
    }
    body = nullptr;
}
