#pragma once

#include "orvogen/sdf/sim/session/VariableNames.h"

#include <memory>
#include <string>
#include <vector>

namespace orvogen::sim::session {
class VariableSession;
}

namespace orvogen::sdf::sim::session {

// The variable sessions of one kind of an actor's variables, found by name
// through the names' shared table (VariableNames).
class VariableIndex {
public:
    // `Sessions` maps names (std::string) to shared session pointers in name
    // order; the sessions must outlive the index.
    template <class Sessions> explicit VariableIndex(const Sessions& sessions);
    VariableIndex(const VariableIndex&) = delete;
    VariableIndex& operator=(const VariableIndex&) = delete;

    // Null for a name the actor does not have.
    orvogen::sim::session::VariableSession* find(const char* name) const {
        const std::size_t at = m_names->find(name);
        return at < m_sessions.size() ? m_sessions[at] : nullptr;
    }

private:
    template <class Sessions> static std::vector<std::string> namesOf(const Sessions& sessions) {
        std::vector<std::string> names;
        for (const auto& [name, session] : sessions)
            names.push_back(name);
        return names;
    }

    std::shared_ptr<const VariableNames> m_names;
    // By the names' positions.
    std::vector<orvogen::sim::session::VariableSession*> m_sessions;
};

template <class Sessions>
VariableIndex::VariableIndex(const Sessions& sessions) : m_names(VariableNames::of(namesOf(sessions))) {
    for (const auto& [name, session] : sessions)
        m_sessions.push_back(session.get());
}

} // namespace orvogen::sdf::sim::session
