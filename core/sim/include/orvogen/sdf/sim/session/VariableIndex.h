#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <cstring>

namespace orvogen::sim::session {
class VariableSession;
}

namespace orvogen::sdf::sim::session {

// The variable sessions of one kind of an actor's variables (its inputs, its
// outputs or its state variables), found by name for the blocks, which name a
// variable on every access.
//
// A block names its variables with the same text at the same address on every
// firing (a string literal), so the index remembers, in a small table hashed
// by address, the entry each address last found: a lookup takes the entry its
// address remembers, confirms the text, and searches by text only when that
// fails. The confirmation keeps a name at a reused address (a temporary
// string) from finding another variable's session. The table's slots are
// single atomic words, so the worker and the GUI thread may look names up at
// the same time; each lookup stays correct whatever the other one stored.
class VariableIndex {
public:
    // `Sessions` maps names (std::string) to shared session pointers; the
    // names and the sessions must outlive the index.
    template <class Sessions> explicit VariableIndex(const Sessions& sessions);
    VariableIndex(const VariableIndex&) = delete;
    VariableIndex& operator=(const VariableIndex&) = delete;

    // Null for a name the actor does not have.
    orvogen::sim::session::VariableSession* find(const char* name) const {
        const Entry* const remembered = m_slots[slotOf(name)].load(std::memory_order_relaxed);
        if (remembered && sameText(remembered->name, name))
            return remembered->session;
        return findByText(name);
    }

private:
    struct Entry {
        // Ended by a null character.
        const char* name;
        orvogen::sim::session::VariableSession* session;
    };

    static bool sameText(const char* name, const char* text) { return std::strcmp(name, text) == 0; }

    // Fibonacci hashing of the address: the names of one block lie a few
    // bytes apart, which the multiplication spreads over the table.
    std::size_t slotOf(const char* name) const {
        constexpr std::uint64_t golden = 0x9E3779B97F4A7C15u;
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name) * golden) >> m_shift);
    }

    orvogen::sim::session::VariableSession* findByText(const char* name) const;

    std::unique_ptr<Entry[]> m_entries;
    std::size_t m_size;
    // Four slots per entry, at least four: few addresses share a slot.
    unsigned m_shift;
    std::unique_ptr<std::atomic<const Entry*>[]> m_slots;
};

template <class Sessions>
VariableIndex::VariableIndex(const Sessions& sessions)
    : m_entries(std::make_unique<Entry[]>(sessions.size())), m_size(sessions.size()),
      m_shift(64 - static_cast<unsigned>(std::countr_zero(std::bit_ceil(4 * m_size + 4)))),
      m_slots(std::make_unique<std::atomic<const Entry*>[]>(std::size_t{1} << (64 - m_shift))) {
    std::size_t at = 0;
    for (const auto& [name, session] : sessions)
        m_entries[at++] = Entry{name.c_str(), session.get()};
}

} // namespace orvogen::sdf::sim::session
