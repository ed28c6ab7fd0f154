/*
 * Keeps one SubprogramSession per program, so that repeated requests for a program meet the same
 * state numbers.
 */
#include "orvogen/gen/session/StateSession.h"

#include "orvogen/gen/session/SubprogramSession.h"

namespace orvogen::gen::session {

StateSession::StateSession() = default;
StateSession::~StateSession() = default;

std::shared_ptr<StateSession> StateSession::create() {
    return std::shared_ptr<StateSession>(new StateSession());
}

std::shared_ptr<SubprogramSession>
StateSession::getSubprogramSession(const std::shared_ptr<orvogen::model::Program>& program) {
    // A new program gets an empty entry here, which the reference lets the next lines fill in
    // place.
    std::shared_ptr<SubprogramSession>& session = m_subprograms[program];
    if (!session)
        session = SubprogramSession::create();
    return session;
}

} // namespace orvogen::gen::session
