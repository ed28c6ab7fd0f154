/*
 * Creates the pair of value stacks for one evaluation.
 */
#include "orvogen/expr/sim/session/ExprSession.h"

namespace orvogen::expr::sim::session {

std::shared_ptr<ExprSession> ExprSession::create() {
    // std::make_shared could not reach the private constructor.
    return std::shared_ptr<ExprSession>(new ExprSession());
}

} // namespace orvogen::expr::sim::session
