/*
 * Pushes a body with gravity times its mass, so light and heavy bodies fall alike, and returns
 * early without a body or main layer.
 */
#include "mechanisms/body_gravity.hpp"

#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "shell/tiles/layer.hpp"

void applyLevelGravity(TB2Object& entity) {
    b2Body* body = entity.GetBody();
    const TLayer* layer = entityContext().mainLayer;
    if (!body || !layer || body->GetType() == b2_staticBody || !body->IsAwake()) return;
    const float mass = body->GetMass();
    body->ApplyForce(b2Vec2(layer->GravityX * mass, layer->GravityY * mass), entity.center, false);
}
