/*
 * Finds a contact by linear probing from its hashed address to a slot, whose index leads into the
 * dense entry vector. Inserting appends an entry, while erasing fills the gap with the last entry,
 * so the moved entry's slot and the probe chain both need repair. The table grows before it would
 * pass half full, which guarantees the empty slot that stops a probe for a missing key.
 */
#include "shell/physics/contact_table.hpp"

namespace {
constexpr std::size_t INITIAL_SLOTS = 256;
} // namespace

std::size_t ContactTable::slotOf(const b2Contact* key) const {
    // Fibonacci hashing of the address; contacts are block-allocated, so the low bits carry little.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    // The mask acts as a modulo only because the size is a power of two; callers must first make
    // sure that there are slots.
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (m_slots.size() - 1);
}

ContactTable::Entry* ContactTable::find(const b2Contact* contact) {
    if (m_slots.empty()) return nullptr;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t i = slotOf(contact);; i = (i + 1) & mask) {
        if (m_slots[i].key == contact) return &m_entries[m_slots[i].index];
        if (!m_slots[i].key) return nullptr;
    }
}

ContactTable::Entry& ContactTable::obtain(b2Contact* contact, bool& inserted) {
    inserted = false;
    if (Entry* existing = find(contact)) return *existing;
    inserted = true;
    ++m_changes;
    // Growing rehashes every slot, so it has to come before the probe. With 256 slots, entry 128
    // still fits (2 x 128 = 256) and entry 129 doubles the table.
    if (2 * (m_entries.size() + 1) > m_slots.size()) grow();
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = slotOf(contact);
    while (m_slots[i].key)
        i = (i + 1) & mask;
    m_slots[i] = Slot{contact, static_cast<std::uint32_t>(m_entries.size())};
    Entry& entry = m_entries.emplace_back();
    entry.contact = contact;
    return entry;
}

void ContactTable::erase(const b2Contact* contact) {
    if (m_slots.empty()) return;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t i = slotOf(contact);
    while (m_slots[i].key != contact) {
        if (!m_slots[i].key) return;
        i = (i + 1) & mask;
    }
    ++m_changes;
    // Keep the entries dense: the last one takes the place of the erased one.
    const std::uint32_t index = m_slots[i].index;
    if (index + 1 != m_entries.size()) {
        m_entries[index] = m_entries.back();
        Entry* moved = &m_entries[index];
        std::size_t j = slotOf(moved->contact);
        while (m_slots[j].key != moved->contact)
            j = (j + 1) & mask;
        m_slots[j].index = index;
    }
    m_entries.pop_back();
    // Backward-shift deletion keeps every probe chain unbroken without tombstones.
    for (std::size_t j = (i + 1) & mask; m_slots[j].key; j = (j + 1) & mask) {
        const std::size_t home = slotOf(m_slots[j].key);
        // A key may fill the hole at i only if its home does not lie cyclically within (i, j], or
        // lookups would start past it. With the hole at 254 and j wrapped to 1, home 255 stays and
        // home 254 moves.
        const bool movable = (j > i) ? (home <= i || home > j) : (home <= i && home > j);
        if (movable) {
            m_slots[i] = m_slots[j];
            i = j;
        }
    }
    m_slots[i] = Slot();
}

void ContactTable::clear() {
    ++m_changes;
    m_entries.clear();
    m_slots.assign(m_slots.size(), Slot());
}

void ContactTable::grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    m_slots.assign(old.empty() ? INITIAL_SLOTS : old.size() * 2, Slot());
    const std::size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (!slot.key) continue;
        std::size_t i = slotOf(slot.key);
        while (m_slots[i].key)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}
