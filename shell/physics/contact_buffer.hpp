#pragma once
// The contact points of the current physics step: a fixed array of reusable slots and the number
// filled. The level empties it just before each step; the contact listener fills it during the
// step; entities may scan it during their updates of the same step.

#include "shell/physics/contact_point.hpp"

#include <array>
#include <cstdint>
#include <vector>

class ContactBuffer {
  public:
    /// Most contact points kept per step; later ones are dropped.
    static constexpr int CAPACITY = 2048;

  private:
    std::array<ContactPoint, CAPACITY> m_slots{};
    std::uint64_t m_writes = 0;

  public:
    ContactBuffer() = default;
    ContactBuffer(const ContactBuffer&) = delete;
    ContactBuffer& operator=(const ContactBuffer&) = delete;

    /// The slots, for reading; only the first `contactCount` hold points of the last step. They
    /// are written only through `append` and `appendSome`.
    const std::array<ContactPoint, CAPACITY>& contactPoints = m_slots;
    /// Number of slots filled in the current step.
    int contactCount = 0;

    /// The next free slot, counted as filled, or null when all `CAPACITY` slots are taken.
    ContactPoint* append() {
        if (contactCount >= CAPACITY) return nullptr;
        ++m_writes;
        return &m_slots[static_cast<std::size_t>(contactCount++)];
    }
    /// Up to `wanted` consecutive free slots, counted as filled: returns the first and sets
    /// `granted` to how many there are (fewer than `wanted`, maybe 0, when the buffer fills up).
    ContactPoint* appendSome(int wanted, int& granted) {
        const int room = CAPACITY - contactCount;
        granted = wanted < room ? wanted : (room > 0 ? room : 0);
        ContactPoint* first = m_slots.data() + contactCount;
        contactCount += granted;
        ++m_writes;
        return first;
    }
    /// A filled slot of this step, to be changed in place (the listener turns an earlier event of a
    /// point into its end); counts as a write.
    ContactPoint* rewrite(int index) {
        ++m_writes;
        return &m_slots[static_cast<std::size_t>(index)];
    }
    /// The points of this step that involve `fixture`, in buffer order, each seen from it as its
    /// entity is handed them: `shape1` is `fixture`, `shape2` the other shape and the normal
    /// points away from `fixture`. For code that scans the buffer during the entity updates.
    std::vector<ContactPoint> pointsOf(const b2Fixture* fixture) const {
        std::vector<ContactPoint> points;
        for (int i = 0; i < contactCount; ++i) {
            const ContactPoint& p = m_slots[static_cast<std::size_t>(i)];
            if (p.shape1 == fixture) {
                points.push_back(p);
            } else if (p.shape2 == fixture) {
                ContactPoint& seen = points.emplace_back(p);
                seen.shape1 = p.shape2;
                seen.shape2 = p.shape1;
                seen.normal = -p.normal;
            }
        }
        return points;
    }
    /// Number of times slots were handed out for writing: while it stays the same, every slot
    /// holds what it held.
    std::uint64_t writes() const { return m_writes; }
    /// Forgets the points of the last step (slots are reused, their contents stay).
    void clear() { contactCount = 0; }
    bool full() const { return contactCount >= CAPACITY; }
};
