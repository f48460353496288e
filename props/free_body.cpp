/*
 * Pulls awake, non-static bodies with a force of level gravity times mass, so heavy and light
 * bodies accelerate alike.
 */
#include "props/free_body.hpp"

#include "entities/b2_object.hpp"
#include "entities/entity_context.hpp"
#include "shell/tiles/layer.hpp"

#include <box2d/b2_body.h>

void applyLevelGravity(b2Body& body, b2Vec2 at) {
    if (body.GetType() == b2_staticBody || !body.IsAwake()) return;
    const TLayer* layer = entityContext().mainLayer;
    if (!layer) return;
    const float mass = body.GetMass();
    // Passing false keeps this force from waking the body. Mass 2 under gravity 10 gives force 20.
    body.ApplyForce(b2Vec2(layer->GravityX * mass, layer->GravityY * mass), at, false);
}

void updateFreeBody(TB2Object& entity) {
    b2Body* body = entity.GetBody();
    if (!body || body->GetType() == b2_staticBody) return;
    entity.storeSpacialCoordinates();
    applyLevelGravity(*body, entity.center);
}
