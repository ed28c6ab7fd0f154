#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvogen::sdf::sim::session {

// The names of one kind of an actor's variables (its inputs, its outputs or
// its state variables) in name order, shared by every actor whose variables
// of that kind have the same names, for the lookups that blocks make by name
// on every access.
//
// A block names its variables with the same text at the same address on every
// firing (a string literal, shared by every block of its type), so the table
// remembers, in slots hashed by address, the position each address last
// found: a lookup takes the position its address remembers, confirms the text,
// and searches by text only when that fails. The confirmation keeps a name at
// a reused address (a temporary string) from finding another variable; an
// address in the read-only data of a loaded program or library, which is kept
// loaded from then on, cannot hold another text, so a slot that remembers one
// needs no confirmation. Being shared, the table and its texts stay in the
// processor's cache from one actor to the next. The slots are single atomic
// words, so any thread may look names up at the same time; each lookup stays
// correct whatever another one stored.
class VariableNames {
public:
    // The table of these names, sorted; the same one for the same names as
    // long as anyone holds it.
    static std::shared_ptr<const VariableNames> of(std::vector<std::string> names);
    explicit VariableNames(std::vector<std::string> names);
    VariableNames(const VariableNames&) = delete;
    VariableNames& operator=(const VariableNames&) = delete;

    std::size_t size() const { return m_names.size(); }
    const std::vector<std::string>& names() const { return m_names; }

    // The name's position, or `size()` for a name that is not among them.
    // Inline only what a literal that its slot remembers takes.
    std::size_t find(const char* name) const {
        const std::size_t slot = slotOf(name);
        const std::uint64_t entry = m_slots[slot].load(std::memory_order_relaxed);
        if ((entry & permanentFlag) != 0 && entry >> addressShift == reinterpret_cast<std::uintptr_t>(name))
            return static_cast<std::size_t>(entry & positionMask) - 1;
        return findConfirmed(slot, name);
    }

private:
    // Fibonacci hashing of the address: the names of one block lie a few
    // bytes apart, which the multiplication spreads over the table.
    std::size_t slotOf(const char* name) const {
        constexpr std::uint64_t golden = 0x9E3779B97F4A7C15u;
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(name) * golden) >> m_shift);
    }

    std::size_t nextSlot(std::size_t slot) const { return (slot + 1) & m_mask; }

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    // A slot's word: the position plus one in the low bits (0 for none), the
    // flag, and above them the address whose text never changes.
    static constexpr unsigned positionBits = 15;
    static constexpr std::uint64_t positionMask = (std::uint64_t{1} << positionBits) - 1;
    static constexpr std::uint64_t permanentFlag = std::uint64_t{1} << positionBits;
    static constexpr unsigned addressShift = positionBits + 1;

    // The position `slot` remembers when it names `name`, else npos.
    std::size_t remembered(std::size_t slot, const char* name) const;
    // The position that `slot` (`name`'s own) or the next one remembers, by
    // address or confirmed by text; else the one found by text.
    std::size_t findConfirmed(std::size_t slot, const char* name) const;
    std::size_t findByText(const char* name) const;

    std::vector<std::string> m_names;
    // Four slots per name, at least four: few addresses share a slot, and an
    // address whose slot another one holds takes the next slot.
    unsigned m_shift;
    std::size_t m_mask;
    std::unique_ptr<std::atomic<std::uint64_t>[]> m_slots;
};

} // namespace orvogen::sdf::sim::session
