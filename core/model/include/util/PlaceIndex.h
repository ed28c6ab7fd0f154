#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

namespace util {

// Where each entry of a long list sits, found by a hash of its key without
// searching the list. An open-addressed table of eight-byte slots: a list of
// thousands (a program's record of every block's observables, a project
// file's identifiers) costs one array instead of an allocation per entry, as
// a node-based map would, and no tombstones pile up, since erasing moves the
// slots behind back into the gap. A slot keeps the upper half of its key's
// hash and its place; a match of the half is confirmed against the list
// itself, through `matches(place)`. Lists of pointers are indexed by
// address.
class PlaceIndex {
public:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    // Room for `count` entries before the table grows.
    explicit PlaceIndex(std::size_t count) : m_slots(capacityFor(count), Slot{0, empty}) {
        m_shift = 32 - std::countr_zero(m_slots.size());
    }

    // The place of an entry of the hash that matches, or none.
    template <class Matches> std::size_t find(std::size_t hash, Matches matches) const {
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t slot = home(tag);; slot = next(slot)) {
            const Slot& entry = m_slots[slot];
            if (entry.place == empty)
                return none;
            if (entry.tag == tag && matches(entry.place))
                return entry.place;
        }
    }

    // The place of an entry of the hash that matches when there is one;
    // otherwise records `place` and returns it. One search serves both. A
    // growth that fails changes nothing.
    template <class Matches> std::size_t insert(std::size_t hash, std::size_t place, Matches matches) {
        if (place >= maximumPlaces)
            throw std::length_error("too many entries to index");
        if ((m_count + 1) * 4 > m_slots.size() * 3)
            grow();
        const std::uint32_t tag = tagOf(hash);
        std::size_t slot = home(tag);
        for (; m_slots[slot].place != empty; slot = next(slot)) {
            const Slot& entry = m_slots[slot];
            if (entry.tag == tag && matches(entry.place))
                return entry.place;
        }
        m_slots[slot] = Slot{tag, static_cast<std::uint32_t>(place)};
        ++m_count;
        return place;
    }

    // Room for `count` entries, so that inserting up to them, at places
    // below `count`, cannot throw.
    void reserve(std::size_t count) {
        if (count > maximumPlaces)
            throw std::length_error("too many entries to index");
        while (count * 4 > m_slots.size() * 3)
            grow();
    }

    // Forgets the entry of the hash recorded at `place`.
    void erase(std::size_t hash, std::size_t place) {
        std::size_t hole = slotOf(hash, place);
        // A slot behind the gap moves into it unless its home lies after the
        // gap: it would no longer be found from there.
        for (std::size_t slot = next(hole); m_slots[slot].place != empty; slot = next(slot)) {
            const std::size_t mask = m_slots.size() - 1;
            if (((slot - home(m_slots[slot].tag)) & mask) >= ((slot - hole) & mask)) {
                m_slots[hole] = m_slots[slot];
                hole = slot;
            }
        }
        m_slots[hole] = Slot{0, empty};
        --m_count;
    }

    // The entry of the hash recorded at `from` sits at `to` now.
    void move(std::size_t hash, std::size_t from, std::size_t to) {
        m_slots[slotOf(hash, from)].place = static_cast<std::uint32_t>(to);
    }

    // A list of pointers: each pointer is its own key.
    template <class T> std::size_t find(const T* pointer, std::span<T* const> list) const {
        return find(addressOf(pointer), [&](std::size_t place) { return list[place] == pointer; });
    }
    template <class T> std::size_t insert(const T* pointer, std::size_t place, std::span<T* const> list) {
        return insert(addressOf(pointer), place, [&](std::size_t known) { return list[known] == pointer; });
    }
    template <class T> void erase(const T* pointer, std::size_t place) { erase(addressOf(pointer), place); }
    template <class T> void move(const T* pointer, std::size_t from, std::size_t to) {
        move(addressOf(pointer), from, to);
    }

private:
    struct Slot {
        std::uint32_t tag;
        std::uint32_t place;
    };
    static constexpr std::uint32_t empty = std::numeric_limits<std::uint32_t>::max();
    // Keeps the table within the 32 bits of a tag.
    static constexpr std::size_t maximumPlaces = std::size_t{1} << 30;

    static std::size_t capacityFor(std::size_t count) {
        return std::bit_ceil(std::max<std::size_t>(32, count + count / 2 + 1));
    }

    static std::size_t addressOf(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

    // Fibonacci hashing: the upper half of the hash times 2^64 / phi, whose
    // upper bits pick the home slot; an address serves as its own hash.
    static std::uint32_t tagOf(std::size_t hash) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> 32);
    }
    std::size_t home(std::uint32_t tag) const { return tag >> m_shift; }
    std::size_t next(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }

    // The slot of the entry recorded for the hash at the place; places are
    // unique, so no list is needed to tell it.
    std::size_t slotOf(std::size_t hash, std::size_t place) const {
        std::size_t slot = home(tagOf(hash));
        while (m_slots[slot].place != place)
            slot = next(slot);
        return slot;
    }

    void grow() {
        std::vector<Slot> old(m_slots.size() * 2, Slot{0, empty});
        old.swap(m_slots);
        --m_shift;
        for (const Slot& entry : old) {
            if (entry.place == empty)
                continue;
            std::size_t slot = home(entry.tag);
            while (m_slots[slot].place != empty)
                slot = next(slot);
            m_slots[slot] = entry;
        }
    }

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
    int m_shift = 0;
};

} // namespace util
