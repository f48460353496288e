#pragma once
// EntityList: an ordered list of shared entities that walks may change while they run. An entity
// removed during a walk leaves a hole that later steps of the walk skip; entities appended during
// a walk are not visited by it (they are visited from the next walk on). Removed entities are
// kept alive until the outermost walk has finished and `releaseRemoved` runs, so an entity may
// remove itself from inside its own call.

#include <algorithm>
#include <memory>
#include <vector>

/// Ordered list of entities of type `T` (the global entity list and the per-type lists).
template <typename T> class EntityList {
  public:
    /// Appends `entity` at the end (a null entity is ignored).
    void append(std::shared_ptr<T> entity) {
        if (entity) m_items.push_back(std::move(entity));
    }

    /// Takes `entity` out of the list; false when it was not in it. The list keeps it alive
    /// until `releaseRemoved` (outside every walk).
    bool remove(const T* entity) {
        auto it = std::find_if(m_items.begin(), m_items.end(),
                               [entity](const auto& item) { return item.get() == entity; });
        if (it == m_items.end() || !entity) return false;
        m_removed.push_back(std::move(*it));
        if (m_walkDepth > 0) {
            m_holes = true; // the slot stays so that the running walk's positions hold
        } else {
            m_items.erase(it);
        }
        return true;
    }

    /// Moves `entity` to the end of the list; false when it was not in it. During a walk its old
    /// slot becomes a hole and the walk does not visit it again.
    bool moveToEnd(const T* entity) {
        auto it = std::find_if(m_items.begin(), m_items.end(),
                               [entity](const auto& item) { return item.get() == entity; });
        if (it == m_items.end() || !entity) return false;
        std::shared_ptr<T> kept = std::move(*it);
        if (m_walkDepth > 0) {
            m_holes = true; // *it is now null: the running walk skips the slot
        } else {
            m_items.erase(it);
        }
        m_items.push_back(std::move(kept));
        return true;
    }

    /// Moves `entity` to just before `anchor`; false (nothing moved) when either is not in the
    /// list, they are the same, or a walk runs (its positions must hold).
    bool moveBefore(const T* entity, const T* anchor) {
        if (m_walkDepth > 0 || !entity || !anchor || entity == anchor) return false;
        auto at = [this](const T* wanted) {
            return std::find_if(m_items.begin(), m_items.end(),
                                [wanted](const auto& item) { return item.get() == wanted; });
        };
        auto it = at(entity);
        if (it == m_items.end() || at(anchor) == m_items.end()) return false;
        std::shared_ptr<T> kept = std::move(*it);
        m_items.erase(it);
        m_items.insert(at(anchor), std::move(kept));
        return true;
    }

    /// Moves `entity` to the front of the list; false when it was not in it or a walk runs (the
    /// walk's positions must hold).
    bool moveToFront(const T* entity) {
        if (m_walkDepth > 0 || !entity) return false;
        auto it = std::find_if(m_items.begin(), m_items.end(),
                               [entity](const auto& item) { return item.get() == entity; });
        if (it == m_items.end()) return false;
        std::rotate(m_items.begin(), it, it + 1);
        return true;
    }

    /// True when `entity` is in the list.
    bool contains(const T* entity) const {
        return entity && std::any_of(m_items.begin(), m_items.end(),
                                     [entity](const auto& item) { return item.get() == entity; });
    }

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
        if (m_walkDepth == 0 && m_holes) {
            std::erase(m_items, nullptr);
            m_holes = false;
        }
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
        result.reserve(m_items.size());
        for (const auto& item : m_items)
            if (item) result.push_back(item.get());
        return result;
    }

    /// Number of entities in the list.
    int count() const {
        return static_cast<int>(
            std::count_if(m_items.begin(), m_items.end(), [](const auto& item) { return item != nullptr; }));
    }

    /// Bottom-up merge sort: runs of 1, 2, 4, ... entries are merged pairwise from the head of
    /// the list; a merge takes the right run's head before the left run's head only when
    /// `compare(left head, right head)` is greater than 0. Stable; with a comparison that calls
    /// most pairs equal, only entries that meet in a merge change places. Does nothing during a
    /// walk (the walk's positions must hold).
    template <typename C> void mergeSort(C&& compare) {
        if (m_walkDepth > 0) return;
        if (m_holes) {
            std::erase(m_items, nullptr);
            m_holes = false;
        }
        const std::size_t n = m_items.size();
        std::vector<std::shared_ptr<T>> merged;
        merged.reserve(n);
        for (std::size_t width = 1; width < n; width *= 2) {
            merged.clear();
            for (std::size_t left = 0; left < n; left += 2 * width) {
                const std::size_t mid = std::min(left + width, n);
                const std::size_t end = std::min(left + 2 * width, n);
                std::size_t i = left, j = mid;
                while (i < mid || j < end) {
                    if (i == mid)
                        merged.push_back(std::move(m_items[j++]));
                    else if (j == end || !(compare(*m_items[i], *m_items[j]) > 0))
                        merged.push_back(std::move(m_items[i++]));
                    else
                        merged.push_back(std::move(m_items[j++]));
                }
            }
            m_items.swap(merged);
        }
    }

    /// Drops the removed entities the list still keeps alive; does nothing during a walk.
    void releaseRemoved() {
        if (m_walkDepth == 0) m_removed.clear();
    }

    /// Empties the list (removed entities included); not during a walk.
    void clear() {
        if (m_walkDepth > 0) return;
        m_items.clear();
        m_removed.clear();
        m_holes = false;
    }

  private:
    std::vector<std::shared_ptr<T>> m_items;
    std::vector<std::shared_ptr<T>> m_removed;
    int m_walkDepth = 0;
    bool m_holes = false;
};
