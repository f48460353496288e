#pragma once
// What the contact listener remembers about each touching contact, in a dense array (walked once
// per step) indexed by an open-addressing table keyed by the contact.

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include <cstdint>
#include <vector>

class b2Body;
class b2Contact;
class b2Fixture;

class ContactTable {
public:
    struct Entry {
        b2Contact* contact = nullptr;
        b2Fixture* fixtureA = nullptr;
        b2Fixture* fixtureB = nullptr;
        b2Body* bodyA = nullptr;
        b2Body* bodyB = nullptr;
        /// Last manifold reported (for the points' states and the end events).
        b2Manifold manifold{};
        /// World points and normal of `manifold` at the transforms `xfA`, `xfB` (when `worldValid`).
        b2WorldManifold world{};
        b2Transform xfA;
        b2Transform xfB;
        /// Step in which the contact's points were last recorded.
        std::uint32_t reportedStep = 0;
        bool sensor = false;
        /// Set by the one-sided rule until the contact ends.
        bool nonSolid = false;
        bool worldValid = false;
    };

    /// The entry of `contact`, or null.
    Entry* find(const b2Contact* contact);
    /// The entry of `contact`, made (with its fixtures and bodies filled in) when missing.
    Entry& obtain(b2Contact* contact);
    /// Forgets `contact`; entries obtained earlier may move.
    void erase(const b2Contact* contact);
    void clear();
    std::size_t size() const { return m_entries.size(); }
    /// The entries, in no particular order; valid until the next `obtain` or `erase`.
    std::vector<Entry>& entries() { return m_entries; }

private:
    struct Slot {
        const b2Contact* key = nullptr;
        std::uint32_t index = 0;
    };
    std::size_t slotOf(const b2Contact* key) const;
    void grow();

    std::vector<Entry> m_entries;
    std::vector<Slot> m_slots; // power-of-two size, at most half full
};
