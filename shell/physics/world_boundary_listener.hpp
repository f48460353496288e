#pragma once
// Box2D 2.4.1 has no world bounds: after each step every moving body is tested against the level's
// rectangle grown by its margin, and a body lying wholly outside it is reported to its entity.

#include <box2d/b2_collision.h>

class b2Body;
class b2World;

class WorldBoundaryListener {
  public:
    /// Bounds in metres (physics frame, y up) that bodies must overlap.
    explicit WorldBoundaryListener(const b2AABB& bounds) : m_bounds(bounds) {}
    virtual ~WorldBoundaryListener() = default;

    /// After a step: calls `Violation` for every non-static, enabled body with shapes whose
    /// bounding box no longer overlaps the bounds (touching counts as inside).
    void check(b2World& world);
    /// A body left the bounds: its entity is told (`PhysicsEntity::boundaryViolation`); bodies
    /// without an entity (the level's own ground, ownerless bodies) are ignored.
    virtual void Violation(b2Body* body);

    const b2AABB& bounds() const { return m_bounds; }

  private:
    b2AABB m_bounds;
};
