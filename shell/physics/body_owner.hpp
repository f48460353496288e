#pragma once
// Who a physics body, fixture or joint belongs to, kept in Box2D's user data: a level entity, the
// level's own ground (the world boundary), or nobody. A tag bit tells an entity pointer from the
// other two, so nothing ever mistakes the world or the boundary for an entity.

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
    enum class Kind : std::uint8_t { None, Entity, WorldBoundary };

    /// Nobody owns the body (the default of every Box2D object).
    BodyOwner() = default;
    /// The given entity owns the body; a null entity gives `None`.
    static BodyOwner entity(PhysicsEntity* owner);
    /// The level owns the body: its boundary and other static ground built without an entity.
    static BodyOwner worldBoundary();
    /// Nobody owns the body.
    static BodyOwner none() { return BodyOwner(); }

    /// The owner stored in a body's, fixture's or joint's user data (null pointer: `None`).
    static BodyOwner of(const b2Body* body);
    static BodyOwner of(const b2Fixture* fixture);
    static BodyOwner of(const b2Joint* joint);
    /// Shortcut: the entity owning a fixture or body, or null when it is not an entity.
    static PhysicsEntity* entityOf(const b2Fixture* fixture);
    static PhysicsEntity* entityOf(const b2Body* body);

    /// Writes this owner into a definition's or live object's user data.
    void attachTo(b2BodyDef& def) const;
    void attachTo(b2FixtureDef& def) const;
    void attachTo(b2Body* body) const;
    void attachTo(b2Fixture* fixture) const;
    void attachTo(b2Joint* joint) const;

    Kind kind() const {
        if ((m_value & ENTITY_TAG) != 0) return Kind::Entity;
        return m_value == WORLD_BOUNDARY_VALUE ? Kind::WorldBoundary : Kind::None;
    }
    bool isNone() const { return kind() == Kind::None; }
    bool isEntity() const { return kind() == Kind::Entity; }
    bool isWorldBoundary() const { return kind() == Kind::WorldBoundary; }
    /// The owning entity, or null for `None` and `WorldBoundary`.
    PhysicsEntity* entity() const {
        return (m_value & ENTITY_TAG) != 0 ? reinterpret_cast<PhysicsEntity*>(m_value & ~ENTITY_TAG)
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
    // Entities are polymorphic objects, so their addresses are at least 8-aligned and the lowest
    // bit is free to mark "this value is an entity pointer". The boundary is the lone value 2.
    static constexpr std::uintptr_t ENTITY_TAG = 1;
    static constexpr std::uintptr_t WORLD_BOUNDARY_VALUE = 2;

    explicit BodyOwner(std::uintptr_t value) : m_value(value) {}
    std::uintptr_t m_value = 0;
};
