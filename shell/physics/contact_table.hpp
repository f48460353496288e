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
    /// One touching contact. What the walk after each step reads comes first, so that an entry
    /// at rest costs as few cache lines as possible.
    struct Entry {
        /// The fixtures and bodies of the contact, read once when it is first seen.
        b2Body* bodyA = nullptr;
        b2Body* bodyB = nullptr;
        b2Fixture* fixtureA = nullptr;
        b2Fixture* fixtureB = nullptr;
        /// Step in which the contact's points were last recorded.
        std::uint32_t reportedStep = 0;
        /// One of the fixtures is a sensor.
        bool sensor = false;
        /// Set by the one-sided rule until the contact ends.
        bool nonSolid = false;
        /// `world` still describes the contact (computed after a step, bodies unmoved since).
        bool worldValid = false;
        /// Number of points in `world` (that of `manifold` when it was computed).
        std::uint8_t worldPoints = 0;
        /// Bit i set: point i of `manifold` has been announced (its begin is in the stream and its
        /// end is not yet). Only a full buffer leaves a point of `manifold` unannounced.
        std::uint8_t announced = 0;
        /// Slot in the buffer of this step's event of point i of `manifold`, -1 for none; valid
        /// while `reportedStep` is the current step.
        std::int16_t eventSlot[b2_maxManifoldPoints] = {-1, -1};
        /// The bodies' transforms when `world` was computed.
        b2Transform xfA;
        b2Transform xfB;
        /// World points and normal of `manifold` at the transforms `xfA`, `xfB` (when `worldValid`).
        b2WorldManifold world{};
        /// The contact.
        b2Contact* contact = nullptr;
        /// Last manifold the announced points were brought up to (for the diffs and the end events).
        b2Manifold manifold{};
    };

    /// The entry of `contact`, or null.
    Entry* find(const b2Contact* contact);
    /// The entry of `contact`; a new one (only `contact` set, `inserted` true) when missing. The
    /// contact is never dereferenced here.
    Entry& obtain(b2Contact* contact, bool& inserted);
    /// Forgets `contact`; entries obtained earlier may move.
    void erase(const b2Contact* contact);
    void clear();
    std::size_t size() const { return m_entries.size(); }
    /// Counts the contacts added and forgotten (and each `clear`): while it stays the same, so do
    /// the contacts in the table.
    std::uint64_t changes() const { return m_changes; }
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
    std::uint64_t m_changes = 0;
};
