#pragma once

#include "orvogen/sdf/sim/session/VariableNames.h"
#include "orvogen/sim/session/VariableSession.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace orvogen::sdf::sim::session {

// The variable sessions of one kind of an actor's variables, found by name
// through the names' shared table (VariableNames): the sessions lie one
// after the other in name order, so a name's position is its session's.
class VariableIndex {
public:
    VariableIndex() = default;
    VariableIndex(const VariableIndex&) = delete;
    VariableIndex& operator=(const VariableIndex&) = delete;

    // Indexes `sessions`, which map names (std::string) to shared session
    // pointers and whose sessions lie one after the other in the maps's
    // order; they must outlive the index.
    template <class Sessions> void assign(const Sessions& sessions);

    // Null for a name the actor does not have. Inlined: a block looks
    // its variables up by name on every access.
    [[gnu::always_inline]] orvogen::sim::session::VariableSession* find(const char* name) const {
        if (!m_names)
            return nullptr;
        const std::size_t at = m_names->find(name);
        return at < m_count ? m_first + at : nullptr;
    }

private:
    std::shared_ptr<const VariableNames> m_names;
    orvogen::sim::session::VariableSession* m_first = nullptr;
    // The names' count, here so that a lookup need not read it from the table.
    std::size_t m_count = 0;
};

template <class Sessions> void VariableIndex::assign(const Sessions& sessions) {
    std::vector<std::string> names;
    for (const auto& [name, session] : sessions) {
        assert(session.get() == (names.empty() ? session.get() : m_first + names.size()));
        if (names.empty())
            m_first = session.get();
        names.push_back(name);
    }
    m_count = names.size();
    m_names = VariableNames::of(std::move(names));
}

} // namespace orvogen::sdf::sim::session
