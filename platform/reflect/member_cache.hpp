#pragma once
// A small hash table from member names, exactly as callers spell them, to what a look-up by that
// name found in one type: the member (or nothing) and the conversions that take an object of the
// type to the base sub-object declaring it. Tweens and state machines look the same few names up
// on every step; this spares them the case folding and the walk through the bases.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Look-up results of one kind of member (`Member`: a field or a method description) of one type.
template <typename Member> class MemberCache {
  public:
    /// Converts a pointer to an object into a pointer to one of its base sub-objects.
    using Upcast = void* (*)(void*);

    /// What a look-up found.
    struct Found {
        const Member* member = nullptr; ///< null: the type has no member of that name
        std::vector<Upcast> path;       ///< from the type to the declaring base, in order
    };

    /// Most names remembered; past that the table starts again empty.
    static constexpr std::size_t MAX_NAMES = 256;

    /// A hash of `name` for `find` and `insert`.
    static std::uint64_t hashOf(std::string_view name) {
        // Names are mostly short: up to sixteen characters are read as two overlapping words and
        // mixed once, which keeps the chain of multiplications before the probe short.
        const char* p = name.data();
        const std::size_t n = name.size();
        std::size_t rest = n;
        std::uint64_t h = 0x9e3779b97f4a7c15ull;
        for (; rest > 16; p += 8, rest -= 8)
            h = (h ^ load<std::uint64_t>(p)) * 0xff51afd7ed558ccdull;
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        if (rest > 8) {
            a = load<std::uint64_t>(p);
            b = load<std::uint64_t>(p + rest - 8);
        } else if (rest >= 4) {
            a = load<std::uint32_t>(p);
            b = load<std::uint32_t>(p + rest - 4);
        } else if (rest > 0) {
            a = std::uint64_t{static_cast<unsigned char>(p[0])} << 8 |
                static_cast<unsigned char>(p[rest / 2]);
            b = static_cast<unsigned char>(p[rest - 1]);
        }
        // Each part by its own odd factor: none can cancel another out.
        h ^= a * 0x9fb21c651e98df25ull + b * 0xc2b2ae3d27d4eb4full + n * 0x165667b19e3779f9ull;
        h ^= h >> 32;
        h *= 0xd6e8feb86659fd93ull;
        h ^= h >> 32;
        return h;
    }

    /// The result remembered for `name` (whose hash is `hash`), or null.
    const Found* find(std::string_view name, std::uint64_t hash) const {
        if (m_slots.empty()) return nullptr;
        const std::size_t mask = m_mask;
        for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (!slot.used) return nullptr;
            if (slot.hash == hash && sameText(slot.name, name)) return &slot.found;
        }
    }

    /// Remembers `found` for `name` (not yet remembered); returns the stored copy.
    const Found& insert(std::string_view name, std::uint64_t hash, Found found) {
        if (m_count >= MAX_NAMES) clear();
        if (2 * (m_count + 1) > m_slots.size()) grow();
        Slot& slot = freeSlot(hash);
        slot.used = true;
        slot.hash = hash;
        slot.name.assign(name);
        slot.found = std::move(found);
        ++m_count;
        return slot.found;
    }

    /// Forgets every name.
    void clear() {
        m_slots.clear();
        m_mask = 0;
        m_count = 0;
    }

  private:
    template <typename Word> static Word load(const char* p) {
        Word word;
        std::memcpy(&word, p, sizeof word);
        return word;
    }

    // Equal texts, compared eight characters at a time (names are short: no library call).
    static bool sameText(std::string_view a, std::string_view b) {
        std::size_t n = a.size();
        if (n != b.size()) return false;
        const char* p = a.data();
        const char* q = b.data();
        for (; n > 8; p += 8, q += 8, n -= 8)
            if (load<std::uint64_t>(p) != load<std::uint64_t>(q)) return false;
        if (n >= 4)
            return load<std::uint32_t>(p) == load<std::uint32_t>(q) &&
                   load<std::uint32_t>(p + n - 4) == load<std::uint32_t>(q + n - 4);
        for (std::size_t i = 0; i < n; ++i)
            if (p[i] != q[i]) return false;
        return true;
    }

    struct Slot {
        bool used = false;
        std::uint64_t hash = 0;
        std::string name;
        Found found;
    };

    Slot& freeSlot(std::uint64_t hash) {
        std::size_t i = static_cast<std::size_t>(hash) & m_mask;
        while (m_slots[i].used)
            i = (i + 1) & m_mask;
        return m_slots[i];
    }

    void grow() {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 16 : 2 * old.size());
        m_mask = m_slots.size() - 1;
        for (Slot& slot : old)
            if (slot.used) freeSlot(slot.hash) = std::move(slot);
    }

    std::vector<Slot> m_slots; // power-of-two size, at most half full
    std::size_t m_mask = 0;    // size - 1
    std::size_t m_count = 0;
};

} // namespace platform
