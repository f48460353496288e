#pragma once
// A weak link from one entity to another (trigger targets, chain holders, teleporter
// destinations, danger lists, shot queues). It never keeps the other entity alive and yields
// nothing once that entity has been removed from the level, so a removed entity is never called
// through a link.

#include <memory>

class TB2Object;

/// A weak link to an entity; empty by default.
class EntityLink {
  public:
    EntityLink() = default;
    /// A link to `entity`; null makes an empty link.
    EntityLink(TB2Object* entity);

    /// The linked entity, or null when the link is empty or the entity was removed.
    TB2Object* get() const { return m_presence ? *m_presence : nullptr; }
    /// The linked entity as `T` (null when it is none, or not a `T`).
    template <class T> T* as() const { return dynamic_cast<T*>(get()); }
    TB2Object* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// True when the link leads to `entity` (which is still in the level).
    bool refersTo(const TB2Object* entity) const { return entity && get() == entity; }
    /// Empties the link.
    void reset() { m_presence.reset(); }

  private:
    // The entity's presence cell: it holds the entity until the entity leaves the level.
    std::shared_ptr<TB2Object* const> m_presence;
};
