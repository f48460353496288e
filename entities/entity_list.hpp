#pragma once
// EntityList: an ordered list of shared entities that walks may change while they run. An entity
// removed during a walk leaves a hole that later steps of the walk skip; entities appended during
// a walk are not visited by it (they are visited from the next walk on). Removed entities are
// kept alive until the outermost walk has finished and `releaseRemoved` runs, so an entity may
// remove itself from inside its own call.
//
// Each entity's slot is known, so finding, removing and moving one costs the same however long
// the list is: a removal leaves a hole, and the holes are closed at the end of the outermost walk
// or once they outnumber the entities. A level teardown removing every entity is linear.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

/// Ordered list of entities of type `T` (the global entity list and the per-type lists).
template <typename T> class EntityList {
  public:
    /// Appends `entity` at the end (a null entity, or one already listed, is ignored).
    void append(std::shared_ptr<T> entity) {
        if (!entity || !m_slots.emplace(entity.get(), m_items.size()).second) return;
        m_items.push_back(std::move(entity));
    }

    /// Takes `entity` out of the list; false when it was not in it. The list keeps it alive
    /// until `releaseRemoved` (outside every walk).
    bool remove(const T* entity) {
        const auto found = m_slots.find(entity);
        if (!entity || found == m_slots.end()) return false;
        m_removed.push_back(std::move(m_items[found->second]));
        m_slots.erase(found);
        leftHole(); // during a walk the slot stays, so that the running walk's positions hold
        return true;
    }

    /// Moves `entity` to the end of the list; false when it was not in it. During a walk its old
    /// slot becomes a hole and the walk does not visit it again.
    bool moveToEnd(const T* entity) {
        const auto found = m_slots.find(entity);
        if (!entity || found == m_slots.end()) return false;
        std::shared_ptr<T> kept = std::move(m_items[found->second]);
        found->second = m_items.size();
        m_items.push_back(std::move(kept));
        leftHole();
        return true;
    }

    /// Moves `entity` to just before `anchor`; false (nothing moved) when either is not in the
    /// list, they are the same, or a walk runs (its positions must hold).
    bool moveBefore(const T* entity, const T* anchor) {
        if (m_walkDepth > 0 || !entity || !anchor || entity == anchor || !contains(entity) || !contains(anchor))
            return false;
        closeHoles();
        const auto it = m_items.begin() + static_cast<std::ptrdiff_t>(m_slots[entity]);
        std::shared_ptr<T> kept = std::move(*it);
        m_items.erase(it);
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(slotAfterErase(anchor, entity)), std::move(kept));
        renumber();
        return true;
    }

    /// Moves `entity` to the front of the list; false when it was not in it or a walk runs (the
    /// walk's positions must hold).
    bool moveToFront(const T* entity) {
        if (m_walkDepth > 0 || !entity || !contains(entity)) return false;
        closeHoles();
        const auto it = m_items.begin() + static_cast<std::ptrdiff_t>(m_slots[entity]);
        std::rotate(m_items.begin(), it, it + 1);
        renumber();
        return true;
    }

    /// True when `entity` is in the list.
    bool contains(const T* entity) const { return entity && m_slots.count(entity) != 0; }

    /// Calls `fn(T&)` for every entity in list order that is in the list when its turn comes;
    /// entities appended during the walk are not visited.
    template <typename F> void walk(F&& fn) {
        ++m_walkDepth;
        const std::size_t end = m_items.size();
        for (std::size_t i = 0; i < end; ++i) {
            std::shared_ptr<T> item = m_items[i]; // keeps it alive through its own call
            if (item) fn(*item);
        }
        --m_walkDepth;
        if (m_walkDepth == 0 && m_holes > 0) closeHoles();
    }

    /// The first entity in list order for which `pred(const T&)` holds, or null.
    template <typename P> T* find(P&& pred) const {
        for (const auto& item : m_items)
            if (item && pred(*item)) return item.get();
        return nullptr;
    }

    /// The entities in list order.
    std::vector<T*> items() const {
        std::vector<T*> result;
        result.reserve(m_slots.size());
        for (const auto& item : m_items)
            if (item) result.push_back(item.get());
        return result;
    }

    /// Number of entities in the list.
    int count() const { return static_cast<int>(m_slots.size()); }

    /// Bottom-up merge sort: runs of 1, 2, 4, ... entries are merged pairwise from the head of
    /// the list; a merge takes the right run's head before the left run's head only when
    /// `compare(left head, right head)` is greater than 0. Stable; with a comparison that calls
    /// most pairs equal, only entries that meet in a merge change places. Does nothing during a
    /// walk (the walk's positions must hold).
    template <typename C> void mergeSort(C&& compare) {
        if (m_walkDepth > 0) return;
        closeHoles();
        mergeRuns(m_items, [&compare](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
            return compare(*a, *b) > 0;
        });
        renumber();
    }

    /// `mergeSort` with the comparison "1 when both entities have a key and the first key is
    /// greater, else 0", each key taken once (`keyOf(const T&)` gives a `std::optional`). When
    /// the keyed entities already stand in ascending order no merge would move anything, and the
    /// list is left as it is at the cost of one pass.
    template <typename K> void mergeSortByPartialKey(K&& keyOf) {
        if (m_walkDepth > 0) return;
        closeHoles();
        using Key = std::decay_t<decltype(keyOf(std::declval<const T&>()))>;
        std::vector<Key> keys;
        keys.reserve(m_items.size());
        bool ascending = true;
        const Key* lastKey = nullptr;
        for (const auto& item : m_items) {
            keys.push_back(keyOf(*item));
            if (!keys.back()) continue;
            // Keys stay at their address: `keys` was reserved in full.
            if (lastKey && **lastKey > *keys.back()) ascending = false;
            lastKey = &keys.back();
        }
        if (ascending) return;
        std::vector<std::pair<Key, std::shared_ptr<T>>> entries;
        entries.reserve(m_items.size());
        for (std::size_t i = 0; i < m_items.size(); ++i)
            entries.emplace_back(std::move(keys[i]), std::move(m_items[i]));
        mergeRuns(entries, [](const auto& a, const auto& b) { return a.first && b.first && *a.first > *b.first; });
        for (std::size_t i = 0; i < entries.size(); ++i)
            m_items[i] = std::move(entries[i].second);
        renumber();
    }

    /// Drops the removed entities the list still keeps alive; does nothing during a walk.
    void releaseRemoved() {
        if (m_walkDepth == 0) m_removed.clear();
    }

    /// Empties the list (removed entities included); not during a walk.
    void clear() {
        if (m_walkDepth > 0) return;
        m_items.clear();
        m_slots.clear();
        m_removed.clear();
        m_holes = 0;
    }

  private:
    // The merge passes of `mergeSort` over `entries`; `takesRightFirst(left head, right head)`.
    template <typename E, typename G> static void mergeRuns(std::vector<E>& entries, G&& takesRightFirst) {
        const std::size_t n = entries.size();
        std::vector<E> merged;
        merged.reserve(n);
        for (std::size_t width = 1; width < n; width *= 2) {
            merged.clear();
            for (std::size_t left = 0; left < n; left += 2 * width) {
                const std::size_t mid = std::min(left + width, n);
                const std::size_t end = std::min(left + 2 * width, n);
                std::size_t i = left, j = mid;
                while (i < mid || j < end) {
                    if (i == mid)
                        merged.push_back(std::move(entries[j++]));
                    else if (j == end || !takesRightFirst(entries[i], entries[j]))
                        merged.push_back(std::move(entries[i++]));
                    else
                        merged.push_back(std::move(entries[j++]));
                }
            }
            entries.swap(merged);
        }
    }

    void leftHole() {
        ++m_holes;
        if (m_walkDepth == 0 && m_holes > m_slots.size()) closeHoles();
    }

    void closeHoles() {
        if (m_holes == 0) return;
        std::erase(m_items, nullptr);
        m_holes = 0;
        renumber();
    }

    void renumber() {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            m_slots[m_items[i].get()] = i;
    }

    // The slot of `anchor` once `erased` has been taken out of the closed-up list.
    std::size_t slotAfterErase(const T* anchor, const T* erased) const {
        const std::size_t at = m_slots.at(anchor);
        return at > m_slots.at(erased) ? at - 1 : at;
    }

    std::vector<std::shared_ptr<T>> m_items;
    std::unordered_map<const T*, std::size_t> m_slots;
    std::vector<std::shared_ptr<T>> m_removed;
    int m_walkDepth = 0;
    std::size_t m_holes = 0;
};
