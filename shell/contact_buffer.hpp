#pragma once
// The contact points of the current physics step: a fixed array of reusable slots and the number
// filled. The level empties it just before each step; the contact listener fills it during the
// step; entities may scan it during their updates of the same step.

#include "shell/contact_point.hpp"

#include <array>

class ContactBuffer {
  public:
    /// Most contact points kept per step; later ones are dropped.
    static constexpr int CAPACITY = 2048;

    /// The slots; only the first `contactCount` hold points of the last step.
    std::array<ContactPoint, CAPACITY> contactPoints{};
    /// Number of slots filled in the current step.
    int contactCount = 0;

    /// The next free slot, counted as filled, or null when all `CAPACITY` slots are taken.
    ContactPoint* append() {
        if (contactCount >= CAPACITY) return nullptr;
        return &contactPoints[contactCount++];
    }
    /// Up to `wanted` consecutive free slots, counted as filled: returns the first and sets
    /// `granted` to how many there are (fewer than `wanted`, maybe 0, when the buffer fills up).
    ContactPoint* appendSome(int wanted, int& granted) {
        const int room = CAPACITY - contactCount;
        granted = wanted < room ? wanted : (room > 0 ? room : 0);
        ContactPoint* first = contactPoints.data() + contactCount;
        contactCount += granted;
        return first;
    }
    /// Forgets the points of the last step (slots are reused).
    void clear() { contactCount = 0; }
    bool full() const { return contactCount >= CAPACITY; }
};
