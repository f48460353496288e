#pragma once
// What the physics core needs from a level entity. The entity base type derives from this: it
// receives the step's contacts and world-boundary violations, and exposes the few values the
// one-sided platform rule and the ray casts read.

#include <cstdint>

class b2Body;
struct ContactPoint;

class PhysicsEntity {
  public:
    /// Counts the entity among the live ones (see `isLive`).
    PhysicsEntity();
    /// A body still held goes to the main world's destruction queue, and queued bodies that still
    /// name the entity are made to name nobody: no fixture ever names a freed entity.
    virtual ~PhysicsEntity();
    PhysicsEntity(const PhysicsEntity&) = delete;
    PhysicsEntity& operator=(const PhysicsEntity&) = delete;

    /// True while `entity` is constructed and not yet destroyed (for the owner checks).
    static bool isLive(const PhysicsEntity* entity);

    /// Object kind number of the entity (1 players, 2 balls, 11 water, 100 terrain polygons...);
    /// 0 until the entity type's `Init` sets it.
    int OType = 0;
    /// The entity's physics body; null before `Init` and once handed to deferred destruction.
    /// Contacts are delivered only while it is set.
    b2Body* body = nullptr;
    /// 1 when the entity is a one-sided platform: contacts whose normal points more than 60
    /// degrees away from its up direction do not act as solid.
    std::uint8_t oneSide = 0;
    /// 1 while the entity wants to drop through one-sided platforms that allow it.
    std::uint8_t passDown = 0;

    /// The entity's angle property, degrees.
    virtual float angleValue() const = 0;
    /// The entity's danger level property (0 none to 3 high), read by creature rays.
    virtual int dangerLevelValue() const = 0;
    /// True only for a one-sided platform whose `allowPassDown` is 1.
    virtual bool allowsPassDown() const;

    /// One buffered contact of the last step, seen from this entity: `shape1` is its own shape and
    /// the normal points away from it. Called after the physics step, before the entity updates;
    /// the point must not be kept beyond the call. Returns 0 unless a type gives it a meaning.
    virtual int ProcessContactPoint(const ContactPoint& point);

    /// Hands `body` to the main world's destruction queue and sets it to null; a body of another
    /// world is left to it, no longer naming the entity. Nothing without a body.
    void releaseBody();

    /// Called after a step in which the entity's body left the level's bounds: sets the value of
    /// its life to 0 directly, so the next entity update removes it.
    virtual void boundaryViolation() = 0;
};
