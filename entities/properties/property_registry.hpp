#pragma once
// PropertyRegistry: the live properties of one kind (skins, sounds) in creation order. Taking one
// out costs the same however long the list is: its slot is emptied and the list closes up when it
// is next read (or when the gaps outnumber the entries), so a level teardown that frees every
// property does not shift the whole list once per property.

#include <cstddef>
#include <unordered_map>
#include <vector>

/// Ordered list of `T*`, each listed once.
template <typename T> class PropertyRegistry {
  public:
    /// Appends `item` (null, or an item already listed, is ignored).
    void add(T* item) {
        if (!item || !m_slots.emplace(item, m_items.size()).second) return;
        m_items.push_back(item);
    }

    /// Takes `item` out; false when it was not listed.
    bool remove(const T* item) {
        const auto found = m_slots.find(item);
        if (found == m_slots.end()) return false;
        m_items[found->second] = nullptr;
        m_slots.erase(found);
        if (++m_gaps > m_slots.size()) closeUp();
        return true;
    }

    /// Whether `item` is listed.
    bool contains(const T* item) const { return m_slots.count(item) != 0; }

    /// The listed items in creation order. The reference stays valid, and its content unchanged,
    /// until the next `add` or `remove`.
    const std::vector<T*>& items() {
        if (m_gaps > 0) closeUp();
        return m_items;
    }

  private:
    void closeUp() {
        std::size_t kept = 0;
        for (T* item : m_items) {
            if (!item) continue;
            m_slots[item] = kept;
            m_items[kept++] = item;
        }
        m_items.resize(kept);
        m_gaps = 0;
    }

    std::vector<T*> m_items; // creation order, null where an item left
    std::unordered_map<const T*, std::size_t> m_slots;
    std::size_t m_gaps = 0;
};
