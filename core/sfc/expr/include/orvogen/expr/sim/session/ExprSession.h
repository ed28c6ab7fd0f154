#pragma once

#include "zeb/core/variant/Variant.h"

#include <deque>
#include <memory>

namespace orvogen::expr::sim::session {

// The state of one evaluation: the values that arithmetic nodes and Boolean
// nodes (comparisons included) leave, each kind on a stack of its own with the
// newest value at the back.
class ExprSession {
public:
    // Both stacks empty.
    static std::shared_ptr<ExprSession> create();

    std::deque<zeb::core::variant::Variant>& arithStack() { return m_arithStack; }
    std::deque<zeb::core::variant::Variant>& boolStack() { return m_boolStack; }

private:
    ExprSession() = default;

    std::deque<zeb::core::variant::Variant> m_arithStack;
    std::deque<zeb::core::variant::Variant> m_boolStack;
};

} // namespace orvogen::expr::sim::session
