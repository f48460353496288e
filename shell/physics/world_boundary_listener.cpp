#include "shell/physics/world_boundary_listener.hpp"

#include "shell/physics/body_owner.hpp"
#include "shell/physics/physics_entity.hpp"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

namespace {

// The box of one child of a fixture. An awake body's box at its present place (the fixtures' own
// boxes also cover the sweep of the last step). A sleeping body has not moved since its
// fixtures' boxes were last brought up to date (by its last step or by SetTransform), so those
// serve, at no cost.
b2AABB childBox(const b2Fixture& fixture, int child, bool awake, const b2Transform& xf) {
    if (!awake) return fixture.GetAABB(child);
    b2AABB box;
    fixture.GetShape()->ComputeAABB(&box, xf, child);
    return box;
}

int childCount(const b2Fixture& fixture) {
    const b2Shape* shape = fixture.GetShape();
    return shape->GetType() == b2Shape::e_chain ? shape->GetChildCount() : 1;
}

// True unless the body has shapes and the box around all of them misses `bounds`.
bool overlapsBounds(const b2Body& body, const b2AABB& bounds) {
    const b2Fixture* f = body.GetFixtureList();
    if (!f) return true;
    const bool awake = body.IsAwake();
    const b2Transform& xf = body.GetTransform();
    // A box around all shapes contains each part's box: once one part overlaps, so does the
    // whole, and the rest need not be looked at.
    b2AABB box = childBox(*f, 0, awake, xf);
    if (b2TestOverlap(box, bounds)) return true;
    for (int child = 1, children = childCount(*f);; ++child) {
        if (child == children) {
            f = f->GetNext();
            if (!f) break;
            child = 0;
            children = childCount(*f);
        }
        const b2AABB part = childBox(*f, child, awake, xf);
        if (b2TestOverlap(part, bounds)) return true;
        box.Combine(part);
    }
    return b2TestOverlap(box, bounds);
}

} // namespace

void WorldBoundaryListener::check(b2World& world) {
    for (b2Body* body = world.GetBodyList(); body;) {
        // The entity may react by queueing things, never by destroying the body now, but read the
        // next body first all the same.
        b2Body* next = body->GetNext();
        // Static bodies never move, and a disabled body has no place in the world.
        if (body->GetType() != b2_staticBody && body->IsEnabled() && !overlapsBounds(*body, m_bounds))
            Violation(body);
        body = next;
    }
}

void WorldBoundaryListener::Violation(b2Body* body) {
    // A leaving body is no longer its entity's concern.
    if (PhysicsEntity* entity = BodyOwner::activeEntityOf(body)) entity->boundaryViolation();
}
