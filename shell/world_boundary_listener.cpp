#include "shell/world_boundary_listener.hpp"

#include "shell/body_owner.hpp"
#include "shell/physics_entity.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

void WorldBoundaryListener::check(b2World& world) {
    for (b2Body* body = world.GetBodyList(); body;) {
        // The entity may react by queueing things, never by destroying the body now, but read the
        // next body first all the same.
        b2Body* next = body->GetNext();
        // Static bodies never move, and a disabled body has no place in the world.
        if (body->GetType() != b2_staticBody && body->IsEnabled()) {
            bool hasBox = false;
            b2AABB box;
            // An awake body's box at its present place (the fixtures' own boxes also cover the
            // sweep of the last step). A sleeping body has not moved since its fixtures' boxes
            // were last brought up to date (by its last step or by SetTransform), so those serve.
            const bool awake = body->IsAwake();
            const b2Transform& xf = body->GetTransform();
            for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                const b2Shape* shape = f->GetShape();
                const int children = f->GetType() == b2Shape::e_chain ? shape->GetChildCount() : 1;
                for (int child = 0; child < children; ++child) {
                    b2AABB part;
                    if (awake)
                        shape->ComputeAABB(&part, xf, child);
                    else
                        part = f->GetAABB(child);
                    if (hasBox)
                        box.Combine(part);
                    else
                        box = part;
                    hasBox = true;
                }
            }
            if (hasBox && !b2TestOverlap(box, m_bounds)) Violation(body);
        }
        body = next;
    }
}

void WorldBoundaryListener::Violation(b2Body* body) {
    if (PhysicsEntity* entity = BodyOwner::entityOf(body)) entity->boundaryViolation();
}
