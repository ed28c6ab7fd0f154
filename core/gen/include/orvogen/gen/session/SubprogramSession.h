#pragma once

#include <map>
#include <memory>

namespace orvogen::model {
class ProgramRef;
}

namespace orvogen::gen::session {

// The numbers of the states of one program: its chart steps or schedule
// nodes, or the project itself at the top level, counted 1, 2, 3, ... in the
// order they are first asked for. The states are held weakly: the project,
// one of them, keeps this numbering through its remote session.
class SubprogramSession {
public:
    static std::shared_ptr<SubprogramSession> create();
    SubprogramSession(const SubprogramSession&) = delete;
    SubprogramSession& operator=(const SubprogramSession&) = delete;
    ~SubprogramSession();

    // The state's number, the next free one for a state not seen before.
    unsigned getStateId(const std::shared_ptr<orvogen::model::ProgramRef>& state);
    // Empty for a number never given or a state no longer alive.
    std::shared_ptr<orvogen::model::ProgramRef> getState(unsigned stateId) const;

private:
    SubprogramSession();

    std::map<std::weak_ptr<orvogen::model::ProgramRef>, unsigned, std::owner_less<>> m_ids;
    std::map<unsigned, std::weak_ptr<orvogen::model::ProgramRef>> m_states;
    unsigned m_counter = 0;
};

} // namespace orvogen::gen::session
