/*
 * Numbers a subprogram's states from 1 upward and finds them again by number.
 */
#include "orvogen/gen/session/SubprogramSession.h"

namespace orvogen::gen::session {

SubprogramSession::SubprogramSession() = default;
SubprogramSession::~SubprogramSession() = default;

std::shared_ptr<SubprogramSession> SubprogramSession::create() {
    return std::shared_ptr<SubprogramSession>(new SubprogramSession());
}

unsigned SubprogramSession::getStateId(const std::shared_ptr<orvogen::model::ProgramRef>& state) {
    // A known state keeps its number. With the counter at 2, a new state gets 3 and the counter
    // follows.
    const auto [entry, added] = m_ids.try_emplace(std::weak_ptr(state), m_counter + 1);
    if (added) {
        m_counter = entry->second;
        m_states[m_counter] = state;
    }
    return entry->second;
}

std::shared_ptr<orvogen::model::ProgramRef> SubprogramSession::getState(unsigned stateId) const {
    const auto found = m_states.find(stateId);
    // Null for an unknown number, and also for a state that no longer exists.
    return found != m_states.end() ? found->second.lock() : nullptr;
}

} // namespace orvogen::gen::session
