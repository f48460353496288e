#pragma once
// Who a physics body, fixture or joint belongs to, kept in Box2D's user data: a level entity, an
// entity whose body is leaving (queued for destruction), the level's own ground (the world
// boundary), or nobody. Tag bits tell an entity pointer from the other two, so nothing ever
// mistakes the world or the boundary for an entity.

#include <box2d/b2_settings.h>

#include <cstdint>

class b2Body;
class b2Fixture;
class b2Joint;
struct b2BodyDef;
struct b2FixtureDef;
class PhysicsEntity;

class BodyOwner {
  public:
    /// What the owner is.
    /// `LeavingEntity`: the body is queued for destruction. Its entity hears nothing more through
    /// it, but whoever touches it still sees whose it was until the queue is emptied.
    enum class Kind : std::uint8_t { None, Entity, LeavingEntity, WorldBoundary };

    /// Nobody owns the body (the default of every Box2D object).
    BodyOwner() = default;
    /// The given entity owns the body; a null entity gives `None`.
    static BodyOwner entity(PhysicsEntity* owner);
    /// The given entity's body is leaving; a null entity gives `None`.
    static BodyOwner leaving(PhysicsEntity* owner);
    /// The level owns the body: its boundary and other static ground built without an entity.
    static BodyOwner worldBoundary();
    /// Nobody owns the body.
    static BodyOwner none() { return BodyOwner(); }

    /// The owner stored in a body's, fixture's or joint's user data (null pointer: `None`).
    static BodyOwner of(const b2Body* body);
    static BodyOwner of(const b2Fixture* fixture);
    static BodyOwner of(const b2Joint* joint);
    /// Shortcut: the entity owning a fixture or body (leaving or not), or null when it is not an
    /// entity.
    static PhysicsEntity* entityOf(const b2Fixture* fixture);
    static PhysicsEntity* entityOf(const b2Body* body);
    /// The entity owning a fixture or body that is not leaving, or null: the one to tell of what
    /// happens to it.
    static PhysicsEntity* activeEntityOf(const b2Fixture* fixture);
    static PhysicsEntity* activeEntityOf(const b2Body* body);

    /// Writes this owner into a definition's or live object's user data.
    void attachTo(b2BodyDef& def) const;
    void attachTo(b2FixtureDef& def) const;
    void attachTo(b2Body* body) const;
    void attachTo(b2Fixture* fixture) const;
    void attachTo(b2Joint* joint) const;

    Kind kind() const {
        if ((m_value & ENTITY_TAG) != 0)
            return (m_value & LEAVING_TAG) != 0 ? Kind::LeavingEntity : Kind::Entity;
        return m_value == WORLD_BOUNDARY_VALUE ? Kind::WorldBoundary : Kind::None;
    }
    bool isNone() const { return kind() == Kind::None; }
    bool isEntity() const { return kind() == Kind::Entity; }
    bool isLeavingEntity() const { return kind() == Kind::LeavingEntity; }
    bool isWorldBoundary() const { return kind() == Kind::WorldBoundary; }
    /// The owning entity (leaving or not), or null for `None` and `WorldBoundary`.
    PhysicsEntity* entity() const {
        return (m_value & ENTITY_TAG) != 0 ? reinterpret_cast<PhysicsEntity*>(m_value & ~TAG_BITS) : nullptr;
    }
    /// The owning entity when its body is not leaving, else null.
    PhysicsEntity* activeEntity() const {
        return (m_value & TAG_BITS) == ENTITY_TAG ? reinterpret_cast<PhysicsEntity*>(m_value & ~TAG_BITS)
                                                  : nullptr;
    }

    /// The raw user-data value, and back (anything that is neither an entity nor the boundary
    /// reads as `None`).
    std::uintptr_t encode() const { return m_value; }
    static BodyOwner decode(std::uintptr_t value) {
        return ((value & ENTITY_TAG) != 0 || value == WORLD_BOUNDARY_VALUE) ? BodyOwner(value) : BodyOwner();
    }

    bool operator==(const BodyOwner& other) const { return m_value == other.m_value; }

  private:
    // Entities are polymorphic objects, so their addresses are at least 8-aligned and the two
    // lowest bits are free: bit 0 marks "this value is an entity pointer", bit 1 with it "whose
    // body is leaving". The boundary is the lone value 2.
    static constexpr std::uintptr_t ENTITY_TAG = 1;
    static constexpr std::uintptr_t LEAVING_TAG = 2;
    static constexpr std::uintptr_t TAG_BITS = ENTITY_TAG | LEAVING_TAG;
    static constexpr std::uintptr_t WORLD_BOUNDARY_VALUE = 2;

    explicit BodyOwner(std::uintptr_t value) : m_value(value) {}
    std::uintptr_t m_value = 0;
};
