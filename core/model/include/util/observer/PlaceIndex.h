#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

namespace util::observer {

// Where each pointer of a long list sits, found without searching the list.
// An open-addressed table of eight-byte entries: a list of thousands (a
// program's record of every block's observables) costs one array instead of
// an allocation per pointer, as a node-based map would, and no tombstones
// pile up, since erasing moves the entries behind back into the gap. An
// entry keeps the upper half of its pointer's hash and its place; a match of
// the half is confirmed against the list itself.
template <class T> class PlaceIndex {
public:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    // Room for `count` pointers before the table grows.
    explicit PlaceIndex(std::size_t count) : m_entries(capacityFor(count), Entry{0, empty}) {
        m_shift = 32 - std::countr_zero(m_entries.size());
    }

    // The pointer's place in `list`, or none.
    std::size_t find(const T* pointer, std::span<T* const> list) const {
        const std::uint32_t tag = tagOf(pointer);
        for (std::size_t slot = home(tag);; slot = next(slot)) {
            const Entry& entry = m_entries[slot];
            if (entry.place == empty)
                return none;
            if (entry.tag == tag && list[entry.place] == pointer)
                return entry.place;
        }
    }

    // The pointer's place in `list` when it has one; otherwise records it at
    // `place` and returns that. One search serves both.
    std::size_t insert(const T* pointer, std::size_t place, std::span<T* const> list) {
        if (place >= maximumPlaces)
            throw std::length_error("too many pointers to index");
        if ((m_count + 1) * 4 > m_entries.size() * 3)
            grow();
        const std::uint32_t tag = tagOf(pointer);
        std::size_t slot = home(tag);
        for (; m_entries[slot].place != empty; slot = next(slot)) {
            const Entry& entry = m_entries[slot];
            if (entry.tag == tag && list[entry.place] == pointer)
                return entry.place;
        }
        m_entries[slot] = Entry{tag, static_cast<std::uint32_t>(place)};
        ++m_count;
        return place;
    }

    // Forgets the pointer recorded at `place`.
    void erase(const T* pointer, std::size_t place) {
        std::size_t hole = slotOf(pointer, place);
        // An entry behind the gap moves into it unless its home lies after
        // the gap: it would no longer be found from there.
        for (std::size_t slot = next(hole); m_entries[slot].place != empty; slot = next(slot)) {
            const std::size_t mask = m_entries.size() - 1;
            if (((slot - home(m_entries[slot].tag)) & mask) >= ((slot - hole) & mask)) {
                m_entries[hole] = m_entries[slot];
                hole = slot;
            }
        }
        m_entries[hole] = Entry{0, empty};
        --m_count;
    }

    // The pointer recorded at `from` sits at `to` now.
    void move(const T* pointer, std::size_t from, std::size_t to) {
        m_entries[slotOf(pointer, from)].place = static_cast<std::uint32_t>(to);
    }

private:
    struct Entry {
        std::uint32_t tag;
        std::uint32_t place;
    };
    static constexpr std::uint32_t empty = std::numeric_limits<std::uint32_t>::max();
    // Keeps the table within the 32 bits of a tag.
    static constexpr std::size_t maximumPlaces = std::size_t{1} << 30;

    static std::size_t capacityFor(std::size_t count) {
        return std::bit_ceil(std::max<std::size_t>(32, count + count / 2 + 1));
    }

    // Fibonacci hashing: the upper half of the address times 2^64 / phi,
    // whose upper bits pick the home slot.
    static std::uint32_t tagOf(const T* pointer) {
        return static_cast<std::uint32_t>(
            (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(pointer)) * 0x9E3779B97F4A7C15ull) >>
            32);
    }
    std::size_t home(std::uint32_t tag) const { return tag >> m_shift; }
    std::size_t next(std::size_t slot) const { return (slot + 1) & (m_entries.size() - 1); }

    // The slot of the entry recorded for the pointer at the place; places
    // are unique, so no list is needed to tell it.
    std::size_t slotOf(const T* pointer, std::size_t place) const {
        std::size_t slot = home(tagOf(pointer));
        while (m_entries[slot].place != place)
            slot = next(slot);
        return slot;
    }

    void put(Entry entry) {
        std::size_t slot = home(entry.tag);
        while (m_entries[slot].place != empty)
            slot = next(slot);
        m_entries[slot] = entry;
    }

    void grow() {
        std::vector<Entry> old(m_entries.size() * 2, Entry{0, empty});
        old.swap(m_entries);
        --m_shift;
        for (const Entry& entry : old) {
            if (entry.place != empty)
                put(entry);
        }
    }

    std::vector<Entry> m_entries;
    std::size_t m_count = 0;
    int m_shift = 0;
};

} // namespace util::observer
