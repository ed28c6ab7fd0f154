#pragma once

#include "util/SharedForThisEnabled.h"

#include <map>
#include <memory>

namespace orvogen::model {
class Program;
}

namespace orvogen::gen::session {

class SubprogramSession;

// The state numbering of one generation run: one subprogram session per
// program, the empty program standing for the project's own level above its
// main program. The board reports its active states by these numbers.
class StateSession : public util::SharedForThisEnabled<StateSession> {
public:
    static std::shared_ptr<StateSession> create();
    StateSession(const StateSession&) = delete;
    StateSession& operator=(const StateSession&) = delete;
    ~StateSession();

    // The program's session, made empty and kept on the first request.
    std::shared_ptr<SubprogramSession>
    getSubprogramSession(const std::shared_ptr<orvogen::model::Program>& program);

private:
    StateSession();

    std::map<std::shared_ptr<orvogen::model::Program>, std::shared_ptr<SubprogramSession>> m_subprograms;
};

} // namespace orvogen::gen::session
